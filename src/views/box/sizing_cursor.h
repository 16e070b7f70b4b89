// sizing_cursor.h: the mouse cursor over a sizing handle or a scaling frame, one for each edge, corner
// and the move area, so a box's handles and a set's frame look alike.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/canvas/sizing_mode.h"

namespace vorl::views {

inline juce::MouseCursor::StandardCursorType sizingCursor(SizingMode mode)
{
    switch (mode) {
    case SizeTopLeft:
        return juce::MouseCursor::TopLeftCornerResizeCursor;
    case SizeBottomRight:
        return juce::MouseCursor::BottomRightCornerResizeCursor;
    case SizeTopRight:
        return juce::MouseCursor::TopRightCornerResizeCursor;
    case SizeBottomLeft:
        return juce::MouseCursor::BottomLeftCornerResizeCursor;
    case SizeTop:
    case SizeBottom:
        return juce::MouseCursor::UpDownResizeCursor;
    case SizeRight:
    case SizeLeft:
        return juce::MouseCursor::LeftRightResizeCursor;
    case SizeMove:
        return juce::MouseCursor::DraggingHandCursor;
    default:
        return juce::MouseCursor::NormalCursor;
    }
}

}  // namespace vorl::views
