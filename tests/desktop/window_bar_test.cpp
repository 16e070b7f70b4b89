// What a window holds of the menus: its bar shows the application's model while there is one, and its
// key listener takes exactly the shortcuts of that model's commands.
#include <gtest/gtest.h>

#include "desktop/menus/jm.h"
#include "desktop/menus/window_bar.h"
#include "desktop_environment.h"

namespace vorl::test {
namespace {

using namespace vorl::desktop::menus;

TEST(WindowBar, TheBarFollowsTheApplicationsModel)
{
    auto *model = new VorlMenuModel();
    WindowMenuBar bar;
    EXPECT_EQ(bar.getModel(), nullptr) << "no bar set: nothing to show";
    sysmenu_setbar(model);
    EXPECT_EQ(bar.getModel(), model);
    sysmenu_clearbar();
    EXPECT_EQ(bar.getModel(), nullptr);
    sysmenu_destroybar(model);
}

TEST(WindowBar, OnlyTheShortcutsOfTheBarsCommandsAreTaken)
{
    ShortcutKeys keys;
    juce::Component window;
    const juce::KeyPress copy('c', juce::ModifierKeys::commandModifier, 'c');
    EXPECT_FALSE(keys.keyPressed(copy, &window)) << "no bar, no shortcuts";

    auto *model = new VorlMenuModel();
    model->defineKeyPress(9101, 1, 'c', 0, 0);
    sysmenu_setbar(model);
    struct Case {
        juce::KeyPress press;
        bool taken;
    };
    const Case cases[] = {
        {copy, true},
        {juce::KeyPress('c', juce::ModifierKeys::noModifiers, 'c'), false},
        {juce::KeyPress('c', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 'C'), false},
        {juce::KeyPress('v', juce::ModifierKeys::commandModifier, 'v'), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(keys.keyPressed(c.press, &window), c.taken) << c.press.getTextDescription();
    sysmenu_clearbar();
    sysmenu_destroybar(model);
}

}  // namespace
}  // namespace vorl::test
