// A bubble goes beside its target on the side with the most room on the screen, keeps its text on one
// line with line feeds as spaces, and lights its activity dot for a moment at each new text.
#include <gtest/gtest.h>

#include <cmath>

#include "support/graphics/display_environment.h"
#include "views/bubbles/mybubble_message_component.h"

namespace {

using vorl::views::ActivityIndicator;
using vorl::views::MyBubbleMessageComponent;

juce::Rectangle<int> screenArea() { return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea; }

TEST(MyBubble, GoesBesideItsTargetWhereTheScreenHasMostRoom)
{
    const juce::Rectangle<int> s = screenArea();
    enum Side { left, right, above, below };
    struct Case {
        juce::Rectangle<int> target;
        Side side;
    };
    for (const Case c : {Case{{s.getRight() - 30, s.getCentreY(), 10, 10}, left}, Case{{s.getX() + 20, s.getCentreY(), 10, 10}, right},
                         Case{{s.getCentreX(), s.getY() + 10, 10, 10}, below},
                         Case{{s.getCentreX(), s.getBottom() - 20, 10, 10}, above}}) {
        MyBubbleMessageComponent bubble;
        bubble.updateTextLayout("a value");
        bubble.setPosition(c.target);
        const juce::Rectangle<int> b = bubble.getBounds();
        switch (c.side) {
        case left: EXPECT_LE(b.getRight(), c.target.getX()); break;
        case right: EXPECT_GE(b.getX(), c.target.getRight()); break;
        case above: EXPECT_LE(b.getBottom(), c.target.getY()); break;
        case below: EXPECT_GE(b.getY(), c.target.getBottom()); break;
        }
        EXPECT_TRUE(s.contains(b)) << b.toString();
    }
}

TEST(MyBubble, AShortTextStaysOnOneLineAndALongOneIsLaidOutOverLines)
{
    MyBubbleMessageComponent bubble;
    bubble.updateTextLayout("foo\nbar");
    EXPECT_EQ(bubble.getText(), "foo bar");
    int w = 0, h = 0;
    bubble.getContentSize(w, h);
    EXPECT_EQ(h, 13);
    bubble.updateTextLayout(juce::String::repeatedString("a long message ", 20));
    bubble.getContentSize(w, h);
    EXPECT_GT(h, 26);
    EXPECT_LE(w, 250 + 8);
}

// Words of "mm", then a word of 'i' and 'r', whose width in the font is exactly the width given.
juce::String wordsOfWidth(const juce::Font &font, int width)
{
    for (int words = 1; words < 20; ++words)
        for (int i = 1; i < 20; ++i)
            for (int r = 0; r < 10; ++r) {
                const juce::String text = juce::String::repeatedString("mm ", words) + juce::String::repeatedString("i", i) +
                                          juce::String::repeatedString("r", r);
                if (font.getStringWidth(text) == width)
                    return text;
            }
    return {};
}

TEST(MyBubble, ATextOf250PixelsStaysOnOneLineAndOneOf251TakesBalancedLines)
{
    MyBubbleMessageComponent bubble;
    const int lineHeight = static_cast<int>(std::ceil(bubble.getFont().getHeight()));
    struct Case {
        int width;
        bool lineFeed;
    };
    for (const Case c : {Case{250, false}, Case{250, true}, Case{251, false}, Case{251, true}}) {
        const juce::String words = wordsOfWidth(bubble.getFont(), c.width);
        ASSERT_TRUE(words.isNotEmpty()) << c.width;
        // A line feed after the first word counts as the space it replaces.
        const juce::String text = c.lineFeed ? words.replaceSection(2, 1, "\n") : words;
        bubble.updateTextLayout(text);
        EXPECT_EQ(bubble.getText(), words);
        int w = 0, h = 0;
        bubble.getContentSize(w, h);
        const std::string what = std::to_string(c.width) + (c.lineFeed ? " with a line feed" : "");
        if (c.width == 250) {
            EXPECT_EQ(h, lineHeight) << what;
            EXPECT_EQ(w, 250 + 8) << what;
        } else if (c.lineFeed) {
            EXPECT_GE(h, 2 * lineHeight) << what << ": the line feed is kept";
            EXPECT_LE(w, 250 + 8) << what;
        } else {
            EXPECT_GE(h, 2 * lineHeight) << what;
            // Two lines of about half the width each, not one line of 250 and the rest.
            EXPECT_LT(w, 200) << what;
        }
    }
}

TEST(MyBubble, EachNewTextLightsTheActivityDotForAMoment)
{
    MyBubbleMessageComponent bubble;
    bubble.setActivityIndicator(std::make_unique<ActivityIndicator>(bubble, juce::Colours::yellow, juce::Colours::grey, false));
    bubble.setText("1 2 3");
    EXPECT_TRUE(bubble.getActivityIndicator()->isActive());
    EXPECT_TRUE(bubble.getActivityIndicator()->isTimerRunning());
    EXPECT_EQ(bubble.getActivityIndicator()->getTimerInterval(), 175);
    bubble.getActivityIndicator()->timerCallback();
    EXPECT_FALSE(bubble.getActivityIndicator()->isActive());
}

}  // namespace

namespace {

using vorl::views::MyBubbleContentComponent;

// A text bubble of a fixed content size.
class Sized : public vorl::views::MyBubbleContentComponent {
public:
    Sized(int w, int h) : width(w), height(h) {}
    void getContentSize(int &w, int &h) override
    {
        w = width;
        h = height;
    }
    void paintContent(juce::Graphics &, int, int) override {}

private:
    int width, height;
};

TEST(MyBubble, WhereNeitherSideFitsItGoesOppositeTheFirstChoice)
{
    const juce::Rectangle<int> s = screenArea();
    // Wider than the room on either side of a target just right of the middle of the screen, and the target
    // taller than the room above and below it: left is the first choice (the most room), right is taken.
    Sized bubble(s.getWidth() / 2, 10);
    const juce::Rectangle<int> target(s.getCentreX() + 10, s.getY() + 5, 20, s.getHeight() - 10);
    bubble.setPosition(target);
    EXPECT_GE(bubble.getBounds().getX(), target.getRight()) << bubble.getBounds().toString();
}

TEST(MyBubble, ShowingAgainAtTheSameTargetDoesNotPlaceItAgain)
{
    juce::Component target;
    target.setBounds(100, 100, 40, 20);
    target.addToDesktop(0);
    target.setVisible(true);
    auto *bubble = new Sized(50, 10);
    bubble->showContentAt(&target);
    const juce::Rectangle<int> placed = bubble->getBounds();
    bubble->setTopLeftPosition(placed.getX() + 33, placed.getY());
    EXPECT_FALSE(bubble->showContentAt(&target));
    EXPECT_EQ(bubble->getX(), placed.getX() + 33);
    delete bubble;
}

}  // namespace
