// The snapshot list view and the snapshot window on the program's own display: "snapknob" boxes whose
// whole state is one number and which keep a snapshot list, shown by a window of their own or by a
// window in a stand-in sidebar host that follows a document view's selection.
#include <gtest/gtest.h>

#include <unistd.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "files/filetypes/filetypes.h"
#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undomanager.h"
#include "patcher/model/jpatcher.h"
#include "presets/snapshotlist/snapshotlist.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/patcher/controller_edits_table.h"
#include "views/patcherview/patcherview.h"
#include "views/snapshots/snapshotwindow.h"
#include "views/support/canvas_fixture.h"
#include "views/support/component_view.h"
#include "views/windows/drawercontroller.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/registry.h"
#include "vorl/sched.h"
#include "vorl/snapshot.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/vorlcache.h"

namespace vorl::test {
namespace {

using views::SnapshotListBox;
using views::SnapshotListBoxModel;
using views::SnapshotListViewComponent;

// Made by the first SetUp that runs and not deleted by the fixture, so the tests of one process
// share a single toolkit instance instead of starting and stopping it around each test.
juce::ScopedJuceInitialiser_GUI *g_snapshots_toolkit = nullptr;

// The object header must stay first: the code casts between an object pointer and a SnapKnob
// pointer, and snapknob_new hands &x->ob to snapshotlist_setup.
struct SnapKnob {
    object ob;
    // Not touched by the knob's own methods; snapknob_class tells the class where it lies through
    // its offset.
    void *obex;
    long value;
};

// The answer travels as a pointer, so any non-null value means yes.
void *snapknob_cansnapshot(SnapKnob *) { return reinterpret_cast<void *>(1); }
symbol *snapknob_snapshotname(SnapKnob *) { return gensym("Knob"); }
// Answers through its four out parameters. The dictionary is made afresh for each call and the
// knob keeps no pointer to it, so a later change of the knob does not alter a payload already
// handed out.
void snapknob_createsnapshotpayload(SnapKnob *x, symbol **type, symbol **subtype, symbol **origin, _dictionary **payload)
{
    *type = gensym("knob");
    *subtype = gensym("Undefined");
    *origin = gensym("snapknob");
    *payload = dictionary_new();
    // The key must be the one snapknob_applysnapshotpayload reads, or a restored snapshot would
    // not bring the number back.
    dictionary_appendlong(*payload, gensym("value"), x->value);
}
void snapknob_applysnapshotpayload(SnapKnob *x, _dictionary *payload) { dictionary_getlong(payload, gensym("value"), &x->value); }
// Fills in the origin and the type, with the same symbols as the payload and the list setup use.
// The two unnamed out parameters are left as the caller set them.
void snapknob_getsearchdata(SnapKnob *, symbol **, symbol **origin, symbol **type, symbol **)
{
    *origin = gensym("snapknob");
    *type = gensym("knob");
}

void *snapknob_new(symbol *, long, atom *)
{
    // The class is looked up by name, so snapknob_class must have run before a patcher with such a
    // box is loaded.
    auto *x = static_cast<SnapKnob *>(object_alloc(class_findbyname(_common_symbols->s_box, gensym("snapknob"))));
    if (!x)
        return nullptr;
    x->value = 0;
    symbol *types[] = {gensym("knob")};
    // The 1 is the length of the types array; the single type is the one the knob's payloads
    // carry.
    snapshotlist_setup(&x->ob, gensym("snapshotlist"), gensym("snapknob"), 1, types, nullptr, 0);
    return x;
}

void snapknob_class()
{
    // SetUp calls this before each test, while the class registry lasts for the process; a second
    // registration under the same name is avoided by leaving early.
    if (class_findbyname(_common_symbols->s_box, gensym("snapknob")))
        return;
    vorlclass *c = class_new("snapknob", vorl::as_method(snapknob_new), nullptr, sizeof(SnapKnob), nullptr, AT_VARARGS, 0);
    // The offset has to name the obex field of the same struct whose size class_new was given.
    class_obexoffset_set(c, offsetof(SnapKnob, obex));
    class_addmethod(c, vorl::as_method(snapknob_cansnapshot), "cansnapshot", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(snapknob_snapshotname), "snapshotname", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(snapknob_createsnapshotpayload), "createsnapshotpayload", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(snapknob_applysnapshotpayload), "applysnapshotpayload", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(snapknob_getsearchdata), "getsearchdata", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
}

// The sidebar host, the document window holding it, and the global object naming the active window.
struct SnapStub {
    // First in the struct, as the tests pass &stub->ob wherever a plain object is expected. One
    // struct plays all three roles, and a stub in one role leaves the fields of the others null.
    object ob;
    object *activewindow;  // the global object's
    object *tabview;       // the host's current tab view
    object *holder;        // the host's document window
    object *shown;         // the view the host was given
};

void *stub_getholder(SnapStub *x) { return x->holder; }
// Writes its answer through the pointer, unlike stub_getholder, which returns it.
void stub_currenttabpatcherview(SnapStub *x, void **out) { *out = x->tabview; }
// Only records the view, so that a test can check which one the host was given.
void stub_setdocwindowview(SnapStub *x, object *view) { x->shown = view; }
void *stub_getassoc(SnapStub *) { return nullptr; }

vorlclass *stub_class()
{
    // The initialiser of a static local runs once, so the class is made and registered on the
    // first call and shared by all stubs after it.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("snapteststub", nullptr, nullptr, sizeof(SnapStub), nullptr, 0);
        class_addmethod(made, vorl::as_method(stub_getholder), "getholder", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(stub_currenttabpatcherview), "currenttabpatcherview", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(stub_setdocwindowview), "setdocwindowview", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(stub_getassoc), "getassoc", AT_DIRECT, 0);
        // An attribute rather than a bare field, because the tests change the active window with
        // object_attr_setobj and expect the sidebar window to take up the host's tab afterwards.
        class_addattr(made, static_cast<object *>(attr_offset_new("activewindow", _common_symbols->s_object, 0, nullptr,
                                                                  nullptr, offsetof(SnapStub, activewindow))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

SnapStub *new_stub()
{
    auto *x = static_cast<SnapStub *>(object_alloc(stub_class()));
    x->activewindow = x->tabview = x->holder = x->shown = nullptr;
    // A unique name for each stub lets the three of one test stand in the same namespace side by
    // side.
    object_register(_common_symbols->s_nobox, symbol_unique(), &x->ob);
    return x;
}

class SnapshotViews : public BuiltinPatcherRun {
protected:
    // The order matters: the toolkit comes before the views, and the controller table and the
    // classes before the patcher, since loading its text creates the "snapknob" boxes.
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        if (!g_snapshots_toolkit)
            g_snapshots_toolkit = new juce::ScopedJuceInitialiser_GUI();
        patcher_views_up();
        // The earlier table is kept so that TearDown can put it back for whatever test runs next
        // in the process.
        previous_ = set_jpatchercontroller_interface(controller_edits_table());
        fileformat_init();
        snapshotlist_initclass();
        snapknob_class();
        snapshotwindow_initclass();
        // The list view's icons, where it looks for them first. The cache folder is shared by the test
        // processes running beside this one, which may be reading an icon: each is copied under a name of
        // this process's own and renamed over the old one, so that a reader never meets half a file.
        char cache[VORL_PATH_CHARS] = "";
        ASSERT_EQ(path_toabsolutesystempath(vorlcache_getpath(), "", cache), 0);
        for (const char *icon : {"cp_triangle_fill.svg", "filledcircle.svg", "circle.svg"}) {
            const std::filesystem::path target = std::filesystem::path(cache) / icon;
            // In process 4242 the copy of circle.svg is circle.svg.4242.part. It lies in the cache
            // folder itself, so the rename stays within one file system and replaces the old icon
            // in one step.
            const std::filesystem::path copy = target.string() + "." + std::to_string(getpid()) + ".part";
            std::filesystem::copy_file(std::filesystem::path(VORL_TEST_DATA_DIR) / "../../resources/interfaces" / icon,
                                       copy, std::filesystem::copy_options::overwrite_existing);
            std::filesystem::rename(copy, target);
        }
        // Boxes 1 and 2 are knobs; box 3 is an ordinary object for the cases where a selection has
        // no snapshots to show. Each is 100 wide, so the left edges 20, 140 and 260 leave gaps of
        // 20.
        const std::string text = R"({"patcher":{"rect":[100,100,400,300],"boxes":[)" + box(1, "snapknob", 20) + "," +
                                 box(2, "snapknob", 140) + "," + box(3, "+ 1", 260) + "]}}";
        patcher = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
        ASSERT_NE(patcher, nullptr);
    }
    // Frees users before what they use: the windows first, then the document view, then the
    // patcher. The stubs go after settle, so that work still queued by those objects can reach the
    // host and the active window.
    void TearDown() override
    {
        for (object *w : windows)
            if (w)
                object_free(w);
        if (docview)
            object_free(docview);
        if (patcher)
            object_free(patcher);
        settle();
        for (SnapStub *s : stubs)
            object_free(s);
        // The symbol outlives the test, so its binding to a freed stub must not be left for the
        // next one.
        gensym("vorl")->thing = nullptr;
        set_jpatchercontroller_interface(previous_);
        BuiltinPatcherRun::TearDown();
    }
    // Builds one box entry of the patcher text: box(2, "snapknob", 140) gives the id "obj-2",
    // which box_of looks up, and the rectangle [140,20,100,22]. The text goes in unescaped, so it
    // must hold no quotes or backslashes.
    static std::string box(int n, const char *text, int x)
    {
        return R"({"box":{"id":"obj-)" + std::to_string(n) + R"(","vorlclass":"newobj","text":")" + text +
               R"(","patching_rect":[)" + std::to_string(x) + ",20,100,22]}}";
    }
    // Lets deferred work finish by giving the scheduler queue and the toolkit's message loop
    // turns, since work in one may queue work in the other. The default 40 ms make four rounds of
    // 10 ms; a value below 4 divides to 0.
    static void settle(int ms = 40)
    {
        for (int i = 0; i < 4; ++i) {
            sched_dequeue();
            juce::MessageManager::getInstance()->runDispatchLoopUntil(ms / 4);
        }
        // Serves what the last round of messages may have put in the queue.
        for (int i = 0; i < 4; ++i)
            sched_dequeue();
    }
    object *box_of(int n) const
    {
        return reinterpret_cast<object *>(
            jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(patcher), gensym(("obj-" + std::to_string(n)).c_str())));
    }
    // The cast is unchecked, so n must be 1 or 2: box 3 holds no SnapKnob.
    SnapKnob *knob(int n) const { return reinterpret_cast<SnapKnob *>(jbox_get_object(reinterpret_cast<t_jbox *>(box_of(n)))); }
    // Opens a window of its own for the given object, with no host; the sidebar tests pass null
    // for the object and a host instead. The window is noted for TearDown, so a test must not free
    // it.
    t_snapshotwindow *open_own(object *shown)
    {
        auto *w = static_cast<t_snapshotwindow *>(object_new(_common_symbols->s_nobox, gensym("snapshotwindow"), shown,
                                                             nullptr));
        windows.push_back(&w->ob);
        settle();
        return w;
    }
    // Follows the chain from window to component and gives null where a link is null. The tests
    // assert on it once, then use it without checking.
    static SnapshotListViewComponent *component(t_snapshotwindow *w)
    {
        return w && w->listview && w->listview->component ? w->listview->component->getComponent() : nullptr;
    }
    static long count(object *shown) { return views::snapshot_count(shown); }
    // Reads the names in list order, so that comparing the whole vector also checks the order
    // after a drag.
    static std::vector<std::string> names(object *shown)
    {
        std::vector<std::string> out;
        // The index travels as a pointer-sized argument, since object_method takes no plain long
        // here.
        for (long i = 0; i < count(shown); ++i)
            out.push_back(static_cast<symbol *>(object_method(shown, gensym("getsnapshotname"), reinterpret_cast<void *>(i)))->name);
        return out;
    }
    static void name(object *shown, long index, const char *text)
    {
        atom args[2];
        atom_setlong(args, index);
        atom_setsym(args + 1, gensym(text));
        object_method_typed(shown, gensym("setsnapshotname"), 2, args, nullptr);
    }
    // Three snapshots "A", "B" and "C" of the knob, taken as its window adds them.
    void three(t_snapshotwindow *w, object *shown)
    {
        // Each round relies on a new snapshot being appended: with one in the list already, the
        // next lands at index 1, which is count - 1, and gets its name there. Settling in between
        // makes sure that it has been added before it is counted.
        for (const char *n : {"A", "B", "C"}) {
            atom result{};
            object_handlecommand(&w->ob, gensym("snapshotwindowaddsnapshot"), 0, nullptr, &result);
            settle();
            name(shown, count(shown) - 1, n);
        }
        settle();
        // The names were set on the object, not through the view, so the rows are brought up to
        // date. The component must exist, which the callers assert first.
        component(w)->refresh();
    }
    // The depth of the undo stack, or -1 without a controller. The test compares two readings, so
    // steps left by its preparation do not count.
    long undo_steps() const
    {
        auto *c = reinterpret_cast<_jpatchercontroller *>(jpatcher_get_controller(patcher));
        return c ? linklist_getsize(c->undomanager->undostack) : -1;
    }

    object *patcher = nullptr;
    object *docview = nullptr;
    // Windows the tests opened and TearDown frees; a null entry is skipped there.
    std::vector<object *> windows;
    std::vector<SnapStub *> stubs;
    interface_jpatchercontroller *previous_ = nullptr;
};

TEST_F(SnapshotViews, WithoutSnapshotsOnlyNewWhichAClickOrReturnTurnsIntoOne)
{
    object *shown = &knob(1)->ob;
    t_snapshotwindow *w = open_own(shown);
    SnapshotListViewComponent *c = component(w);
    ASSERT_NE(c, nullptr) << "the list view shows in the window";
    SnapshotListBoxModel &model = c->getModel();
    // The model counts one row more than there are snapshots: 1 with none, 3 with two.
    EXPECT_EQ(model.getNumRowsForSection(nullptr), 1) << "only New...";
    juce::Image icon;
    juce::String text, detail;
    model.getSectionItem(nullptr, 0, icon, nullptr, text, detail);
    EXPECT_EQ(text, "New...");
    // Row 0 is New... as long as the list is empty. The second argument is 60 here and 45 where a
    // click is meant for the embed icon.
    model.itemClicked(0, 60, false, {});
    settle();
    EXPECT_EQ(count(shown), 1) << "a click on New... adds one";
    c->refresh();
    // With one snapshot in row 0, New... has moved down to row 1.
    model.returnKeyPressed(nullptr, 1);
    settle();
    EXPECT_EQ(count(shown), 2) << "Return on New... adds one";
    EXPECT_EQ(model.getNumRowsForSection(nullptr), 3);
}

TEST_F(SnapshotViews, TheDownArrowStopsAtTheLastSnapshotAndDraggingTheFirstBelowTheThirdMovesIt)
{
    object *shown = &knob(1)->ob;
    t_snapshotwindow *w = open_own(shown);
    ASSERT_NE(component(w), nullptr);
    three(w, shown);
    ASSERT_EQ(names(shown), (std::vector<std::string>{"A", "B", "C"}));
    SnapshotListBox &list = component(w)->getListBox();
    // The list box counts from a row above the snapshots: snapshot i is in row i + 1. Row 1 is
    // therefore "A", row 3 is "C" and row 4 is New...; the model's own section rows start at 0.
    list.selectRow(1);
    // Four presses from row 1 would pass New... in row 4 if nothing held them; the selection must
    // stay in row 3, snapshot 2.
    for (int i = 0; i < 4; ++i)
        list.keyPressed(juce::KeyPress(juce::KeyPress::downKey));
    EXPECT_EQ(object_attr_getlong(&w->listview->box.b_ob, gensym("selectedsnapshot")), 2) << "never New...";
    list.selectRow(4);
    list.fixSelection();
    EXPECT_EQ(list.getSelectedRow(), 3) << "New... selected moves to the last snapshot";
    juce::SparseSet<int> first;
    // The range excludes its end, so {0, 1} is row 0 alone.
    first.addRange({0, 1});
    // Called for its side effect of noting the dragged row; the description it returns is not
    // needed.
    component(w)->getModel().getSectionDragSourceDescription(nullptr, first);
    EXPECT_EQ(w->listview->draggedrow, 0);
    component(w)->dragOver(3);  // before the row after the third: New...
    component(w)->drop();
    settle();
    // Insertion index 3 counts "A" itself. Once "A" is taken out the place is 2, hence B, C, A.
    EXPECT_EQ(names(shown), (std::vector<std::string>{"B", "C", "A"})) << "movesnapshot 0 2";
    EXPECT_EQ(w->listview->draggedrow, -1);
    EXPECT_EQ(w->listview->insertionindex, -1);
    // A drop index past the list is bounded to it.
    component(w)->getModel().getSectionDragSourceDescription(nullptr, first);
    // The dragged row 0 is now "B". An index of 40 is bounded to the end, so "B" goes last: C, A,
    // B.
    component(w)->dragOver(40);
    component(w)->drop();
    settle();
    EXPECT_EQ(names(shown), (std::vector<std::string>{"C", "A", "B"}));
}

TEST_F(SnapshotViews, IconsFollowTheEmbedFlagAndTheValidityOfTheCurrentSnapshot)
{
    object *shown = &knob(1)->ob;
    t_snapshotwindow *w = open_own(shown);
    ASSERT_NE(component(w), nullptr);
    three(w, shown);
    SnapshotListBoxModel &model = component(w)->getModel();
    const auto embedded = [&](long row) {
        return object_method(shown, gensym("getembedsnapshot"), reinterpret_cast<void *>(row)) != nullptr;
    };
    // Brings the flag to off whatever a new snapshot starts with, so that the click below is known
    // to turn it on.
    if (embedded(1)) {
        model.itemClicked(1, 45, false, {});
        settle();
    }
    ASSERT_FALSE(embedded(1));
    // Of the two icons of a row, [1] shows the embed flag and [0] whether the row is the current
    // snapshot.
    EXPECT_EQ(model.iconsOf(1)[1], 6) << "the outline circle of an odd row";
    model.itemClicked(1, 45, false, {});
    settle();
    EXPECT_TRUE(embedded(1));
    EXPECT_EQ(model.iconsOf(1)[1], 4) << "the filled circle";
    const long current = views::snapshot_current(shown);
    ASSERT_GE(current, 0);
    EXPECT_EQ(model.iconsOf(static_cast<int>(current))[0], 0);
    // The remainder keeps the neighbour within the three rows: after 2 comes 0.
    EXPECT_EQ(model.iconsOf(static_cast<int>((current + 1) % 3))[0], 1);
    object_attr_setlong(shown, gensym("snapshotvalid"), 0);
    EXPECT_EQ(model.iconsOf(static_cast<int>(current))[0], 2) << "the modified colour";
}

TEST_F(SnapshotViews, EscapeKeepsTheNameAndReturnRenamesAsOneUndoableEdit)
{
    object *shown = &knob(1)->ob;
    t_snapshotwindow *w = open_own(shown);
    ASSERT_NE(component(w), nullptr);
    three(w, shown);
    struct Case {
        bool commit;
        const char *expected;
        long steps;
    };
    // The cancelled edit comes first, because the committed one changes the name that it expects
    // to find.
    for (const Case &c : {Case{false, "A", 0}, Case{true, "renamed", 1}}) {
        object_attr_setlong(&w->listview->box.b_ob, gensym("selectedsnapshot"), 0);
        const long before = undo_steps();
        atom result{};
        object_handlecommand(&w->ob, gensym("snapshotwindoweditsnapshot"), 0, nullptr, &result);
        settle();
        views::SnapshotLabel &label = component(w)->getModel().getLabel();
        juce::TextEditor *editor = label.getCurrentTextEditor();
        ASSERT_NE(editor, nullptr) << "the name editor over the row";
        editor->setText("renamed");
        // As the label ends an edit on Return (keeping the text) and on Escape (dropping it); the keys
        // themselves reach it only in a window that has the focus.
        label.hideEditor(!c.commit);
        settle();
        EXPECT_EQ(names(shown)[0], c.expected);
        EXPECT_EQ(w->listview->rowtoedit, -1);
        EXPECT_EQ(undo_steps() - before, c.steps);
    }
}

TEST_F(SnapshotViews, TheSidebarWindowFollowsTheSelection)
{
    SnapStub *vorl = new_stub(), *host = new_stub(), *holder = new_stub();
    stubs = {vorl, host, holder};
    // The program's global object is found through this symbol, so it must be bound before the
    // window is made.
    gensym("vorl")->thing = &vorl->ob;
    docview = component_view(patcher);
    ASSERT_NE(docview, nullptr);
    host->tabview = docview;
    // Ties the host to a document window. Once the active window is this same holder, the host's
    // current tab becomes the target.
    host->holder = &holder->ob;
    auto *w = static_cast<t_snapshotwindow *>(object_new(_common_symbols->s_nobox, gensym("snapshotwindow"), nullptr,
                                                         &host->ob));
    ASSERT_NE(w, nullptr);
    windows.push_back(&w->ob);
    EXPECT_EQ(host->shown, w->patcherview) << "the host shows the window's view";
    object_attr_setobj(&vorl->ob, gensym("activewindow"), &holder->ob);
    settle();
    ASSERT_EQ(w->targetview, docview) << "the current tab of the active document";
    // Selects exactly the given boxes by their numbers and waits for the window to follow. An
    // empty list passes a count of 0, which clears the selection.
    const auto select = [&](std::vector<int> boxes) {
        std::vector<atom> atoms(boxes.size());
        for (size_t i = 0; i < boxes.size(); ++i)
            atom_setobj(&atoms[i], box_of(boxes[i]));
        reinterpret_cast<_patcherview *>(docview)->patchercomponent->setSelectedBoxes(static_cast<long>(atoms.size()),
                                                                                     atoms.data());
        settle();
    };
    const auto title = [&] { return std::string(object_attr_getsym(w->patcher, _common_symbols->s_title)->name); };
    struct Case {
        std::vector<int> boxes;
        int shown;  // the knob shown, 0 for none
    };
    // Two knobs at once show none, as does the box without snapshots; a single knob shows its own.
    // Knob 1 comes last because the title and the rename below depend on it.
    for (const Case &c : {Case{{1, 2}, 0}, Case{{2}, 2}, Case{{3}, 0}, Case{{1}, 1}}) {
        select(c.boxes);
        EXPECT_EQ(w->snapshotobject, c.shown ? &knob(c.shown)->ob : nullptr) << c.boxes.size() << " " << c.shown;
    }
    EXPECT_EQ(title(), "snapknob snapshots");
    // A rename in place goes on through a reselection of the same object.
    atom result{};
    // Knob 1 has no snapshot yet, and the rename needs a row 0 to edit.
    object_handlecommand(&w->ob, gensym("snapshotwindowaddsnapshot"), 0, nullptr, &result);
    settle();
    object_attr_setlong(&w->listview->box.b_ob, gensym("selectedsnapshot"), 0);
    object_attr_setlong(&w->listview->box.b_ob, gensym("rowtoedit"), 0);
    select({1});
    EXPECT_EQ(w->listview->rowtoedit, 0) << "the rename goes on";
    // Ends the edit before the selection changes to something else.
    object_attr_setlong(&w->listview->box.b_ob, gensym("rowtoedit"), -1);
    // Nothing selected, with the patcher's snapshots shown.
    object_handlecommand(&w->ob, gensym("sidebarpatchersnapshots"), 0, nullptr, &result);
    select({});
    EXPECT_EQ(w->snapshotobject, patcher);
    EXPECT_EQ(title(), "patcher snapshots");
    // The command is a toggle: sent a second time, it makes an empty selection show nothing again.
    object_handlecommand(&w->ob, gensym("sidebarpatchersnapshots"), 0, nullptr, &result);
    select({});
    EXPECT_EQ(w->snapshotobject, nullptr);
    EXPECT_EQ(title(), "snapshots");
}

TEST_F(SnapshotViews, SnapshotReplacesTheSelectedOneUndoablyAndUndoIsOnlyForSnapshotEdits)
{
    SnapStub *vorl = new_stub(), *host = new_stub(), *holder = new_stub();
    stubs = {vorl, host, holder};
    gensym("vorl")->thing = &vorl->ob;
    docview = component_view(patcher);
    host->tabview = docview;
    host->holder = &holder->ob;
    auto *w = static_cast<t_snapshotwindow *>(object_new(_common_symbols->s_nobox, gensym("snapshotwindow"), nullptr,
                                                         &host->ob));
    windows.push_back(&w->ob);
    object_attr_setobj(&vorl->ob, gensym("activewindow"), &holder->ob);
    atom one;
    atom_setobj(&one, box_of(1));
    // The selection is set through the view's attribute here, not through its component as in the
    // previous test.
    object_attr_setvalueof(docview, gensym("selectedboxes"), 1, &one);
    settle();
    ASSERT_EQ(w->snapshotobject, &knob(1)->ob);
    const auto enabled = [&](const char *command) { return object_commandenabled(&w->ob, gensym(command)) != 0; };
    EXPECT_FALSE(enabled("undo"));
    // The first snapshot stores 5. The knob then moves to 7 and the selected snapshot is
    // overwritten, so the stored number tells which version is in the list.
    knob(1)->value = 5;
    atom result{};
    object_handlecommand(&w->ob, gensym("snapshotwindowaddsnapshot"), 0, nullptr, &result);
    settle();
    ASSERT_EQ(count(&knob(1)->ob), 1);
    object_attr_setlong(&w->listview->box.b_ob, gensym("selectedsnapshot"), 0);
    knob(1)->value = 7;
    object_handlecommand(&w->ob, gensym("snapshotwindowsnapshot"), 0, nullptr, &result);
    settle();
    EXPECT_EQ(views::snapshot_current(&knob(1)->ob), 0);
    EXPECT_TRUE(enabled("undo")) << "the last step is a snapshot edit";
    // Zeroes the knob before restoring, so that a 7 or a 5 can only come from the snapshot and not
    // from what the knob held before.
    const auto restored = [&] {
        knob(1)->value = 0;
        object_handlecommand(&w->ob, gensym("snapshotwindowrestore"), 0, nullptr, &result);
        settle();
        return knob(1)->value;
    };
    EXPECT_EQ(restored(), 7) << "the selected snapshot was replaced";
    object_handlecommand(&w->ob, gensym("undo"), 0, nullptr, &result);
    settle();
    // Selects the row again after the undo, so the restore does not depend on the selection having
    // lasted through it.
    object_attr_setlong(&w->listview->box.b_ob, gensym("selectedsnapshot"), 0);
    EXPECT_EQ(restored(), 5) << "undone";
    atom hidden, boxes;
    atom_setobj(&boxes, box_of(3));
    atom_setlong(&hidden, 1);
    // Hiding box 3 puts an edit of another kind on top of the undo stack, and the window's own
    // undo must then be refused.
    jpatchercontroller_setattr(jpatcher_get_controller(patcher), 1, &boxes, gensym("hidden"), -1, 1, &hidden);
    EXPECT_FALSE(enabled("undo")) << "the last step is not a snapshot edit";
}

TEST_F(SnapshotViews, TheDrawerHostsOneSnapshotWindow)
{
    docview = component_view(patcher);
    ASSERT_NE(docview, nullptr);
    object *drawer = drawercontroller_new(docview);
    ASSERT_NE(drawer, nullptr);
    drawercontroller_clicked(drawer, gensym("Snapshots"));
    settle();
    // This window belongs to the drawer and is not added to the fixture's list, which would have
    // TearDown free it as well.
    auto *w = reinterpret_cast<t_snapshotwindow *>(reinterpret_cast<_drawercontroller *>(drawer)->snapshotwindow);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->host, drawer);
    drawercontroller_clicked(drawer, gensym("Snapshots"));
    EXPECT_EQ(reinterpret_cast<_drawercontroller *>(drawer)->snapshotwindow, &w->ob) << "the same window again";
    EXPECT_EQ(w->holderwindow, static_cast<object *>(object_method(docview, gensym("getholder"))))
        << "the document window holding the view";
    // Freed here, while the document view it was made for still exists; TearDown frees that view
    // later.
    object_free(drawer);
}

}  // namespace
}  // namespace vorl::test
