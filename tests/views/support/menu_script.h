// menu_script.h: popup menus driven from inside their own loop, for the tests that show one: steps run
// one every 20 ms on the open menu's window (keys pressed into it), and a window of the program that
// holds the keyboard focus, without which the toolkit closes an open menu at once.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace vorl::test {

using Step = std::function<void(juce::Component &window)>;

// A step that presses the key in the menu's window.
Step press(int key);

// Runs its steps one every 20 ms on the open menu's window from inside the menu's loop, and keeps the
// window's screen bounds as the first step found them. A menu still open well after the last step is
// dismissed, so that a failing test ends.
class MenuScript : private juce::Timer {
public:
    explicit MenuScript(std::vector<Step> steps);
    ~MenuScript() override;
    juce::Rectangle<int> bounds;

private:
    void timerCallback() override;
    std::vector<Step> steps_;
    size_t next_ = 0;
    int overdue_ = 0;
};

// Makes the program the foreground one, through a small window of its own that takes the keyboard focus
// (made by the first call); release_the_focus deletes that window, while the toolkit is still up.
void hold_the_focus();
void release_the_focus();

}  // namespace vorl::test
