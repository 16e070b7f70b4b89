// The patcher view's making and freeing: what its typed arguments make of its owner, holder and frame,
// the queued refreshes it owns, the temporary windows it lists without owning, and its hiding, which
// tells its owner, the patcher's count of visible views, its holder and its clients in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/model/jpatcher.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_fixture.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/sched.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::Patcherview;

// One list for the whole process, because the class methods below are plain functions with no test
// object to write to. SetUp empties it, and tests empty it again before the step they want to
// watch.
std::vector<std::string> &lifecycle_heard()
{
    static std::vector<std::string> lines;
    return lines;
}

// A holder class of its own ("testholder") and an owner ("testowner"), each writing down what reaches it.
struct recorder {
    // The object header has to come first: the object system and these methods use the same
    // address, one as an object and the other as a recorder.
    object ob;
    void *obex;
};

// Writes one line from its arguments, with an object shown as "view" and anything else as its
// number, so a view followed by 7 and 8 reads "holder made with view 7 8".
void *holder_new(symbol *, long argc, atom *argv)
{
    // Looked up on the first call and then kept, so the class must be registered before any holder
    // is made; SetUp sees to that.
    static vorlclass *const c = class_getifloaded(_common_symbols->s_nobox, gensym("testholder"));
    std::string line = "holder made with";
    for (long i = 0; i < argc; ++i)
        line += atom_gettype(argv + i) == AT_OBJECT ? " view" : " " + std::to_string(atom_getlong(argv + i));
    lifecycle_heard().push_back(line);
    return object_alloc(c);
}

// The flag tells a plain hiding (0) from one that happens because the view is being freed (1).
void holder_invis(recorder *, long freeing) { lifecycle_heard().push_back("holder invis " + std::to_string(freeing)); }

void owner_invis(recorder *, object *) { lifecycle_heard().push_back("owner patcherview_invis"); }

// Only attribute changes are written down, by attribute name. They arrive only while the owner is
// attached to the view; being its owner is not enough.
vorl_err owner_notify(recorder *, symbol *, symbol *message, void *, void *data)
{
    if (message == _common_symbols->s_attr_modified)
        lifecycle_heard().push_back(std::string("owner attr_modified ") +
                                    attr_getname(static_cast<_attr *>(data))->name);
    return VORL_ERR_NONE;
}

void *owner_new()
{
    static vorlclass *const c = class_getifloaded(_common_symbols->s_nobox, gensym("testowner"));
    return object_alloc(c);
}

// Also used wherever a test needs just some object, such as a temporary window or the console.
object *make_owner() { return static_cast<object *>(owner_new()); }

class PatcherviewLifecycle : public Patcherview {
protected:
    void SetUp() override
    {
        Patcherview::SetUp();
        // Classes stay registered for the life of the process, so the static makes them once
        // however many tests run.
        static const bool made = [] {
            vorlclass *h = class_new("testholder", vorl::as_method(holder_new), nullptr, sizeof(recorder), nullptr,
                                     AT_VARARGS, 0);
            class_addmethod(h, vorl::as_method(holder_invis), "invis", AT_LONG, 0);
            class_register(_common_symbols->s_nobox, h);
            vorlclass *o = class_new("testowner", vorl::as_method(owner_new), nullptr, sizeof(recorder), nullptr, 0);
            class_addmethod(o, vorl::as_method(owner_invis), "patcherview_invis", AT_DIRECT, 0);
            class_addmethod(o, vorl::as_method(owner_notify), "notify", AT_DIRECT, 0);
            class_register(_common_symbols->s_nobox, o);
            return true;
        }();
        (void)made;
        lifecycle_heard().clear();
        patcher = make_patcher();
    }
    void TearDown() override
    {
        // Several tests leave views unfreed. Freeing the patcher has to free those too, and has to
        // come before the base TearDown, which compares the number of living views with the number
        // at the start.
        object_free(patcher);
        Patcherview::TearDown();
    }
    static _patcherview *as_view(object *view) { return reinterpret_cast<_patcherview *>(view); }
    static atom obj(void *o)
    {
        atom a;
        atom_setobj(&a, o);
        return a;
    }
    static atom sym(const char *s)
    {
        atom a;
        atom_setsym(&a, gensym(s));
        return a;
    }
    static atom num(long n)
    {
        atom a;
        atom_setlong(&a, n);
        return a;
    }
    object *patcher = nullptr;
};

TEST_F(PatcherviewLifecycle, NeedsANonNullPatcherObjectFirst)
{
    atom none = obj(nullptr);
    atom text = sym("jwind");
    // Three ways to lack a patcher: an object atom holding null, an atom that is a symbol, and no
    // atoms at all. Each must give null and leave no half-made view to be counted at the end.
    EXPECT_EQ(object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 1, &none), nullptr);
    EXPECT_EQ(object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 1, &text), nullptr);
    EXPECT_EQ(object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 0, nullptr), nullptr);
}

// What the atoms after the patcher make of a view's frame, holder and owner.
TEST_F(PatcherviewLifecycle, TheArgumentsChooseOwnerHolderAndFrame)
{
    object *window = make_view(patcher);
    object *owner = make_owner();
    // The window of the first view is lent to a later case, to show that a view can hold a window
    // without owning it.
    object *jwind = as_view(window)->holder;
    struct Case {
        const char *what;
        std::vector<atom> after;
        bool frame;
        const char *holderclass;  // null for no holder
        long owns;
        object *owner;
    };
    // With no second atom, an object or a plain number, the view makes its own window and frame. A
    // symbol names the holder's class instead: followed by an object, that object is held but not
    // owned; followed by other atoms, a new holder is made from them and owned. An unknown class
    // leaves the view without a holder, but still usable.
    const std::vector<Case> cases{
        {"the patcher alone", {}, true, "jwind", 1, nullptr},
        {"an owner", {obj(owner)}, true, "jwind", 1, owner},
        {"the empty symbol", {sym("")}, false, nullptr, 0, nullptr},
        {"a window of its own", {sym("jwind"), obj(jwind)}, false, "jwind", 0, nullptr},
        {"a holder class that is not there", {sym("tourholder")}, false, nullptr, 0, nullptr},
        {"a holder class", {sym("testholder"), num(7), num(8)}, false, "testholder", 1, nullptr},
        {"the host edition's window class", {sym("zarnwind")}, true, nullptr, 0, nullptr},
        {"a second value that is neither", {num(3)}, true, "jwind", 1, nullptr},
    };
    for (const Case &c : cases) {
        object *view = make_view_with(patcher, c.after);
        ASSERT_NE(view, nullptr) << c.what;
        _patcherview *x = as_view(view);
        EXPECT_EQ(x->framecomponent != nullptr, c.frame) << c.what;
        EXPECT_EQ(x->drawercontroller != nullptr, c.frame) << c.what;
        // This compares the char pointers, not the text. It works because symbols are unique, so
        // equal names share one string, and it lets null stand for no holder on both sides.
        EXPECT_EQ(x->holder ? object_classname(x->holder)->name : nullptr, c.holderclass ? gensym(c.holderclass)->name : nullptr)
            << c.what;
        EXPECT_EQ(x->ownsholder, c.owns) << c.what;
        EXPECT_EQ(x->owner, c.owner) << c.what;
        EXPECT_NE(x->findqelem, nullptr) << c.what;
        EXPECT_NE(x->commandupdater, nullptr) << c.what;
        object_free(view);
    }
    // Only one case makes a testholder, so there is exactly one line; it shows that the view goes
    // first and the remaining atoms follow in order.
    EXPECT_EQ(lifecycle_heard(), std::vector<std::string>{"holder made with view 7 8"});
    // The window handed in stays with the view that made it.
    EXPECT_EQ(as_view(window)->holder, jwind);
    object_free(owner);
}

TEST_F(PatcherviewLifecycle, OnlyAWindowItMadeAndHoldsIsTheViewsOwn)
{
    object *made = make_view(patcher);
    object *handed = make_view_with(patcher, {sym("jwind"), obj(as_view(made)->holder)});
    object *other = make_view_with(patcher, {sym("testholder")});
    // This is narrower than ownsholder: the first view made its window, the second was handed one,
    // and the third made a holder that is not a window, so only the first answers 1.
    EXPECT_EQ(object_attr_getlong(made, gensym("viewownswindow")), 1);
    EXPECT_EQ(object_attr_getlong(handed, gensym("viewownswindow")), 0);
    EXPECT_EQ(object_attr_getlong(other, gensym("viewownswindow")), 0);
}

// Hiding runs once, in order, and the view's freeing hides it first, telling the holder it goes.
TEST_F(PatcherviewLifecycle, HidingTellsTheOwnerTheHolderAndTheClientsOnce)
{
    object *owner = make_owner();
    object *view = make_view_with(patcher, {sym("testholder")});
    // The owner is set as an attribute because the second atom is already taken by the holder's
    // class.
    object_attr_setobj(view, gensym("owner"), owner);
    // Attaching makes the owner a client too, so it hears both the direct patcherview_invis and
    // the notification about the visible attribute.
    object_attach_byptr(owner, view);
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    lifecycle_heard().clear();
    object_attr_setchar(view, gensym("visible"), 1);
    object_attr_setchar(view, gensym("visible"), 1);
    EXPECT_EQ(p->visviews, 1) << "a view shown twice counts once";
    lifecycle_heard().clear();
    // Gives the view a list of temporary windows, so that its absence after hiding means
    // something.
    object_method(view, gensym("addtempwindow"), owner);
    object_method(view, gensym("invis"));
    EXPECT_EQ(p->visviews, 0);
    EXPECT_EQ(lifecycle_heard(), (std::vector<std::string>{"owner patcherview_invis", "holder invis 0",
                                                 "owner attr_modified visible"}));
    EXPECT_EQ(as_view(view)->tempwindows, nullptr) << "hiding drops the temporary windows";
    lifecycle_heard().clear();
    object_attr_setchar(view, gensym("visible"), 0);
    // Only the owner's hide line is counted, so a notification about the attribute being set does
    // not disturb the check.
    EXPECT_EQ(std::count(lifecycle_heard().begin(), lifecycle_heard().end(), "owner patcherview_invis"), 0)
        << "a hidden view hides no further";
    // Shown again, because freeing a view that is already hidden would have nothing to hide or
    // report.
    object_attr_setchar(view, gensym("visible"), 1);
    lifecycle_heard().clear();
    // Once detached, the owner hears no attribute changes, which is why freeing leaves two lines
    // and not three. It is still the view's owner and still gets patcherview_invis.
    object_detach_byptr(owner, view);
    object_free(view);
    EXPECT_EQ(lifecycle_heard(), (std::vector<std::string>{"owner patcherview_invis", "holder invis 1"}));
    EXPECT_EQ(p->visviews, 0);
    // The owner goes last, since the view sends it a message while being freed.
    object_free(owner);
}

TEST_F(PatcherviewLifecycle, ListsTemporaryWindowsWithoutOwningThem)
{
    object *view = make_view(patcher, _common_symbols->s_empty);
    object *a = make_owner(), *b = make_owner();
    object_method(view, gensym("addtempwindow"), a);
    object_method(view, gensym("addtempwindow"), b);
    object_method(view, gensym("removetempwindow"), a);
    ASSERT_NE(as_view(view)->tempwindows, nullptr);
    EXPECT_EQ(linklist_getsize(as_view(view)->tempwindows), 1);
    EXPECT_EQ(linklist_getindex(as_view(view)->tempwindows, 0), b);
    object_free(view);
    // Both objects must survive the view, the one still listed as well as the one removed; the
    // test frees them itself.
    EXPECT_FALSE(object_isnogood(a));
    EXPECT_FALSE(object_isnogood(b));
    object_free(a);
    object_free(b);
}

// A search asked for many times runs once; with no text to look for it finds nothing, so the results
// of the last search go, but a locked view leaves its search to its find master.
TEST_F(PatcherviewLifecycle, ASearchDropsTheLastResultsUnlessLocked)
{
    object *view = make_view(patcher, _common_symbols->s_empty);
    _patcherview *x = as_view(view);
    for (char locked : {1, 0}) {
        x->locked = locked;
        // One unset atom is enough to act as an old result. It comes from sysmem because the test
        // gives it back with sysmem_freeptr.
        x->findresults = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
        x->findresultcount = 1;
        object_method(view, gensym("updatefind"));
        object_method(view, gensym("updatefind"));
        // The two requests only queue the search; nothing has run until the queue is serviced
        // here.
        sched_dequeue();
        EXPECT_EQ(x->findresultcount, locked ? 1 : 0) << int(locked);
        EXPECT_EQ(x->findresults != nullptr, locked != 0) << int(locked);
        sysmem_freeptr(x->findresults);
        // The view lives on until the patcher is freed, so it must not keep a pointer to memory
        // already given back.
        x->findresults = nullptr;
    }
}

}  // namespace

// A shown view follows the console: its marks change with the console's reports of new output, and
// stop changing once the view hides; without a console nothing is followed.
TEST_F(PatcherviewLifecycle, OnlyAShownViewHearsTheConsole)
{
    symbol *bound = gensym("__vorlwindow__");
    // The symbol is shared by the whole process, so what it was bound to is kept and put back
    // before the test's console is freed.
    void *const before = bound->thing;
    object *console = make_owner();
    bound->thing = console;
    object *view = make_view(patcher, _common_symbols->s_empty);
    // Sends the report as the console would, to its clients, and returns the view's three marks.
    // The length is given because marks may be zero, which would end a plain string.
    const auto report = [&](long data) {
        object_notify(console, gensym("vorlwindow_updated"), reinterpret_cast<void *>(data));
        return std::string(as_view(view)->consolemarks, 3);
    };
    EXPECT_EQ(report(-1), std::string(3, '\0')) << "a view never shown hears nothing";
    object_attr_setchar(view, gensym("visible"), 1);
    // Each report replaces all three marks: -1 leaves 1 1 0, -2 leaves 1 0 1, and 0 clears them.
    EXPECT_EQ(report(-1), std::string("\1\1\0", 3));
    EXPECT_EQ(report(-2), std::string("\1\0\1", 3));
    object_method(view, gensym("invis"));
    // A report of 0 would have cleared the marks, so finding the old ones shows that the view
    // stopped listening. Showing it again makes the same report count.
    EXPECT_EQ(report(0), std::string("\1\0\1", 3)) << "a hidden view no longer hears";
    object_attr_setchar(view, gensym("visible"), 1);
    EXPECT_EQ(report(0), std::string(3, '\0'));
    bound->thing = before;
    object_free(view);
    object_free(console);
    // Nothing is checked for this view; showing and hiding it just has to get through.
    object *alone = make_view(patcher, _common_symbols->s_empty);
    object_attr_setchar(alone, gensym("visible"), 1);
    object_method(alone, gensym("invis"));
    object_free(alone);
}

// Hiding a window's view leaves the patcher the mask of its unpinned toolbars; a view without a frame
// leaves the patcher's mask alone.
TEST_F(PatcherviewLifecycle, HidingAWindowsViewLeavesItsToolbarPinsWithThePatcher)
{
    static symbol *const unpinned = gensym("toolbars_unpinned_last_save");
    for (const bool framed : {true, false}) {
        object *view = framed ? make_view(patcher) : make_view(patcher, _common_symbols->s_empty);
        ASSERT_EQ(as_view(view)->framecomponent != nullptr, framed);
        // Lets the view write its current mask to the patcher, which gives the value to expect
        // after hiding.
        object_method(view, gensym("update_jpatcher_toolbars_unpinned_last_save_attr"));
        const long mask = object_attr_getlong(patcher, unpinned);
        // A marker: a view with a frame must replace it with the mask when it hides, and one
        // without must leave the 99 in place.
        object_attr_setlong(patcher, unpinned, 99);
        // The view has to be shown first, since hiding a hidden view does nothing.
        object_attr_setchar(view, gensym("visible"), 1);
        object_method(view, gensym("invis"));
        EXPECT_EQ(object_attr_getlong(patcher, unpinned), framed ? mask : 99) << framed;
        object_free(view);
    }
}
