// Alerts and text dialogs shown on the display server: their buttons, answers, fields and check box,
// the text handed back, and their pictures compared with references.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "desktop_environment.h"
#include "desktop/desktop.h"
#include "desktop/dialogs.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Each test here first arranges what to do with the next modal alert and then makes the call that
// shows it, because that call comes back only once the alert is answered. The arranged action
// checks the alert's buttons, field or check box from inside and then closes it by a button or the
// escape key. The test goes on to check the returned number and whatever was written through the
// caller's pointers. The expected button lists are built as string arrays so that they compare
// directly with the texts read off the alert, order included.
juce::StringArray titles(std::initializer_list<const char *> texts)
{
    juce::StringArray out;
    for (const char *t : texts)
        out.add(t);
    return out;
}

// Presses the named button of the modal alert once it is up, after checking its buttons.
void answer_alert(const char *button, juce::StringArray expected_buttons = {})
{
    // The action copies the button name and the expected list, since it runs after this helper has
    // returned. An empty list means that the buttons are not checked.
    when_modal_is<juce::AlertWindow>([=](juce::AlertWindow &alert) {
        if (!expected_buttons.isEmpty()) {
            EXPECT_EQ(button_texts(alert), expected_buttons);
        }
        alert.triggerButtonClick(button);
    });
}

// Closes the next alert with the escape key instead of a button.
void escape_alert()
{
    // Going through the Component base still reaches the alert's own key handling, because
    // keyPressed is virtual.
    when_modal_is<juce::AlertWindow>([](juce::AlertWindow &alert) {
        static_cast<juce::Component &>(alert).keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
    });
}

// The answer follows the button's role, not its place on screen: the first text gives 1, the
// second 3 and the third 2. Escape gives the third button's answer when there is one and the
// second's otherwise, so a null press expects 2 with "Don't Save" and 3 without it.
TEST(Alerts, AdviseAnswersByButton)
{
    struct Case {
        const char *third;
        const char *press;  // null: escape
        long answer;
    } cases[] = {{"Don't Save", "Save", 1}, {"Don't Save", "Cancel", 3}, {"Don't Save", "Don't Save", 2},
                 {"Don't Save", nullptr, 2}, {nullptr, "Cancel", 3},     {nullptr, nullptr, 3}};
    for (const Case &c : cases) {
        if (c.press)
            answer_alert(c.press, c.third ? titles({"Save", "Cancel", "Don't Save"}) : titles({"Save", "Cancel"}));
        else
            escape_alert();
        EXPECT_EQ(wind_advise_impl(nullptr, "Save changes?", "They are lost otherwise.", "Save", "Cancel", c.third, 1,
                                   1, 1),
                  c.answer)
            << (c.press ? c.press : "escape");
    }
    // With neither message nor explanation the call gives 0. No action is arranged for it, so an
    // alert coming up here would have nobody to answer it.
    EXPECT_EQ(wind_advise_impl(nullptr, nullptr, nullptr, "OK", nullptr, nullptr, 1, 1, 1), 0);
}

// The last three arguments enable the buttons in the order of their texts. With 1, 0, 1 the second
// one, "Replace", is shown but cannot be pressed.
TEST(Alerts, DisabledButtonsStayDisabled)
{
    when_modal_is<juce::AlertWindow>([](juce::AlertWindow &alert) {
        for (juce::Component *child : alert.getChildren())
            if (auto *b = dynamic_cast<juce::TextButton *>(child)) {
                EXPECT_EQ(b->isEnabled(), b->getButtonText() != "Replace") << b->getButtonText();
            }
        alert.triggerButtonClick("Keep");
    });
    EXPECT_EQ(wind_advise_impl(nullptr, "Replace it?", nullptr, "Keep", "Replace", nullptr, 1, 0, 1), 1);
}

// The flags combine 0x40, Yes and No without Cancel, with 0x4, no text field. "No" answers 2 here,
// which keeps it apart from the 0 of a cancelled dialog.
TEST(Alerts, TextDialogWithFlags0x44ShowsOnlyYesAndNo)
{
    when_modal_is<juce::AlertWindow>([](juce::AlertWindow &alert) {
        EXPECT_EQ(button_texts(alert), titles({"Yes", "No"}));
        EXPECT_EQ(alert.getTextEditor("text"), nullptr);
        alert.triggerButtonClick("No");
    });
    // A pointer that is not null to begin with shows that the call itself sets it to null when the
    // dialog has no field.
    char *text = reinterpret_cast<char *>(1);
    EXPECT_EQ(cocoa_utils_textdialog("Delete the file?", "It cannot be undone.", nullptr, 0x44, &text, nullptr), 2);
    EXPECT_EQ(text, nullptr);

    // The second round passes no place for the text at all, which the call has to accept.
    answer_alert("Yes");
    EXPECT_EQ(cocoa_utils_textdialog("Delete the file?", "It cannot be undone.", nullptr, 0x44, nullptr, nullptr), 1);
}

// The second argument fills the field at the start, and the action then replaces it, so "renamed"
// coming back proves that the text is read when the dialog closes. Cancel answers 0 and hands back
// no text, even though the field was edited.
TEST(Alerts, TextDialogHandsBackTheEnteredText)
{
    struct Case {
        const char *press;
        long answer;
        const char *text;
    } cases[] = {{"OK", 1, "renamed"}, {"Cancel", 0, nullptr}};
    for (const Case &c : cases) {
        when_modal_is<juce::AlertWindow>([&](juce::AlertWindow &alert) {
            EXPECT_EQ(button_texts(alert), titles({"OK", "Cancel"}));
            juce::TextEditor *field = alert.getTextEditor("text");
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->getText(), "untitled");
            // A password character of zero means that the field shows its text as typed.
            EXPECT_FALSE(field->getPasswordCharacter());
            field->setText("renamed");
            alert.triggerButtonClick(c.press);
        });
        char *text = nullptr;
        EXPECT_EQ(cocoa_utils_textdialog("Name:", "untitled", nullptr, 0, &text, nullptr), c.answer);
        if (c.text) {
            ASSERT_NE(text, nullptr);
            EXPECT_STREQ(text, c.text);
            // The caller gets the very pointer that the dialog code holds, not a copy, so a plain
            // text must not be freed by the caller and lasts only until the next one.
            EXPECT_EQ(text, vorl::desktop::textdialog_lastreturnedtext());
        } else {
            EXPECT_EQ(text, nullptr);
        }
    }
}

// Unlike a plain text, a password (flag 0x2) comes in memory that the caller owns. It has to
// outlive later dialogs, and the caller wipes and frees it.
TEST(Alerts, APasswordIsTheCallersOwnCopy)
{
    when_modal_is<juce::AlertWindow>([](juce::AlertWindow &alert) {
        juce::TextEditor *field = alert.getTextEditor("text");
        ASSERT_NE(field, nullptr);
        EXPECT_NE(field->getPasswordCharacter(), 0);
        field->setText("s3cret");
        alert.triggerButtonClick("OK");
    });
    char *password = nullptr;
    ASSERT_EQ(cocoa_utils_textdialog("Password:", "", nullptr, 0x2, &password, nullptr), 1);
    ASSERT_NE(password, nullptr);
    EXPECT_STREQ(password, "s3cret");
    EXPECT_NE(password, vorl::desktop::textdialog_lastreturnedtext());

    answer_alert("OK");  // the next dialog's text does not take the password away
    char *next = nullptr;
    ASSERT_EQ(cocoa_utils_textdialog("Name:", "other", nullptr, 0, &next, nullptr), 1);
    EXPECT_STREQ(next, "other");
    EXPECT_STREQ(password, "s3cret");
    // The length is taken while the text is still there, and the wipe comes before the free so
    // that the characters do not stay behind in released memory.
    vorl::desktop::wipe(password, std::strlen(password));
    sysmem_freeptr(password);
}

// The state byte goes both ways: it sets the box when the dialog opens and receives the box's
// state when it closes. In the third case 1 goes in, the box is flipped, and 0 comes out.
TEST(Alerts, TheCheckBoxStartsFromAndReportsItsState)
{
    struct Case {
        char before;
        bool click;
        char after;
    } cases[] = {{1, false, 1}, {0, true, 1}, {1, true, 0}, {0, false, 0}};
    for (const Case &c : cases) {
        when_modal_is<juce::AlertWindow>([&](juce::AlertWindow &alert) {
            ASSERT_EQ(alert.getNumCustomComponents(), 1);
            auto *box = dynamic_cast<juce::ToggleButton *>(alert.getCustomComponent(0));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->getButtonText(), "Don't ask again");
            EXPECT_EQ(box->getToggleState(), c.before != 0);
            // No notification is sent, so the dialog has to read the box itself when it closes
            // instead of relying on a click callback.
            if (c.click)
                box->setToggleState(!box->getToggleState(), juce::dontSendNotification);
            alert.triggerButtonClick("OK");
        });
        char state = c.before;
        // 0x24 is 0x20, the check box, with 0x4, no text field, which leaves the box as the one
        // custom component.
        EXPECT_EQ(cocoa_utils_textdialog("Quit?", "Unsaved work is lost.", "Don't ask again", 0x24, nullptr, &state),
                  1);
        EXPECT_EQ(state, c.after);
    }
}

// The pictures of an alert and of a text dialog on the display server.
TEST(Alerts, PicturesMatchTheirReferences)
{
    struct Case {
        const char *reference;
        std::function<long()> show;
        const char *press;
    } cases[] = {
        {"advise.png",
         [] {
             return wind_advise_impl(nullptr, "Save changes to \"synth\"?", "Your changes are lost if you don't save.",
                                     "Save", "Cancel", "Don't Save", 1, 1, 1);
         },
         "Save"},
        {"textdialog.png",
         [] { return cocoa_utils_textdialog("New name:", "untitled", nullptr, 0, nullptr, nullptr); }, "OK"},
    };
    for (const Case &c : cases) {
        when_modal_is<juce::AlertWindow>([&](juce::AlertWindow &alert) {
            EXPECT_TRUE(alert.isOnDesktop());
            EXPECT_NE(alert.getPeer(), nullptr);
            // The picture is painted from the component itself, not grabbed from the screen, so
            // other windows cannot show up in it.
            const juce::Image picture = alert.createComponentSnapshot(alert.getLocalBounds());
            EXPECT_EQ(compare_with_reference(picture, c.reference), "") << c.reference;
            alert.triggerButtonClick(c.press);
        });
        // Both cases press the first button, hence the same answer of 1.
        EXPECT_EQ(c.show(), 1) << c.reference;
    }
}

}  // namespace
}  // namespace vorl::test
