// The name-and-password dialog: where its parts lie, that the toggle shows only with a place for the
// remember value, and what reaches the caller's buffers when it is confirmed, cut or cancelled.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "desktop/file_dialogs.h"
#include "desktop/name_password.h"
#include "desktop_environment.h"

namespace vorl::test {
namespace {

using desktop::NameAndPasswordContentComponent;
using desktop::NativeDialogWindow;

// Gives null both for an index out of range and for a child of another type. Callers that use the
// result directly depend on the child order listed in the first test.
template <class T>
T *child_of(juce::Component &parent, int index)
{
    return dynamic_cast<T *>(parent.getChildComponent(index));
}

TEST(NameAndPassword, ThePartsLieWhereTheDialogPutsThem)
{
    NameAndPasswordContentComponent content("enter name and password", "Name:", "Password:", "", "", "Remember Me",
                                            "Cancel", "Connect", false);
    content.setSize(430, 220);
    // The tests reach the parts by child index: 0 is the prompt, 1 and 2 the labels, 3 and 4 the
    // name and password editors, 5 the toggle, 6 Cancel and 7 Connect. Adding a child before any
    // of these shifts the numbers everywhere below.
    ASSERT_EQ(content.getNumChildComponents(), 8);
    struct Case {
        int child;
        juce::Rectangle<int> bounds;
    };
    const Case cases[] = {
        {0, {50, 24, 330, 46}},   {3, {180, 75, 230, 25}},  {4, {180, 105, 230, 25}},
        {5, {108, 140, 300, 18}}, {6, {237, 180, 79, 23}}, {7, {330, 180, 79, 23}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(content.getChildComponent(c.child)->getBounds(), c.bounds) << c.child;
    // The labels end at x 175 and stand at the editors' heights.
    for (auto [child, y] : {std::pair{1, 75}, std::pair{2, 105}}) {
        const juce::Rectangle<int> label = content.getChildComponent(child)->getBounds();
        // The right edge is checked and the width left open. Ending at 175 keeps a gap of 5 before
        // the editors, which begin at 180.
        EXPECT_EQ(label.getRight(), 175) << child;
        EXPECT_EQ(label.getY(), y) << child;
        EXPECT_EQ(label.getHeight(), 25) << child;
    }
    auto *password = child_of<juce::TextEditor>(content, 4);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->getName(), "password");
    EXPECT_EQ(password->getPasswordCharacter(), juce::juce_wchar(0x2022));
    EXPECT_TRUE(content.getChildComponent(5)->isVisible());
    EXPECT_EQ(child_of<juce::TextButton>(content, 6)->getButtonText(), "Cancel");
    EXPECT_EQ(child_of<juce::TextButton>(content, 7)->getButtonText(), "Connect");
}

// Runs the dialog, typing into its editors and then pressing the button of that index (6 cancels, 7
// connects); the texts typed replace those given.
bool run(char *name, char *password, char *remember, const std::string &typed_name, const std::string &typed_password,
         int button, bool *toggle_shown = nullptr)
{
    // Set before the dialog opens, since the call that opens it returns only with the user's
    // answer. The strings are captured as copies, while toggle_shown still points at the caller's
    // variable.
    when_modal([=](juce::Component &window) {
        auto *content = dynamic_cast<NameAndPasswordContentComponent *>(
            dynamic_cast<NativeDialogWindow &>(window).getContentComponent());
        // A failure here leaves the callback alone, not run(), and no button is then pressed.
        ASSERT_NE(content, nullptr);
        if (toggle_shown)
            *toggle_shown = content->getChildComponent(5)->isVisible();
        child_of<juce::TextEditor>(*content, 3)->setText(juce::String::fromUTF8(typed_name.c_str()), true);
        child_of<juce::TextEditor>(*content, 4)->setText(juce::String::fromUTF8(typed_password.c_str()), true);
        if (remember)
            child_of<juce::ToggleButton>(*content, 5)->setToggleState(true, juce::sendNotificationSync);
        // triggerClick posts the click instead of performing it, so it is handled after this
        // callback has returned, with both texts and the toggle already set.
        child_of<juce::TextButton>(*content, button)->triggerClick();
    });
    return jdialog_getnameandpasswordandremember(name, password, remember);
}

TEST(NameAndPassword, ConnectingFillsTheBuffersAndCancellingLeavesThemAlone)
{
    char name[512] = "old name";
    char password[512] = "old secret";
    char remember = 0;
    bool shown = false;
    EXPECT_TRUE(run(name, password, &remember, "me", "secret", 7, &shown));
    EXPECT_STREQ(name, "me");
    EXPECT_STREQ(password, "secret");
    EXPECT_EQ(remember, 1);
    EXPECT_TRUE(shown);

    // The buffers still hold the results of the first call, so "me" and "secret" below show that
    // the newly typed texts were dropped.
    EXPECT_FALSE(run(name, password, nullptr, "other", "other secret", 6, &shown));
    EXPECT_STREQ(name, "me");
    EXPECT_STREQ(password, "secret");
    EXPECT_FALSE(shown) << "no place for the remember value, no toggle";
}

TEST(NameAndPassword, LongTextsAreCutToTheBuffersAtACharacterBoundary)
{
    char name[512] = "";
    char password[512] = "";
    std::string accented;
    for (int i = 0; i < 300; ++i)
        accented += "\xC3\xA9";  // two bytes each
    ASSERT_TRUE(run(name, password, nullptr, accented, std::string(600, 'p'), 7));
    // The 300 letters take 600 bytes, and a buffer of 512 has room for 511 and the terminator.
    // Byte 511 would be the first half of a letter, so the cut falls at 510, after 255 whole
    // letters. The one-byte password fills all 511.
    EXPECT_EQ(std::strlen(name), 510u);
    EXPECT_EQ(std::strlen(password), 511u);
}

TEST(NameAndPassword, SuppressedDialogsAnswerCancelledAtOnce)
{
    // No when_modal callback is set here, so nothing would answer a dialog that did open. The flag
    // is global and has to go back to 0, or the dialogs of later tests would be suppressed as
    // well.
    g_vorl_testing_dialogsuppress = 1;
    char name[512] = "n";
    char password[512] = "p";
    EXPECT_FALSE(jdialog_getnameandpassword(name, password));
    g_vorl_testing_dialogsuppress = 0;
    EXPECT_STREQ(name, "n");
}

}  // namespace
}  // namespace vorl::test
