// vorl_lookandfeel_test.cpp: scroll bars drawn in the theme's colours: the thumb of a bar that stays
// only while there is something to scroll, the thin outlined thumb of a bar that fades, and the colour
// under the mouse; popup menu item sizes, icons and ticks; the caret; rounded outlines; slider text
// boxes; tab widths; tooltips in the plain system font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "prefs/interface/interface_themes_impl.h"
#include "views/windows/jcolor_juce.h"
#include "views/windows/vorl_lookandfeel.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace vorl::views {
namespace {

// Draws with the look and feel into off-screen images, or asks it for sizes and components, and
// checks the pixels and numbers that come back. Images start transparent, so an untouched pixel
// tells that nothing was drawn there. The scroll bar tests install the real themes for their
// duration and put the earlier interface back; this subclass differs from the plain look by its
// fade time alone, which is what makes a bar count as fading. The menu, caret, slider, tab and
// tooltip tests need no theme set up and give their colours directly.
class FadingLookAndFeel final : public VorlLookAndFeel {
public:
    int getScrollbarFadeOutTime() override { return 700; }
};

class Scrollbars : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The call returns the interface it replaces, which TearDown puts back for the tests that
        // follow.
        before = set_themes_interface(&vorl::prefs::themes_interface());
        // The limits are the whole of what can be scrolled. A current range of 0 to 50 leaves half
        // to scroll, and one of 0 to 100 leaves nothing.
        bar.setRangeLimits(0, 100);
    }
    void TearDown() override { set_themes_interface(before); }
    // A vertical bar 15 wide, its thumb from 10 to 90, drawn on transparent black; the thumb's middle.
    static juce::Colour thumb_middle(VorlLookAndFeel &look, juce::ScrollBar &bar, bool mouseOver)
    {
        juce::Image image(juce::Image::ARGB, 15, 100, true);
        {
            // The graphics context ends with this block, before the pixel is read.
            juce::Graphics g(image);
            look.drawScrollbar(g, bar, 0, 0, 15, 100, true, 10, 80, mouseOver, false);
        }
        // Column 7 is the middle of 15, and row 50 is the middle of a thumb 80 long from 10. The
        // point is away from the thumb's ends and edges, and a thin thumb covers it too.
        return image.getPixelAt(7, 50);
    }
    static juce::Colour theme(const char *name)
    {
        // A default colour is transparent, and jcolor_getjucecolor leaves it so when the name is
        // unknown. The caller can therefore tell a missing theme colour from a found one.
        juce::Colour c;
        jcolor_getjucecolor(gensym(name), c);
        return c;
    }
    // ARGB images store colours multiplied by their alpha, so a translucent colour read back can
    // be off by a step or so; each channel may differ by 2.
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
    // There must be something to scroll, or the staying bar would draw no thumb to measure.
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
        // Without this check a missing colour name would be compared as transparent and could
        // match a thumb that was not drawn.
        ASSERT_FALSE(wanted.isTransparent()) << c.colour;
        expect_near(thumb_middle(*c.look, bar, c.mouseOver), wanted, c.colour);
    }
}

TEST_F(Scrollbars, AStayingBarDrawsNoThumbWithNothingToScrollAndAFadingBarStill)
{
    VorlLookAndFeel staying;
    FadingLookAndFeel fading;
    // The visible range now fills the limits. The fading bar acts as the counterpart: the same
    // range still gives it a thumb.
    bar.setCurrentRange(0, 100);
    EXPECT_TRUE(thumb_middle(staying, bar, false).isTransparent());
    EXPECT_FALSE(thumb_middle(fading, bar, false).isTransparent());
}

TEST(MenuItems, TakeTheirSizeFromTheFontTheFactorAndTheStandardHeight)
{
    VorlLookAndFeel look;
    const struct {
        bool separator;
        int standard;
        // With no standard height an item is 21 high, and its font is min(14, 21 / 1.5) = 14. A
        // separator is 10 high, or half the standard height, 30 giving 15. A standard height of 24
        // is taken as it is, and the font stays at 14 because 24 / 1.5 = 16 is above the cap.
        int width, height;  // width -1: not checked
    } cases[] = {{false, 0, -1, 21}, {true, 0, 50, 10}, {true, 30, 50, 15}, {false, 24, -1, 24}};
    for (const auto &c : cases) {
        int width = 0;
        int height = 0;
        look.getIdealPopupMenuItemSize("Open", c.separator, c.standard, width, height);
        EXPECT_EQ(height, c.height) << c.separator << " " << c.standard;
        if (c.width >= 0)
            EXPECT_EQ(width, c.width);
        else
            EXPECT_EQ(width, look.getPopupMenuFont().withHeight(std::min(14.0f, c.height / 1.5f)).getStringWidth("Open") +
                                 2 * c.height);
    }
}

// A 21-pixel item drawn alone, its text in green; the icon a red square.
class MenuItemPictures : public ::testing::Test {
protected:
    // The square is filled red while the text is green, so that a recoloured icon can be told from
    // one drawn as it came.
    MenuItemPictures()
    {
        look.setColour(juce::PopupMenu::textColourId, juce::Colours::green);
        juce::Path square;
        square.addRectangle(0, 0, 10, 10);
        icon.setPath(square);
        icon.setFill(juce::Colours::red);
    }
    juce::Image item(bool ticked, bool withIcon, int style)
    {
        // The style is kept in the look and so would carry over from one picture to the next; it
        // is set anew for each.
        look.menuStyle = style;
        juce::Image image(juce::Image::ARGB, 120, 21, true);
        juce::Graphics g(image);
        look.drawPopupMenuItem(g, {0, 0, 120, 21}, false, true, false, ticked, false, "", {},
                               withIcon ? &icon : nullptr, nullptr);
        return image;
    }
    // An exact comparison, pixel by pixel. It walks the size of the first picture, so both have to
    // be equally large, as those from item() are.
    static bool same(const juce::Image &a, const juce::Image &b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return false;
        return true;
    }
    VorlLookAndFeel look;
    juce::DrawablePath icon;
};

TEST_F(MenuItemPictures, AnIconReplacesTheTickAndStyleTwoDrawsNoTick)
{
    // Within a pair nothing but the tick differs, so equal pictures mean that the tick left no
    // trace. The third pair, which must differ, shows that a tick is drawn at all and gives the
    // first two their weight.
    EXPECT_TRUE(same(item(true, true, 1), item(false, true, 1))) << "a ticked item with an icon shows only the icon";
    EXPECT_TRUE(same(item(true, false, 2), item(false, false, 2))) << "menu style 2 draws no tick";
    EXPECT_FALSE(same(item(true, false, 1), item(false, false, 1))) << "style 1 draws the tick";
    // The icon is recoloured to the text's colour, at the item's left.
    const juce::Colour middle = item(false, true, 1).getPixelAt(10, 10);
    EXPECT_EQ(middle.getGreen(), juce::Colours::green.getGreen());
    EXPECT_EQ(middle.getRed(), 0);
}

TEST(Caret, IsAOnePixelBarAroundTheCaretsRectangle)
{
    // The caret takes its colour from the component it is made for, not from the look.
    juce::Component owner;
    owner.setColour(juce::CaretComponent::caretColourId, juce::Colours::blue);
    VorlLookAndFeel look;
    // The caller owns the caret returned. It is declared after the owner and the look, so it is
    // destroyed before them.
    std::unique_ptr<juce::CaretComponent> caret(look.createCaretComponent(&owner));
    owner.addAndMakeVisible(*caret);
    caret->setCaretPosition({10, 20, 2, 16});
    // A margin of 2 surrounds a bar 1 wide: the position 10, 20 moves to 8, 18, the width is 2 + 1
    // + 2 = 5 whatever width was passed, and the height is 16 + 4 = 20.
    EXPECT_EQ(caret->getBounds(), juce::Rectangle<int>(8, 18, 5, 20));
    const juce::Image picture = caret->createComponentSnapshot(caret->getLocalBounds());
    // Column 2 is the bar itself, column 1 lies in the left margin, and row 1 lies in the margin
    // above.
    EXPECT_EQ(picture.getPixelAt(2, 10), juce::Colours::blue);
    EXPECT_TRUE(picture.getPixelAt(1, 10).isTransparent());
    EXPECT_TRUE(picture.getPixelAt(2, 1).isTransparent());
}

TEST(RoundedPath, RoundsOnlyTheCornersAsked)
{
    for (const bool round : {false, true}) {
        juce::Path path;
        // Diagonal corners share a flag and neighbours have opposite ones, so flags taken in the
        // wrong order would show. Over the two rounds each corner is tried both rounded and
        // square.
        createRoundedPath(path, 0, 0, 40, 20, 8, round, !round, !round, round);
        EXPECT_EQ(path.getBounds(), juce::Rectangle<float>(0, 0, 40, 20));
        // A rounded corner leaves its very corner outside the outline.
        EXPECT_EQ(path.contains(0.5f, 0.5f), !round) << "top left";
        EXPECT_EQ(path.contains(39.5f, 0.5f), round) << "top right";
        EXPECT_EQ(path.contains(0.5f, 19.5f), round) << "bottom left";
        EXPECT_EQ(path.contains(39.5f, 19.5f), !round) << "bottom right";
    }
}

TEST(SliderTextBox, TakesTheSlidersColoursAndIsTransparentOnABar)
{
    VorlLookAndFeel look;
    for (const auto style : {juce::Slider::LinearHorizontal, juce::Slider::LinearBar}) {
        juce::Slider slider(style, juce::Slider::TextBoxBelow);
        slider.setColour(juce::Slider::textBoxTextColourId, juce::Colours::red);
        slider.setColour(juce::Slider::textBoxBackgroundColourId, juce::Colours::yellow);
        std::unique_ptr<juce::Label> label(look.createSliderTextBox(slider));
        // On a bar the text lies over the slider itself, so the label has no background, and the
        // editor that opens on it is 0.7 opaque instead of solid.
        const bool bar = style == juce::Slider::LinearBar;
        EXPECT_EQ(label->getName(), "n");
        EXPECT_EQ(label->findColour(juce::Label::textColourId), juce::Colours::red);
        EXPECT_EQ(label->findColour(juce::Label::backgroundColourId),
                  bar ? juce::Colours::transparentBlack : juce::Colours::yellow);
        // Alpha is stored in 255 steps, so 0.7 cannot be met exactly.
        EXPECT_NEAR(label->findColour(juce::TextEditor::backgroundColourId).getFloatAlpha(), bar ? 0.7f : 1.0f, 0.01f);
    }
}

TEST(Tabs, AreAtLeastSixtyWideUnlessTheirTextIsOneCharacter)
{
    VorlLookAndFeel look;
    juce::TabbedButtonBar bar(juce::TabbedButtonBar::TabsAtTop);
    // The bar points at the look without owning it. The look is declared first, and the pointer is
    // cleared at the end of the test before either is destroyed.
    bar.setLookAndFeel(&look);
    bar.addTab("a", juce::Colours::white, -1);
    bar.addTab("ab", juce::Colours::white, -1);
    bar.addTab("a much longer tab name", juce::Colours::white, -1);
    const juce::Font font("Lucida Grande", 13.6f, juce::Font::bold);
    // A tab is its text plus 30. One character is let off the minimum of 60, while two characters
    // are held to it unless they are wider than 30 themselves.
    EXPECT_EQ(look.getTabButtonBestWidth(*bar.getTabButton(0), 20), font.getStringWidth("a") + 30);
    EXPECT_EQ(look.getTabButtonBestWidth(*bar.getTabButton(1), 20), std::max(60, font.getStringWidth("ab") + 30));
    EXPECT_EQ(look.getTabButtonBestWidth(*bar.getTabButton(2), 20), font.getStringWidth("a much longer tab name") + 30);
    bar.setLookAndFeel(nullptr);
}

// Tips are set in the system font at 13, plain, where the toolkit would use its own bold one: the tip
// is sized to that text and placed beside the pointer on the side with more room.
TEST(Tooltips, AreSizedToTheirTextInThePlainSystemFont)
{
    VorlLookAndFeel look;
    const juce::Font font = look.getTooltipFont();
    EXPECT_EQ(font.getTypefaceName(), juce::String(systemfontname()));
    EXPECT_FLOAT_EQ(font.getHeight(), 13.0f);
    EXPECT_FALSE(font.isBold());
    EXPECT_FALSE(font.isItalic());

    const juce::String text = "Open the patcher";
    const juce::Rectangle<int> area(0, 0, 800, 600);
    const juce::Rectangle<int> tip = look.getTooltipBounds(text, {100, 100}, area);
    // The tip adds 14 to the text's width and 6 to its height; the slack covers rounding to whole
    // pixels.
    EXPECT_NEAR(tip.getWidth(), font.getStringWidthFloat(text) + 14, 1.5);
    EXPECT_NEAR(tip.getHeight(), font.getHeight() + 6, 1.5);
    juce::LookAndFeel_V2 toolkits;
    EXPECT_LT(tip.getWidth(), toolkits.getTooltipBounds(text, {100, 100}, area).getWidth())
        << "plain is narrower than the toolkit's bold";

    // At 100, 100 there is more room to the right and below, so the tip starts 24 right of the
    // pointer and 6 below it. At 700, 500 it goes the other way, and the corner given is then the
    // tip's bottom right: 12 left and 6 above, from which the loop takes the tip's size.
    const struct {
        juce::Point<int> pointer;
        juce::Point<int> corner;  // the tip's top left, w and h its size
        bool right, below;
    } places[] = {{{100, 100}, {124, 106}, true, true}, {{700, 500}, {700 - 12, 500 - 6}, false, false}};
    for (const auto &p : places) {
        const juce::Rectangle<int> placed = look.getTooltipBounds(text, p.pointer, area);
        EXPECT_EQ(placed.getX(), p.right ? p.corner.x : p.corner.x - placed.getWidth()) << p.pointer.toString();
        EXPECT_EQ(placed.getY(), p.below ? p.corner.y : p.corner.y - placed.getHeight()) << p.pointer.toString();
    }
    EXPECT_TRUE(area.contains(look.getTooltipBounds(text, {795, 5}, area))) << "kept within the parent area";

    // A long tip breaks into lines no wider than 400 pixels.
    const juce::String longText = juce::String::repeatedString("word ", 60).trim();
    const juce::Rectangle<int> wrapped = look.getTooltipBounds(longText, {10, 10}, area);
    // 414 is the line limit of 400 plus the 14 that a tip adds around its text.
    EXPECT_LE(wrapped.getWidth(), 414);
    EXPECT_GE(wrapped.getHeight(), 2 * static_cast<int>(font.getHeight()));
}

TEST(Tooltips, AreDrawnCentredInTheWindowsColours)
{
    VorlLookAndFeel look;
    look.setColour(juce::TooltipWindow::backgroundColourId, juce::Colours::white);
    look.setColour(juce::TooltipWindow::outlineColourId, juce::Colours::red);
    look.setColour(juce::TooltipWindow::textColourId, juce::Colours::blue);
    const juce::String text = "Open the patcher";
    // The picture is made exactly as large as the tip, so its outer pixels are the tip's outline.
    const juce::Rectangle<int> tip = look.getTooltipBounds(text, {100, 100}, {0, 0, 800, 600});
    juce::Image image(juce::Image::ARGB, tip.getWidth(), tip.getHeight(), true);
    {
        juce::Graphics g(image);
        look.drawTooltip(g, text, tip.getWidth(), tip.getHeight());
    }
    EXPECT_EQ(image.getPixelAt(0, tip.getHeight() / 2), juce::Colours::red) << "the outline";
    EXPECT_EQ(image.getPixelAt(2, 2), juce::Colours::white) << "the background";
    // Starting values that no pixel can produce: if no ink is found inkRight stays at -1 and the
    // assertion below stops the test.
    int inkLeft = image.getWidth(), inkRight = -1;
    // The outermost pixels are skipped, being outline. Ink is told by blue exceeding red by more
    // than 60: white has them equal, the red outline has no blue, and a half covered edge pixel of
    // about 127, 127, 255 still counts.
    for (int y = 1; y < image.getHeight() - 1; ++y)
        for (int x = 1; x < image.getWidth() - 1; ++x)
            if (const juce::Colour c = image.getPixelAt(x, y); c.getBlue() > c.getRed() + 60) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    ASSERT_GE(inkRight, 0) << "the text is drawn";
    // Compares the empty columns on both sides. In a picture 110 wide with ink from 7 to 101, they
    // would be 7 and 110 - 1 - 101 = 8.
    EXPECT_LE(std::abs(inkLeft - (image.getWidth() - 1 - inkRight)), 3) << "and centred";
    EXPECT_GE(inkLeft, 5);
}

}  // namespace
}  // namespace vorl::views
