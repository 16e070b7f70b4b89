// Subpatchers shown as tabs of their host: the order of the tabs by their boxes, the root tab, the
// list dissolving, the lookups the "thispatcher" object uses, and the attributes read from a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "patcher/document/jpatcher_file.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/editing/jpatcher_paste.h"
#include "patcher/jpatcher_class.h"
#include "patcher/model/jpatcher.h"
#include "patcher/workspace/jpatcher_tabs.h"
#include "support/files/json_text.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jsonreader.h"
#include "vorl/message.h"
#include "vorl/notify.h"

namespace {

using vorl::as_method;
using vorl::test::json_dictionary;

// As the application does before any class exists.
const bool g_hooked = (register_class_registration_hook("jpatcher", jpatcher_register_tab), true);

// A box holding a subpatcher, which takes the box through "imbed" as a real one does.
struct tab_box {
    // The box has to stay the first member, because the same pointer is used as the allocated
    // object, as the box and as the tab_box that sub() reads back from a result atom.
    t_jbox box;
    // Owned by the box: made in tabbox_new and freed in tabbox_free.
    _jpatcher *inner;
};

// Filled in by classes_up(), which must run before the first box is made, since tabbox_new
// allocates from this class.
vorlclass *g_box_class = nullptr;

// Builds the box first, then its subpatcher, and joins the two last. The second argument, when it
// is an object, is the box's dictionary, and its "patcher" entry describes the subpatcher.
void *tabbox_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<tab_box *>(object_alloc(g_box_class));
    if (jbox_new(&x->box, 0, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    object *inner = nullptr;
    if (argc >= 2 && atom_gettype(argv + 1) == AT_OBJECT)
        dictionary_getdictionary(static_cast<_dictionary *>(atom_getobj(argv + 1)), _common_symbols->s_patcher, &inner);
    atom a;
    atom_setobj(&a, inner);
    // Without a "patcher" entry inner is still null, so the argument count is 0 and the subpatcher
    // starts out empty instead of being built from a null dictionary.
    x->inner = reinterpret_cast<_jpatcher *>(
        object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, inner ? 1 : 0, &a));
    x->box.object = &x->box.b_ob;
    jbox_ready(&x->box);
    // Sent last, when x->inner is set and the box is ready. A subpatcher whose JSON holds
    // "showontab":1 joins its host's tabs at this point, so the host must be able to reach it
    // through the box.
    object_method(x->inner, gensym("imbed"), x);
    return x;
}

void tabbox_free(tab_box *x)
{
    // The subpatcher goes first, while the box it was imbedded in still exists, because on being
    // freed it has to leave the tabs of the patcher around that box.
    object_free(x->inner);
    jbox_free(&x->box);
}

// Records what the views of a patcher are told.
struct view_double {
    object ob;
    // Points at the fixture's vector. object_alloc runs no C++ constructor, so a vector held here
    // by value would never be constructed.
    std::vector<std::string> *heard;
};

vorlclass *g_view_class = nullptr;

void view_patchernotify(view_double *x, symbol *, long argc, atom *argv)
{
    // Keeps just the first atom, the name of the notification; a message that is empty or starts
    // with another type is ignored.
    if (argc > 0 && atom_gettype(argv) == AT_SYMBOL)
        x->heard->push_back(atom_getsym(argv)->name);
}

void classes_up()
{
    // The static initialiser runs once per process, however many tests call this, so no class is
    // registered twice.
    static const bool made = [] {
        vorl::test::objects_up();
        jsonreader_initclass();
        // g_hooked, set at namespace scope, has already hooked jpatcher_register_tab under
        // "jpatcher", so the tab attributes and messages are there when this class is made.
        jpatcher_initclass();
        g_box_class = class_new("tabsubbox", as_method(tabbox_new), as_method(tabbox_free), sizeof(tab_box), nullptr,
                                AT_VARARGS, 0);
        jbox_initclass(g_box_class, 0);
        // Registered among the boxes so that the "tabsubbox" name in the JSON written by sub()
        // leads to this class.
        class_register(_common_symbols->s_box, g_box_class);
        g_view_class = class_new("tabviewdouble", nullptr, nullptr, sizeof(view_double), nullptr, 0);
        class_addmethod(g_view_class, as_method(view_patchernotify), "patchernotify", AT_VARARGS, 0);
        return true;
    }();
    (void)made;
}


class PatcherTabs : public testing::Test {
protected:
    void SetUp() override
    {
        classes_up();
        (void)g_hooked;
        top_ = make("{\"patcher\":{\"boxes\":[]}}");
        view_ = static_cast<view_double *>(object_alloc(g_view_class));
        // Set before the view is linked, because view_patchernotify writes through this pointer
        // without checking it.
        view_->heard = &heard_;
        jpatcher_linkview(top_, &view_->ob);
    }

    void TearDown() override
    {
        // Unlinked before it is freed, so that top_, which is freed last and may still notify
        // while its boxes go, holds no pointer to a dead view.
        jpatcher_unlinkview(top_, &view_->ob);
        object_free(view_);
        object_free(top_);
    }

    static _jpatcher *make(const std::string &json)
    {
        _dictionary *d = json_dictionary(json);
        atom a;
        atom_setobj(&a, d);
        auto *p = reinterpret_cast<_jpatcher *>(
            object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 1, &a));
        // The patcher has been built by now, and the dictionary is still this function's to free.
        object_free(d);
        return p;
    }

    // A subpatcher box of the patcher at x, y; inner patcher JSON given or empty.
    tab_box *sub(_jpatcher *in, double x, double y, const std::string &inner = "")
    {
        // std::to_string writes six decimals, which JSON accepts: sub(top_, 200, 10) gives
        // "patching_rect":[200.000000,10.000000,60,20].
        std::string json = "{\"box\":{\"vorlclass\":\"tabsubbox\",\"patching_rect\":[" + std::to_string(x) + "," +
                           std::to_string(y) + ",60,20]";
        if (!inner.empty())
            json += ",\"patcher\":" + inner;
        json += "}}";
        _dictionary *d = json_dictionary(json);
        atom a;
        atom_setobj(&a, d);
        atom rv;
        // Starts as a null object, so that a creation that writes no result yields null and not an
        // uninitialised pointer.
        atom_setobj(&rv, nullptr);
        jpatcher_newobject(in, nullptr, 1, &a, &rv);
        object_free(d);
        return static_cast<tab_box *>(atom_getobj(&rv));
    }

    // Setting the attribute is what moves the patcher between hosts: 0 takes it off the tabs, 1
    // puts it on those of its parent, 2 on those of the top-level patcher.
    static void show(_jpatcher *p, long mode) { object_attr_setlong(p, gensym("showontab"), mode); }

    // The tab names of the host in order.
    static std::vector<std::string> tabs(_jpatcher *host)
    {
        std::vector<std::string> names;
        // A host without tabs has a null list, which gives an empty vector here.
        for (long i = 0; host->tabs && i < linklist_getsize(host->tabs); ++i)
            names.push_back(object_attr_getsym(linklist_getindex(host->tabs, i), gensym("tabname"))->name);
        return names;
    }

    static void title(_jpatcher *p, const char *text) { object_attr_setsym(p, gensym("title"), gensym(text)); }

    // Counts from the start of the test, so tests take the count before a step and compare the
    // difference.
    long changes() const { return std::count(heard_.begin(), heard_.end(), std::string("tabschanged")); }

    _jpatcher *top_ = nullptr;
    view_double *view_ = nullptr;
    std::vector<std::string> heard_;
};

TEST_F(PatcherTabs, TabsStandInTheOrderOfTheirBoxesAndFollowThem)
{
    // With the root tab off, the list holds nothing but the three boxes' tabs.
    object_attr_setlong(top_, gensym("showrootpatcherontab"), 0);
    tab_box *right = sub(top_, 200, 10);
    tab_box *left = sub(top_, 50, 10);
    tab_box *lower = sub(top_, 50, 90);
    title(right->inner, "right");
    title(left->inner, "left");
    title(lower->inner, "lower");
    // Shown in neither creation order nor the expected order, so the result can come only from the
    // positions: (50,10), (50,90), (200,10).
    for (tab_box *b : {right, lower, left})
        show(b->inner, 1);
    EXPECT_EQ(tabs(top_), (std::vector<std::string>{"left", "lower", "right"})) << "by x, then by y";

    const long before = changes();
    t_rect moved{300, 10, 60, 20};
    jbox_set_patching_rect(&left->box, &moved);
    EXPECT_EQ(tabs(top_), (std::vector<std::string>{"lower", "right", "left"}));
    EXPECT_EQ(changes(), before + 1) << "the host's views hear of the new order";

    // At x 400 the box is still to the right of the one at 200, so it stays last.
    t_rect unchanged_order{400, 10, 60, 20};
    jbox_set_patching_rect(&left->box, &unchanged_order);
    EXPECT_EQ(changes(), before + 1) << "a move that keeps the order is not announced";
}

TEST_F(PatcherTabs, ARetitledTabbedPatcherIsAnnouncedToItsHost)
{
    tab_box *b = sub(top_, 10, 10);
    show(b->inner, 1);
    const long before = changes();
    object_method(b->inner, gensym("settitle"), gensym("renamed"));
    EXPECT_EQ(changes(), before + 1) << "the host's views hear that a tab's name changed";
    // The host's root tab is in the list too, so the new name is searched for instead of comparing
    // the whole list.
    const std::vector<std::string> names = tabs(top_);
    EXPECT_NE(std::find(names.begin(), names.end(), std::string("renamed")), names.end());
}

TEST_F(PatcherTabs, TheRootTabComesFirstWithItsTitleMarked)
{
    title(top_, "main");
    tab_box *b = sub(top_, 10, 10);
    show(b->inner, 1);
    // The subpatcher was given neither title nor name, so its tab reads "unnamed".
    ASSERT_EQ(tabs(top_), (std::vector<std::string>{"main (root)", "unnamed"}));
    EXPECT_EQ(object_attr_getlong(top_, gensym("showontab")), 1) << "the host's own record shows the root";
    EXPECT_EQ(object_attr_getdisabled(top_, gensym("showontab")), 1) << "a host is not shown on other tabs";

    object_attr_setlong(top_, gensym("showrootpatcherontab"), 0);
    EXPECT_EQ(tabs(top_), (std::vector<std::string>{"unnamed"}));
    object_attr_setlong(top_, gensym("showrootpatcherontab"), 1);
    EXPECT_EQ(tabs(top_), (std::vector<std::string>{"main (root)", "unnamed"}));
}

TEST_F(PatcherTabs, TheLastTabLeavingDissolvesTheList)
{
    struct Case {
        const char *name;
        char root;
    };
    // With the root tab on, hiding the subpatcher would leave a list of one, the root itself; with
    // it off, the list is simply empty. Both must end with no list at all.
    for (const Case c : {Case{"with the root tab", 1}, Case{"without the root tab", 0}}) {
        SCOPED_TRACE(c.name);
        object_attr_setlong(top_, gensym("showrootpatcherontab"), c.root);
        tab_box *b = sub(top_, 10, 10);
        show(b->inner, 1);
        ASSERT_NE(top_->tabs, nullptr);
        const long before = changes();
        show(b->inner, 0);
        EXPECT_EQ(top_->tabs, nullptr);
        EXPECT_EQ(top_->tabimpl, nullptr) << "the root tab goes with the list";
        EXPECT_GT(changes(), before);
        EXPECT_EQ(object_attr_getlong(b->inner, gensym("showontab")), 0);
        EXPECT_EQ(object_attr_getdisabled(top_, gensym("showontab")), 0);
        // Removes the box so that the second case starts again with a host that has no
        // subpatchers.
        jpatcher_deleteobj(top_, &b->box);
    }
}

TEST_F(PatcherTabs, AHostInABoxStillShowsItsRootTabFirst)
{
    // The host's own box stands at x 500 and the tabbed box at x 10, so a root tab sorted by its
    // box would come last.
    tab_box *host = sub(top_, 500, 10);
    title(host->inner, "host");
    tab_box *left = sub(host->inner, 10, 10);
    title(left->inner, "left");
    show(left->inner, 1);
    EXPECT_EQ(tabs(host->inner), (std::vector<std::string>{"host (root)", "left"}));
}

TEST_F(PatcherTabs, OnlyATabbedPatcherWritesShowOnTab)
{
    tab_box *shown = sub(top_, 10, 10);
    tab_box *plain = sub(top_, 100, 10);
    // The parent is also the top-level patcher, so modes 1 and 2 lead to the same host; the
    // written value must still be 2, the mode as set.
    show(shown->inner, 2);
    struct Case {
        const char *name;
        _jpatcher *p;
        bool written;
    };
    for (const Case &c : {Case{"shown on a tab", shown->inner, true}, Case{"in a window", plain->inner, false}}) {
        SCOPED_TRACE(c.name);
        _dictionary *d = dictionary_new();
        jpatcher_appendtodictionary(c.p, d);
        object *written = nullptr;
        ASSERT_EQ(dictionary_getdictionary(d, _common_symbols->s_patcher, &written), 0);
        // No valid mode, so a value left unwritten cannot pass for one.
        long mode = -1;
        EXPECT_EQ(dictionary_getlong(reinterpret_cast<_dictionary *>(written), gensym("showontab"), &mode) == 0,
                  c.written);
        if (c.written) {
            EXPECT_EQ(mode, 2);
        }
        object_free(d);
    }
}

// Three levels, top_ holding middle and middle holding inner, are needed to tell the parent (mode
// 1) from the top-level patcher (mode 2).
TEST_F(PatcherTabs, ModeTwoGoesToTheTopLevelPatcher)
{
    tab_box *middle = sub(top_, 10, 10);
    tab_box *inner = sub(middle->inner, 20, 20);
    show(inner->inner, 2);
    EXPECT_EQ(middle->inner->tabs, nullptr);
    ASSERT_NE(top_->tabs, nullptr);
    // Index 0 is the root tab, so the first subpatcher is at 1.
    EXPECT_EQ(jpatcher_gettabpatcherbyindex(top_, 1), inner->inner);

    show(inner->inner, 1);
    EXPECT_EQ(top_->tabs, nullptr) << "moved to its parent, it leaves the top-level patcher";
    EXPECT_EQ(jpatcher_gettabpatcherbyindex(middle->inner, 1), inner->inner);

    // top_ lies in no box and so has no host to join; the value is merely kept.
    show(top_, 1);
    EXPECT_EQ(object_attr_getlong(top_, gensym("showontab")), 1) << "a top-level patcher keeps the mode";
}

TEST_F(PatcherTabs, TabsAreFoundByIndexAndByName)
{
    tab_box *named = sub(top_, 10, 10, "{\"boxes\":[],\"title\":\"mixer\"}");
    tab_box *untitled = sub(top_, 100, 10);
    // Without a title, the patcher's name is what the lookup by name goes by.
    untitled->inner->name = gensym("synth");
    show(named->inner, 1);
    show(untitled->inner, 1);
    static symbol *const byname = gensym("gettabpatcherbyname");
    static symbol *const byindex = gensym("gettabpatcherbyindex");
    struct Case {
        atom key;
        _jpatcher *expected;
    };
    atom mixer, synth, nobody, first, second, past;
    atom_setsym(&mixer, gensym("mixer"));
    atom_setsym(&synth, gensym("synth"));
    atom_setsym(&nobody, gensym("nobody"));
    atom_setlong(&first, 0);
    // The tabs are root at 0, "mixer" (x 10) at 1 and "synth" (x 100) at 2, so this index picks
    // the last one and 3 is the first past the end.
    atom_setlong(&second, 2);
    atom_setlong(&past, 3);
    for (const Case &c : {Case{mixer, named->inner}, Case{synth, untitled->inner}, Case{nobody, nullptr},
                          Case{first, top_}, Case{second, untitled->inner}, Case{past, nullptr}}) {
        // Sent as messages, the way another object would ask; the index travels as a pointer-sized
        // argument.
        void *found = atom_gettype(&c.key) == AT_SYMBOL
                          ? object_method(top_, byname, atom_getsym(&c.key))
                          : object_method(top_, byindex, reinterpret_cast<void *>(atom_getlong(&c.key)));
        EXPECT_EQ(found, c.expected);
    }
    EXPECT_EQ(jpatcher_gettabpatcherbyname(named->inner, gensym("mixer")), nullptr) << "it hosts no tabs";
}

TEST_F(PatcherTabs, ASubpatcherLoadedWithShowOnTabJoinsItsHostWhenImbedded)
{
    tab_box *b = sub(top_, 10, 10, "{\"boxes\":[],\"showontab\":1}");
    ASSERT_NE(top_->tabs, nullptr);
    EXPECT_EQ(jpatcher_gettabpatcherbyindex(top_, 1), b->inner);

    // Deleting the box runs tabbox_free, which frees the subpatcher while it is still on a tab. It
    // was the last one, so the root tab and the list go as well.
    jpatcher_deleteobj(top_, &b->box);
    EXPECT_EQ(top_->tabs, nullptr) << "a freed subpatcher leaves its host";
}

}  // namespace
