// menu_script.cpp: the steps run inside an open menu's loop, and the window that keeps the program in
// the foreground while a menu shows.
#include "views/support/menu_script.h"

#include <gtest/gtest.h>

#include <utility>

namespace vorl::test {

Step press(int key)
{
    return [key](juce::Component &window) { window.keyPressed(juce::KeyPress(key)); };
}

MenuScript::MenuScript(std::vector<Step> steps) : steps_(std::move(steps)) { startTimer(20); }

MenuScript::~MenuScript() { stopTimer(); }

void MenuScript::timerCallback()
{
    juce::Component *window = juce::Component::getCurrentlyModalComponent();
    if (!window)
        return;
    if (next_ == 0)
        bounds = window->getScreenBounds();
    if (next_ < steps_.size())
        steps_[next_++](*window);
    else if (++overdue_ > 100)
        juce::PopupMenu::dismissAllActiveMenus();
}

namespace {

// The toolkit closes an open menu as soon as no window of the program is active, as when the user turns
// to another program.
std::unique_ptr<juce::Component> &focus_window()
{
    static std::unique_ptr<juce::Component> window;
    return window;
}

}  // namespace

void hold_the_focus()
{
    std::unique_ptr<juce::Component> &held = focus_window();
    if (!held) {
        held = std::make_unique<juce::Component>("focus");
        held->setBounds(900, 10, 100, 50);
        held->setWantsKeyboardFocus(true);
        held->addToDesktop(0);
        held->setVisible(true);
    }
    juce::Component *const window = held.get();
    const auto end = juce::Time::getMillisecondCounter() + 3000;
    while (!juce::Process::isForegroundProcess() && juce::Time::getMillisecondCounter() < end) {
        window->grabKeyboardFocus();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    }
    ASSERT_TRUE(juce::Process::isForegroundProcess());
}

void release_the_focus() { focus_window().reset(); }

}  // namespace vorl::test
