// jmonitor.cpp: the displays the toolkit knows, as rectangles of doubles, and the desktop's global zoom.
#include <juce_gui_basics/juce_gui_basics.h>

#include "graphics/jfont.h"
#include "vorl/jfont.h"
#include "vorl/jgraphics.h"

// A negative index, or one past the last display, leaves the rectangle all zeros, so zero width
// and height mean no such display. A non-zero workarea picks the user area, which leaves out
// taskbars and docks.
void jmonitor_getdisplayrect(long workarea, long index, t_rect *rect)
{
    *rect = {0, 0, 0, 0};
    const auto &displays = vorl::graphics::desktop().getDisplays().displays;
    if (index < 0 || index >= displays.size())
        return;
    const auto &display = displays.getReference(static_cast<int>(index));
    const auto area = workarea ? display.userArea : display.totalArea;
    *rect = {static_cast<double>(area.getX()), static_cast<double>(area.getY()),
             static_cast<double>(area.getWidth()), static_cast<double>(area.getHeight())};
}

double jgraphics_getglobalzoomfactor() { return vorl::graphics::desktop().getGlobalScaleFactor(); }

void jgraphics_setglobalzoomfactor(double factor)
{
    // The toolkit keeps the scale as a float, so 1.1 reads back slightly off.
    vorl::graphics::desktop().setGlobalScaleFactor(static_cast<float>(factor));
}
