// A patcher's workspace dictionary: what a top-level patcher writes for itself, its subpatchers and
// its windows, and how a patcher comes back from one.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undomanager_logfile.h"
#include "patcher/jpatcher_class.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/workspace/jpatcher_workspace.h"
#include "patcher/workspace/vorlworkspace.h"
#include "support/kernel/core_double.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "workspace_doubles.h"

namespace {

using vorl::test::ordered_keys;
using vorl::test::set_dirty;
using vorl::test::set_quitting;
using vorl::test::was_posted;
using vorl::test::workspace_view;

// A patcher with a subpatcher (box obj-3) that holds one more (its box obj-1).
constexpr const char *nested = R"({"patcher":{"boxes":[
{"box":{"id":"obj-2","vorlclass":"newobj","text":"nosuch","patching_rect":[10,10,60,22]}},
{"box":{"id":"obj-3","vorlclass":"newobj","text":"p outer","patching_rect":[10,130,60,22],
 "patcher":{"boxes":[{"box":{"id":"obj-1","vorlclass":"newobj","text":"p inner","patching_rect":[5,5,50,22],
  "patcher":{"boxes":[]}}}]}}}]}})";

constexpr const char *empty_patcher = R"({"patcher":{"boxes":[]}})";

// Answers null for a null dictionary as well as for a missing key, so calls can be nested to reach
// a deeper entry without a check at each level.
_dictionary *sub(_dictionary *d, const char *key)
{
    object *found = nullptr;
    return d && dictionary_getdictionary(d, gensym(key), &found) == 0 ? reinterpret_cast<_dictionary *>(found)
                                                                      : nullptr;
}

// Looks for a symbol first and then for a string, since an entry may be held as either. A key with
// neither reads as empty text.
std::string text(_dictionary *d, const char *key)
{
    symbol *s = nullptr;
    if (dictionary_getsym(d, gensym(key), &s) == 0 && s)
        return s->name;
    const char *t = nullptr;
    return dictionary_getstring(d, gensym(key), &t) == 0 && t ? t : "";
}

long number(_dictionary *d, const char *key)
{
    // Starting at -1 keeps an entry the lookup does not fill apart from a stored 0, which several
    // tests expect.
    long value = -1;
    dictionary_getlong(d, gensym(key), &value);
    return value;
}

// Follows a box path from the given patcher: "obj-3::obj-1" is box obj-1 inside the subpatcher of
// box obj-3. A path that leads nowhere answers null.
_jpatcher *subpatcher_at(_jpatcher *p, const char *path)
{
    object *held = jpatcher_resolveobj_boxpath(p, gensym(path));
    long index = 0;
    return held ? reinterpret_cast<_jpatcher *>(object_subpatcher(held, &index, nullptr)) : nullptr;
}

// Puts the name straight into the controller's buffer without creating a log file, which is enough
// for tests that only write a workspace. The copy stops one byte short of the buffer's end.
void give_log(_jpatcher *p, const std::string &name)
{
    auto *c = reinterpret_cast<_jpatchercontroller *>(p->controller);
    std::strncpy(c->logfile_name, name.c_str(), sizeof c->logfile_name - 1);
}

// Crash-recovery logs written where the controller keeps them, removed when the test ends.
class Logs {
public:
    // Some tests have the restore delete these logs; removing a file that is already gone is not
    // an error, so every name can be tried.
    ~Logs()
    {
        for (const std::string &name : names_)
            std::filesystem::remove(logfile_folder() + "/" + name);
    }
    // Writes the log and answers its bare name.
    std::string write(const std::string &name, const std::string &text = "edits")
    {
        std::filesystem::create_directories(logfile_folder());
        // The stream is a temporary and closes at the end of this statement, so the log is
        // complete on disk before its name is used.
        std::ofstream(logfile_folder() + "/" + name) << text;
        names_.push_back(name);
        return name;
    }
    // Asks the disk rather than the list of names, so it also notices a log that the code under
    // test has deleted.
    static bool exists(const std::string &name) { return std::filesystem::exists(logfile_folder() + "/" + name); }

private:
    // Bare names, which are joined to the logs' folder when the files are removed.
    std::vector<std::string> names_;
};

// The volume form ("vol:/folder/file") of a native path, as patchers name their files.
std::string volume_form(const std::string &native)
{
    // The native path is split into a folder number and a file name, then joined again in the
    // volume form. A failure in either step gives an empty text, which no expected path matches.
    short path = 0;
    char name[VORL_PATH_CHARS] = {};
    char out[VORL_PATH_CHARS] = {};
    if (path_frompathname(native.c_str(), &path, name) != 0 || path_topathname(path, name, out) != 0)
        return {};
    return out;
}

// Reads the name the controller holds; empty means that no log was installed.
std::string log_of(_jpatcher *p) { return reinterpret_cast<_jpatchercontroller *>(p->controller)->logfile_name; }

class PatcherWorkspace : public vorl::test::WorkspaceTest {
protected:
    // Has the patcher fill a new dictionary through its message, the same way a caller outside the
    // patcher would. A patcher with nothing to write leaves it empty.
    _dictionary *filled(_jpatcher *p)
    {
        _dictionary *d = dict();
        object_method(p, gensym("getvorlworkspacedata"), d);
        return d;
    }
    // The untitled patcher is there to receive the message; the patcher of interest is the one
    // answered, which goes to keep. The final 1 asks for the edits to be brought back, where 0
    // would discard them.
    _jpatcher *restored(_dictionary *d)
    {
        return keep(reinterpret_cast<_jpatcher *>(
            object_method(untitled(), gensym("restorefromvorlworkspace"), d, reinterpret_cast<void *>(1))));
    }
};

// Untitled patchers say where they came from only while they hold edits worth keeping.
TEST_F(PatcherWorkspace, UntitledPatcherWritesItsNameOnlyWhenDirtyAndNotQuitting)
{
    // The keys are listed in the order they must be written, because ordered_keys is compared as a
    // sequence.
    struct Case {
        bool from_template, dirty, quitting;
        std::vector<std::string> keys;
    };
    const std::vector<std::string> tree{"name", "savedserialnumber", "views"};
    // Two rules meet in this table. The template path is written whenever there is one, and always
    // first; the name, serial number and views appear only for a dirty patcher while the
    // application is not quitting.
    const Case cases[] = {
        {false, false, false, {}},
        {true, false, false, {"template_file_pathname"}},
        {false, true, false, tree},
        {true, true, false, {"template_file_pathname", "name", "savedserialnumber", "views"}},
        {false, true, true, {}},
        {true, true, true, {"template_file_pathname"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "template " << c.from_template << ", dirty " << c.dirty << ", quitting "
                                        << c.quitting);
        _jpatcher *p = untitled();
        p->name = gensym("Untitled3");
        // Without a view nothing at all would be written, so each case needs one for its other
        // conditions to count.
        add_view(p);
        if (c.from_template)
            object_obex_storesym(p, gensym("##template_file_pathname##"), gensym("Root:/templates/t.vorlpat"));
        // The patcher keeps the path under a key with ## on both sides; the dictionary entry has
        // the bare key.
        set_dirty(p, c.dirty);
        set_quitting(c.quitting);
        _dictionary *d = filled(p);
        EXPECT_EQ(ordered_keys(d), c.keys);
        if (c.from_template) {
            EXPECT_EQ(text(d, "template_file_pathname"), "Root:/templates/t.vorlpat");
        }
        if (c.dirty && !c.quitting) {
            EXPECT_EQ(text(d, "name"), "Untitled3");
        }
    }
}

TEST_F(PatcherWorkspace, NothingIsWrittenForAPatcherThatCannotBeBroughtBack)
{
    // Each case breaks one condition. The patcher has a real file in all three, so a missing file
    // cannot be the reason for the empty dictionary.
    struct Case {
        const char *what;
        bool view, in_window, window_allows, associated;
    };
    const Case cases[] = {
        {"no view", false, false, true, false},
        {"window refuses", true, true, false, false},
        {"associated with an enclosing object", true, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        _jpatcher *p = from_file(std::string(c.what) + ".vorlpat", empty_patcher);
        ASSERT_NE(p, nullptr);
        if (c.view) {
            workspace_view *view = add_view(p, c.in_window);
            ASSERT_NE(view->holder, nullptr);
            // The window is asked for its consent too; clearing this flag makes it refuse.
            reinterpret_cast<vorl::test::workspace_window *>(view->holder)->allow = c.window_allows ? 1 : 0;
        }
        object *assoc = c.associated ? &untitled()->p_ob : nullptr;
        p->assoc = assoc;
        EXPECT_EQ(ordered_keys(filled(p)), std::vector<std::string>{});
        // The association is cleared before the next case, so the patcher does not keep pointing
        // at the other one.
        p->assoc = nullptr;
    }
}

TEST_F(PatcherWorkspace, QuittingLeavesOutLogsAndSavedPositionsOfTheWholeTree)
{
    // Both passes build the same tree but from a file of their own, so the second does not meet
    // the first one's patcher under the same path.
    for (const bool quitting : {false, true}) {
        SCOPED_TRACE(quitting ? "quitting" : "running");
        _jpatcher *p = from_file(quitting ? "q.vorlpat" : "r.vorlpat", nested);
        ASSERT_NE(p, nullptr);
        add_view(p);
        _jpatcher *outer = subpatcher_at(p, "obj-3");
        _jpatcher *inner = subpatcher_at(p, "obj-3::obj-1");
        ASSERT_NE(outer, nullptr);
        ASSERT_NE(inner, nullptr);
        // The outer subpatcher gets no log on purpose: its entry must then hold a serial number
        // and no logfilename.
        give_log(p, "stack-2026-01-02_03-04-05.log");
        give_log(inner, "stack-2026-01-02_03-04-05[1].log");
        // Different numbers show whether a value ended up in the entry of the wrong patcher.
        p->savedserialnumber = 11;
        inner->savedserialnumber = 13;
        set_quitting(quitting);

        _dictionary *d = filled(p);
        EXPECT_EQ(text(d, "filepath"), volume_form(native(quitting ? "q.vorlpat" : "r.vorlpat")));
        _dictionary *subpatchers = sub(d, "subpatchers");
        ASSERT_NE(subpatchers, nullptr);
        // Subpatchers are listed flat, each under its full box path from the top patcher, rather
        // than nested inside one another.
        EXPECT_EQ(ordered_keys(subpatchers), (std::vector<std::string>{"obj-3", "obj-3::obj-1"}));
        // These are the two keys that quitting takes away. The file path, the views and the
        // subpatcher entries themselves stay, so a quitting tree still has an entry for the inner
        // patcher, but an empty one.
        const std::vector<std::string> logged = quitting ? std::vector<std::string>{}
                                                         : std::vector<std::string>{"logfilename", "savedserialnumber"};
        std::vector<std::string> top = {"filepath"};
        top.insert(top.end(), logged.begin(), logged.end());
        top.insert(top.end(), {"views", "subpatchers"});
        EXPECT_EQ(ordered_keys(d), top);
        EXPECT_EQ(ordered_keys(sub(subpatchers, "obj-3::obj-1")), logged);
        if (!quitting) {
            EXPECT_EQ(text(d, "logfilename"), "stack-2026-01-02_03-04-05.log");
            EXPECT_EQ(number(d, "savedserialnumber"), 11);
            EXPECT_EQ(text(sub(subpatchers, "obj-3::obj-1"), "logfilename"), "stack-2026-01-02_03-04-05[1].log");
            EXPECT_EQ(number(sub(subpatchers, "obj-3::obj-1"), "savedserialnumber"), 13);
            EXPECT_EQ(ordered_keys(sub(subpatchers, "obj-3")), (std::vector<std::string>{"savedserialnumber"}));
        }
    }
}

TEST_F(PatcherWorkspace, WindowsAreWrittenForViewsThatAreTheirOwnRootInAWindow)
{
    _jpatcher *p = from_file("views.vorlpat", empty_patcher);
    ASSERT_NE(p, nullptr);
    // Of the three views added here just this one qualifies, and its settings are the ones looked
    // for below.
    workspace_view *shown = add_view(p);
    shown->visible = 1;
    shown->locked = 1;
    const double rect[] = {10, 20, 300, 200};
    std::copy(rect, rect + 4, shown->rect);
    shown->title = gensym("views");
    add_view(p, false);                  // not in a window
    // A view whose root is another view is part of that view's window, so writing it would bring
    // back a window that never existed.
    add_view(p)->root = &shown->ob;      // a view inside another's window
    p->title = gensym("A title");
    // This flag is written under another name, "allowmod", and the restore turns it back into
    // editedabstraction.
    p->editedabstraction = 1;

    _dictionary *d = filled(p);
    EXPECT_EQ(number(d, "allowmod"), 1);
    EXPECT_EQ(text(d, "title"), "A title");
    object *views = nullptr;
    ASSERT_EQ(dictionary_getatomarray(d, gensym("views"), &views), 0);
    long count = 0;
    atom *entries = nullptr;
    atomarray_getatoms(reinterpret_cast<_atomarray *>(views), &count, &entries);
    // The count has to be checked before the first entry is read, as an empty array would have
    // none.
    ASSERT_EQ(count, 1);
    auto *entry = reinterpret_cast<_dictionary *>(atom_getobj(entries));
    EXPECT_EQ(ordered_keys(entry), (std::vector<std::string>{"visible", "rect", "presentation", "locked", "title"}));
    EXPECT_EQ(number(entry, "visible"), 1);
    EXPECT_EQ(number(entry, "locked"), 1);
    // Presentation was never switched on, yet the key is written with 0, so a restore can tell the
    // window's mode without guessing.
    EXPECT_EQ(number(entry, "presentation"), 0);
    EXPECT_EQ(text(entry, "title"), "views");
}

// A subpatcher shown inside its box has no window of its own to bring back.
TEST_F(PatcherWorkspace, SubpatcherShownInItsBoxWritesNoWindows)
{
    for (const bool in_box : {false, true}) {
        SCOPED_TRACE(in_box ? "shown in its box" : "in a window");
        _jpatcher *p = from_file(in_box ? "inbox.vorlpat" : "window.vorlpat", nested);
        ASSERT_NE(p, nullptr);
        add_view(p);
        _jpatcher *outer = subpatcher_at(p, "obj-3");
        ASSERT_NE(outer, nullptr);
        workspace_view *view = add_view(outer);
        // What matters is that something is stored under "jboxview" on the box; a plain dictionary
        // serves as that object.
        if (in_box)
            object_obex_store(outer->box, gensym("jboxview"), reinterpret_cast<object *>(dictionary_new()));
        _dictionary *entry = sub(sub(filled(p), "subpatchers"), "obj-3");
        // The entry itself must exist in both passes; being shown in the box takes away its views
        // and nothing else is checked.
        EXPECT_EQ(dictionary_hasentry(entry, gensym("views")), in_box ? 0 : 1);
        // The view leaves the patcher's list before it is freed, otherwise the list would keep a
        // pointer to freed memory.
        jpatcher_unlinkview(outer, &view->ob);
        object_free(view);
    }
}

TEST_F(PatcherWorkspace, AFileThatIsGoneIsReportedAndNothingOpens)
{
    const std::string gone = native("gone.vorlpat");
    _dictionary *d = dict();
    dictionary_appendsym(d, gensym("filepath"), gensym(gone.c_str()));
    // The number of living patchers is taken before the restore, so a patcher that was started and
    // left behind would show even though null is answered.
    const long before = vorl::patcher::patcher_instances();
    EXPECT_EQ(jpatcher_restorefromvorlworkspace(d, 1), nullptr);
    EXPECT_TRUE(was_posted("crash recovery: patcher no longer exists at path [" + gone + "]"));
    EXPECT_EQ(vorl::patcher::patcher_instances(), before);
}

TEST_F(PatcherWorkspace, ProjectThatCannotBeLoadedIsReportedAndTheRestoreGoesOn)
{
    // The folder exists but holds no project, so the path is found and the load still fails.
    folder_.make_folder("project");
    _dictionary *d = dict();
    dictionary_appendsym(d, gensym("projectfilepath"), gensym(native("project").c_str()));
    // With a name in the dictionary there is still a patcher to make after the project has failed,
    // which shows that the failure is reported without ending the restore.
    dictionary_appendsym(d, gensym("name"), gensym("Untitled4"));
    _jpatcher *p = keep(jpatcher_restorefromvorlworkspace(d, 1));
    EXPECT_TRUE(was_posted("crash recovery: unable to load project from path [" + native("project") + "]"));
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->name->name, "Untitled4");
}

TEST_F(PatcherWorkspace, RestoringAFileTwiceOpensASecondCopy)
{
    _jpatcher *original = from_file("twice.vorlpat", nested);
    ASSERT_NE(original, nullptr);
    add_view(original);

    // Written by hand instead of by a patcher, so the restored values cannot simply be the ones
    // the open copy already had.
    _dictionary *w = dict();
    dictionary_appendsym(w, gensym("filepath"), gensym(native("twice.vorlpat").c_str()));
    dictionary_appendlong(w, gensym("savedserialnumber"), 5);
    dictionary_appendlong(w, gensym("allowmod"), 1);
    _jpatcher *first = restored(w);
    EXPECT_EQ(first, original) << "the open copy is taken rather than a duplicate";
    EXPECT_EQ(first->savedserialnumber, 5);
    EXPECT_EQ(first->editedabstraction, 1);
    // The first restore leaves this mark on the patcher. It tells a copy that was already brought
    // back from one that is merely open, and so the second restore loads the file again instead of
    // answering the same patcher.
    long marked = 0;
    EXPECT_EQ(object_obex_lookuplong(first, gensym("##wasrestored##"), &marked), 0);
    EXPECT_EQ(marked, 1);

    _jpatcher *second = restored(w);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_STREQ(second->filename->name, "twice.vorlpat");
}

TEST_F(PatcherWorkspace, RestoredTreeTakesLogsPositionsAndWindows)
{
    _jpatcher *original = from_file("tree.vorlpat", nested);
    ASSERT_NE(original, nullptr);
    add_view(original);
    Logs logs;
    // The logs have to exist on disk, since a name whose file is missing is not installed.
    const std::string top_log = logs.write("stack-2026-01-02_03-04-05.log");
    const std::string inner_log = logs.write("stack-2026-01-02_03-04-05[1].log");
    _dictionary *w = dict();
    dictionary_appendsym(w, gensym("filepath"), gensym(native("tree.vorlpat").c_str()));
    dictionary_appendsym(w, gensym("logfilename"), gensym(top_log.c_str()));
    _atomarray *views = atomarray_new(0, nullptr);
    // The array owns the dictionaries put into it, so the entries made in the loop are released
    // together with it.
    atomarray_flags(views, ATOMARRAY_FLAG_FREECHILDREN);
    // The two entries are opposites, told apart by x < 100: the window at 10 is visible and in
    // patching mode, the one at 400 is hidden and in presentation mode.
    for (double x : {10.0, 400.0}) {
        _dictionary *entry = dictionary_new();
        atom values[4];
        atom_setfloat(values, x);
        atom_setfloat(values + 1, 20);
        atom_setfloat(values + 2, 300);
        atom_setfloat(values + 3, 200);
        _atomarray *r = atomarray_new(4, values);
        dictionary_appendlong(entry, gensym("visible"), x < 100 ? 1 : 0);
        dictionary_appendatomarray(entry, gensym("rect"), reinterpret_cast<object *>(r));
        dictionary_appendlong(entry, gensym("presentation"), x < 100 ? 0 : 1);
        dictionary_appendlong(entry, gensym("locked"), 1);
        atom a;
        atom_setobj(&a, entry);
        atomarray_appendatom(views, &a);
    }
    dictionary_appendatomarray(w, gensym("views"), reinterpret_cast<object *>(views));
    _dictionary *subpatchers = dictionary_new();
    _dictionary *inner = dictionary_new();
    dictionary_appendsym(inner, gensym("logfilename"), gensym(inner_log.c_str()));
    dictionary_appendlong(inner, gensym("savedserialnumber"), 21);
    // The inner patcher's entry is added before the outer one's, although its box lies deeper;
    // entries are found by their path, so their order does not matter.
    dictionary_appenddictionary(subpatchers, gensym("obj-3::obj-1"), reinterpret_cast<object *>(inner));
    _dictionary *outer = dictionary_new();
    // No file was written for this name, which makes it the missing log expected at the end.
    dictionary_appendsym(outer, gensym("logfilename"), gensym("stack-2026-01-02_03-04-05[2].log"));
    dictionary_appenddictionary(subpatchers, gensym("obj-3"), reinterpret_cast<object *>(outer));
    dictionary_appenddictionary(w, gensym("subpatchers"), reinterpret_cast<object *>(subpatchers));

    // The open copy was not restored yet: it is the one brought back.
    _jpatcher *p = restored(w);
    ASSERT_EQ(p, original);
    EXPECT_EQ(log_of(p), top_log);
    // The patcher already had one view. Two saved windows must leave two views, not three.
    ASSERT_EQ(linklist_getsize(p->views), 2);
    auto *first = static_cast<workspace_view *>(linklist_getindex(p->views, 0));
    auto *second = static_cast<workspace_view *>(linklist_getindex(p->views, 1));
    EXPECT_EQ(first->rect[0], 10.0);
    EXPECT_EQ(second->rect[0], 400.0);
    EXPECT_EQ(first->visible, 1);
    EXPECT_EQ(second->visible, 0);
    EXPECT_EQ(second->presentation, 1);
    EXPECT_EQ(second->locked, 1);
    // Subpatchers take their entries only while they are built; this copy was built before the restore.
    EXPECT_EQ(subpatcher_at(p, "obj-3::obj-1")->savedserialnumber, 0);

    // A second restore loads a new copy, and its subpatchers take their entries as they are built.
    _jpatcher *copy = restored(w);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, p);
    _jpatcher *restored_inner = subpatcher_at(copy, "obj-3::obj-1");
    ASSERT_NE(restored_inner, nullptr);
    // The entries were still in the dictionary for this second restore, so the first one did not
    // use them up.
    EXPECT_EQ(restored_inner->savedserialnumber, 21);
    EXPECT_EQ(log_of(restored_inner), inner_log);
    EXPECT_EQ(log_of(subpatcher_at(copy, "obj-3")), "") << "a log file that is gone is not installed";
}

TEST_F(PatcherWorkspace, RestoringWithAFalseFlagDeletesTheLogsOfTheTree)
{
    Logs logs;
    const std::string top_log = logs.write("stack-2026-01-02_03-04-05.log");
    const std::string inner_log = logs.write("stack-2026-01-02_03-04-05[1].log");
    // This log sits in the same folder but is not named in the dictionary, so it must outlive the
    // deletion.
    const std::string kept = logs.write("stack-2026-01-02_03-04-05[2].log");
    _dictionary *w = dict();
    dictionary_appendsym(w, gensym("logfilename"), gensym(top_log.c_str()));
    _dictionary *subpatchers = dictionary_new();
    _dictionary *inner = dictionary_new();
    dictionary_appendsym(inner, gensym("logfilename"), gensym(inner_log.c_str()));
    dictionary_appenddictionary(subpatchers, gensym("obj-3"), reinterpret_cast<object *>(inner));
    dictionary_appenddictionary(w, gensym("subpatchers"), reinterpret_cast<object *>(subpatchers));
    const long before = vorl::patcher::patcher_instances();

    // A zero flag means the edits are given up: the logs named at the top and in the subpatcher
    // entries are deleted, no patcher is made and null is answered.
    EXPECT_EQ(jpatcher_restorefromvorlworkspace(w, 0), nullptr);
    EXPECT_FALSE(Logs::exists(top_log));
    EXPECT_FALSE(Logs::exists(inner_log));
    EXPECT_TRUE(Logs::exists(kept));
    EXPECT_EQ(vorl::patcher::patcher_instances(), before);
}

// A stored workspace is outside input: a log name that is not a log's bare name in the logs' folder
// names nothing to open or delete, whatever file it reaches.
TEST_F(PatcherWorkspace, OnlyBareLogNamesAreOpenedOrDeleted)
{
    // The file has a perfectly formed log name but lies outside the logs' folder, so only its
    // place can be the reason for leaving it alone.
    const std::string victim = folder_.write("stack-2026-01-02_03-04-05.log", "precious");
    const std::string relative = "../" + std::filesystem::path(victim).filename().string();
    // Five ways to fall short: an absolute path, a path through the parent folder, a name without
    // the log prefix, a date without a time, and the number 0 in brackets, where the numbered logs
    // in these tests start at 1.
    for (const std::string &name : {victim, relative, std::string("notes.log"), std::string("stack-2026-01-02.log"),
                                    std::string("stack-2026-01-02_03-04-05[0].log")}) {
        SCOPED_TRACE(name);
        _dictionary *w = dict();
        dictionary_appendsym(w, gensym("logfilename"), gensym(name.c_str()));
        // This takes the deleting route, the call further down the installing one. Both have to
        // turn the name down.
        EXPECT_EQ(jpatcher_restorefromvorlworkspace(w, 0), nullptr);
        EXPECT_TRUE(std::filesystem::exists(victim));
        _jpatcher *p = untitled();
        jpatcher_restorefromvorlworkspace_initpatcher(&p->p_ob, w);
        EXPECT_EQ(log_of(p), "");
    }
}

// Templates do not make patchers yet: whether the template is still there or not, the restored
// patcher is a new untitled one, never the template file itself.
TEST_F(PatcherWorkspace, UntitledRestoreMakesANamedPatcher)
{
    const std::string template_file = folder_.write("look.vorlpat", empty_patcher);
    // The first pass stores no template key, the second names a template that exists and the third
    // one that does not. All three must end in the same kind of patcher.
    for (const std::string &made_from : {std::string(), template_file, native("gone.vorlpat")}) {
        SCOPED_TRACE(made_from);
        _dictionary *w = dict();
        if (!made_from.empty())
            dictionary_appendsym(w, gensym("template_file_pathname"), gensym(made_from.c_str()));
        dictionary_appendsym(w, gensym("name"), gensym("Untitled3"));
        dictionary_appendlong(w, gensym("savedserialnumber"), 9);
        _jpatcher *p = restored(w);
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->name->name, "Untitled3");
        EXPECT_EQ(p->savedserialnumber, 9);
        // No folder and no file name: saving this patcher cannot be taken for saving the template
        // it was made from.
        EXPECT_EQ(p->vol, 0);
        EXPECT_TRUE(!p->filename || !p->filename->name[0]);
    }
}

// A device owned by the partner host that is not open keeps its edits in the store until it is made
// again with the key among its load arguments.
TEST_F(PatcherWorkspace, DeviceEditsWaitInTheStoreUntilTheDeviceOpens)
{
    from_file("device.vorlpat", empty_patcher);  // the file exists but no window shows it
    const std::string device = native("device.vorlpat");
    _dictionary *w = dict();
    dictionary_appendsym(w, gensym("filepath"), gensym(device.c_str()));
    // This entry sends the restore down the device route: instead of opening the file, the edits
    // are put into the global store under the device's path.
    dictionary_appendlong(w, gensym("zarnowner"), 1);
    dictionary_appendlong(w, gensym("savedserialnumber"), 17);
    const long before = vorl::patcher::patcher_instances();
    EXPECT_EQ(jpatcher_restorefromvorlworkspace(w, 1), nullptr);
    EXPECT_EQ(vorl::patcher::patcher_instances(), before);
    EXPECT_TRUE(was_posted("Edits to KVZ device will be recovered when edited (device is at " + device + ")"));
    _dictionary *waiting = nullptr;
    ASSERT_EQ(vorlworkspace_getdata(vorlworkspace_getglobal(), gensym(device.c_str()), &waiting), 0);
    ASSERT_NE(waiting, nullptr);
    // The store must not hold the caller's own dictionary, because its contents have to last until
    // the device opens, however long the caller keeps the original.
    EXPECT_NE(waiting, w) << "the store keeps a copy";

    _hashtab *prototype = hashtab_new(0);
    // The load arguments carry the key under which the edits wait; the restore looks them up with
    // it and applies them to the patcher it is given.
    hashtab_storesym(prototype, gensym("vorlworkspace_restore_key"), gensym(device.c_str()));
    _jpatcher *reopened = untitled();
    jpatcher_workspace_kvz_restore(reopened, prototype);
    object_free(prototype);
    EXPECT_EQ(reopened->savedserialnumber, 17);
    // The store must no longer count itself as inside a restore afterwards, or patchers built
    // later could be taken for part of it.
    EXPECT_EQ(vorlworkspace_inside_restore(vorlworkspace_getglobal(), nullptr), 0);
    // The lookup still succeeds for a key that has been used up; the null dictionary is what tells
    // that nothing waits any more.
    ASSERT_EQ(vorlworkspace_getdata(vorlworkspace_getglobal(), gensym(device.c_str()), &waiting), 0);
    EXPECT_EQ(waiting, nullptr) << "the edits leave the store once applied";
}

TEST_F(PatcherWorkspace, DeviceWithoutFileOrTitleLeavesNothingWaiting)
{
    // With neither a file path nor a title there is no key to store the edits under, so the store
    // stays empty.
    _dictionary *w = dict();
    dictionary_appendlong(w, gensym("zarnowner"), 1);
    EXPECT_EQ(jpatcher_restorefromvorlworkspace(w, 1), nullptr);
    EXPECT_EQ(dictionary_getentrycount(vorlworkspace_getglobal()->data), 0);

    // The same dictionary is used again with a title added, so the title alone makes the
    // difference.
    dictionary_appendsym(w, gensym("title"), gensym("Device A"));
    EXPECT_EQ(jpatcher_restorefromvorlworkspace(w, 1), nullptr);
    _dictionary *waiting = nullptr;
    vorlworkspace_getdata(vorlworkspace_getglobal(), gensym("Device A"), &waiting);
    EXPECT_NE(waiting, nullptr) << "without a file the title is the key";
}

TEST_F(PatcherWorkspace, WorkspaceSwitchAndChangeNoticesTouchNoClient)
{
    _jpatcher *p = untitled();
    object_attr_setlong(p, gensym("workspacedisabled"), 1);
    EXPECT_EQ(p->workspacedisabled, 1);
    // The notice is sent once with the workspace disabled and once with it enabled, and must pass
    // without a client being there in either state.
    object_method(p, gensym("notifyvorlworkspacechange"));
    jpatcher_workspace_add(p);
    EXPECT_EQ(vorlworkspace_hasclient(vorlworkspace_getglobal(), &p->p_ob), 0);
    object_attr_setlong(p, gensym("workspacedisabled"), 0);
    EXPECT_EQ(p->workspacedisabled, 0);
    // Enabling the workspace again does not change the outcome: adding the patcher still registers
    // no client for it.
    jpatcher_workspace_add(p);
    object_method(p, gensym("notifyvorlworkspacechange"));
    EXPECT_EQ(vorlworkspace_hasclient(vorlworkspace_getglobal(), &p->p_ob), 0);
    // Removing a patcher that was never registered has to be harmless, since it has no client
    // here.
    jpatcher_workspace_remove(p);
}

}  // namespace
