// The patcher's editor messages: tool-bar changes and what a save keeps of them, the tool-bar id and the
// status bar, "window" and "selectbox" waiting for the first view, the box's context menu, the transforms
// into a bpatcher and a subpatcher, the name of the newest box, and the background inside a box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_jpatcher.h"
#include "desktop/menus/toolbar.h"
#include "patcher/document/jpatcher_file.h"
#include "patcher/editing/jbox_transforms.h"
#include "patcher/editing/jpatcher_editor.h"
#include "patcher/editing/jpatcher_newdefault.h"
#include "patcher/editing/jpatcher_toolbarmods.h"
#include "patcher/interface/interface_jboxview.h"
#include "patcher/interface_jpatcher_impl.h"
#include "patcher/model/jpatcher_identity.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/support/messages_support.h"
#include "patcher/support/views_support.h"
#include "support/patcher/kept_textfield.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/outlet.h"
#include "vorl/sched.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::view_log;
using vorl::test::ViewsFixture;
using Log = std::vector<std::string>;
using Ids = std::vector<std::string>;

// Sends editor messages to patchers and reads the outcome in the patcher's fields and id lists, in
// the dictionaries that saves and transforms produce, and in view_log(), where test views note
// what they are told. Some messages act differently before a first view exists, so tests send
// them, show the patcher with "vis" and then read the log, clearing it between steps. The text
// here gives a patcher with one box, "p sub 1 2", whose subpatcher holds a further one.
// Interfaces, the newest box and the active window are shared by the whole process, so they are
// set just for the time a test needs them.
constexpr const char *kWithSubpatcher = R"({"patcher":{"boxes":[
{"box":{"id":"obj-1","vorlclass":"newobj","text":"p sub 1 2","patching_rect":[60,80,50,22],
 "patcher":{"boxes":[{"box":{"id":"obj-1","vorlclass":"newobj","text":"p deeper","patching_rect":[60,10,50,22],
 "patcher":{"boxes":[]}}}]}}}]}})";

// Reads an id list attached to the patcher as an atom array. A list that was never made and an
// empty one both come back as no ids.
Ids ids_of(_jpatcher *p, const char *key)
{
    object *list = nullptr;
    long count = 0;
    atom *atoms = nullptr;
    Ids out;
    if (object_obex_lookup(p, gensym(key), &list) != 0 || !list ||
        atomarray_getatoms(reinterpret_cast<_atomarray *>(list), &count, &atoms) != 0)
        return out;
    for (long i = 0; i < count; ++i)
        out.emplace_back(atom_getsym(atoms + i)->name);
    return out;
}

// Symbols are given by name and anything else is read as a whole number, so mixed values such as
// sub, 1 and 2 compare as strings.
Ids dictionary_ids(_dictionary *d, const char *key)
{
    long count = 0;
    atom *atoms = nullptr;
    Ids out;
    if (dictionary_getatoms(d, gensym(key), &count, &atoms) == 0)
        for (long i = 0; i < count; ++i)
            out.emplace_back(atom_gettype(atoms + i) == AT_SYMBOL ? atom_getsym(atoms + i)->name
                                                                  : std::to_string(atom_getlong(atoms + i)));
    return out;
}

// The patcher's dictionary as a save writes it (its entry "patcher"), with the patcher layer's own
// answers in place.
_dictionary *saved(_jpatcher *p)
{
    // Installed for this one save and taken out again below. The dictionary returned is the
    // caller's to free.
    set_jpatcher_interface(&vorl::patcher::jpatcher_interface());
    _dictionary *d = dictionary_new();
    jpatcher_appendtodictionary(p, d);
    set_jpatcher_interface(nullptr);
    return d;
}

// The result belongs to the outer dictionary, so tests finish reading it before they free the
// outer one, and free only that.
_dictionary *inner(_dictionary *saved)
{
    object *d = nullptr;
    dictionary_getdictionary(saved, _common_symbols->s_patcher, &d);
    return reinterpret_cast<_dictionary *>(d);
}

symbol *sym_at(_dictionary *d, symbol *key)
{
    symbol *value = nullptr;
    dictionary_getsym(d, key, &value);
    return value;
}

// The value starts at 0, so an expected 1 cannot come from a missing key.
long long_at(_dictionary *d, symbol *key)
{
    long value = 0;
    dictionary_getlong(d, key, &value);
    return value;
}

class EditorMessages : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        // Boxes keep their text, which the transforms read.
        vorl::test::kept_textfield_up();
    }
    // Both levels of the test text use the id obj-1, so the lookup has to start at the top
    // patcher. Started in the subpatcher, it would find the box "p deeper".
    _jpatcher *subpatcher(_jpatcher *top)
    {
        return reinterpret_cast<_jpatcher *>(jbox_get_object(jpatcher_getboxfromid(top, gensym("obj-1"))));
    }
};

// The messages are sent in the order listed, and the two lists are what the patcher must hold
// after the last one.
struct ToolbarCase {
    std::vector<std::pair<const char *, const char *>> messages;
    Ids additions, exclusions;
};

// A message first takes its id out of the opposite list, and adds it to its own list only if it
// was not there. In the fourth case a and b are included, and excluding a then leaves b as the one
// addition and no exclusions. Excluding x twice lists it once.
TEST_F(EditorMessages, IncludingAndExcludingAnItemCancelEachOtherAndASaveKeepsOnlyWhatIsLeft)
{
    const std::vector<ToolbarCase> cases = {
        {{{"excludetoolbaritem", "x"}, {"includetoolbaritem", "x"}}, {}, {}},
        {{{"includetoolbaritem", "x"}, {"excludetoolbaritem", "x"}}, {}, {}},
        {{{"excludetoolbaritem", "x"}, {"excludetoolbaritem", "x"}}, {}, {"x"}},
        {{{"includetoolbaritem", "a"}, {"includetoolbaritem", "b"}, {"excludetoolbaritem", "a"}}, {"b"}, {}},
        {{{"excludetoolbaritem", "x"}, {"includetoolbaritem", "y"}}, {"y"}, {"x"}},
    };
    for (const ToolbarCase &c : cases) {
        _jpatcher *p = patcher();
        std::string steps;
        for (const auto &[message, id] : c.messages) {
            object_method(p, gensym(message), gensym(id));
            steps += std::string(message) + " " + id + "; ";
        }
        EXPECT_EQ(ids_of(p, "toolbaradditions"), c.additions) << steps;
        EXPECT_EQ(ids_of(p, "toolbarexclusions"), c.exclusions) << steps;
        _dictionary *whole = saved(p);
        _dictionary *d = inner(whole);
        ASSERT_NE(d, nullptr);
        // Checked apart from the ids, because dictionary_ids() gives the same result for an absent
        // entry and an empty one. An empty list must leave no entry in the save.
        EXPECT_EQ(dictionary_hasentry(d, gensym("toolbaradditions")) != 0, !c.additions.empty()) << steps;
        EXPECT_EQ(dictionary_hasentry(d, gensym("toolbarexclusions")) != 0, !c.exclusions.empty()) << steps;
        EXPECT_EQ(dictionary_ids(d, "toolbaradditions"), c.additions) << steps;
        EXPECT_EQ(dictionary_ids(d, "toolbarexclusions"), c.exclusions) << steps;
        object_free(whole);
    }
}

TEST_F(EditorMessages, ReadChangesJoinThePatchersListsOnceAndLoadingAFileKeepsThem)
{
    _jpatcher *p = patcher();
    object_method(p, gensym("includetoolbaritem"), gensym("a"));
    _dictionary *d = dictionary_new();
    atom ids[2];
    atom_setsym(ids, gensym("a"));
    atom_setsym(ids + 1, gensym("b"));
    dictionary_appendatoms(d, gensym("toolbaradditions"), 2, ids);
    // Read twice to show that ids already present are skipped: the patcher has a, the dictionary
    // brings a and b, and the list ends as a, b after both rounds.
    jpatcher_toolbarmods_fromdictionary(p, d);
    jpatcher_toolbarmods_fromdictionary(p, d);
    object_free(d);
    EXPECT_EQ(ids_of(p, "toolbaradditions"), (Ids{"a", "b"}));
    EXPECT_TRUE(ids_of(p, "toolbarexclusions").empty());

    _jpatcher *loaded = patcher(R"({"patcher":{"toolbarexclusions":["x"],"toolbaradditions":["y"],"boxes":[]}})");
    EXPECT_EQ(ids_of(loaded, "toolbarexclusions"), (Ids{"x"}));
    EXPECT_EQ(ids_of(loaded, "toolbaradditions"), (Ids{"y"}));
}

// The value 2 stands for an undecided status bar. A tool bar registered with flags 0 turns it to
// 0, while one registered with flags 1 and an id that was never registered both leave it at 2. A
// status bar already at 0 or 1 stays as it is.
TEST_F(EditorMessages, AToolbarIdWithoutAStatusBarTurnsAnUndecidedStatusBarOff)
{
    auto toolbar = [](const char *id, long flags) {
        _dictionary *d = dictionary_new();
        dictionary_appendsym(d, gensym("id"), gensym(id));
        atom command;
        atom_setsym(&command, gensym("lock"));
        dictionary_appendatoms(d, gensym("commands"), 1, &command);
        dictionary_appendlong(d, gensym("flags"), flags);
        jtoolbar_fromdictionary(d);
        object_free(d);
    };
    toolbar("e10b_plain", 0);
    toolbar("e10b_withstatus", 1);
    struct Case {
        long statusbar;
        const char *id;
        long expected;
    };
    for (const Case c : {Case{2, "", 0}, Case{1, "", 1}, Case{0, "", 0}, Case{2, "e10b_unregistered", 2},
                         Case{2, "e10b_plain", 0}, Case{2, "e10b_withstatus", 2}}) {
        _jpatcher *p = patcher();
        add_view(p, "v");
        p->statusbarvisible = static_cast<char>(c.statusbar);
        EXPECT_EQ(object_attr_setsym(p, gensym("toolbarid"), gensym(c.id)), 0);
        EXPECT_EQ(object_attr_getsym(p, gensym("toolbarid")), gensym(c.id));
        EXPECT_EQ(p->statusbarvisible, c.expected) << c.statusbar << " '" << c.id << "'";
        EXPECT_EQ(view_log(), Log{"v patchernotify toolbarid"});
        // Cleared so that the second, identical set can be seen to notify no view.
        view_log().clear();
        object_attr_setsym(p, gensym("toolbarid"), gensym(c.id));
        EXPECT_TRUE(view_log().empty()) << "the same id again changes nothing";
    }
    _jpatcher *p = patcher();
    EXPECT_EQ(jpatcher_attrsettoolbarid(p, nullptr, 0, nullptr), -1);
}

// Without a view, messages meant for the window are kept in order and delivered right after the
// new view has heard of "vis". What the patcher can settle itself is not kept: linecount 7 is
// stored at once.
TEST_F(EditorMessages, WindowMessagesWaitForTheFirstViewAndReachItWhenThePatcherIsShown)
{
    _jpatcher *p = patcher();
    EXPECT_EQ(vorl::test::MessagesFixture::send(p, "window size 10 10 400 300"), 0);
    vorl::test::MessagesFixture::send(p, "window getsize");
    vorl::test::MessagesFixture::send(p, "window linecount 7");
    vorl::test::MessagesFixture::send(p, "window flags nogrow");
    vorl::test::MessagesFixture::send(p, "window 3");
    EXPECT_EQ(p->linecount, 7);
    EXPECT_EQ(p->statusbarvisible, 2) << "nogrow of a current patcher leaves the bars";
    EXPECT_TRUE(view_log().empty());
    object_method(p, gensym("vis"));
    EXPECT_EQ(view_log(), (Log{"made in the patcher's context", "made patchernotify vis", "made window size 10 10 400 300",
                               "made window flags nogrow"}))
        << "getsize, linecount and a number are not kept";
    view_log().clear();
    // The second "vis" makes no further view and does not repeat the kept messages, which the
    // first one used up.
    object_method(p, gensym("vis"));
    vorl::test::MessagesFixture::send(p, "window exec");
    EXPECT_EQ(view_log(), (Log{"made patchernotify vis", "made window exec"}))
        << "with a view: straight to it, and nothing waits any more";
}

// In the test above the same message leaves the status bar at 2. With legacyformat set it turns
// both bars to 0.
TEST_F(EditorMessages, NogrowSentToAnOlderPatcherHidesItsBars)
{
    _jpatcher *p = patcher();
    p->legacyformat = 1;
    vorl::test::MessagesFixture::send(p, "window flags nogrow");
    EXPECT_EQ(p->statusbarvisible, 0);
    EXPECT_EQ(p->toolbarvisible, 0);
}

// While there is no view only the box is remembered, so the range 2 to 5 turns into 0 to -1 once
// the view opens. With a view the range is passed on unchanged.
TEST_F(EditorMessages, SelectboxOpensTheBoxInTheFirstViewOrWaitsWithoutItsRange)
{
    _jpatcher *p = patcher(kWithSubpatcher);
    atom args[3];
    atom_setsym(args, gensym("obj-1"));
    atom_setlong(args + 1, 2);
    atom_setlong(args + 2, 5);
    object_method_typed(p, gensym("selectbox"), 3, args, nullptr);
    // Neither an unknown id nor a call without arguments replaces the box that is already waiting.
    atom missing;
    atom_setsym(&missing, gensym("obj-404"));
    object_method_typed(p, gensym("selectbox"), 1, &missing, nullptr);
    object_method_typed(p, gensym("selectbox"), 0, nullptr, nullptr);
    object_method(p, gensym("vis"));
    EXPECT_EQ(view_log(), (Log{"made in the patcher's context", "made patchernotify vis", "made begineditbox obj-1",
                               "made seteditboxhighlightedregion 0 -1"}))
        << "the range is lost";
    view_log().clear();
    object_method_typed(p, gensym("selectbox"), 3, args, nullptr);
    EXPECT_EQ(view_log(), (Log{"made begineditbox obj-1", "made seteditboxhighlightedregion 2 5"}));
}

// Says every box shows its contained view.
class ShowingBoxViews : public interface_jboxview {
public:
    // Says yes for any box, which leaves the box's own attributes to decide the outcome in the
    // tests below.
    long can_display_containingview(object *) override { return 1; }
};

class BoxViewFixture : public EditorMessages {
protected:
    void SetUp() override
    {
        EditorMessages::SetUp();
        previous = set_jboxview_interface(&showing);
    }
    // Goes back before the base tears down. The interface in use is a member of this fixture, so
    // the global setting must not point at it once the fixture is gone.
    void TearDown() override
    {
        set_jboxview_interface(previous);
        EditorMessages::TearDown();
    }
    // The subpatcher's box with the box-view attributes a bpatcher has.
    _jpatcher *shown_in_box(long viewvisibility, long bgmode)
    {
        // The attributes go on the box around the subpatcher, while the subpatcher itself is
        // returned. Their values are parsed from text, hence the to_string calls.
        _jpatcher *sub = subpatcher(patcher(kWithSubpatcher));
        object *box = &sub->box->b_ob;
        object_addattr_parse(box, "viewvisibility", _common_symbols->s_long, 0, std::to_string(viewvisibility).c_str());
        object_addattr_parse(box, "bgmode", _common_symbols->s_long, 0, std::to_string(bgmode).c_str());
        object_addattr_parse(box, "bgcolor", _common_symbols->s_atom, 0, "0.1 0.2 0.3 0.4");
        return sub;
    }

private:
    ShowingBoxViews showing;
    interface_jboxview *previous = nullptr;
};

// An abstraction without edits offers its original whether or not its view is shown. For an edited
// abstraction or an embedded patcher viewvisibility matters: when shown, the two "New" items
// appear, and an embedded patcher that is not shown offers nothing.
TEST_F(BoxViewFixture, TheBoxMenuOfAnUneditedAbstractionOffersOnlyItsOriginal)
{
    struct Case {
        char abstraction, edited;
        long viewvisibility;
        Log items;
    };
    const std::vector<Case> cases = {
        {1, 0, 1, {"Open Original \"sub\""}},
        {1, 0, 0, {"Open Original \"sub\""}},
        {1, 1, 1, {"New Patcher With Contents of sub", "New View of sub"}},
        {0, 0, 1, {"New Patcher With Contents of sub", "New View of sub"}},
        {0, 0, 0, {}},
    };
    for (const Case &c : cases) {
        _jpatcher *sub = shown_in_box(c.viewvisibility, 1);
        sub->abstraction = c.abstraction;
        sub->editedabstraction = c.edited;
        jpatcher_setname(sub, gensym("sub"));
        long item = 0;
        symbol *items[4] = {};
        // Given an array, the message fills in the labels and leaves their number in item.
        object_method(sub, gensym("contextmenu"), &item, items);
        Log labels;
        for (long i = 0; i < item; ++i)
            labels.emplace_back(items[i]->name);
        EXPECT_EQ(labels, c.items) << int(c.abstraction) << int(c.edited) << c.viewvisibility;
    }
    _jpatcher *top = patcher();
    long item = 0;
    symbol *items[4] = {};
    object_method(top, gensym("contextmenu"), &item, items);
    EXPECT_EQ(item, 0) << "a patcher in no box has no box menu";
}

// Without an array the same message carries out a choice, counted from 1: item 2 is "New View of
// sub", the second label that a shown, embedded patcher offers.
TEST_F(BoxViewFixture, ChoosingNewViewMakesAViewOfTheBoxesPatcher)
{
    _jpatcher *sub = shown_in_box(1, 1);
    const long before = linklist_getsize(sub->views);
    long item = 2;
    object_method(sub, gensym("contextmenu"), &item, nullptr);
    EXPECT_EQ(linklist_getsize(sub->views), before + 1);
}

// Mode 1 keeps the patcher's colour and mode 2 takes the box's bgcolor. Modes 0 and 5 keep red,
// green and blue but set alpha to 0, so (0.9, 0.8, 0.7, 1.0) becomes (0.9, 0.8, 0.7, 0.0). With
// viewvisibility 0 the mode has no effect, and even mode 2 leaves the colour alone.
TEST_F(BoxViewFixture, ThePatchersBackgroundInsideItsBoxFollowsTheBoxesMode)
{
    struct Case {
        long viewvisibility, bgmode;
        t_jrgba expected;
    };
    const t_jrgba given{0.9, 0.8, 0.7, 1.0};
    for (const Case c : {Case{1, 1, given}, Case{1, 2, {0.1, 0.2, 0.3, 0.4}}, Case{1, 0, {0.9, 0.8, 0.7, 0.0}},
                         Case{1, 5, {0.9, 0.8, 0.7, 0.0}}, Case{0, 2, given}}) {
        _jpatcher *sub = shown_in_box(c.viewvisibility, c.bgmode);
        // The override writes into the colour it is handed, so each case works on its own copy.
        t_jrgba colour = given;
        jpatcher_bgcolor_override(sub, &colour);
        EXPECT_DOUBLE_EQ(colour.red, c.expected.red) << c.viewvisibility << " " << c.bgmode;
        EXPECT_DOUBLE_EQ(colour.green, c.expected.green);
        EXPECT_DOUBLE_EQ(colour.blue, c.expected.blue);
        EXPECT_DOUBLE_EQ(colour.alpha, c.expected.alpha) << c.viewvisibility << " " << c.bgmode;
    }
    _jpatcher *top = patcher();
    t_jrgba colour = given;
    jpatcher_bgcolor_override(top, &colour);
    EXPECT_DOUBLE_EQ(colour.alpha, 1.0) << "a top patcher keeps its colour";
}

TEST_F(EditorMessages, PatcherToBpatcherNamesAFilesPatcherAndEmbedsAnyOther)
{
    _jpatcher *sub = subpatcher(patcher(kWithSubpatcher));
    t_jbox *box = sub->box;
    auto labels = [box] {
        long count = 0;
        symbol **selectors = nullptr, **names = nullptr;
        // Both arrays are allocated for the caller and have to be freed. The entries are symbols,
        // which are not freed with them.
        jbox_get_transforms(box, &count, &selectors, &names);
        Log out;
        for (long i = 0; i < count; ++i)
            out.emplace_back(names[i]->name);
        sysmem_freeptr(selectors);
        sysmem_freeptr(names);
        return out;
    };
    // Asks for the list anew each time, because the patcher turns from an embedded one into a
    // named one further down.
    auto offered = [&labels](const char *label) {
        const Log all = labels();
        return std::find(all.begin(), all.end(), label) != all.end();
    };
    EXPECT_TRUE(offered("Patcher to Bpatcher"));
    EXPECT_FALSE(offered("Abstraction to Embedded Subpatcher")) << "an embedded patcher is no abstraction";

    _dictionary *embedded = nullptr;
    // An embedded patcher has no file to refer to, so the result carries its contents and embed 1
    // but no name. The arguments are the box text without its first atom: "p sub 1 2" gives sub, 1
    // and 2.
    ASSERT_EQ(jpatcher_transform_tobpatcher(sub, nullptr, &embedded), 0);
    EXPECT_EQ(sym_at(embedded, _common_symbols->s_vorlclass), gensym("bpatcher"));
    EXPECT_EQ(long_at(embedded, gensym("embed")), 1);
    EXPECT_FALSE(dictionary_hasentry(embedded, _common_symbols->s_name));
    EXPECT_EQ(dictionary_ids(embedded, "args"), (Ids{"sub", "1", "2"})) << "the atoms after the box's first";
    EXPECT_TRUE(dictionary_hasentry(embedded, _common_symbols->s_patcher)) << "the contents come along";
    object_free(embedded);

    // With a vol and a file name the same patcher counts as an abstraction. The label refused
    // above is now offered, and the bpatcher refers to the file by name without embedding
    // anything.
    sub->vol = 3;
    jpatcher_setname(sub, gensym("myabs.vorlpat"));
    EXPECT_TRUE(offered("Patcher to Bpatcher"));
    EXPECT_TRUE(offered("Abstraction to Embedded Subpatcher"));
    _dictionary *named = nullptr;
    ASSERT_EQ(jpatcher_transform_tobpatcher(sub, nullptr, &named), 0);
    EXPECT_EQ(sym_at(named, _common_symbols->s_name), gensym("myabs.vorlpat"));
    EXPECT_FALSE(dictionary_hasentry(named, gensym("embed")));
    EXPECT_FALSE(dictionary_hasentry(named, _common_symbols->s_patcher));
    object_free(named);

    _dictionary *subpatched = nullptr;
    // This transform brings the contents along even for a named patcher. The new text is "patcher"
    // in front of the whole old text, so its leading p stays.
    ASSERT_EQ(jpatcher_transform_tosubpatcher(sub, nullptr, &subpatched), 0);
    EXPECT_EQ(sym_at(subpatched, _common_symbols->s_vorlclass), _common_symbols->s_newobj);
    const char *text = nullptr;
    dictionary_getstring(subpatched, _common_symbols->s_text, &text);
    EXPECT_STREQ(text, "patcher p sub 1 2");
    EXPECT_TRUE(dictionary_hasentry(subpatched, _common_symbols->s_patcher));
    object_free(subpatched);
}

TEST_F(EditorMessages, ObjectnameNamesTheNewestBoxAndProgressReachesEveryView)
{
    _jpatcher *p = patcher(kWithSubpatcher);
    t_jbox *box = jpatcher_getboxfromid(p, gensym("obj-1"));
    void *previous = _common_symbols->s_g_vorl_newest_box->thing;
    // The message finds its box through this global symbol, so the old value goes back as soon as
    // the message is done.
    _common_symbols->s_g_vorl_newest_box->thing = box;
    vorl::test::MessagesFixture::send(p, "objectname first");
    _common_symbols->s_g_vorl_newest_box->thing = previous;
    EXPECT_EQ(jbox_get_varname(box), gensym("first"));

    add_view(p, "a");
    add_view(p, "b");
    // The box is passed as a pointer and logged by its id, once for each view in the order they
    // were added.
    object_method(p, gensym("startprogress"), box, nullptr);
    EXPECT_EQ(view_log(), (Log{"a startprogress obj-1", "b startprogress obj-1"}));
}

TEST_F(EditorMessages, ANewDefaultPatcherIsUntitledUnlockedShownAndLoadBanged)
{
    _jpatcher *p = adopt(jpatcher_newdefault());
    ASSERT_NE(p, nullptr);
    const std::string name = p->name->name;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The size check is needed too: a bare "Untitled" has nothing from index 8 on and would pass
    // the digit test, while "Untitled3" passes all three.
    ASSERT_EQ(name.rfind("Untitled", 0), 0u) << name;
    EXPECT_GT(name.size(), std::string("Untitled").size());
    EXPECT_EQ(name.find_first_not_of("0123456789", 8), std::string::npos) << name;
    EXPECT_EQ(object_attr_getlong(p, _common_symbols->s_locked), 0);
    EXPECT_EQ(view_log(), (Log{"made in the patcher's context", "made patchernotify vis"}));
    EXPECT_NE(p->loadbangserial, 0) << "its load sequence ran";
}

// The global object's active window, whose associated object is a view.
struct active_window {
    object ob;
    object *assoc;   // as a window: the view it shows
    object *window;  // as the global object: its "activewindow"
};

vorlclass *active_window_class()
{
    // One class plays both parts: as the window it answers getassoc, as the global object it
    // provides the activewindow attribute.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("e10b_activewindow", nullptr, nullptr, sizeof(active_window), nullptr, 0, 0);
        // The plus turns the lambda into a plain function pointer before as_method gets it.
        class_addmethod(made, vorl::as_method(+[](active_window *x) -> void * { return x->assoc; }), "getassoc",
                        AT_DIRECT, 0);
        class_addattr(made, static_cast<object *>(attr_offset_new("activewindow", _common_symbols->s_object, 0, nullptr,
                                                                  nullptr, offsetof(active_window, window))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

TEST_F(EditorMessages, SelectReachesTheActiveWindowsViewLaterAndOnlyWhenItShowsThePatcher)
{
    _jpatcher *shown = patcher();
    _jpatcher *other = patcher();
    object *view = &add_view(shown, "v")->ob;
    auto *window = static_cast<active_window *>(object_alloc(active_window_class()));
    auto *global = static_cast<active_window *>(object_alloc(active_window_class()));
    window->assoc = view;
    global->window = &window->ob;
    void *previous = gensym("vorl")->thing;
    gensym("vorl")->thing = global;
    // The patcher that is not shown goes first. Its select has been through the queue before the
    // second pass, so the empty log there also shows that it reached no view.
    for (_jpatcher *p : {other, shown}) {
        object_method(p, gensym("select"));
        EXPECT_TRUE(view_log().empty()) << "later, not at once";
        // The select is put off, so the queue has to be run by hand before anything can arrive.
        for (int i = 0; i < 3; ++i)
            sched_dequeue();
    }
    // Without an active window the select goes nowhere, so the log ends with the single line from
    // the loop.
    global->window = nullptr;
    object_method(shown, gensym("select"));
    for (int i = 0; i < 3; ++i)
        sched_dequeue();
    // Put back before global is freed, so the symbol does not keep pointing at a freed object.
    gensym("vorl")->thing = previous;
    object_free(global);
    object_free(window);
    EXPECT_EQ(view_log(), Log{"v select"}) << "only the patcher the active window shows, and only with one";
}

// Records the atoms of every message it receives as one line.
struct reply_catcher {
    object ob;
};
Log &replies()
{
    static Log log;
    return log;
}
// At namespace scope so that the lambda given to set_window_outlet can read it without a capture.
outlet *g_reply = nullptr;

TEST_F(EditorMessages, GetsizeWithoutAViewAnswersOnlyAnAskingThispatcher)
{
    static vorlclass *const catcher = [] {
        vorlclass *c = class_new("e10b_replycatcher", nullptr, nullptr, sizeof(reply_catcher), nullptr, 0, 0);
        class_addmethod(c, vorl::as_method(+[](reply_catcher *, symbol *s, long argc, atom *argv) {
                            // Rebuilds the message as text: the selector, then each atom, a long
                            // as digits and anything else by its symbol name.
                            std::string line = s->name;
                            for (long i = 0; i < argc; ++i)
                                line += (atom_gettype(argv + i) == AT_LONG ? " " + std::to_string(atom_getlong(argv + i))
                                                                           : std::string(" ") + atom_getsym(argv + i)->name);
                            replies().push_back(line);
                        }),
                        "anything", AT_VARARGS, 0);
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    auto *target = static_cast<object *>(object_alloc(catcher));
    _jpatcher *p = patcher();
    // The answer gives left, top, right and bottom, and each number is cut to a whole one before
    // adding: right is 10 + 300 = 310 and bottom is 20 + 100 = 120. Adding first would make the
    // right edge 311, from 10.7 + 300.9 = 311.6.
    p->defrect = {10.7, 20.2, 300.9, 100.5};
    vorl::test::MessagesFixture::send(p, "window getsize");
    EXPECT_TRUE(replies().empty()) << "no thispatcher asks";
    g_reply = outlet_new(target, nullptr);
    // The outlet feeds the very object that owns it, so the catcher receives whatever the patcher
    // sends out.
    outlet_add(g_reply, target);
    const vorl::patcher::WindowOutlet before = vorl::patcher::set_window_outlet([] { return g_reply; });
    vorl::test::MessagesFixture::send(p, "window getsize");
    // The earlier outlet function is back in place before the outlet is deleted, so no later
    // message can be sent through it.
    vorl::patcher::set_window_outlet(before);
    outlet_delete(g_reply);
    object_free(target);
    EXPECT_EQ(replies(), Log{"window size 10 20 310 120"});
    view_log().clear();
    object_method(p, gensym("vis"));
    EXPECT_EQ(view_log(), (Log{"made in the patcher's context", "made patchernotify vis"}))
        << "getsize never waits for a view";
}

}  // namespace
