// jmonitor.cpp: the displays the toolkit knows, as rectangles of doubles, their scale factors and the
// conversion of screen points between physical and logical pixels, and the desktop's global zoom.
#include <juce_gui_basics/juce_gui_basics.h>

#include <climits>
#include <cmath>

#include "graphics/fonts/jfont.h"
#include "vorl/jfont.h"
#include "vorl/jgraphics.h"
#include "vorl/jmouse.h"

namespace {

const juce::Displays &displays() { return vorl::graphics::desktop().getDisplays(); }

t_rect to_rect(juce::Rectangle<int> area)
{
    return {static_cast<double>(area.getX()), static_cast<double>(area.getY()), static_cast<double>(area.getWidth()),
            static_cast<double>(area.getHeight())};
}

// Truncated, with what a 32-bit integer cannot hold (and NaN) as its most negative value.
int truncated(double v) { return v >= INT_MIN && v <= INT_MAX ? static_cast<int>(v) : INT_MIN; }

// Drops the fraction towards zero, so 1.9 becomes 1 and -1.9 becomes -1, unlike nearest_point,
// which the scaling functions use.
juce::Point<int> display_point(t_pt pt) { return {truncated(pt.x), truncated(pt.y)}; }

// The nearest whole numbers, halves to even.
juce::Point<int> nearest_point(t_pt pt)
{
    return {static_cast<int>(std::nearbyint(pt.x)), static_cast<int>(std::nearbyint(pt.y))};
}

t_pt to_pt(juce::Point<int> p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

// Null when the index is negative or past the end, which each caller turns into its own fallback.
// The pointer leads into the toolkit's own list, so use it at once and do not keep it.
const juce::Displays::Display *display_at(long index)
{
    const auto &list = displays().displays;
    return index >= 0 && index < list.size() ? &list.getReference(static_cast<int>(index)) : nullptr;
}

}  // namespace

// An index without a display gives an all-zero rectangle, so a caller can tell it by its zero
// width.
void jmonitor_getdisplayrect(long workarea, long index, t_rect *rect)
{
    if (!rect)
        return;
    const auto *display = display_at(index);
    *rect = display ? to_rect(workarea ? display->userArea : display->totalArea) : t_rect{0, 0, 0, 0};
}

long jmonitor_getnumdisplays() { return displays().getRectangleList(true).getNumRectangles(); }

void jmonitor_getdisplayrect_foralldisplays(long workarea, t_rect *rect)
{
    // The bounds enclose all displays and may hold area that none shows: 1920x1080 beside
    // 1280x1024, tops aligned, gives 3200x1080 with an empty strip 56 high.
    if (rect)
        *rect = to_rect(displays().getRectangleList(workarea != 0).getBounds());
}

void jmonitor_getdisplayrect_forpoint(long workarea, t_pt pt, t_rect *rect)
{
    if (!rect)
        return;
    // For a point outside every display the toolkit picks a nearby one, so null is left for the
    // case of no displays at all.
    const auto *display = displays().getDisplayForPoint(display_point(pt));
    *rect = display ? to_rect(workarea ? display->userArea : display->totalArea) : t_rect{0, 0, 0, 0};
}

double jmonitor_getdisplayscalefactor(long index)
{
    const auto *display = display_at(index);
    return display ? display->scale : 1.0;
}

double jmonitor_getdisplayscalefactor_forpoint(t_pt pt)
{
    const auto *display = displays().getDisplayForPoint(display_point(pt));
    return display ? display->scale : 1.0;
}

// Physical to logical: at scale 2 and global zoom 1, on a display at the origin, (200, 100)
// becomes (100, 50). The point is rounded before it is converted.
t_pt jmonitor_scale_pt(t_pt pt) { return to_pt(displays().physicalToLogical(nearest_point(pt))); }

t_pt jmonitor_unscale_pt(t_pt pt) { return to_pt(displays().logicalToPhysical(nearest_point(pt))); }

double jgraphics_getglobalzoomfactor() { return vorl::graphics::desktop().getGlobalScaleFactor(); }

// The toolkit keeps the factor as a float, so reading it back may differ slightly: 1.1 returns as
// about 1.10000002.
void jgraphics_setglobalzoomfactor(double factor)
{
    vorl::graphics::desktop().setGlobalScaleFactor(static_cast<float>(factor));
}
