// textfile_test.cpp: the text file object: temporary files, opening the editor, reading and locating
// files (with embedded texts standing in for missing ones), writing, following changes on disk, the
// saved form, and the suffix rules.
#include <filesystem>
#include <fstream>
#include <thread>

#include "kernel/sched/sched_fixture.h"
#include "support/kernel/core_double.h"
#include "textfile_doubles.h"
#include "vorl/dictionary.h"
#include "files/textfile/textfile.h"
#include "vorl/attribute.h"
#include "vorl/fileformat.h"
#include "vorl/path.h"
#include "vorl/sched.h"

namespace vorl::test {
namespace {

// Binary mode keeps line breaks as they are on disk. A file that can't be opened gives an empty
// string, so a missing file looks the same as an empty one.
std::string read_file(const std::string &native)
{
    std::ifstream in(native, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Joins folder id and name into a full path, then converts that to the native form the standard
// library can open. name must not be null, since it is read at once. The result is copied into a
// string before the local buffers go.
std::string native_of(short path, symbol *name)
{
    char full[VORL_PATH_CHARS];
    path_topotentialname(path, name->name, full, 0);
    char native[VORL_PATH_CHARS];
    path_nameconform(full, native, PATH_STYLE_NATIVE, PATH_TYPE_NATIVE);
    return native;
}

class TextFile : public TextFileTest {};

TEST_F(TextFile, AFileBackedTextWithoutANameLivesInANewTemporaryFile)
{
    t_textfile *x = make(owner(), nullptr, TEXTFILE_FILE_BACKED);
    ASSERT_NE(x, nullptr);
    const std::string name = textfile_getfilename(x)->name;
    EXPECT_TRUE(name.ends_with(".js")) << name;
    // The suffix alone is three characters, so a longer name proves that something stands before
    // it.
    EXPECT_GT(name.size(), 3u);
    EXPECT_EQ(textfile_getpath(x), path_tempfolder());
    // The file is there as soon as the object is made, before it has any text.
    EXPECT_TRUE(std::filesystem::exists(native_of(textfile_getpath(x), textfile_getfilename(x))));
    EXPECT_EQ(textfile_usetempfile(x), 1);
    EXPECT_EQ(textfile_getautowatch(x), 0);
    textfile_settext(x, "var a = 1;");
    // No save is called: for a file-backed text, textfile_settext itself writes through to the
    // disk.
    EXPECT_EQ(read_file(native_of(textfile_getpath(x), textfile_getfilename(x))), "var a = 1;");
    // A second one gets a file of its own.
    t_textfile *y = make(owner(), gensym("none"), TEXTFILE_FILE_BACKED);
    // Symbols are unique per name, so comparing the pointers compares the names. The name "none"
    // counts as no name, which is why y gets a temporary file as well.
    EXPECT_NE(textfile_getfilename(y), textfile_getfilename(x));
}

TEST_F(TextFile, TheEditorIsTitledBySyntaxAndShowsOnlyARealFile)
{
    t_textfile *temporary = make(owner(), nullptr, TEXTFILE_FILE_BACKED);
    textfile_settext(temporary, "hello");
    textfile_open(temporary);
    ASSERT_NE(g_last_jed, nullptr);
    EXPECT_EQ(g_last_jed->client, reinterpret_cast<object *>(temporary));
    // The title is built from the syntax suffix, so the generated name of the temporary file stays
    // out of the user's sight.
    EXPECT_STREQ(g_last_jed->title->name, "Untitled.js");
    EXPECT_EQ(g_last_jed->scratch, 0);
    // The whole list is compared, which fixes the order, line break setting and text before the
    // window opens, and also proves that no "filename:" message was sent for the temporary file.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"new jed", "setnewlinechars:\n", "settext:hello:utf-8", "openwindow"}));

    make_file("a.js", "x");
    t_textfile *named = make(owner(), gensym(native("a.js").c_str()), 0);
    ASSERT_EQ(textfile_read(named, textfile_getfilename(named), 0, nullptr), 0);
    g_heard.clear();
    textfile_open(named);
    const std::string shown = "filename:a.js:" + std::to_string(folder_id());
    EXPECT_TRUE(heard(shown));
    // Opening again shows the same window.
    Jed *editor = g_last_jed;
    g_heard.clear();
    textfile_open(named);
    EXPECT_EQ(g_last_jed, editor);
    EXPECT_EQ(editor->visible, 1);
    EXPECT_FALSE(heard("new jed"));
    // Called on the main thread, the close takes effect at once. The dirty state then reads 0
    // because no editor is left to ask.
    textfile_wclose(named);
    EXPECT_TRUE(heard("wclose"));
    EXPECT_EQ(textfile_getdirty(named), 0);
}

TEST_F(TextFile, ReadingTakesTheFileAndLeavesTheEmbeddedText)
{
    // The file has a "\r\n" break on purpose: the text comes back with "\n" alone.
    make_file("code.js", "line1\r\nline2");
    t_textfile *x = make(owner(), nullptr, 0);
    EXPECT_EQ(textfile_getembed(x), 1);
    ASSERT_EQ(textfile_read(x, gensym(native("code.js").c_str()), 0, nullptr), 0);
    EXPECT_STREQ(textfile_gettext(x), "line1\nline2");
    EXPECT_STREQ(textfile_getfilename(x)->name, "code.js");
    EXPECT_EQ(textfile_getpath(x), folder_id());
    // A new text starts with embed 1, and a successful read sets it to 0, since the file is now
    // the source.
    EXPECT_EQ(textfile_getembed(x), 0);
    EXPECT_TRUE(heard("didread"));
}

TEST_F(TextFile, AMissingFileFallsBackOnTheEmbeddedText)
{
    struct Case {
        long embed;
        const char *text;
        vorl_err result;
        bool posted;
    };
    // Only an embedded text with something in it can stand in for the file. An empty or null one
    // fails with -1 but posts nothing, while a text that isn't embedded fails and posts the
    // missing name.
    const Case cases[] = {
        {1, "kept", 0, false},
        {1, "", -1, false},
        {1, nullptr, -1, false},
        {0, "kept", -1, true},
    };
    for (const Case &c : cases) {
        core_double().clear();
        g_heard.clear();
        t_textfile *x = make(owner(), nullptr, 0);
        textfile_settext(x, c.text);
        textfile_setembed(x, c.embed);
        // c.text may be null, and streaming a null char pointer is undefined, so the message
        // spells out "null" instead.
        EXPECT_EQ(textfile_read(x, gensym("missing.js"), 0, nullptr), c.result) << c.embed << " " << (c.text ? c.text : "null");
        EXPECT_EQ(was_posted("can't find file missing.js"), c.posted);
        if (c.text) {
            EXPECT_STREQ(textfile_gettext(x), c.text);
        }
        // The fallback counts as a read: the owner hears didread for the embedded text, and hears
        // nothing when the result is -1.
        EXPECT_EQ(heard("didread"), c.result == 0);
    }
}

TEST_F(TextFile, WithoutANameTheOpenDialogChoosesATextFile)
{
    make_file("picked.txt", "chosen text");
    // A null symbol, an empty name and "none" all mean that no name was given. With no choice set
    // in the double, the dialog ends without a file, so the read answers -1 and leaves the text as
    // it was.
    for (symbol *none : {static_cast<symbol *>(nullptr), gensym(""), gensym("none")}) {
        // Forgets the requests of the round before, so that exactly one dialog is counted for each
        // kind of missing name.
        core_double().clear();
        t_textfile *x = make(owner(), nullptr, 0);
        textfile_settext(x, "kept");
        EXPECT_EQ(textfile_read(x, none, 0, nullptr), -1);
        EXPECT_STREQ(textfile_gettext(x), "kept");
        const std::vector<DialogRequest> asked = core_double().dialog_requests();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].kind, "open");
        EXPECT_EQ(asked[0].types, std::vector<uint32_t>{FILETYPE_TEXT});
        EXPECT_EQ(asked[0].key, 0x54464F44u);  // 'TFOD'
    }

    // With a choice set, the same call goes on to read the chosen file and takes over its name and
    // folder.
    core_double().set_dialog_choice(DialogChoice{"picked.txt", folder_id(), FILETYPE_TEXT});
    t_textfile *x = make(owner(), nullptr, 0);
    ASSERT_EQ(textfile_read(x, nullptr, 0, nullptr), 0);
    EXPECT_STREQ(textfile_gettext(x), "chosen text");
    EXPECT_STREQ(textfile_getfilename(x)->name, "picked.txt");
    EXPECT_EQ(textfile_getpath(x), folder_id());
    EXPECT_EQ(textfile_getembed(x), 0);
}

TEST_F(TextFile, RejectedAndUnreadableFilesFail)
{
    make_file("bad.js", "syntax error");
    t_textfile *x = make(owner(), nullptr, 0);
    // Any answer but 0 from the owner would do to reject the text; here 3 turns a read that worked
    // into -1. The text is in place by then and stays, so the user can still see and correct it.
    g_answers.didread = 3;
    EXPECT_EQ(textfile_read(x, gensym(native("bad.js").c_str()), 0, nullptr), -1);
    EXPECT_TRUE(was_posted("error(s) in file bad.js"));
    EXPECT_STREQ(textfile_gettext(x), "syntax error");
    EXPECT_EQ(textfile_readfile(x, "gone.js", folder_id()), -1);
    EXPECT_TRUE(was_posted("error reading gone.js\n"));
    EXPECT_EQ(textfile_readfile(x, nullptr, folder_id()), -1);
    t_textfile *unnamed = make(owner(), nullptr, 0);
    // Without a file name there is nothing to read again, so the call fails.
    EXPECT_EQ(textfile_readagain(unnamed), -1);
}

TEST_F(TextFile, LocatingTriesTheOwnersSuffixesOnBareNames)
{
    make_file("lib/tool.js", "js");
    make_file("lib/plain", "plain");
    make_file("lib/notes.txt", "notes");
    make_file("lib/notes.txt.js", "not this one");
    // The names below carry no folder, so they can only be found through the search path.
    path_addpath(folder_id("lib"), 0, 0);
    g_answers.extensions = {".txt", ".js"};
    t_textfile *x = make(owner(), nullptr, 0);
    struct Case {
        const char *name;
        vorl_err result;
        const char *found;
    };
    // "tool" finds no "tool.txt" and goes on to "tool.js". "plain" is found as it stands.
    // "notes.txt" already ends in a listed suffix, so "notes.txt.js" is not picked. "absent"
    // answers 1 and leaves the name unchanged and the path 0.
    const Case cases[] = {
        {"tool", 0, "tool.js"},
        {"tool.js", 0, "tool.js"},
        {"plain", 0, "plain"},
        {"notes.txt", 0, "notes.txt"},
        {"absent", 1, "absent"},
    };
    for (const Case &c : cases) {
        // name goes in as the wanted name and comes out as the one found, so each case needs a
        // fresh symbol and path.
        symbol *name = gensym(c.name);
        short path = 0;
        EXPECT_EQ(textfile_locatefile(x, &name, &path), c.result) << c.name;
        EXPECT_STREQ(name->name, c.found) << c.name;
        EXPECT_EQ(path, c.result == 0 ? folder_id("lib") : 0) << c.name;
    }
    ASSERT_EQ(textfile_loadtemplate(x, gensym("tool")), 0);
    EXPECT_STREQ(textfile_gettext(x), "js");
    // A template lends only its text. The object gets no file name, so the template file isn't
    // taken for its own.
    EXPECT_EQ(textfile_getfilename(x), nullptr);
}

TEST_F(TextFile, WritingReplacesTheFile)
{
    make_file("out.js", "a much longer old text");
    t_textfile *x = make(owner(), nullptr, 0);
    ASSERT_EQ(textfile_read(x, gensym(native("out.js").c_str()), 0, nullptr), 0);
    // The new text is shorter than the old one, 3 characters against 22. Without cutting the file
    // off, the rest of the old text would remain after "new".
    textfile_settext(x, "new");
    EXPECT_EQ(textfile_writetexttofile(x), 0);
    EXPECT_EQ(read_file(native("out.js")), "new");
    // Removing the whole folder, not just the file, makes sure that the file can't simply be
    // created again.
    std::filesystem::remove_all(native());
    EXPECT_NE(textfile_writetexttofile(x), 0);
    EXPECT_TRUE(was_posted("couldn't open out.js for writing"));
}

TEST_F(TextFile, AChangeOnDiskReachesTheEditorOnlyWhenTheTextDiffers)
{
    make_file("w.js", "same");
    t_textfile *x = make(owner(), nullptr, 0);
    ASSERT_EQ(textfile_read(x, gensym(native("w.js").c_str()), 0, nullptr), 0);
    textfile_open(x);
    ASSERT_NE(g_last_jed, nullptr);
    // Opening the editor has already sent "settext:same:utf-8", which would make the check below
    // fail if it stayed in the list.
    g_heard.clear();
    // The change is reported by a direct call, so the test doesn't wait for a real watcher. Equal
    // text isn't sent to the editor again, but the patcher is still marked dirty.
    textfile_filechanged(x, "w.js", folder_id());
    EXPECT_FALSE(heard("settext:same:utf-8"));
    EXPECT_TRUE(heard("dirty:1"));  // not file-backed: the patcher carries the text
    make_file("w.js", "changed");
    g_heard.clear();
    textfile_filechanged(x, "w.js", folder_id());
    EXPECT_TRUE(heard("settext:changed:utf-8"));
    EXPECT_STREQ(textfile_gettext(x), "changed");
    g_heard.clear();
    // Comes after the clear, so the empty list below also shows that switching autowatch off sends
    // nothing.
    textfile_setautowatch(x, 0);
    make_file("w.js", "ignored");
    textfile_filechanged(x, "w.js", folder_id());
    EXPECT_TRUE(g_heard.empty());
    EXPECT_STREQ(textfile_gettext(x), "changed");
}

TEST_F(TextFile, TheSavedFormHoldsTheEmbeddedTextUnderTheKey)
{
    // Without a key the entries lie directly in the "textfile" dictionary. With the key "script"
    // they lie one level deeper, which is why the inner dictionary is fetched before anything is
    // checked.
    for (symbol *key : {static_cast<symbol *>(nullptr), gensym("script")}) {
        t_textfile *x = make(owner(), nullptr, 0, nullptr, key);
        textfile_settext(x, "post(1);");
        _dictionary *d = dictionary_new();
        textfile_appendtodictionary(x, d);
        object *outer = nullptr;
        ASSERT_EQ(dictionary_getdictionary(d, gensym("textfile"), &outer), 0);
        auto *saved = reinterpret_cast<_dictionary *>(outer);
        if (key) {
            object *inner = nullptr;
            ASSERT_EQ(dictionary_getdictionary(saved, key, &inner), 0);
            saved = reinterpret_cast<_dictionary *>(inner);
        }
        const char *text = nullptr;
        ASSERT_EQ(dictionary_getstring(saved, gensym("text"), &text), 0);
        EXPECT_STREQ(text, "post(1);");
        // Starts at a value that no entry is expected to have, so a lookup that leaves it
        // untouched can't pass for a stored 0 or 1.
        long value = -1;
        for (auto [entry, expected] : {std::pair{"flags", 0L}, std::pair{"embed", 1L}, std::pair{"autowatch", 1L}}) {
            ASSERT_EQ(dictionary_getlong(saved, gensym(entry), &value), 0) << entry;
            EXPECT_EQ(value, expected) << entry;
        }
        EXPECT_EQ(dictionary_hasentry(saved, gensym("filename")), 1);
        // Made again from that form, the text comes back.
        t_textfile *y = make(owner(), nullptr, 0, d, key);
        EXPECT_STREQ(textfile_gettext(y), "post(1);");
        EXPECT_EQ(textfile_getembed(y), 1);
        // Freed only after y was made from it, because saved and text point to things reached
        // through d.
        object_free(d);
    }
}

TEST_F(TextFile, RestoringAFileBackedTextWritesItToItsTemporaryFile)
{
    _dictionary *d = dictionary_new();
    // Builds the saved form by hand, without a key, so the entries go straight into the dictionary
    // stored as "textfile".
    _dictionary *saved = dictionary_new();
    dictionary_appendstring(saved, gensym("text"), "restored");
    dictionary_appendlong(saved, gensym("flags"), TEXTFILE_FILE_BACKED);
    dictionary_appendlong(saved, gensym("autowatch"), 0);
    // From here on saved belongs to d, so the test frees d alone at the end.
    dictionary_appenddictionary(d, gensym("textfile"), reinterpret_cast<object *>(saved));
    t_textfile *x = make(owner(), nullptr, TEXTFILE_FILE_BACKED, d);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(read_file(native_of(textfile_getpath(x), textfile_getfilename(x))), "restored");
    // New texts that aren't file-backed have autowatch 1; here the 0 agrees with the saved entry.
    EXPECT_EQ(textfile_getautowatch(x), 0);
    _dictionary *again = dictionary_new();
    textfile_appendtodictionary(x, again);
    object *entry = nullptr;
    ASSERT_EQ(dictionary_getdictionary(again, gensym("textfile"), &entry), 0);
    // The name of a temporary file means nothing in a later session, so the form leaves it out and
    // carries the text instead.
    EXPECT_EQ(dictionary_hasentry(reinterpret_cast<_dictionary *>(entry), gensym("filename")), 0);
    EXPECT_EQ(dictionary_hasentry(reinterpret_cast<_dictionary *>(entry), gensym("text")), 1);
    object_free(again);
    object_free(d);
}

TEST_F(TextFile, MadeByClassNameFromADictionary)
{
    _dictionary *args = dictionary_new();
    object *o = owner(false);
    dictionary_appendobject(args, gensym("owner"), o);
    dictionary_appendsym(args, gensym("syntax"), gensym(".txt"));
    dictionary_appendlong(args, gensym("flags"), TEXTFILE_FILE_BACKED);
    // The constructor gets a single atom that holds the whole dictionary, and reads owner, syntax
    // and flags from it by name.
    atom a{};
    atom_setobj(&a, args);
    auto *x = reinterpret_cast<t_textfile *>(object_new_typed(_common_symbols->s_nobox, gensym("textfile"), 1, &a));
    ASSERT_NE(x, nullptr);
    // This object doesn't come from make(), so it is added by hand to the fixture's list of made
    // objects.
    made_.push_back(x);
    symbol *syntax = nullptr;
    textfile_getsyntax(x, &syntax);
    EXPECT_STREQ(syntax->name, ".txt");
    EXPECT_EQ(textfile_usetempfile(x), 1);
    // Taken out before the dictionary is freed, so that the owner, which x still refers to, isn't
    // freed along with it.
    dictionary_chuckentry(args, gensym("owner"));
    object_free(args);
}

TEST_F(TextFile, ClosingTheWindowFromAnotherThreadWaitsForTheMainThread)
{
    sched_set_triggerscheddequeuemethod(count_wakeup);
    // Empties the queue first, so that the later drain runs only what this test has put there.
    drain_main_queue();
    t_textfile *x = make(owner(), nullptr, 0);
    textfile_open(x);
    g_heard.clear();
    // The join shows that the call has returned without closing anything: off the main thread it
    // only queues the close. x must stay alive until the queue is drained.
    std::thread([x] { textfile_wclose(x); }).join();
    EXPECT_FALSE(heard("wclose"));
    drain_main_queue();
    EXPECT_TRUE(heard("wclose"));
    sched_set_triggerscheddequeuemethod(nullptr);
}

TEST_F(TextFile, EmbedAndAutowatchAreAttributes)
{
    make_file("watched.js", "w");
    t_textfile *x = make(owner(), nullptr, 0);
    ASSERT_EQ(textfile_read(x, gensym(native("watched.js").c_str()), 0, nullptr), 0);
    EXPECT_NE(x->watcher, nullptr);
    // Setting the attribute does more than store a value: 0 drops the watcher, and 1 makes a new
    // one for the file already read.
    object_attr_setlong(x, gensym("autowatch"), 0);
    EXPECT_EQ(textfile_getautowatch(x), 0);
    EXPECT_EQ(x->watcher, nullptr);
    object_attr_setlong(x, gensym("autowatch"), 1);
    EXPECT_NE(x->watcher, nullptr);
    object_attr_setlong(x, gensym("embed"), 1);
    EXPECT_EQ(object_attr_getlong(x, gensym("embed")), 1);
    EXPECT_EQ(textfile_getembed(x), 1);
}

TEST_F(TextFile, SuffixesAreAddedUnlessTheNameEndsWithOne)
{
    struct Case {
        const char *name;
        const char *suffix;
        const char *result;
    };
    // "none" and the empty name stand for no file and stay as they are. The comparison is
    // case-sensitive, so "foo.JS" becomes "foo.JS.js", and an empty suffix adds nothing.
    const Case cases[] = {
        {"foo", ".js", "foo.js"}, {"foo.js", ".js", "foo.js"}, {"none", ".js", "none"},
        {"", ".js", ""},          {"foo.JS", ".js", "foo.JS.js"}, {"foo", "", "foo"},
    };
    for (const Case &c : cases)
        EXPECT_STREQ(textfile_enforcesuffix(gensym(c.name), c.suffix)->name, c.result) << c.name;
    EXPECT_EQ(textfile_enforcesuffix(nullptr, ".js"), nullptr);
    // Any suffix in the list will do, so "a.txt" is kept although the one to add is ".js"; "a.md"
    // matches none and becomes "a.md.js".
    const char *list[] = {".txt", ".js"};
    EXPECT_STREQ(textfile_enforcesuffixfromlist(gensym("a.txt"), ".js", 2, list)->name, "a.txt");
    EXPECT_STREQ(textfile_enforcesuffixfromlist(gensym("a.md"), ".js", 2, list)->name, "a.md.js");
    // Every string ends with the empty string, so an empty list entry must not count as a match,
    // or "a" would never get its ".js".
    const char *with_empty[] = {""};
    EXPECT_STREQ(textfile_enforcesuffixfromlist(gensym("a"), ".js", 1, with_empty)->name, "a.js");
}

}  // namespace
}  // namespace vorl::test
