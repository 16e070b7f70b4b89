// vorl_lookandfeel_test.cpp: scroll bars drawn in the theme's colours: the thumb of a bar that stays
// only while there is something to scroll, the thin outlined thumb of a bar that fades, and the colour
// under the mouse.
#include <gtest/gtest.h>

#include <cstdlib>

#include "prefs/interface/themes_interface.h"
#include "views/windows/jcolor_juce.h"
#include "views/windows/vorl_lookandfeel.h"
#include "vorl/symbol.h"

namespace vorl::views {
namespace {

class FadingLookAndFeel final : public VorlLookAndFeel {
public:
    int getScrollbarFadeOutTime() override { return 700; }
};

class Scrollbars : public ::testing::Test {
protected:
    void SetUp() override
    {
        before = set_themes_interface(&vorl::prefs::themes_interface());
        bar.setRangeLimits(0, 100);
    }
    void TearDown() override { set_themes_interface(before); }
    // A vertical bar 15 wide, its thumb from 10 to 90, drawn on transparent black; the thumb's middle.
    static juce::Colour thumb_middle(VorlLookAndFeel &look, juce::ScrollBar &bar, bool mouseOver)
    {
        juce::Image image(juce::Image::ARGB, 15, 100, true);
        {
            juce::Graphics g(image);
            look.drawScrollbar(g, bar, 0, 0, 15, 100, true, 10, 80, mouseOver, false);
        }
        return image.getPixelAt(7, 50);
    }
    static juce::Colour theme(const char *name)
    {
        juce::Colour c;
        jcolor_getjucecolor(gensym(name), c);
        return c;
    }
    static void expect_near(juce::Colour got, juce::Colour wanted, const char *name)
    {
        EXPECT_LE(std::abs(got.getRed() - wanted.getRed()), 2) << name;
        EXPECT_LE(std::abs(got.getGreen() - wanted.getGreen()), 2) << name;
        EXPECT_LE(std::abs(got.getBlue() - wanted.getBlue()), 2) << name;
        EXPECT_LE(std::abs(got.getAlpha() - wanted.getAlpha()), 2) << name;
    }
    juce::ScrollBar bar{true};
    interface_themes *before = nullptr;
};

TEST_F(Scrollbars, ThumbsTakeTheThemesColoursForTheirKindAndTheMouse)
{
    VorlLookAndFeel staying;
    FadingLookAndFeel fading;
    bar.setCurrentRange(0, 50);
    const struct {
        VorlLookAndFeel *look;
        bool mouseOver;
        const char *colour;
    } cases[] = {
        {&staying, false, "scrollbar_nonfading_nonmouseover"},
        {&staying, true, "scrollbar_nonfading_mouseover"},
        {&fading, false, "scrollbar_fading_nonmouseover"},
        {&fading, true, "scrollbar_fading_mouseover"},
    };
    for (const auto &c : cases) {
        const juce::Colour wanted = theme(c.colour);
        ASSERT_FALSE(wanted.isTransparent()) << c.colour;
        expect_near(thumb_middle(*c.look, bar, c.mouseOver), wanted, c.colour);
    }
}

TEST_F(Scrollbars, AStayingBarDrawsNoThumbWithNothingToScrollAndAFadingBarStill)
{
    VorlLookAndFeel staying;
    FadingLookAndFeel fading;
    bar.setCurrentRange(0, 100);
    EXPECT_TRUE(thumb_middle(staying, bar, false).isTransparent());
    EXPECT_FALSE(thumb_middle(fading, bar, false).isTransparent());
}

}  // namespace
}  // namespace vorl::views
