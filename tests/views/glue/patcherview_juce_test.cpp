// Starting the toolkit for the views without a display, or with one that does not open: the toolkit's
// log goes to ours and nothing that would open the window system is made.
#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/menus/jm.h"
#include "desktop/menus/menubar_model.h"
#include "support/logging/log_capture.h"
#include "views/glue/patcherview_juce.h"

namespace {

TEST(PatcherviewJuce, WithoutADisplayTheWindowSystemStaysClosed)
{
    unsetenv("DISPLAY");
    patcherview_initjuce();
    EXPECT_NE(juce::MessageManager::getInstanceWithoutCreating(), nullptr);
    EXPECT_NE(dynamic_cast<vorl::views::VorlJuceLogger *>(juce::Logger::getCurrentLogger()), nullptr);
    EXPECT_EQ(vorl::views::patcherview_lookandfeel(), nullptr);
    EXPECT_EQ(vorl::views::patcherview_tooltipwindow(), nullptr);
    patcherview_uninitjuce();
    EXPECT_EQ(juce::MessageManager::getInstanceWithoutCreating(), nullptr);
}

// The toolkit would end the process on a display it cannot open: the views run without windows and
// say why.
TEST(PatcherviewJuce, ADisplayThatDoesNotOpenIsLoggedAndLeftClosed)
{
    vorl::test::LogCapture log;
    setenv("DISPLAY", ":4999", 1);
    EXPECT_FALSE(vorl::views::has_display());
    patcherview_initjuce();
    EXPECT_EQ(vorl::views::patcherview_lookandfeel(), nullptr);
    EXPECT_TRUE(log.contains("display \":4999\" does not open: running without windows"));
    patcherview_uninitjuce();
    unsetenv("DISPLAY");
}

// Stopping the toolkit takes the application's menu bar with it; the menus it showed are not its own.
TEST(PatcherviewJuce, StoppingShutsTheMenuBarDown)
{
    unsetenv("DISPLAY");
    patcherview_initjuce();
    t_jm *menu = sysmenu_new(0, "Extra");
    jm_insertmenu(menu, 0);
    ASSERT_EQ(jm_getbar()->menus().size(), 1u);
    patcherview_uninitjuce();
    EXPECT_TRUE(jm_getbar()->menus().empty());
    sysmenu_dispose(menu);
    sysmenu_shutdown();
}

}  // namespace
