// collectfiles_test.cpp: the patcher message that collects a tree's externals, abstractions, own file
// and the files its objects use into a folder the user chooses, after the window of a dirty patcher
// that is shown has saved it.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "kernel/base/method_cast.h"
#include "support/kernel/core_double.h"
#include "support/patcher/patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace fs = std::filesystem;

namespace vorl::test {
namespace {

// Console text the tests expect under kind 0 once a folder was chosen, even when some file could
// not be collected.
constexpr const char *kComplete = "Collect Externals and Subpatchers complete";

// An external claiming to come from a file in the source folder; it uses the data file its box names.
struct usage_object {
    object ob;
    symbol *file;
};

// Folder id of the current test's "from" folder. SetUp renews it per test; it is a global because
// usage_fileusage, a plain message handler, cannot reach the fixture.
short g_source = 0;
// Made by the first SetUp and kept for later tests, which only change the path it claims to come
// from.
vorlclass *g_usage_class = nullptr;

void *usage_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<usage_object *>(object_alloc(g_usage_class));
    if (x)
        x->file = argc > 0 && atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : gensym("<none>");
    return x;
}

void usage_fileusage(usage_object *x, binbuf *messages)
{
    // Appends one message, for example "#CX addfile top.txt" followed by the source folder's id.
    // The object only names the file and does not open it, so an absent file comes to light when
    // the collector acts on the message.
    binbuf_vinsert(messages, "sssl", gensym("#CX"), gensym("addfile"), x->file, static_cast<int>(g_source));
}

// A window's view: shown or not, and for each "windsave" it receives, how many folders had been asked
// for by then.
struct saving_view {
    object ob;
    char visible;
    // Held by pointer because object_alloc supplies the memory and no C++ constructor runs on it.
    // view_of creates the vector and TearDown deletes it.
    std::vector<size_t> *saves;
};

// A recorded 0 means the save came before any folder dialog; a 1 would mean it came after the
// first.
void view_windsave(saving_view *x) { x->saves->push_back(core_double().dialog_requests().size()); }

vorlclass *view_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("collectview", nullptr, nullptr, sizeof(saving_view), nullptr, 0);
        // Publishes the byte at this offset as the attribute "visible", so asking the view for it
        // yields what view_of stored.
        class_addattr(made, static_cast<object *>(attr_offset_new("visible", _common_symbols->s_char, 0, nullptr,
                                                                  nullptr, offsetof(saving_view, visible))));
        class_addmethod(made, as_method(view_windsave), "windsave", 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// The top patcher holds an external and "p inner", an abstraction holding another instance of it and
// an embedded "p deeper" with a third.
constexpr const char *kTree = R"({"patcher":{"boxes":[
{"box":{"id":"ext","vorlclass":"newobj","text":"collectusage top.txt","patching_rect":[10,10,60,22]}},
{"box":{"id":"sub","vorlclass":"newobj","text":"p inner","patching_rect":[10,50,60,22],
 "patcher":{"boxes":[
  {"box":{"id":"ext","vorlclass":"newobj","text":"collectusage inner.txt","patching_rect":[10,10,60,22]}},
  {"box":{"id":"deep","vorlclass":"newobj","text":"p deeper","patching_rect":[10,50,60,22],
   "patcher":{"boxes":[
    {"box":{"id":"ext","vorlclass":"newobj","text":"collectusage deeper.txt","patching_rect":[10,10,60,22]}}
   ]}}}]}}}]}})";

// Fixture that owns what its helpers make: tree() and view_of() enter patchers and views in lists
// that TearDown empties, so tests free nothing themselves.
class CollectFiles : public PatcherRun {
protected:
    void SetUp() override
    {
        PatcherRun::SetUp();
        if (!g_usage_class) {
            g_usage_class = class_new("collectusage", as_method(usage_new), nullptr, sizeof(usage_object), nullptr,
                                      AT_VARARGS, 0);
            class_addmethod(g_usage_class, as_method(usage_fileusage), "fileusage", AT_DIRECT, 0);
            class_register(_common_symbols->s_box, g_usage_class);
        }
        g_source = id_of(scratch_.make_folder("from"));
        // The scratch folder differs per test while the class persists, so its path has to be set
        // each time, outside the guard above.
        class_setpath(g_usage_class, g_source);
        // Each file holds its own name as its text, so reading a copy shows which source file it
        // was made from.
        for (const char *file : {"collectusage.qjo", "top.vorlpat", "inner.vorlpat", "top.txt", "inner.txt",
                                 "deeper.txt"})
            scratch_.write(std::string("from/") + file, file);
    }
    void TearDown() override
    {
        for (auto &[p, view] : views_) {
            // Views go before patchers: unlinking needs both alive, and a patcher freed later must
            // not still refer to a freed view.
            jpatcher_unlinkview(p, &view->ob);
            delete view->saves;
            object_free(view);
        }
        for (_jpatcher *p : made_)
            object_free(p);
        // The class and the dialog choice outlive the test, so both are reset rather than left
        // pointing at this test's folders.
        class_setpath(g_usage_class, 0);
        core_double().set_dialog_choice(std::nullopt);
        PatcherRun::TearDown();
    }

    static short id_of(const std::string &folder)
    {
        short id = 0;
        char name[VORL_PATH_CHARS] = {};
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(path_frompathname(folder.c_str(), &id, name), 0);
        return id;
    }
    // The tree, its top saved as top.vorlpat and "p inner" as inner.vorlpat in the source folder.
    _jpatcher *tree()
    {
        const std::string text = kTree;
        auto *p = reinterpret_cast<_jpatcher *>(lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size())));
        if (!p)
            return nullptr;
        made_.push_back(p);
        // The tree is loaded from memory, so folder and file name are filled in by hand to make it
        // count as saved. "p deeper" gets neither and stays embedded, which is why no file of its
        // own is expected.
        p->vol = g_source;
        p->filename = gensym("top.vorlpat");
        _jpatcher *inner = subpatcher(p, "sub");
        inner->vol = g_source;
        inner->filename = gensym("inner.vorlpat");
        inner->name = gensym("inner");
        return p;
    }
    static _jpatcher *subpatcher(_jpatcher *p, const char *id)
    {
        // Ids are looked up within the one patcher passed in; "ext" occurs at all three levels.
        // The cast holds only for boxes whose object is a patcher, such as "sub".
        return reinterpret_cast<_jpatcher *>(jbox_getobject(jpatcher_getboxfromid(p, gensym(id))));
    }
    saving_view *view_of(_jpatcher *p, bool visible)
    {
        auto *view = static_cast<saving_view *>(object_alloc(view_class()));
        view->visible = visible ? 1 : 0;
        view->saves = new std::vector<size_t>;
        jpatcher_linkview(p, &view->ob);
        views_.emplace_back(p, view);
        return view;
    }
    // The patcher's editing history says whether it is dirty; here the patcher answers it itself.
    static void set_dirty(_jpatcher *p)
    {
        ASSERT_EQ(object_addattr_parse(p, "dirty", _common_symbols->s_char, 0, "1"), 0);
    }
    // Lists names without descending into subfolders; the set makes comparisons independent of
    // directory order.
    static std::set<std::string> files_in(const fs::path &folder)
    {
        std::set<std::string> names;
        for (const auto &entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    static std::vector<std::string> texts_of_kind(long kind)
    {
        std::vector<std::string> out;
        for (const ConsoleLine &line : console())
            if (line.kind == kind)
                out.push_back(line.text);
        return out;
    }

    ScratchFolder scratch_{"patcher-collectfiles"};

private:
    std::vector<_jpatcher *> made_;
    std::vector<std::pair<_jpatcher *, saving_view *>> views_;
};

TEST_F(CollectFiles, TheTopPatcherSavesWhenDirtyAndShownThenTheChosenFolderReceivesTheTreesFiles)
{
    struct Case {
        const char *name;
        bool dirty;
        bool shown;
        bool chosen;
        const char *sent_to;  // the box id of the subpatcher the message is sent to, or null for the top
        // Equals dirty && shown in each row: cancelling the dialog does not undo the save, since
        // that comes first.
        bool saved;
    };
    const Case cases[] = {
        {"DirtyShownChosen", true, true, true, nullptr, true},
        {"DirtyHiddenChosen", true, false, true, nullptr, false},
        {"CleanShownChosen", false, true, true, nullptr, false},
        {"DirtyShownCancelled", true, true, false, nullptr, true},
        {"CleanShownCancelled", false, true, false, nullptr, false},
        {"SentToASubpatcher", true, true, true, "sub", true},
    };
    const std::set<std::string> all = {"collectusage.qjo", "top.vorlpat", "inner.vorlpat",
                                       "top.txt",          "inner.txt",   "deeper.txt"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cancelled cases set no choice at all, so they rely on this to drop the choice of the
        // case before.
        core_double().clear();
        clear_console();
        const fs::path to = scratch_.make_folder(c.name);
        if (c.chosen)
            core_double().set_dialog_choice(DialogChoice{"", id_of(to.string()), 0});
        _jpatcher *p = tree();
        ASSERT_NE(p, nullptr);
        if (c.dirty)
            set_dirty(p);
        // The view and the dirty flag belong to the top patcher even when the message goes to
        // "sub"; that row shows that the top is saved and the whole tree collected.
        saving_view *view = view_of(p, c.shown);

        object_method(c.sent_to ? subpatcher(p, c.sent_to) : p, gensym("collectfiles"));

        // The braces build a one-element vector holding 0: one save, with no dialog requested yet.
        EXPECT_EQ(*view->saves, c.saved ? std::vector<size_t>{0} : std::vector<size_t>{})
            << "saved once, before the folder is asked for";
        const std::vector<DialogRequest> asked = core_double().dialog_requests();
        // One folder dialog appears whether it is answered or cancelled; a cancel then leaves the
        // folder empty and the console silent.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked.front().kind, "folder");
        EXPECT_EQ(files_in(to), c.chosen ? all : std::set<std::string>{});
        EXPECT_EQ(texts_of_kind(0), c.chosen ? std::vector<std::string>{kComplete} : std::vector<std::string>{});
        EXPECT_TRUE(texts_of_kind(1).empty());
        EXPECT_EQ(gensym("#CX")->thing, nullptr) << "the collector is bound only while the messages run";
    }
}

TEST_F(CollectFiles, CopiesTheContentsAndReportsAnUnsavedTopAndAMissingDataFileButFinishes)
{
    const fs::path to = scratch_.make_folder("to");
    core_double().set_dialog_choice(DialogChoice{"", id_of(to.string()), 0});
    _jpatcher *p = tree();
    ASSERT_NE(p, nullptr);
    // The folder id stays set, so the absent file name alone makes the top patcher count as
    // unsaved.
    p->filename = nullptr;
    fs::remove(scratch_.path() / "from" / "deeper.txt");

    object_method(p, gensym("collectfiles"));

    // The six files less top.vorlpat and deeper.txt. The unsaved top still contributes top.txt,
    // the file its external uses.
    EXPECT_EQ(files_in(to), (std::set<std::string>{"collectusage.qjo", "inner.vorlpat", "top.txt", "inner.txt"}));
    EXPECT_EQ(ScratchFolder::read(to / "inner.vorlpat"), "inner.vorlpat");
    EXPECT_EQ(ScratchFolder::read(to / "top.txt"), "top.txt");
    // The order counts too: the patcher is reported before the data file.
    EXPECT_EQ(texts_of_kind(1), (std::vector<std::string>{"Could not collect a patcher (it might be unsaved)",
                                                          "can't open deeper.txt to include"}));
    EXPECT_EQ(texts_of_kind(0), std::vector<std::string>{kComplete});
}

}  // namespace
}  // namespace vorl::test
