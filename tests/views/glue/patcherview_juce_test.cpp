// Starting the toolkit for the views without a display: the toolkit's log goes to ours and nothing
// that would open the window system is made.
#include <gtest/gtest.h>

#include <cstdlib>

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

}  // namespace
