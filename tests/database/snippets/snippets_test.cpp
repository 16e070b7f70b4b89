// Snippets in the file database that the real update filled: free file names, the user's folder
// whatever its case, saving, locating by id and name, and the browser's actions, whose files and rows
// the sqlite3 shell reads back; a factory snippet is never changed or deleted; copying and opening
// bring the windows to the front once done, and not when they fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "database/snippets/snippets.h"
#include "database/support/database_fixture.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_index.h"
#include "kernel/base/method_cast.h"
#include "support/files/files_double.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

// Drives the snippet functions directly and through browser requests, against a database filled
// from files the fixture writes. Setup puts one snippet in a factory folder and, unless a subclass
// turns it off, one in the user's folder, then runs the update and binds a hearer to a global
// symbol. The action helper sends a request and keeps the error, name and id left in its
// dictionaries, while the hearer collects the callbacks. Tests then compare these with the files
// on disk and the rows in the database. Snippet text is pasted together unescaped, so names and
// tags here must hold no quotes or backslashes.
std::string snippet_json(const std::string &name, const std::string &tags)
{
    // The tags go in twice, once on the patcher and once in its snippetinfo.
    return R"({"patcher":{"boxes":[],"tags":")" + tags + R"(","snippetinfo":{"name":")" + name + R"(","tags":")" +
           tags + R"(","objects":"print"}}})";
}

// A file that cannot be opened reads as empty text, the same as an empty file.
std::string read_text(const fs::path &file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The receiver bound to "##quorvel_file##": the actions it was told of, with their error.
struct CallbackHearer {
    // Stays the first member, so that a pointer to the whole struct also serves as a pointer to
    // its object header.
    object ob;
    // Borrowed from the fixture. A pointer is kept because object_alloc gives raw memory in which
    // no C++ constructor has run.
    std::vector<std::string> *heard;
};

void callbackhearer_snippet_callback(CallbackHearer *x, symbol *action, _dictionary *request)
{
    // 99 marks a request without an error entry, so it shows up in the list as neither success (0)
    // nor failure (-1).
    long error = 99;
    dictionary_getlong(request, gensym("error"), &error);
    x->heard->push_back(std::string(action->name) + " " + std::to_string(error));
}

// The clipboard: the file dictionaries it was given.
struct SnippetClipboard {
    object ob;
};
// Global because clipboard objects are made through the class's constructor, which is handed
// nothing that could lead back to the fixture.
std::vector<std::string> g_snippet_clipboard;

void *snippetclipboard_new()
{
    return object_alloc(class_findbyname(_common_symbols->s_nobox, gensym("clipboard")));
}

// Notes only whether a patcher dictionary is inside, which tells a whole snippet file from an
// empty or wrong one.
void snippetclipboard_fromdictionary(SnippetClipboard *, _dictionary *file)
{
    object *patcher = nullptr;
    dictionary_getdictionary(file, gensym("patcher"), &patcher);
    g_snippet_clipboard.push_back(patcher ? "patcher" : "no patcher");
}

class Snippets : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        set_vorldb_interface(&vorl::database::vorldb_interface());
        // The files come before search_path, which needs the factory folder on disk to get its id.
        make_file("factory/Factory Loop.vorlsnip", snippet_json("Factory Loop", "loops"));
        if (with_user_folder_)
            make_file(user_folder() + "/Mine.vorlsnip", snippet_json("Mine", "own"));
        search_path({"factory"});
        run_update();
        // The user's folder is not on the search path set above, so its snippet is added by hand,
        // once the update has opened the database.
        if (with_user_folder_)
            add_to_database(user_folder() + "/Mine.vorlsnip");
        // The static registers the class once per process, however many tests run this setup.
        static vorlclass *c = [] {
            vorlclass *made = class_new("snippettest_hearer", nullptr, nullptr, sizeof(CallbackHearer), nullptr, 0);
            class_addmethod(made, as_method(callbackhearer_snippet_callback), "snippet_callback", AT_DIRECT, 0);
            class_register(_common_symbols->s_nobox, made);
            return made;
        }();
        hearer_ = static_cast<CallbackHearer *>(object_alloc(c));
        // The list is set before the symbol is bound, so no callback can meet an unset pointer.
        hearer_->heard = &heard_;
        gensym("##quorvel_file##")->thing = &hearer_->ob;
    }
    void TearDown() override
    {
        // Unbound before the hearer is freed, so that a late callback finds no receiver instead of
        // freed memory.
        gensym("##quorvel_file##")->thing = nullptr;
        object_free(hearer_);
        vorldb_free();
        set_vorldb_interface(nullptr);
        DatabaseTest::TearDown();
    }
    // Spelled in lower case on purpose of the checks: a folder made by saving is named "Snippets",
    // and both spellings must be found.
    static std::string user_folder() { return "documents/Vorl 9/snippets"; }
    // Also used on a file that already has a row, to learn its id; the id is 0 if adding fails.
    long add_to_database(const std::string &relative)
    {
        long id = 0;
        EXPECT_EQ(vorldb_addfile(native(relative).c_str(), &id), 0) << relative;
        return id;
    }
    std::string ask(const std::string &sql) const { return shell_answer(database_file(), sql); }
    // Gives the file name back when the row exists and an empty string when it does not. The name
    // is pasted into the statement, so it must hold no single quote.
    std::string row_of(const std::string &file) const
    {
        return ask("SELECT _filename FROM _things WHERE _kind IS 'snippetfile' AND _filename IS '" + file + "'");
    }
    // The action on a snippet dictionary made from the pairs; the request's error and its snippet.
    long act(const char *action, _dictionary *snippet)
    {
        // A null snippet sends a request with no snippet entry at all. Otherwise this method takes
        // over the dictionary and frees it, so callers must not use it afterwards.
        _dictionary *request = dictionary_new();
        if (snippet)
            dictionary_appenddictionary(request, gensym("snippet"), &snippet->ob);
        snippet_action_frombrowser(gensym(action), request);
        long error = 99;
        dictionary_getlong(request, gensym("error"), &error);
        if (snippet) {
            const char *name = nullptr;
            symbol *s = nullptr;
            // The name may be stored as a string or as a symbol, so both are tried. If neither is
            // there, last_name_ keeps the value of the previous action, as does last_id_ without
            // an id.
            if (dictionary_getstring(snippet, gensym("name"), &name) == VORL_ERR_NONE && name)
                last_name_ = name;
            else if (dictionary_getsym(snippet, gensym("name"), &s) == VORL_ERR_NONE && s)
                last_name_ = s->name;
            dictionary_getlong(snippet, gensym("id"), &last_id_);
            // The snippet is detached before it is freed, so that freeing the request does not
            // reach it a second time.
            dictionary_chuckentry(request, gensym("snippet"));
            object_free(snippet);
        }
        object_free(request);
        return error;
    }
    // The caller owns the result: act frees it, but after a direct call to a snippet function the
    // test must free it.
    static _dictionary *named(const char *name)
    {
        _dictionary *d = dictionary_new();
        dictionary_appendsym(d, gensym("name"), gensym(name));
        return d;
    }

    // Read during SetUp, so a subclass has to change it before calling Snippets::SetUp.
    bool with_user_folder_ = true;
    CallbackHearer *hearer_ = nullptr;
    std::vector<std::string> heard_;
    std::string last_name_;
    long last_id_ = 0;
};

TEST_F(Snippets, AFreeNameIsNumberedInPlaceOfATrailingNumber)
{
    // Only the file names matter here, so the contents are an empty dictionary.
    for (const char *file : {"X.vorlsnip", "X 3.vorlsnip", "Untitled Snippet (from a.vorlpat).vorlsnip",
                             "Untitled Snippet 1 (from a.vorlpat).vorlsnip", "Copy of Y.vorlsnip"})
        make_file(user_folder() + "/" + file, "{}");
    const short folder = snippet_userfolder(false);
    ASSERT_NE(folder, 0);
    struct Case {
        const char *asked;
        const char *free;
    } cases[] = {
        {"New", "New"},
        {"X", "X 1"},
        {"X 3", "X 1"},
        {"Untitled Snippet (from a.vorlpat)", "Untitled Snippet 2 (from a.vorlpat)"},
        {"Copy of Y", "Copy of Y 1"},
    };
    // "X 3" loses its number and becomes "X", which is taken, so counting starts at 1 and "X 1" is
    // free. In the "(from a.vorlpat)" name the number goes before the bracket: the plain name and
    // 1 are taken, which gives 2.
    for (const Case &c : cases) {
        char result[kSnippetNameChars + 1];
        snippet_verify_filename(c.asked, result, folder);
        EXPECT_STREQ(result, c.free) << c.asked;
    }
}

TEST_F(Snippets, TheUserFolderIsFoundWhateverItsCaseAndOnlyItIsWritable)
{
    const short user = snippet_userfolder(false);
    EXPECT_NE(user, 0);
    EXPECT_FALSE(snippet_pathisreadonly(user));
    EXPECT_TRUE(snippet_pathisreadonly(folder_id("factory")));
    // Without a user folder the lookup gives 0, and the factory folder must still count as
    // read-only.
    fs::remove_all(native(user_folder()));
    EXPECT_EQ(snippet_userfolder(false), 0);
    EXPECT_TRUE(snippet_pathisreadonly(folder_id("factory")));
    make_folder("documents/Vorl 9/SNIPPETS");
    EXPECT_NE(snippet_userfolder(false), 0);
    for (const char *name : {"ok name", "Untitled Snippet 3"})
        EXPECT_TRUE(snippet_name_is_valid(name)) << name;
    // Refused are the empty name, names with a slash and names that begin with a dot.
    for (const char *name : {"", "a/b", "..", ".hidden", "../up"})
        EXPECT_FALSE(snippet_name_is_valid(name)) << name;
}

// A user without a snippets folder yet.
class SnippetsFirstSave : public Snippets {
protected:
    void SetUp() override
    {
        with_user_folder_ = false;
        Snippets::SetUp();
    }
};

// Success is a non-zero result here, unlike the browser actions, where 0 means no error.
TEST_F(SnippetsFirstSave, SavingMakesTheFolderAndTheDatabaseRow)
{
    EXPECT_EQ(snippet_userfolder(false), 0);
    _dictionary *file = dictionary_new();
    dictionary_appenddictionary(file, gensym("patcher"), &dictionary_new()->ob);
    _dictionary *info = named("Saved One");
    EXPECT_NE(snippet_savetouserfolder(file, info), 0);
    EXPECT_TRUE(fs::exists(native("documents/Vorl 9/Snippets/Saved One.vorlsnip")));
    EXPECT_EQ(row_of("Saved One.vorlsnip"), "Saved One.vorlsnip");
    // Saving the same info again must not overwrite the first file: "Saved One" is taken, so
    // "Saved One 1" is used and written back into the info dictionary.
    EXPECT_NE(snippet_savetouserfolder(file, info), 0);
    const char *name = nullptr;
    dictionary_getstring(info, gensym("name"), &name);
    EXPECT_STREQ(name, "Saved One 1");
    // Joined to the snippets folder this name would land one level up, in "documents/Vorl 9",
    // which is where the next check looks for a stray file.
    _dictionary *bad = named("../outside");
    EXPECT_EQ(snippet_savetouserfolder(file, bad), 0);
    EXPECT_FALSE(fs::exists(native("documents/Vorl 9/outside.vorlsnip")));
    object_free(bad);
    object_free(info);
    object_free(file);
}

TEST_F(Snippets, ASnippetIsLocatedByIdOrName)
{
    const long id = add_to_database(user_folder() + "/Mine.vorlsnip");
    char name[512];
    short path = 0;
    _dictionary *by_id = dictionary_new();
    dictionary_appendlong(by_id, gensym("id"), id);
    EXPECT_EQ(snippet_locate(by_id, name, &path), 0);
    EXPECT_STREQ(name, "Mine.vorlsnip");
    EXPECT_EQ(path, snippet_userfolder(false));
    _dictionary *by_name = named("Factory Loop");
    EXPECT_EQ(snippet_locate(by_name, name, &path), 0);
    EXPECT_STREQ(name, "Factory Loop.vorlsnip");
    EXPECT_EQ(path, folder_id("factory"));
    // Read as part of a statement, this text could match every row; it has to be taken whole as a
    // name, which matches none.
    _dictionary *missing = named("No Such\" OR 1=1 --");
    EXPECT_NE(snippet_locate(missing, name, &path), 0);
    // The call before left the factory folder and file name in these variables, so 0 and "" prove
    // that a failed lookup clears both.
    EXPECT_EQ(path, 0);
    EXPECT_STREQ(name, "");
    EXPECT_NE(snippet_locate(nullptr, name, &path), 0);
    EXPECT_EQ(snippet_file_to_dbid("Mine.vorlsnip", snippet_userfolder(false)), id);
    EXPECT_EQ(snippet_file_to_dbid("Missing.vorlsnip", snippet_userfolder(false)), 0);
    for (_dictionary *d : {by_id, by_name, missing})
        object_free(d);
}

TEST_F(Snippets, EditingAFactorySnippetWritesAUserCopyAndLeavesItUnchanged)
{
    // Read before the edit, so the later comparison covers the whole text of the factory file.
    const std::string factory_before = read_text(native("factory/Factory Loop.vorlsnip"));
    _dictionary *s = named("Factory Loop");
    dictionary_appendstring(s, gensym("tags"), "loops, edited");
    dictionary_appendstring(s, gensym("description"), "changed");
    EXPECT_EQ(act("snippet_edit", s), 0);
    EXPECT_EQ(read_text(native("factory/Factory Loop.vorlsnip")), factory_before);
    const std::string copy = read_text(native(user_folder() + "/Factory Loop.vorlsnip"));
    EXPECT_NE(copy.find("loops, edited"), std::string::npos) << copy;
    EXPECT_NE(copy.find("changed"), std::string::npos) << copy;
    // The request carried no id and last_id_ began at 0, so a non-zero value was put there by the
    // action.
    EXPECT_NE(last_id_, 0);
    // Renaming the user's own snippet moves its file and its row.
    _dictionary *rename = dictionary_new();
    // The snippet is named by its id here, because the name entry carries the new name.
    dictionary_appendlong(rename, gensym("id"), add_to_database(user_folder() + "/Mine.vorlsnip"));
    dictionary_appendstring(rename, gensym("name"), "Renamed");
    EXPECT_EQ(act("snippet_edit", rename), 0);
    EXPECT_FALSE(fs::exists(native(user_folder() + "/Mine.vorlsnip")));
    EXPECT_TRUE(fs::exists(native(user_folder() + "/Renamed.vorlsnip")));
    EXPECT_EQ(row_of("Mine.vorlsnip"), "");
    EXPECT_EQ(row_of("Renamed.vorlsnip"), "Renamed.vorlsnip");
    EXPECT_EQ(heard_, (std::vector<std::string>{"snippet_edit 0", "snippet_edit 0"}));
}

TEST_F(Snippets, DuplicatingPrefixesCopyOfOnce)
{
    EXPECT_EQ(act("snippet_duplicate", named("Mine")), 0);
    EXPECT_EQ(last_name_, "Copy of Mine");
    EXPECT_TRUE(fs::exists(native(user_folder() + "/Copy of Mine.vorlsnip")));
    EXPECT_NE(last_id_, 0);
    // A name that already has the prefix does not get it twice. It is taken, so it gets a number:
    // "Copy of Mine" becomes "Copy of Mine 1".
    EXPECT_EQ(act("snippet_duplicate", named("Copy of Mine")), 0);
    EXPECT_EQ(last_name_, "Copy of Mine 1");
    EXPECT_EQ(row_of("Copy of Mine 1.vorlsnip"), "Copy of Mine 1.vorlsnip");
}

TEST_F(Snippets, OnlyTheUsersOwnSnippetsAreDeletedAndBadRequestsFail)
{
    EXPECT_EQ(act("snippet_delete", named("Factory Loop")), -1);
    EXPECT_TRUE(fs::exists(native("factory/Factory Loop.vorlsnip")));
    EXPECT_EQ(act("snippet_delete", named("Mine")), 0);
    EXPECT_FALSE(fs::exists(native(user_folder() + "/Mine.vorlsnip")));
    EXPECT_EQ(row_of("Mine.vorlsnip"), "");
    // The first delete removed both file and row, so the same request now finds nothing.
    EXPECT_EQ(act("snippet_delete", named("Mine")), -1) << "gone already";
    EXPECT_EQ(act("snippet_rename", named("Factory Loop")), -1);
    EXPECT_EQ(act("snippet_delete", nullptr), -1);
    // Failed actions are reported too, even the one without a snippet, in the order they were
    // sent.
    EXPECT_EQ(heard_, (std::vector<std::string>{"snippet_delete -1", "snippet_delete 0", "snippet_delete -1",
                                                "snippet_rename -1", "snippet_delete -1"}));
}

TEST_F(Snippets, CopyingAndOpeningBringTheWindowsToTheFrontOnlyWhenDone)
{
    // A registered class outlives the test, so it is made only when no clipboard class exists yet.
    if (!class_findbyname(_common_symbols->s_nobox, gensym("clipboard"))) {
        vorlclass *c = class_new("clipboard", as_method(snippetclipboard_new), nullptr, sizeof(SnippetClipboard),
                                 nullptr, 0);
        class_addmethod(c, as_method(snippetclipboard_fromdictionary), "fromdictionary", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
    }
    g_snippet_clipboard.clear();
    // Cleared so that the counts below start from 0.
    files_double().clear();
    EXPECT_EQ(act("snippet_copy", named("Factory Loop")), 0);
    EXPECT_EQ(g_snippet_clipboard, std::vector<std::string>{"patcher"});
    EXPECT_EQ(files_double().brought_to_front(), 1);
    EXPECT_EQ(act("snippet_copy", named("Nobody")), -1);
    EXPECT_EQ(act("snippet_open", named("Nobody")), -1);
    // Still 1 from the successful copy: neither failed request may add to it.
    EXPECT_EQ(files_double().brought_to_front(), 1) << "a snippet not found brings nothing forward";
    EXPECT_EQ(heard_, (std::vector<std::string>{"snippet_copy 0", "snippet_copy -1", "snippet_open -1"}));
}

}  // namespace
}  // namespace vorl::test
