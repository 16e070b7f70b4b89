// The answers of alerts and text dialogs, the buttons a text dialog's flags ask for, and the text it
// hands back: a plain text held until the next, a password as the caller's own copy.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "desktop/dialogs.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::desktop;

TEST(Dialogs, AdviseAnswersByButton)
{
    struct Case {
        long code;
        const char *third;
        long answer;
    } cases[] = {{1000, "Don't Save", 1}, {1001, "Don't Save", 3}, {1002, "Don't Save", 2}, {0, "Don't Save", 2},
                 {1000, nullptr, 1},      {1001, "", 3},            {1002, "", 3},          {0, nullptr, 3}};
    for (const Case &c : cases)
        EXPECT_EQ(advise_answer(c.code, c.third), c.answer) << c.code << " " << (c.third ? c.third : "null");
}

TEST(Dialogs, TextDialogButtonsAndFieldByFlags)
{
    struct Case {
        long flags;
        const char *default_button, *other, *cancel;
        bool field, password, checkbox;
    } cases[] = {
        {0x0, "OK", "", "Cancel", true, false, false},  {0x2, "OK", "", "Cancel", true, true, false},
        {0x4, "OK", "", "Cancel", false, false, false}, {0x8, "OK", "", "", true, false, false},
        {0x10, "Yes", "No", "Cancel", true, false, false}, {0x40, "Yes", "No", "", true, false, false},
        {0x44, "Yes", "No", "", false, false, false},   {0x20, "OK", "", "Cancel", true, false, true},
        {0x6, "OK", "", "Cancel", false, false, false},
    };
    for (const Case &c : cases) {
        const TextDialogLayout layout = textdialog_layout(c.flags);
        EXPECT_EQ(layout.default_button, c.default_button) << std::hex << c.flags;
        EXPECT_EQ(layout.other_button, c.other) << std::hex << c.flags;
        EXPECT_EQ(layout.cancel_button, c.cancel) << std::hex << c.flags;
        EXPECT_EQ(layout.field, c.field) << std::hex << c.flags;
        EXPECT_EQ(layout.password, c.password) << std::hex << c.flags;
        EXPECT_EQ(layout.checkbox, c.checkbox) << std::hex << c.flags;
    }
}

TEST(Dialogs, TextDialogAnswers)
{
    const TextDialogLayout yes_no = textdialog_layout(0x44);
    const TextDialogLayout ok = textdialog_layout(0);
    EXPECT_EQ(textdialog_answer(textdialog_default_code, yes_no), 1);
    EXPECT_EQ(textdialog_answer(textdialog_other_code, yes_no), 2);
    EXPECT_EQ(textdialog_answer(textdialog_cancel_code, yes_no), 0);
    EXPECT_EQ(textdialog_answer(textdialog_default_code, ok), 1);
    EXPECT_EQ(textdialog_answer(textdialog_other_code, ok), 0);  // no "No" button to answer with
    EXPECT_EQ(textdialog_answer(textdialog_cancel_code, ok), 0);
}

TEST(Dialogs, APlainTextIsHeldUntilTheNextAndAPasswordIsTheCallersOwn)
{
    const char *first = textdialog_returntext("first", false);
    EXPECT_STREQ(first, "first");
    EXPECT_EQ(textdialog_lastreturnedtext(), first);

    char *password = textdialog_returntext("s3cret", true);
    ASSERT_NE(password, nullptr);
    EXPECT_STREQ(password, "s3cret");
    EXPECT_EQ(textdialog_lastreturnedtext(), nullptr);  // the first text is gone, the password not kept

    const char *second = textdialog_returntext("second", false);
    EXPECT_STREQ(second, "second");
    EXPECT_STREQ(password, "s3cret");  // still the caller's after the next dialog
    wipe(password, std::strlen(password));
    EXPECT_EQ(password[0], 0);
    EXPECT_EQ(password[5], 0);
    sysmem_freeptr(password);

    EXPECT_STREQ(textdialog_returntext("", false), "");
    EXPECT_STREQ(textdialog_lastreturnedtext(), "");
}

}  // namespace
