// control_fixture.h: what the toolbar controls' tests share: the toolbar fixture with one control entry
// shown on all four toolbars of a frame that sits on the test's own display, theme colours the tests
// tell apart, pictures of a component, and a watch that acts on a popup menu once it is up.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>

#include "views/controls/toolbar_control_component.h"
#include "views/support/toolbar_fixture.h"

namespace vorl::test {

inline const juce::Colour kEnabledOn(0, 0, 200), kEnabledOff(0, 160, 0), kDisabledActive(200, 0, 0),
    kDisabledInactive(90, 90, 90), kBackgroundActive(30, 30, 30), kBackgroundInactive(60, 60, 60);

// Gives the theme colour of that name the colour (without an "off" variant).
void theme(const char *name, juce::Colour colour);

class ControlTest : public ToolbarTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A control of the class in an entry shown on all four toolbars of a frame placed at (200, 300) on the
    // display; the control component of the item on that toolbar, or null.
    void showControl(const char *classname, long length = 60);
    views::ToolbarControlComponent *component(int position) const;
    // Moves the frame into a top-level window that takes the keyboard: the toolbars' window then counts
    // as active. False when it never did.
    bool activateWindow();

    // The component painted alone into a picture of its size.
    static juce::Image picture(juce::Component &c);
    // Runs the action; while a popup menu is up (within the time), the step acts on the menu's window
    // (it must close it). Answers whether a menu came up; the action is run up to three times until one
    // does.
    static bool withMenu(const std::function<void()> &action, const std::function<void(juce::Component &)> &step,
                         int ms = 1000);
    static juce::MouseEvent click(juce::Component &on, juce::ModifierKeys mods, float x = 10, float y = 10);
    // A press on the control, its item enabled just before: the toolbar's own refresh, on window and focus
    // changes, disables the items of a window that is not active.
    static void press(views::ToolbarControlComponent &c, juce::ModifierKeys mods, float x = 10, float y = 10);

    std::unique_ptr<juce::TopLevelWindow> window;
};

}  // namespace vorl::test
