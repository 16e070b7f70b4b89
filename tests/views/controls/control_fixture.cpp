// control_fixture.cpp: the controls' tests' shared fixture.
#include "control_fixture.h"

#include "support/graphics/display_environment.h"
#include "views/support/contained_view.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "vorl/jcolor.h"
#include "vorl/symbol.h"

namespace vorl::test {

// Gives the control tests a toolbar entry on screen, ways to act on it and ways to look at it.
// showControl must run first, because it builds the frame that component, activateWindow and the
// tests work on; activateWindow then moves that same frame out of the desktop into a window.
// withMenu pumps the message loop itself while an action runs, and picture paints without needing
// the screen. TearDown undoes the steps in reverse and tolerates a test that stopped before either
// window or frame existed.
void theme(const char *name, juce::Colour colour)
{
    // The alpha is fixed at 1.0, so any transparency of the given colour is dropped.
    const t_jrgba c{colour.getFloatRed(), colour.getFloatGreen(), colour.getFloatBlue(), 1.0};
    jcolor_new(gensym(name), &c, &c, JCOLOR_FLAG_NO_OFFCOLOR, nullptr, nullptr, nullptr);
}

void ControlTest::SetUp()
{
    ToolbarTest::SetUp();
    theme("toolbar_enabled_on", kEnabledOn);
    theme("toolbar_enabled_off", kEnabledOff);
    theme("toolbar_disabled_active", kDisabledActive);
    theme("toolbar_disabled_inactive", kDisabledInactive);
    theme("toolbar_background_active", kBackgroundActive);
    theme("toolbar_background_inactive", kBackgroundInactive);
}

void ControlTest::TearDown()
{
    juce::PopupMenu::dismissAllActiveMenus();
    if (frame)
        frame->removeFromDesktop();
    // The window refers to the frame without owning it, so the frame is taken out before the
    // window is destroyed.
    if (window && frame)
        window->removeChildComponent(frame.get());
    window.reset();
    ToolbarTest::TearDown();
}

void ControlTest::showControl(const char *classname, long length)
{
    const std::string id = unique("control"), bar = unique("bar"), group = unique("group");
    control(id, "Control", length, length, classname);
    definition(bar, {id.c_str()});
    symbol *b = gensym(bar.c_str());
    // One toolbar definition is passed for all four sides, so component() finds the same entry at
    // any position, as item 0.
    jtoolbargroup_new(gensym(group.c_str()), b, b, b, b);
    makeFrame(group, 1);
    frame->setTopLeftPosition(200, 300);
    frame->addToDesktop(0);
    frame->setVisible(true);
    run_toolkit(50);
}

views::ToolbarControlComponent *ControlTest::component(int position) const
{
    views::PatcherToolbarItemComponent *it = item(position, 0);
    return it ? dynamic_cast<views::ToolbarControlComponent *>(it->getControlComponent()) : nullptr;
}

bool ControlTest::activateWindow()
{
    frame->removeFromDesktop();
    window = std::make_unique<juce::TopLevelWindow>("controls", true);
    window->setBounds(200, 300, frame->getWidth(), frame->getHeight());
    window->addAndMakeVisible(*frame);
    // The position now counts from the window's corner; keeping (200, 300) would push the frame
    // out of the window's visible area.
    frame->setTopLeftPosition(0, 0);
    window->setVisible(true);
    const auto active = [&] { return toolbar(views::PatcherToolbarComponent::bottom).isWindowActive(); };
    return bring_to_front_until(*window, active);
}

juce::Image ControlTest::picture(juce::Component &c)
{
    // The image starts cleared to transparent, so a pixel with some alpha is one the component
    // painted.
    juce::Image image(juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g(image);
    c.paintEntireComponent(g, true);
    return image;
}

bool ControlTest::withMenu(const std::function<void()> &action, const std::function<void(juce::Component &)> &step,
                           int ms)
{
    // A timer is used because an action may sit in the menu's own modal loop, where timer
    // callbacks still run.
    struct Watch : juce::Timer {
        std::function<void()> fn;
        void timerCallback() override { fn(); }
    } watch;
    bool seen = false;
    juce::uint32 end = 0;
    watch.fn = [&] {
        juce::Component *menu = juce::Component::getCurrentlyModalComponent();
        if (menu && !seen) {
            // Set before the step, which may run messages itself and let this callback in again.
            seen = true;
            step(*menu);
        } else if (menu && juce::Time::getMillisecondCounter() > end) {
            // A menu the step left open is closed once the time is up, so a blocking action
            // returns.
            juce::PopupMenu::dismissAllActiveMenus();
        }
    };
    watch.startTimer(20);
    // A loaded machine may close a new menu before the watch sees it (the toolkit learns late that the
    // application is in front): the action is tried again, a few times.
    for (int tries = 0; tries < 3 && !seen; ++tries) {
        end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(ms);
        action();
        // For an action that returns at once and leaves its menu to come up later.
        while (!seen && juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    }
    watch.stopTimer();
    return seen;
}

juce::MouseEvent ControlTest::click(juce::Component &on, juce::ModifierKeys mods, float x, float y)
{
    const juce::Point<float> at{x, y};
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, mods, 1.0f, 0.0f, 0.0f, 0.0f,
                            0.0f, &on, &on, juce::Time::getCurrentTime(), at, juce::Time::getCurrentTime(), 1, false);
}

void ControlTest::press(views::ToolbarControlComponent &c, juce::ModifierKeys mods, float x, float y)
{
    // Only the mouse-down follows; no mouse-up is sent.
    if (c.getItem())
        c.getItem()->setEnabled(true);
    c.mouseDown(click(c, mods, x, y));
}

}  // namespace vorl::test
