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
    // The keys go to the menu once it has shown for a while, some ticks apart (a slow machine, or one
    // under the address checker, may take longer to settle a new menu window).
    void timerCallback() override
    {
        juce::Component *menu = juce::Component::getCurrentlyModalComponent();
        if (!menu || !menu->isShowing())
            return;
        opened = true;
        ++ticks;
        if (ticks == 10)
            menu->keyPressed(juce::KeyPress(juce::KeyPress::downKey));
        else if (ticks == 20)
            menu->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        else if (ticks > 300)
            juce::PopupMenu::dismissAllActiveMenus();
    }
    int ticks = 0;
};

}  // namespace vorl::test
