// How toolbar items paint and caption, without a window: an icon's opaque black takes the item's colour
// for its state and its opaque white the toolbar's background while other colours stay; a toggled
// command with a down icon draws that icon in the "off" colour without glow, one without draws its icon
// in the "on" colour with glow; captions placed near the frame's right edge end at it, show at once when
// the mouse left another item less than 250 ms ago, and the "caption" class takes the theme's colours
// where "show" gives none.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/graphics/display_environment.h"
#include "views/toolbars/toolbar_caption.h"
#include "views/support/toolbar_fixture.h"
#include "vorl/jcolor.h"
#include "vorl/jgraphics.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::PatcherToolbarComponent;
using views::PatcherToolbarItemComponent;
using views::ToolbarCaptionComponent;

const juce::Colour kOff(0, 128, 0), kOn(0, 0, 200), kDisabled(90, 90, 90), kActiveBackground(40, 40, 40),
    kInactiveBackground(70, 70, 70);

void theme(const char *name, juce::Colour colour)
{
    const t_jrgba c{colour.getFloatRed(), colour.getFloatGreen(), colour.getFloatBlue(), 1.0};
    jcolor_new(gensym(name), &c, &c, JCOLOR_FLAG_NO_OFFCOLOR, nullptr, nullptr, nullptr);
}

// The colour at the middle of each third of the drawable drawn 48 by 16.
std::array<juce::Colour, 3> thirds(const juce::Drawable &drawable)
{
    juce::Image image(juce::Image::ARGB, 48, 16, true);
    juce::Graphics g(image);
    drawable.drawWithin(g, {0.0f, 0.0f, 48.0f, 16.0f}, juce::RectanglePlacement::stretchToFit, 1.0f);
    return {image.getPixelAt(8, 8), image.getPixelAt(24, 8), image.getPixelAt(40, 8)};
}

class ToolbarPaint : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        theme("toolbar_enabled_off", kOff);
        theme("toolbar_enabled_on", kOn);
        theme("toolbar_disabled_inactive", kDisabled);
        theme("toolbar_background_active", kActiveBackground);
        theme("toolbar_background_inactive", kInactiveBackground);
    }
    // One item of a command with the icon (and down icon) on the bottom toolbar; a test making several
    // names each by its own stem, as a command or toolbar made again under its name replaces the first.
    PatcherToolbarItemComponent &makeItem(long flags, const char *downicon, const std::string &stem = "cmd")
    {
        icon("toolicon.svg");
        if (downicon)
            folder->write(downicon, R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="16">
<rect x="0" y="0" width="48" height="16" fill="#000000"/></svg>)");
        command(unique(stem.c_str()), "Command", flags, "toolicon.svg", downicon);
        definition(unique((stem + "bar").c_str()), {unique(stem.c_str()).c_str()});
        makeFrame(unique((stem + "bar").c_str()));
        PatcherToolbarItemComponent *made = item(PatcherToolbarComponent::bottom, 0);
        EXPECT_NE(made, nullptr);
        return *made;
    }
};

TEST_F(ToolbarPaint, OpaqueBlackTakesTheItemsColourOpaqueWhiteTheBackgroundAndOtherColoursStay)
{
    PatcherToolbarItemComponent &it = makeItem(0, nullptr);
    it.setEnabled(true);
    ASSERT_NE(it.getIconToDraw(), nullptr);
    const auto colours = thirds(*it.getIconToDraw());
    EXPECT_EQ(colours[0], kOff);
    EXPECT_EQ(colours[1], kInactiveBackground) << "the window is not active";
    EXPECT_EQ(colours[2], juce::Colour(255, 0, 0));
    it.setEnabled(false);
    EXPECT_EQ(thirds(*it.getIconToDraw())[0], kDisabled);
}

TEST_F(ToolbarPaint, AToggledCommandDrawsItsDownIconInTheOffColourWithoutGlowElseItsIconInTheOnColourWithGlow)
{
    struct Case {
        const char *downicon;
        bool allBlackIcon;  // the down icon is drawn
        juce::Colour colour;
        bool glow;
    } cases[] = {{"tooldown.svg", true, kOff, false}, {nullptr, false, kOn, true}};
    for (const Case &c : cases) {
        PatcherToolbarItemComponent &it =
            makeItem(PatcherToolbarItemComponent::glowFlag, c.downicon, c.downicon ? "down" : "plain");
        it.setEnabled(true);
        it.setToggleState(true, juce::dontSendNotification);
        const auto colours = thirds(*it.getIconToDraw());
        EXPECT_EQ(colours[0], c.colour) << (c.downicon ? "down icon" : "icon");
        EXPECT_EQ(colours[1] == c.colour, c.allBlackIcon);
        EXPECT_EQ(it.drawsGlow(), c.glow);
        // Painting with and without glow leaves the icon's colour in its square.
        juce::Image image(juce::Image::ARGB, it.getWidth(), it.getHeight(), true);
        juce::Graphics g(image);
        it.paintButtonArea(g, it.getWidth(), it.getHeight(), false, false);
        const juce::Rectangle<float> square = it.getContentCenterArea();
        EXPECT_EQ(image.getPixelAt(static_cast<int>(square.getX()) + 2, static_cast<int>(square.getCentreY())), c.colour);
        frame.reset();
        object_free(view);
        view = nullptr;
    }
}

TEST_F(ToolbarPaint, ACaptionNearTheRightEdgeEndsAtTheFrameAndAfterAnotherItemShowsAtOnce)
{
    command(unique("cmd"), "A command with a rather long caption text");
    definition(unique("bar"), {"--", unique("cmd").c_str()});
    makeFrame(unique("bar"));
    PatcherToolbarItemComponent *last = item(PatcherToolbarComponent::bottom, 1);
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(last->getScreenBounds().getRight(), frame->getScreenBounds().getRight());

    auto &bottom = toolbar(PatcherToolbarComponent::bottom);
    bottom.setLastItemExitTime(juce::Time::getMillisecondCounterHiRes() - 1000);
    last->showCaption();
    ToolbarCaptionComponent *caption = last->getCaption();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getRight(), frame->getScreenBounds().getRight());
    EXPECT_EQ(caption->getBottom(), last->getScreenBounds().getY()) << "above the bottom toolbar";
    EXPECT_EQ(caption->getHeight(), 26);
    EXPECT_FALSE(caption->isVisible()) << "a first caption waits 500 ms";

    bottom.setLastItemExitTime(juce::Time::getMillisecondCounterHiRes());
    last->showCaption();
    ASSERT_NE(last->getCaption(), nullptr);
    EXPECT_TRUE(last->getCaption()->isVisible()) << "the next item's caption shows at once";
    last->hideCaption();
}

TEST_F(ToolbarPaint, ACaptionsTextGrowsAwayFromTheEdgeItKeeps)
{
    struct Case {
        int position;
        bool keepsLeft, keepsRight;
    } cases[] = {{0, false, false}, {2, true, false}, {3, false, true}};
    for (const Case &c : cases) {
        ToolbarCaptionComponent caption(nullptr, "short", {200, 200, 30, 30}, c.position, {}, juce::Colours::white,
                                        juce::Colours::black, false);
        const juce::Rectangle<int> before = caption.getBounds();
        caption.setText("a much longer caption");
        const juce::Rectangle<int> after = caption.getBounds();
        EXPECT_GT(after.getWidth(), before.getWidth());
        EXPECT_EQ(after.getX() == before.getX(), c.keepsLeft) << c.position;
        EXPECT_EQ(after.getRight() == before.getRight(), c.keepsRight) << c.position;
        if (!c.keepsLeft && !c.keepsRight) {
            EXPECT_NEAR(after.getCentreX(), before.getCentreX(), 1);
        }
    }
}

TEST_F(ToolbarPaint, TheCaptionClassUsesTheOffColourOnTheActiveBackgroundWhereShowGivesNone)
{
    auto *hint = static_cast<object *>(object_new(gensym("nobox"), gensym("caption")));
    ASSERT_NE(hint, nullptr);
    const t_rect rect{100.9, 100.2, 40, 20};
    object_method(hint, gensym("show"), nullptr, &rect, "Set to Default Value", nullptr, nullptr,
                  reinterpret_cast<void *>(1L), reinterpret_cast<void *>(0L));
    auto *caption = static_cast<ToolbarCaptionComponent *>(object_method(hint, gensym("getcaption")));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getText(), "Set to Default Value");
    EXPECT_EQ(caption->getTextColour(), kOff);
    EXPECT_EQ(caption->getBackgroundColour(), kActiveBackground);
    EXPECT_EQ(caption->getY(), 120) << "below the truncated rectangle";
    const t_jrgba red{1, 0, 0, 1};
    object_method(hint, gensym("show"), nullptr, &rect, "Again", &red, nullptr, reinterpret_cast<void *>(1L),
                  reinterpret_cast<void *>(0L));
    caption = static_cast<ToolbarCaptionComponent *>(object_method(hint, gensym("getcaption")));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getTextColour(), juce::Colour(255, 0, 0)) << "a newer caption replaced the first";
    object_method(hint, gensym("hide"));
    EXPECT_EQ(object_method(hint, gensym("getcaption")), nullptr);
    object_free(hint);
}

TEST_F(ToolbarPaint, TheBoldSystemFontNameReplacesRegular)
{
    const std::string bold = views::systemfontname_bold();
    EXPECT_EQ(bold.find("Regular"), std::string::npos);
    EXPECT_FALSE(bold.empty());
}

}  // namespace
}  // namespace vorl::test
