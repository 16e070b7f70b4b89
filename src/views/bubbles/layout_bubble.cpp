// layout_bubble.cpp: making, placing and dropping the layout bubble.
#include "views/bubbles/layout_bubble.h"

#include <algorithm>

#include "views/canvas/patcher_canvas.h"

namespace vorl::views {

void remakeLayoutBubble(LayoutBubble &bubble)
{
    dropLayoutBubble(bubble);
    auto *b = new MyBubbleMessageComponent;
    bubble = b;
    b->setFadeTimes(0, b->getFadeOutTime());
}

void dropLayoutBubble(LayoutBubble &bubble)
{
    if (MyBubbleMessageComponent *b = bubble.getComponent())
        b->fadeOutAndDelete();
    bubble = nullptr;
}

void showLayoutBubbleAt(LayoutBubble &bubble, PatcherCanvas &pc, const t_rect &r, const juce::String &text)
{
    MyBubbleMessageComponent *b = bubble.getComponent();
    if (!b)
        return;
    int x = 0, y = 0, right = 0, bottom = 0;
    pc.canvasToScreen(r.x, r.y, x, y);
    pc.canvasToScreen(r.x + r.width, r.y + r.height, right, bottom);
    const int w = std::max(right - x, -20), h = std::max(bottom - y, -20);
    // The desktop window is made at the first showing, not with the bubble: a move by the arrow keys
    // never shows its bubble, and would otherwise make and destroy a window at every press.
    if (!b->isOnDesktop())
        b->addToDesktop(kBubbleWindowStyle);
    b->showAt(juce::Rectangle<int>(x - 10, y - 10, w + 20, h + 20), text);
}

}  // namespace vorl::views
