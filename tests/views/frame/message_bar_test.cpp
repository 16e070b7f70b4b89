// The message bar: its "do not show again" box writing its key at once and the next message under that
// key having nothing to show; the message's place with and without a title; the close button reporting
// only a release over it; the box hiding on a narrow bar; links opening only web addresses; a message
// without a link keeping none of an earlier one; listeners told last added first.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

#include "prefs/simpleprefs/simpleprefs.h"
#include "support/graphics/display_environment.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/frame/message_bar.h"
#include "views/support/contained_view.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::MessageBarComponent;

// Appends its name and the event to a log it only refers to. Two recorders given the same log
// therefore show the order in which they were called, as in "second close" followed by "first
// close".
struct Recorder : views::MessageBarComponentListener {
    Recorder(std::vector<std::string> &heard, const char *name) : log(heard), who(name) {}
    void messageBarClicked(MessageBarComponent *) override { log.push_back(who + " clicked"); }
    void messageBarClearButtonClicked(MessageBarComponent *) override { log.push_back(who + " close"); }
    void messageBarLinkButtonClicked(MessageBarComponent *, juce::Button *) override { log.push_back(who + " link"); }
    std::vector<std::string> &log;
    std::string who;
};

// Holds one bar with two recorders attached. The bar gets its mouse events by direct calls, so the
// tests that use no toolkit loop check results as soon as a call returns.
class MessageBar : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        bar.setSize(600, MessageBarComponent::kHeight);
        // The order of these two calls matters: the expected logs below name "second" before
        // "first".
        bar.addListener(&first);
        bar.addListener(&second);
    }
    void TearDown() override
    {
        // The tests share one key, and a 1 left under it would make setMessage show nothing in a
        // later test.
        dictionary_deleteentry(simpleprefs_dictionary(), key);
        BuiltinPatcherRun::TearDown();
    }
    // Calls a mouse handler on the bar with x and y in the bar's own coordinates and the left
    // button held. The press position inside the event is always 0, 0, so a handler that read it
    // would not find where mouseDown was sent.
    void mouse(void (juce::Component::*handler)(const juce::MouseEvent &), int x, int y)
    {
        const juce::MouseEvent e(juce::Desktop::getInstance().getMainMouseSource(),
                                 {static_cast<float>(x), static_cast<float>(y)}, juce::ModifierKeys::leftButtonModifier,
                                 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &bar, &bar, juce::Time::getCurrentTime(), {0.0f, 0.0f},
                                 juce::Time::getCurrentTime(), 1, false);
        (bar.*handler)(e);
    }

    MessageBarComponent bar;
    // Declared before the recorders, which keep a reference to it, so that it outlives them.
    std::vector<std::string> heard;
    Recorder first{heard, "first"}, second{heard, "second"};
    symbol *key = gensym("messagebartest_noshow");
};

TEST_F(MessageBar, TickingTheBoxWritesItsKeyAndTheNextMessageUnderItHasNothingToShow)
{
    // False means there is something to show; true means the message was dropped.
    EXPECT_FALSE(bar.setMessage("print", "added to the search path.", "Click to modify this setting",
                                "vorl:savesingletonspref", key, {}));
    ASSERT_NE(bar.getCheckBox(), nullptr);
    ASSERT_NE(bar.getLink(), nullptr);
    EXPECT_EQ(bar.getCheckBox()->getButtonText(), "Don't show again");

    // The synchronous notification runs the box's handler before this call returns, so the key can
    // be read straight away.
    bar.getCheckBox()->setToggleState(true, juce::sendNotificationSync);
    long stored = 0;
    EXPECT_EQ(dictionary_getlong(simpleprefs_dictionary(), key, &stored), 0);
    EXPECT_EQ(stored, 1);

    // A dropped message also takes away the box and link that the earlier one made.
    EXPECT_TRUE(bar.setMessage("print", "added again.", "Click", "vorl:savesingletonspref", key, {}));
    EXPECT_EQ(bar.getCheckBox(), nullptr);
    EXPECT_EQ(bar.getLink(), nullptr);

    // Unticked, the same key shows again; an empty message never does.
    dictionary_appendlong(simpleprefs_dictionary(), key, 0);
    // The last argument labels the box in place of the default text checked above.
    EXPECT_FALSE(bar.setMessage("", "shown", "", "", key, "Hide"));
    EXPECT_EQ(bar.getCheckBox()->getButtonText(), "Hide");
    EXPECT_TRUE(bar.setMessage("", "", "", "", nullptr, {}));
    EXPECT_EQ(bar.getCheckBox(), nullptr);
}

TEST_F(MessageBar, AMessageWithoutALinkKeepsNoneOfTheLastMessage)
{
    bar.setMessage("", "first", "See more", "https://vorl.example.org/a", nullptr, {});
    ASSERT_NE(bar.getLink(), nullptr);
    bar.setMessage("", "second, without a link", "", "", nullptr, {});
    EXPECT_EQ(bar.getLink(), nullptr);
    // A link without an address takes its text as its address.
    bar.setMessage("", "third", "https://vorl.example.org/b", "", nullptr, {});
    ASSERT_NE(bar.getLink(), nullptr);
    EXPECT_EQ(bar.getLink()->getURL().toString(true), "https://vorl.example.org/b");
}

TEST_F(MessageBar, TheMessageStartsAfterTheTitleAndAColonEvenWithoutATitle)
{
    // Title and colon are measured with the bar's own font and rounded separately: widths of 10.4
    // and 3.4 give 10 + 3 = 13, where rounding their sum would give 14.
    const juce::Font &font = bar.getFont();
    const auto width = [&](const char *text) { return juce::roundToInt(font.getStringWidthFloat(text)); };
    bar.setMessage("", "no title", "", "", nullptr, {});
    EXPECT_EQ(bar.messageX(), width(":") + 16);
    bar.setMessage("coll", "with a title", "", "", nullptr, {});
    EXPECT_EQ(bar.messageX(), width("coll") + width(":") + 16);
}

TEST_F(MessageBar, TheCloseButtonReportsOnlyAReleaseOverIt)
{
    bar.setMessage("", "message", "", "", nullptr, {});
    // The centre of the close square, which is as wide as the bar is high and sits at its right
    // end.
    const int inside = bar.getWidth() - bar.getHeight() / 2;
    const int mid = bar.getHeight() / 2;
    struct Step {
        bool drag;
        int x, y;
    };
    struct Case {
        const char *what;
        std::vector<Step> drags;
        bool closes;
    };
    // The last case stops one pixel left of the square, to pin its edge.
    const Case cases[] = {
        {"pressed and released", {}, true},
        {"dragged out and back in", {{true, 100, mid}, {true, inside, mid}}, true},
        {"dragged out and released outside", {{true, inside, mid + 40}}, false},
        {"dragged left of the square", {{true, bar.getWidth() - bar.getHeight() - 1, mid}}, false},
    };
    for (const Case &c : cases) {
        heard.clear();
        mouse(&juce::Component::mouseDown, inside, mid);
        EXPECT_TRUE(bar.isCloseHighlighted()) << c.what;
        for (const Step &s : c.drags)
            mouse(&juce::Component::mouseDrag, s.x, s.y);
        // The release is sent at the same inside point in every case, so the outcome rests on
        // where the last drag left the pointer.
        mouse(&juce::Component::mouseUp, inside, mid);
        const std::vector<std::string> closed{"second close", "first close"};
        EXPECT_EQ(heard, c.closes ? closed : std::vector<std::string>()) << c.what;
        EXPECT_FALSE(bar.isCloseHighlighted()) << c.what;
    }
    heard.clear();
    // Outside the square the press alone reports the click, with no release needed.
    mouse(&juce::Component::mouseDown, 20, mid);
    EXPECT_EQ(heard, (std::vector<std::string>{"second clicked", "first clicked"})) << "listeners, last added first";
}

TEST_F(MessageBar, ANarrowBarHidesTheBoxRatherThanCoverTheText)
{
    bar.setMessage("print", "a message of some length to be read", "", "", key, {});
    ASSERT_NE(bar.getCheckBox(), nullptr);
    EXPECT_TRUE(bar.getCheckBox()->isVisible());
    // Half the height less 6 is the space right of a 12 pixel wide mark centred in the square.
    // With a height of 30 that is 15 - 6 + 12 = 21, so on a 600 wide bar the mark starts at 579
    // and the box must end at 567.
    const int closeLeft = bar.getWidth() - (bar.getHeight() / 2 - 6 + 12);
    EXPECT_EQ(bar.getCheckBox()->getRight(), closeLeft - 12);
    bar.setSize(200, MessageBarComponent::kHeight);
    EXPECT_FALSE(bar.getCheckBox()->isVisible());
    // Widening brings the box back, so each resize has to decide its visibility afresh.
    bar.setSize(900, MessageBarComponent::kHeight);
    EXPECT_TRUE(bar.getCheckBox()->isVisible());
}

TEST_F(MessageBar, LinksOpenOnlyWebAddresses)
{
    struct Case {
        const char *address;
        bool opens;
    };
    // The scheme must match as a whole and in any letter case: "httpx" and "http-evil" begin like
    // a web address and are still refused.
    const Case cases[] = {
        {"https://vorl.example.org/learn", true},
        {"http://vorl.example.org", true},
        {"HTTPS://vorl.example.org", true},
        {"httpx://vorl.example.org", false},
        {"http-evil://vorl.example.org", false},
        {"file:///etc/passwd", false},
        {"vorl:savesingletonspref", false},
        {"x-apple.systempreferences:com.apple.preference", false},
        {"--help", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(views::VorlHyperlinkButton::opensAddress(juce::URL(c.address)), c.opens) << c.address;
}

TEST_F(MessageBar, ALinkClickReachesTheListenersWhateverItsAddress)
{
    bar.setMessage("", "message", "Click to modify this setting", "vorl:savesingletonspref", nullptr, {});
    ASSERT_NE(bar.getLink(), nullptr);
    // triggerClick only posts the click, so the listeners hear of it once the toolkit has run.
    bar.getLink()->triggerClick();
    run_toolkit(50);
    // The listeners are told even though opensAddress refuses this address, which leaves them to
    // act on it.
    EXPECT_EQ(heard, (std::vector<std::string>{"second link", "first link"}));
    EXPECT_EQ(bar.getLink()->getURL().toString(true), "vorl:savesingletonspref");
}

}  // namespace
}  // namespace vorl::test
