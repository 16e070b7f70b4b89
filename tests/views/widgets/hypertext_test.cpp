// Hypertext: pieces joined with single spaces and none before punctuation, links found by their glyphs
// (a one-character link too) with successive ranges for repeated texts, clicks reaching listeners only
// when press and release fall on the same link, and a viewport's width followed.
#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

#include "support/graphics/display_environment.h"
#include "views/widgets/hypertext_component.h"

namespace vorl::test {
namespace {

using vorl::views::HypertextComponent;

const juce::Font font(juce::Font::getDefaultSansSerifFontName(), 14.0f, juce::Font::plain);

// Keeps every target in order, repeats included, so a listener called twice for one click would
// show up as two entries.
struct Clicks : HypertextComponent::Listener {
    void linkClicked(HypertextComponent *, juce::String &target) override { targets.add(target); }
    juce::StringArray targets;
};

// The press position equals the current one, so a press on one link and a release on another take
// two separate events.
juce::MouseEvent mouse_at(juce::Component &c, juce::Point<float> p)
{
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), p, {},
                            juce::MouseInputSource::defaultPressure, 0, 0, 0, 0, &c, &c, juce::Time(), p,
                            juce::Time(), 1, false);
}

// A point of the first line over the link, found by walking along the line.
std::optional<juce::Point<float>> point_on(const HypertextComponent &h, const HypertextComponent::Link *link)
{
    // Only the first line is searched, so a link wrapped onto a later one gives nullopt; the
    // component must be wide enough for the links to stay on it. Half-pixel steps keep a narrow
    // glyph from being stepped over.
    const float y = h.getLayout().getLine(0).getLineBounds().getCentreY();
    for (float x = 0; x < float(h.getWidth()); x += 0.5f)
        if (h.linkAt({x, y}) == link)
            return juce::Point<float>(x, y);
    return std::nullopt;
}

TEST(Hypertext, PiecesAreJoinedWithSingleSpacesAndNoneBeforePunctuation)
{
    struct Case {
        std::vector<const char *> pieces;
        const char *text;
    };
    // Spaces at a joint shrink to one whichever piece brings them, as in "ends " with "  next". An
    // opening bracket still gets its space, but a comma, full stop, exclamation mark or slash does
    // not.
    const Case cases[] = {
        {{"a", "b", "!"}, "a b!"},
        {{"  first", "second"}, "first second"},
        {{"word", " spaced"}, "word spaced"},
        {{"ends ", "  next"}, "ends next"},
        {{"x", ", y", ".", "(z)"}, "x, y. (z)"},
        {{"path", "/to"}, "path/to"},
    };
    for (const Case &c : cases) {
        HypertextComponent h;
        for (const char *piece : c.pieces)
            h.appendText(piece, font, juce::Colours::black);
        EXPECT_EQ(h.getText().getText(), c.text);
        h.clear();
        // The returned string is the piece as it was added. With the text empty again there is
        // nothing to separate it from, so its leading space goes.
        EXPECT_EQ(h.appendText(" again", font, juce::Colours::black), "again") << "after clear";
    }
}

TEST(Hypertext, LinksOfOneTextGetSuccessiveRanges)
{
    HypertextComponent h;
    h.appendLink("go", "first", "", font, juce::Colours::blue);
    h.appendText("and", font, juce::Colours::black);
    h.appendLink("go", "second", "", font, juce::Colours::blue);
    ASSERT_EQ(h.getLinks().size(), 2);
    // The joined text is "go and go" and the end is inclusive: the first link covers characters 0
    // and 1, the second 7 and 8. Searching for the text from the start each time would give both
    // links the first range.
    EXPECT_EQ(h.getLinks()[0]->start, 0);
    EXPECT_EQ(h.getLinks()[0]->end, 1);
    EXPECT_EQ(h.getLinks()[1]->start, 7);
    EXPECT_EQ(h.getLinks()[1]->end, 8);
}

TEST(Hypertext, OnlyAPressAndReleaseOnOneLinkReachTheListeners)
{
    HypertextComponent h;
    h.appendText("see", font, juce::Colours::black);
    h.appendLink("x", "one", "the first", font, juce::Colours::blue);
    h.appendText("or", font, juce::Colours::black);
    h.appendLink("other", "two", "", font, juce::Colours::blue);
    h.setBounds(0, 0, 400, 40);
    Clicks clicks;
    h.addLinkListener(&clicks);
    // Added twice on purpose: the click below must still be reported once, and the single removal
    // further down must be enough to stop the reports.
    h.addLinkListener(&clicks);
    const auto one = point_on(h, h.getLinks()[0]), two = point_on(h, h.getLinks()[1]);
    ASSERT_TRUE(one && two) << "a one-character link is found like any other";
    h.mouseMove(mouse_at(h, *one));
    EXPECT_EQ(h.getTooltip(), "the first");
    h.mouseDown(mouse_at(h, *one));
    h.mouseUp(mouse_at(h, *two));
    EXPECT_TRUE(clicks.targets.isEmpty());
    h.mouseDown(mouse_at(h, *two));
    h.mouseUp(mouse_at(h, *two));
    EXPECT_EQ(clicks.targets, juce::StringArray("two")) << "each listener once";
    h.mouseMove(mouse_at(h, {2.0f, 2.0f}));
    EXPECT_EQ(h.getTooltip(), "");
    h.removeLinkListener(&clicks);
    h.mouseDown(mouse_at(h, *one));
    h.mouseUp(mouse_at(h, *one));
    // Still the one entry from before the removal.
    EXPECT_EQ(clicks.targets.size(), 1);
}

TEST(Hypertext, TextTallerThanItsViewportNarrowsByTheScrollBar)
{
    juce::Viewport viewport;
    viewport.setSize(200, 50);
    HypertextComponent h(&viewport);
    // The border counts on both sides: 4 px across takes 8 from the text's width, and 3 px down
    // adds 6 to the height.
    h.setBorder(4, 3);
    h.appendText("short", font, juce::Colours::black);
    h.relayout();
    // One short line fits into the 50-px viewport, so no room is given up for a scroll bar.
    EXPECT_EQ(h.getWidth(), 200);
    EXPECT_EQ(h.getHeight(), 6 + int(std::ceil(h.getLayout().getHeight())));
    for (int i = 0; i < 40; ++i)
        h.appendText("many words", font, juce::Colours::black);
    h.relayout();
    EXPECT_EQ(h.getWidth(), 200 - viewport.getScrollBarThickness());
    EXPECT_GT(h.getHeight(), 50);
    // Narrowing can wrap the text into more lines, so the height must come from the layout at the
    // reduced width, not from the one that first proved too tall.
    EXPECT_EQ(h.getHeight(), 6 + int(std::ceil(h.getLayout().getHeight())));
    EXPECT_LE(h.getLayout().getWidth(), float(h.getWidth() - 8));
}

}  // namespace
}  // namespace vorl::test
