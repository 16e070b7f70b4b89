// layout_bubble.h: the bubble that reports a layout change while boxes are moved, sized or scaled
// ("Δx: 3 Δy: 0"), placed 10 pixels clear of the boxes' span.
#pragma once

#include "views/bubbles/mybubble_message_component.h"
#include "vorl/jgraphics.h"

namespace vorl::views {

class PatcherCanvas;

using LayoutBubble = juce::Component::SafePointer<MyBubbleMessageComponent>;

// Fades out the bubble held, if any, and holds a new one, shown without fading in; it goes on the
// desktop (a temporary window that takes neither clicks nor keys) when it is first shown.
void remakeLayoutBubble(LayoutBubble &bubble);
// Fades out the bubble held, if any, and holds none.
void dropLayoutBubble(LayoutBubble &bubble);
// Shows the text beside the canvas rectangle of the patcher component, 10 pixels clear of it; nothing
// without a bubble.
void showLayoutBubbleAt(LayoutBubble &bubble, PatcherCanvas &pc, const t_rect &canvasRect, const juce::String &text);

}  // namespace vorl::views
