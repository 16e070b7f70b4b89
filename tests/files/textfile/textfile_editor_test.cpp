// textfile_editor_test.cpp: the editor's close and save protocol of the text file object: when the
// user is asked, what happens to an unsaved edit at close (kept by a dirty patcher, or dropped), an
// owner that refuses a save, and what a save to a real file changes.
#include "files/filewatch/filewatcher_record.h"
#include "files/textfile/textfile.h"
#include "support/files/files_double.h"
#include "textfile_doubles.h"

namespace vorl::test {
namespace {

// Each test starts from what edited() leaves behind: stored text and editor text that differ, so
// the value textfile_gettext returns tells which one survived.
class TextFileEditor : public TextFileTest {
protected:
    // A text "old" shown in an open editor whose text the user changed to "new".
    t_textfile *edited(object *owner, long dirty, long embed)
    {
        // The order counts. "old" is stored before the editor opens, and jed_show then changes the
        // editor alone, so the object holds "old" until a close or save step fetches "new". The
        // dirty flag is set by hand after that, so the caller's value stands, and g_heard is
        // emptied last so that tests hear only what follows.
        t_textfile *x = make(owner, nullptr, 0);
        textfile_settext(x, "old");
        textfile_setembed(x, embed);
        textfile_open(x);
        jed_show(g_last_jed, "new");
        g_last_jed->dirty = static_cast<char>(dirty);
        g_heard.clear();
        return x;
    }
};

TEST_F(TextFileEditor, ClosingADirtyEditorAsksOnlyWhenTheTextIsNotEmbedded)
{
    struct Case {
        long dirty;
        long embed;
        short answer;
        bool patcher_dirty;
        const char *text_after_close;
    };
    // Only a changed text that isn't embedded, {1, 0}, gets answer 0 and falls back to "old" at
    // close. With embed 1 the answer is 3 and the change marks the patcher dirty instead.
    // Unchanged editors also answer 3 but leave the patcher alone.
    const Case cases[] = {
        {0, 1, 3, false, "new"},
        {1, 1, 3, true, "new"},
        {1, 0, 0, false, "old"},
        {0, 0, 3, false, "new"},
    };
    for (const Case &c : cases) {
        t_textfile *x = edited(owner(), c.dirty, c.embed);
        short answer = -1;
        char prompt[256] = "";
        textfile_okclose(x, prompt, &answer);
        EXPECT_EQ(answer, c.answer) << c.dirty << c.embed;
        // The editor's text is already in the object after okclose, even in the row that ends as
        // "old"; it is edclose that puts the old text back.
        EXPECT_STREQ(textfile_gettext(x), "new");
        textfile_edclose(x, nullptr, nullptr);
        EXPECT_EQ(heard("dirty:1"), c.patcher_dirty) << c.dirty << c.embed;
        EXPECT_STREQ(textfile_gettext(x), c.text_after_close) << c.dirty << c.embed;
        EXPECT_TRUE(heard("edclose"));
        EXPECT_EQ(textfile_getdirty(x), 0);  // the editor is forgotten
        g_heard.clear();
    }
}

// The object works out its own answer first, 0 for a dirty text that isn't embedded, and hands it
// to the owner, whose 4 then replaces it.
TEST_F(TextFileEditor, TheOwnerMayOverruleTheCloseAnswer)
{
    t_textfile *x = edited(owner(), 1, 0);
    g_answers.okclose = 4;
    short answer = -1;
    textfile_okclose(x, nullptr, &answer);
    EXPECT_TRUE(heard("okclose:0"));
    EXPECT_EQ(answer, 4);
    // Without an editor there is nothing to ask about.
    t_textfile *closed = make(owner(false), nullptr, 0);
    // answer still holds 4 from the call before, so reading 3 proves that it was written again.
    textfile_okclose(closed, nullptr, &answer);
    EXPECT_EQ(answer, 3);
}

TEST_F(TextFileEditor, AnEmbeddedTextIsSavedThroughThePatcher)
{
    t_textfile *x = edited(owner(), 1, 1);
    // 0 means that the object has done the save itself: it takes the editor's text, reports it as
    // read, marks the patcher dirty and clears the editor's own flag.
    EXPECT_EQ(textfile_windsave(x), 0);
    EXPECT_STREQ(textfile_gettext(x), "new");
    EXPECT_TRUE(heard("didread"));
    EXPECT_TRUE(heard("dirty:1"));
    EXPECT_EQ(g_last_jed->dirty, 0);
    // A text of a real file that is not embedded is saved by the editor itself.
    make_file("real.js", "r");
    t_textfile *real = make(owner(), nullptr, 0);
    ASSERT_EQ(textfile_read(real, gensym(native("real.js").c_str()), 0, nullptr), 0);
    // The read has ended embedding, so windsave answers 1 and leaves the writing to the editor.
    EXPECT_EQ(textfile_windsave(real), 1);
}

TEST_F(TextFileEditor, AnOwnerThatRefusesASaveKeepsTheOldText)
{
    struct Case {
        long owner_answer;
        long answer;
        const char *text;
    };
    // An answer of 0 refuses and leaves "old" in place. Any other tested answer lets "new" in and
    // is passed back as it is, so 7 stays 7 and isn't reduced to 1.
    const Case cases[] = {{0, 0, "old"}, {1, 1, "new"}, {7, 7, "new"}};
    for (const Case &c : cases) {
        g_answers.edcansave = c.owner_answer;
        t_textfile *x = edited(owner(), 1, 0);
        // None of the arguments carries the text, so the "new" found afterwards must come from the
        // open editor.
        EXPECT_EQ(textfile_edcansave(x, nullptr, 3, "a.js", 0), c.answer) << c.owner_answer;
        EXPECT_STREQ(textfile_gettext(x), c.text) << c.owner_answer;
    }
    // g_answers.edcansave is still 7 from the last case. The 1 is therefore the object's own
    // default, used when the owner gives no answer, and it holds for an empty text too.
    t_textfile *plain = edited(owner(false), 1, 0);
    EXPECT_EQ(textfile_edcansave(plain, nullptr, 3, "a.js", 0), 1);
    jed_show(g_last_jed, "");
    EXPECT_EQ(textfile_edcansave(plain, nullptr, 0, "a.js", 0), 1);
}

TEST_F(TextFileEditor, TheOwnerMaySaveItself)
{
    t_textfile *x = edited(owner(), 1, 0);
    g_answers.edsave = 1;
    EXPECT_EQ(textfile_edsave(x, nullptr, 0, "a.js", 0), 1);
    // g_answers.edsave is still 1 here, yet the result is 0: an owner made with false has no say,
    // and the save stays with the caller.
    EXPECT_EQ(textfile_edsave(edited(owner(false), 1, 0), nullptr, 0, "a.js", 0), 0);
}

TEST_F(TextFileEditor, SavingToARealFileEndsEmbeddingUnlessItIsExplicit)
{
    make_file("saved.js", "text");
    struct Case {
        long flags;
        long embed_after;
    };
    // Both texts start out embedded. With flags 0 the save turns embed from 1 to 0; with the
    // explicit flag it stays 1, though the name, folder and watcher change just the same.
    const Case cases[] = {{0, 0}, {TEXTFILE_EMBED_EXPLICIT, 1}};
    for (const Case &c : cases) {
        t_textfile *x = make(owner(), nullptr, c.flags);
        textfile_settext(x, "text");
        textfile_eddidsave(x, "saved.js", folder_id());
        EXPECT_EQ(textfile_getembed(x), c.embed_after) << c.flags;
        EXPECT_STREQ(textfile_getfilename(x)->name, "saved.js");
        EXPECT_EQ(textfile_getpath(x), folder_id());
        EXPECT_NE(x->watcher, nullptr);
        EXPECT_TRUE(heard("eddidsave:saved.js"));
    }
}

TEST_F(TextFileEditor, SavingUnderAnotherNameWatchesTheNewFile)
{
    make_file("first.js", "1");
    make_file("second.js", "2");
    t_textfile *x = make(owner(), nullptr, 0);
    ASSERT_EQ(textfile_read(x, gensym(native("first.js").c_str()), 0, nullptr), 0);
    ASSERT_NE(x->watcher, nullptr);
    EXPECT_STREQ(x->watcher->name, "first.js");
    textfile_eddidsave(x, "second.js", folder_id());
    // Asserted, not just expected, because the next line reads through the pointer. The name shows
    // that the watcher on "first.js" was replaced and not kept.
    ASSERT_NE(x->watcher, nullptr);
    EXPECT_STREQ(x->watcher->name, "second.js");
}

TEST_F(TextFileEditor, SavingATemporaryTextElsewhereMakesItARealFile)
{
    make_file("real.js", "");
    t_textfile *x = make(owner(), nullptr, TEXTFILE_FILE_BACKED);
    // While the text lives in its temporary file nothing watches it. The save elsewhere has to
    // flip three things together: the temporary state ends, autowatch goes on and a watcher
    // appears.
    ASSERT_EQ(textfile_usetempfile(x), 1);
    ASSERT_EQ(x->watcher, nullptr);
    textfile_eddidsave(x, "real.js", folder_id());
    EXPECT_EQ(textfile_usetempfile(x), 0);
    EXPECT_EQ(textfile_getautowatch(x), 1);
    EXPECT_NE(x->watcher, nullptr);
}

TEST_F(TextFileEditor, ClosingATemporaryTextWritesItToItsFile)
{
    t_textfile *x = make(owner(), nullptr, TEXTFILE_FILE_BACKED);
    textfile_open(x);
    jed_show(g_last_jed, "typed");
    // okclose must come before edclose, since it is the step that fetches "typed" from the editor.
    // Both pointers may be null when the caller wants neither prompt nor answer.
    textfile_okclose(x, nullptr, nullptr);
    textfile_edclose(x, nullptr, nullptr);
    // Reading the file again shows that "typed" reached the disk and not just the object.
    ASSERT_EQ(textfile_readagain(x), 0);
    EXPECT_STREQ(textfile_gettext(x), "typed");
}

TEST_F(TextFileEditor, ErrorsAtCloseAreExplainedOverTheEditor)
{
    struct Case {
        long button;  // the button the user picks; -1 when no alert can be shown
        long result;
        short answer;
        bool posted;
    };
    // Button 1 keeps the editor open: the answer becomes 4 and nothing is posted. Button 2 lets it
    // close with 3 and posts the errors. When no alert can be shown, -1 is treated like button 2,
    // so the errors still reach the user.
    const Case cases[] = {
        {1, 1, 4, false},
        {2, 2, 3, true},
        {-1, 2, 3, true},
    };
    for (const Case &c : cases) {
        core_double().clear();
        files_double().set_advise_answer(c.button);
        t_textfile *x = edited(owner(), 1, 1);
        short answer = 3;
        EXPECT_EQ(textfile_dialog_advise_errors(x, "Errors", "Fix them?", "Edit", "Close", "3 errors", &answer),
                  c.result)
            << c.button;
        EXPECT_EQ(answer, c.answer) << c.button;
        EXPECT_EQ(was_posted("3 errors\n"), c.posted) << c.button;
        const std::vector<AdviseRequest> shown = files_double().advise_requests();
        // One request is expected even in the -1 case, and the assertion guards the shown[0] reads
        // below.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].window, reinterpret_cast<object *>(g_last_jed));
        EXPECT_EQ(shown[0].message, "Errors");
        EXPECT_EQ(shown[0].explanation, "Fix them?");
        EXPECT_EQ(shown[0].first, "Edit");
        EXPECT_EQ(shown[0].second, "Close");
    }
}

}  // namespace
}  // namespace vorl::test
