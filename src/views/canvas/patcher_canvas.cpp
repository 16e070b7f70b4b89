// patcher_canvas.cpp: the class-wide values that the items of a canvas share with their patcher
// component, and the aspect-ratio constraint of a box being sized.
#include "views/canvas/patcher_canvas.h"

namespace vorl::views {

const juce::Identifier PatcherCanvas::PROP_SELECTED("selected");
const juce::Identifier PatcherCanvas::PROP_START_X("start_x");
const juce::Identifier PatcherCanvas::PROP_START_Y("start_y");
const juce::Identifier PatcherCanvas::PROP_START_WIDTH("start_width");
const juce::Identifier PatcherCanvas::PROP_START_HEIGHT("start_height");
const juce::Identifier PatcherCanvas::PROP_START_FONTSIZE("start_fontsize");

int PatcherCanvas::s_boxfadetime = 200;
juce::Colour PatcherCanvas::s_assistance_bgcolor;
juce::Colour PatcherCanvas::s_assistance_textcolor;
juce::Colour PatcherCanvas::s_selection_color;
juce::Colour PatcherCanvas::s_activeselection_color;

void PatcherCanvas::constrainAspectRatio(SizingMode mode, double &left, double &top, double &right, double &bottom,
                                         const t_rect &start)
{
    const double x = start.x, y = start.y, w = start.width, h = start.height;
    if (w == 0 || h == 0)
        return;
    switch (mode) {
    case SizeRight:
    case SizeLeft: {
        const double half = ((right - left) * h / w - h) / 2;
        top = y - half;
        bottom = y + h + half;
        break;
    }
    case SizeTop:
    case SizeBottom: {
        const double half = (w * (bottom - top) / h - w) / 2;
        left = x - half;
        right = x + w + half;
        break;
    }
    // The sign tells on which side of the start rectangle's diagonal through the dragged corner the new
    // corner lies; the edge on that side follows the other.
    case SizeTopLeft:
        if ((x - left) * h + (top - y) * w < 0)
            left = right - w * (bottom - top) / h;
        else
            top = bottom - (right - left) * h / w;
        break;
    case SizeTopRight:
        if ((x - right) * -h + (top - (y + h)) * w < 0)
            right = left + w * (bottom - top) / h;
        else
            top = bottom - (right - left) * h / w;
        break;
    case SizeBottomRight:
        if ((x - right) * h + (bottom - y) * w > 0)
            right = left + w * (bottom - top) / h;
        else
            bottom = top + (right - left) * h / w;
        break;
    case SizeBottomLeft:
        if ((x - left) * -h + (bottom - (y + h)) * w > 0)
            left = right - w * (bottom - top) / h;
        else
            bottom = top + (right - left) * h / w;
        break;
    default:
        break;
    }
}

}  // namespace vorl::views
