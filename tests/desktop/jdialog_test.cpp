// The dialogs called by name apart from the file dialogs: the asynchronous two-button alert in the
// theme's colours, telling its owner how it closed and handing out its component; cancelling every
// modal dialog; the text dialogs with and without a toggle; and all of them while dialogs are
// suppressed.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "desktop/file_dialogs.h"
#include "desktop_environment.h"
#include "graphics/interface/interface_themes.h"
#include "vorl/dialog.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// A theme holding the colours it is given.
class FakeThemes final : public interface_themes {
public:
    std::map<symbol *, t_jcolor> colours;
    void add(const char *name, t_jrgba rgba) { colours[gensym(name)] = t_jcolor{{}, gensym(name), rgba, rgba, 1, nullptr, nullptr, nullptr}; }
    t_jcolor *color_lookup(symbol *id) override
    {
        const auto found = colours.find(id);
        return found == colours.end() ? nullptr : &found->second;
    }
};

struct DialogHeard {
    std::vector<std::pair<void *, long>> answers;
};

void hear(void *owner, long result) { static_cast<DialogHeard *>(owner)->answers.emplace_back(owner, result); }

juce::Colour rgba(juce::uint8 r, juce::uint8 g, juce::uint8 b, float alpha) { return juce::Colour(r, g, b, alpha); }

juce::Colour alert_colour(int id) { return juce::LookAndFeel::getDefaultLookAndFeel().findColour(id); }

class AsyncAlert : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = set_themes_interface(&themes_);
        for (const int id : kAlertColours)
            saved_colours_.push_back(alert_colour(id));
    }
    void TearDown() override
    {
        jdialog_cancel_async();
        set_themes_interface(previous_);
        g_vorl_testing_dialogsuppress = 0;
        // The alert gave the toolkit's look its theme's colours for every alert after it: the alerts of
        // later tests are drawn, and their pictures compared, in the toolkit's own.
        for (size_t i = 0; i < std::size(kAlertColours); ++i)
            juce::LookAndFeel::getDefaultLookAndFeel().setColour(kAlertColours[i], saved_colours_[i]);
    }
    // Opens the alert: the component handed out, checked to be the alert now modal.
    juce::AlertWindow *open(DialogHeard &heard)
    {
        void *component = nullptr;
        EXPECT_EQ(jdialog_show2button_async(&heard, "Unsaved", "Keep the changes?", "Keep", "Discard", hear, &component),
                  0);
        auto *alert = dynamic_cast<juce::AlertWindow *>(static_cast<juce::Component *>(component));
        EXPECT_NE(alert, nullptr);
        if (alert) {
            EXPECT_TRUE(alert->isCurrentlyModal());
        }
        return alert;
    }

    static constexpr int kAlertColours[] = {juce::AlertWindow::backgroundColourId, juce::AlertWindow::textColourId};
    FakeThemes themes_;
    interface_themes *previous_ = nullptr;
    std::vector<juce::Colour> saved_colours_;
};

TEST_F(AsyncAlert, ReturnsAtOnceAndTellsTheOwnerWhichButtonEndedIt)
{
    struct Case {
        const char *press;  // null: cancelled
        long answer;
    } cases[] = {{"Keep", 1}, {"Discard", 0}, {nullptr, 0}};
    for (const Case &c : cases) {
        DialogHeard heard;
        juce::AlertWindow *alert = open(heard);
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(button_texts(*alert), juce::StringArray("Keep", "Discard"));
        EXPECT_TRUE(heard.answers.empty()) << "nothing is heard before the alert closes";
        if (c.press)
            alert->triggerButtonClick(c.press);
        else
            EXPECT_EQ(jdialog_cancel_async(), 1);
        ASSERT_TRUE(pump_until([&] { return !heard.answers.empty(); })) << (c.press ? c.press : "cancel");
        EXPECT_EQ(heard.answers, (std::vector<std::pair<void *, long>>{{&heard, c.answer}}));
    }
    EXPECT_EQ(jdialog_cancel_async(), 0) << "nothing left to cancel";
}

TEST_F(AsyncAlert, TakesItsColoursFromTheInspectorAndConsoleTextOfTheTheme)
{
    struct Case {
        bool background, text;
        juce::Colour expected_background, expected_text;
    } cases[] = {
        {true, true, rgba(51, 127, 229, 0.5f), rgba(255, 0, 25, 1.0f)},
        {true, false, rgba(51, 127, 229, 0.5f), rgba(51, 127, 229, 0.5f)},
        {false, false, juce::Colour(), juce::Colour()},
    };
    for (const Case &c : cases) {
        themes_.colours.clear();
        if (c.background)
            themes_.add("inspector_background", {0.2, 0.5, 0.9, 0.5});
        if (c.text)
            themes_.add("vorlwindow_posttext", {1.5, -0.5, 0.1, 1.0});  // out of range: clamped
        DialogHeard heard;
        ASSERT_NE(open(heard), nullptr);
        EXPECT_EQ(alert_colour(juce::AlertWindow::backgroundColourId), c.expected_background);
        EXPECT_EQ(alert_colour(juce::AlertWindow::textColourId), c.expected_text);
        jdialog_cancel_async();
        pump_until([&] { return !heard.answers.empty(); });
    }
}

TEST_F(AsyncAlert, SuppressedDialogsShowNothingAndAnswerCancelledAtOnce)
{
    g_vorl_testing_dialogsuppress = 1;
    DialogHeard heard;
    void *component = &heard;
    EXPECT_EQ(jdialog_show2button_async(&heard, "t", "m", "Keep", "Discard", hear, &component), 0);
    EXPECT_EQ(component, nullptr);
    EXPECT_EQ(heard.answers, (std::vector<std::pair<void *, long>>{{&heard, 0}}));
    EXPECT_EQ(jdialog_cancel_async(), 0);

    char *text = reinterpret_cast<char *>(&heard);
    char toggle = 1;
    EXPECT_EQ(jdialog_showtext("Name:", "untitled", 0, &text), 0);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(jdialog_showtext_withtoggle("Name:", "untitled", "Remember", 0, &text, &toggle), 0);
    EXPECT_EQ(toggle, 1) << "left alone";
}

TEST(TextDialogs, ATitleAddsTheToggleWhoseStateComesBackWithTheText)
{
    struct Case {
        const char *toggle_title;
        bool shown;
    } cases[] = {{"Remember this choice", true}, {"", false}, {nullptr, false}};
    for (const Case &c : cases) {
        when_modal_is<juce::AlertWindow>([&](juce::AlertWindow &alert) {
            ASSERT_EQ(alert.getNumCustomComponents(), c.shown ? 1 : 0);
            if (c.shown) {
                auto *box = dynamic_cast<juce::ToggleButton *>(alert.getCustomComponent(0));
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->getButtonText(), c.toggle_title);
                box->setToggleState(true, juce::dontSendNotification);
            }
            alert.getTextEditor("text")->setText("renamed");
            alert.triggerButtonClick("OK");
        });
        char *text = nullptr;
        char toggle = 0;
        EXPECT_EQ(jdialog_showtext_withtoggle("Name:", "untitled", c.toggle_title, 0, &text, &toggle), 1);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, "renamed");
        EXPECT_EQ(toggle, c.shown ? 1 : 0);
    }

    when_modal_is<juce::AlertWindow>([](juce::AlertWindow &alert) { alert.triggerButtonClick("Cancel"); });
    char *text = nullptr;
    EXPECT_EQ(jdialog_showtext("Name:", "untitled", 0, &text), 0);
    EXPECT_EQ(text, nullptr);
}

}  // namespace
}  // namespace vorl::test
