// menu_chooser.h: chooses the first item of the next menu that opens, from inside the menu's loop (a
// menu still open a few seconds later is dismissed, so that a failing test ends).
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::test {

class ChooseFirstItem : private juce::Timer {
public:
    ChooseFirstItem() { startTimer(20); }
    ~ChooseFirstItem() override { stopTimer(); }
    bool opened = false;

private:
    // The item is pressed as a screen reader presses it, at once: keys would have to wait for the menu
    // to settle, and meanwhile the menu may take a pointer report without a button down for the press
    // released over the item under the pointer, which it then chooses instead.
    void timerCallback() override
    {
        juce::Component *menu = juce::Component::getCurrentlyModalComponent();
        if (!menu || !menu->isShowing())
            return;
        opened = true;
        if (juce::AccessibilityHandler *item = first_item(*menu))
            item->getActions().invoke(juce::AccessibilityActionType::press);
        else if (++ticks > 300)
            juce::PopupMenu::dismissAllActiveMenus();
    }
    // The first item that can be chosen, in the menu's order.
    static juce::AccessibilityHandler *first_item(juce::Component &parent)
    {
        for (juce::Component *child : parent.getChildren()) {
            juce::AccessibilityHandler *handler = child->getAccessibilityHandler();
            if (handler && handler->getRole() == juce::AccessibilityRole::menuItem &&
                handler->getActions().contains(juce::AccessibilityActionType::press))
                return handler;
            if (juce::AccessibilityHandler *inner = first_item(*child))
                return inner;
        }
        return nullptr;
    }
    int ticks = 0;
};

}  // namespace vorl::test
