// The answers of alerts and text dialogs, the buttons a text dialog's flags ask for, the text it hands
// back (a plain text held until the next, a password as the caller's own copy), and dialogs without a
// display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "desktop/dialogs.h"
#include "desktop/file_dialogs.h"
#include "desktop/name_password.h"
#include "kernel/interface/interface_dialog.h"
#include "support/kernel/core_double.h"
#include "vorl/dialog.h"
#include "vorl/linklist.h"
#include "vorl/path.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::desktop;
using vorl::test::core_double;
using vorl::test::PostedLine;

// The rules behind the dialogs are tested here without showing any: which number a closing code
// becomes, which buttons and field a set of flags asks for, and who owns the returned text. The
// last test takes the display away and runs each kind of dialog through its public call, expecting
// the cancelled answer and one posted error. That test changes the environment and the dialogs'
// shared state, so it puts them back at its end.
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

// The flags act separately: 0x2 hides the typed text, 0x4 drops the field, 0x8 drops Cancel, 0x10
// gives Yes and No beside Cancel, 0x40 gives them without it, and 0x20 adds the check box. Where
// two meet, 0x4 wins over 0x2: 0x6 has no field and so no password either. A button that is not
// wanted has an empty text.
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

// The same closing code can answer differently by layout: the other button's code gives 2 when the
// layout has a "No" and falls back to 0, as for cancel, when it has none.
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
    // The held text and the returned one are the same memory, so the next call ends the life of
    // this pointer. That is why it is not read again below.
    EXPECT_EQ(textdialog_lastreturnedtext(), first);

    char *password = textdialog_returntext("s3cret", true);
    ASSERT_NE(password, nullptr);
    EXPECT_STREQ(password, "s3cret");
    // Handing out a password also drops the plain text held before, leaving nothing to ask for.
    EXPECT_EQ(textdialog_lastreturnedtext(), nullptr);  // the first text is gone, the password not kept

    const char *second = textdialog_returntext("second", false);
    EXPECT_STREQ(second, "second");
    EXPECT_STREQ(password, "s3cret");  // still the caller's after the next dialog
    wipe(password, std::strlen(password));
    EXPECT_EQ(password[0], 0);
    // Index 5 is the last of the six letters, so the first and last checks together show that the
    // wipe covers the whole length.
    EXPECT_EQ(password[5], 0);
    sysmem_freeptr(password);

    EXPECT_STREQ(textdialog_returntext("", false), "");
    // An empty text is held as an empty string, which keeps it apart from the null that means no
    // text.
    EXPECT_STREQ(textdialog_lastreturnedtext(), "");
}

// Without a display the toolkit's dialogs cannot be shown: each answers as cancelled and posts an error
// naming what it could not ask, with the text it would have asked with.
TEST(Dialogs, WithoutADisplayEveryDialogAnswersAsCancelledAndSaysWhatItCouldNotAsk)
{
    // The value is copied into a string, because the pointer from getenv need not stay valid once
    // setenv changes the variable.
    const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", "", 1);
    set_file_panels(nullptr);
    // These starting values are recognisable, so the checks at the end can tell that no cancelled
    // dialog wrote to the name or the path. The name also appears in the line that the save dialog
    // posts.
    char name[VORL_PATH_CHARS] = "old.txt";
    short path = 7;
    uint32_t type = FILETYPE_TEXT;
    struct Case {
        const char *what;
        std::function<long()> ask;
        long cancelled;
        const char *posted;
    } cases[] = {
        {"open",
         [&] {
             // The prompt is set just before the call because the posted line is expected to quote
             // it.
             open_promptset("Choose a file");
             return dialog_interface().choose_file(name, &path, &type, &type, 1);
         },
         1, "open dialog \"Choose a file\": no display to ask on, answered as cancelled"},
        {"save", [&] { return saveasdialog_extended(name, &path, &type, &type, 1); }, 1,
         "save dialog \"old.txt\": no display to ask on, answered as cancelled"},
        {"folder", [&] { return getfolder(&path); }, 1, "folder dialog: no display to ask on, answered as cancelled"},
        {"several",
         [&] {
             // The list pointer starts as a non-null marker that is never followed. If the call
             // does not set it to null the case gives -1, which fails against the expected 1.
             _linklist *chosen = reinterpret_cast<_linklist *>(1);
             const long answer = jdialog_open_dialog_multi(&chosen, 0, nullptr, 0);
             return chosen ? -1 : answer;
         },
         1, "open dialog: no display to ask on, answered as cancelled"},
        {"text",
         [] {
             // The same marker for the text, so a cancelled dialog must set the pointer to null as
             // well as answer 0.
             char *text = reinterpret_cast<char *>(1);
             const long answer = jdialog_showtext("Name it", "x", 0, &text);
             return text ? -1 : answer;
         },
         0, "text dialog \"Name it\": no display to ask on, answered as cancelled"},
        {"name and password",
         [] {
             char user[64] = "u", secret[64] = "p";
             return jdialog_getnameandpassword(user, secret) ? 1L : 0L;
         },
         0, "name and password dialog: no display to ask on, answered as cancelled"},
        {"two buttons",
         [] {
             // The callback is a plain function pointer, so its lambda cannot capture and the
             // answer has to go through a static. It is set back to -1 before the call, so a
             // callback that has not run by the time the call returns shows up as -1 instead of 0.
             static long heard = -1;
             heard = -1;
             const jdialog_callback note = [](void *, long answer) { heard = answer; };
             jdialog_show2button_async(nullptr, "Replace?", "", "Yes", "No", note, nullptr);
             return heard;
         },
         0, "dialog \"Replace?\": no display to ask on, answered as cancelled"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Lines from the case before are cleared, so the count of one below belongs to this dialog
        // alone.
        core_double().clear();
        EXPECT_EQ(c.ask(), c.cancelled);
        const std::vector<PostedLine> lines = core_double().lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].kind, 1);
        EXPECT_EQ(lines[0].text, c.posted);
    }
    EXPECT_STREQ(name, "old.txt");
    EXPECT_EQ(path, 7);
    // The prompt and the dialogs' state are shared by the whole program, so they are cleared
    // before the display is given back.
    open_promptset(nullptr);
    dialogs_reset();
    setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
