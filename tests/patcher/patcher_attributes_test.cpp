// The patcher attributes: their defaults and access, the locks that views take over, the edit lock that
// setting cannot lift, the clipped and checked values, the rectangle, and the names patchers share.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/core/init.h"
#include "patcher/jpatcher_class.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_globalnames.h"
#include "patcher/support/patcher_file_support.h"
#include "patcher/support/view_double.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::attr_numbers;
using vorl::test::free_patcher;
using vorl::test::inner_of;
using vorl::test::make_box;
using vorl::test::make_patcher;

// A patcher holding one subpatcher box (obj-1).
constexpr const char *kNested = R"({"patcher":{"boxes":[
    {"box":{"vorlclass":"testsubbox","id":"obj-1","patcher":{"boxes":[]}}}]}})";

// Gives each test a fresh patcher in p, and views on request that record what they hear. A test
// that makes further patchers frees them itself, since only p and its views are handled here.
class PatcherAttributeTest : public vorl::test::PatcherFileFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so p lives wholly within it.
        PatcherFileFixture::SetUp();
        p = make_patcher();
        ASSERT_NE(p, nullptr);
    }
    void TearDown() override
    {
        // Unlinking needs both the view and the patcher, so it has to come before p is freed.
        for (vorl::test::view_double *view : views)
            vorl::test::unlink_view(p, view);
        free_patcher(p);
        PatcherFileFixture::TearDown();
    }
    // The view is remembered for TearDown. The vector holds pointers, so a view returned earlier
    // stays valid when more are added.
    vorl::test::view_double *add_view()
    {
        views.push_back(vorl::test::link_view(p));
        return views.back();
    }
    _jpatcher *p = nullptr;
    std::vector<vorl::test::view_double *> views;
};

// Passes every value as a float atom, also to integer attributes, and returns the setter's error
// code: 0 when accepted, something else when refused. An empty list calls the setter with a count
// of 0.
long set_numbers(void *x, const char *name, std::vector<double> values)
{
    std::vector<atom> atoms(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        atom_setfloat(&atoms[i], values[i]);
    return object_attr_setvalueof(x, gensym(name), static_cast<long>(atoms.size()), atoms.data());
}

TEST_F(PatcherAttributeTest, ANewPatcherReadsTheDefaults)
{
    struct Case {
        const char *name;
        std::vector<double> expected;
    };
    // The comparison below is exact, with no tolerance, so values such as 0.85 and 0.854 must come
    // back as the same doubles, and an attribute must return just as many numbers as listed.
    const Case cases[] = {
        {"boxanimatetime", {200}},   {"gridsize", {15, 15}},  {"fileversion", {1}},       {"statusbarvisible", {2}},
        {"enablehscroll", {1}},      {"enablevscroll", {1}},  {"toolbarvisible", {1}},    {"objectsnaponopen", {1}},
        {"zoomfactor", {1}},         {"inletscaleratio", {0.85}}, {"inletinset", {6}},    {"inlettargetwidth", {7}},
        {"count", {0}},              {"numviews", {0}},       {"noedit", {0}},            {"save_frozen_text", {1}},
        {"default_sigplcolor", {0.854, 1, 0.514, 1}},         {"lefttoolbarpinned", {0}}, {"cluebar", {0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(attr_numbers(p, c.name), c.expected) << c.name;
    EXPECT_EQ(object_attr_getsym(p, gensym("classnamespace")), gensym("box"));
    EXPECT_EQ(object_attr_getsym(p, gensym("vorlclass")), gensym("jpatcher"));
    // This patcher sits in no other, so its parent class reads as the empty symbol and not as
    // null.
    EXPECT_EQ(object_attr_getsym(p, gensym("parentclass")), _common_symbols->s_empty);
}

// The attribute's atoms as text, objects by address.
std::string atoms_text(void *x, const char *name)
{
    // Starting from a count of 0 and a null pointer lets the attribute supply the atoms, which are
    // released at the end. If the read fails, the text stays empty.
    long ac = 0;
    atom *av = nullptr;
    std::string text;
    if (object_attr_getvalueof(x, gensym(name), &ac, &av) == 0)
        for (long i = 0; i < ac; ++i) {
            const atom *a = av + i;
            if (atom_gettype(a) == AT_SYMBOL)
                text += atom_getsym(a)->name;
            else if (atom_gettype(a) == AT_OBJECT)
                text += std::to_string(reinterpret_cast<uintptr_t>(atom_getobj(a)));
            else
                text += std::to_string(atom_getfloat(a));
            text += ' ';
        }
    sysmem_freeptr(av);
    return text;
}

TEST_F(PatcherAttributeTest, ReadOnlyAttributesRefuseEverySetter)
{
    // The box gives attributes such as box and count something to report.
    make_box(p, "testbox");
    for (const char *name :
         {"box", "count", "fgcount", "name", "cansave", "vol", "controller", "toppatcher", "filepath"}) {
        const std::string before = atoms_text(p, name);
        // The error code is left aside on purpose: what counts is that the text read before and
        // after is the same, whatever the setter returns.
        set_numbers(p, name, {1});
        EXPECT_EQ(atoms_text(p, name), before) << name;
    }
    // These ask for the access flags, which are separate from the value check above. An attribute
    // may be closed to the user and still be set by code.
    EXPECT_EQ(object_attr_usercanset(p, gensym("classnamespace")), 0) << "set by code only";
    EXPECT_EQ(object_attr_usercanget(p, gensym("pathname")), 0);
    EXPECT_EQ(object_attr_usercanset(p, gensym("locked")), 1) << "outside the runtime";
}

TEST_F(PatcherAttributeTest, UnderTheRuntimeLockedCannotBeSet)
{
    // The runtime flag is added to those already set, and the earlier flags come back from the
    // exchange so that they can be restored.
    const int saved = vorl_target_flags_exchange(vorl_target_flags_get() | VORL_TARGET_RUNTIME);
    const char before = p->locked;
    object_attr_setchar(p, _common_symbols->s_locked, 0);
    EXPECT_EQ(p->locked, before);
    // The field is written directly, past the setter, because the setter ignores everything here.
    // Starting from 0 shows that a 1 is ignored too.
    p->locked = 0;
    object_attr_setchar(p, _common_symbols->s_locked, 1);
    EXPECT_EQ(p->locked, 0) << "nor locked: the setter ignores every value";
    vorl_target_flags_exchange(saved);

    // The dictionary asks for an unlocked patcher. Only the making of the patcher runs under the
    // runtime flag, and the dictionary must live until that is done, so it is freed at the end of
    // the test.
    _dictionary *d = dictionary_sprintf("@locked 0");
    atom a;
    atom_setobj(&a, d);
    vorl_target_flags_exchange(saved | VORL_TARGET_RUNTIME);
    _jpatcher *made = make_patcher({a});
    vorl_target_flags_exchange(saved);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->locked, 0) << "a patcher made under the runtime stays locked";
    free_patcher(made);
    object_free(d);
}

TEST_F(PatcherAttributeTest, WithoutViewsLockedAndPresentationReadAllBitsSet)
{
    // With no view to ask, the getter answers -1, although 1 was just set. Callers must compare
    // with 0 and not with 1.
    EXPECT_EQ(jpatcher_set_presentation(&p->p_ob, 1), 0);
    EXPECT_EQ(jpatcher_get_presentation(&p->p_ob), -1);
    EXPECT_EQ(object_attr_getlong(p, _common_symbols->s_presentation), -1);
    // Locked behaves the same way in the field itself: 5 is stored as -1, and 0 stays 0.
    EXPECT_EQ(jpatcher_set_locked(&p->p_ob, 5), 0);
    EXPECT_EQ(p->locked, -1);
    EXPECT_EQ(jpatcher_set_locked(&p->p_ob, 0), 0);
    EXPECT_EQ(p->locked, 0);
}

TEST_F(PatcherAttributeTest, WithViewsEveryViewTakesTheLocksAndTheFirstIsRead)
{
    vorl::test::view_double *first = add_view();
    vorl::test::view_double *second = add_view();
    // The patcher's own field starts at 0, so a lock written there and not only to the views would
    // show up below.
    p->locked = 0;
    jpatcher_set_locked(&p->p_ob, 1);
    EXPECT_EQ(first->locked, 1);
    EXPECT_EQ(second->locked, 1);
    EXPECT_EQ(p->locked, 0) << "the views hold the lock";
    jpatcher_set_presentation(&p->p_ob, 1);
    EXPECT_EQ(second->presentation, 1);
    // The views are made to disagree, 0 in the first and 1 in the second, so the answer 0 can only
    // come from the first.
    first->presentation = 0;
    EXPECT_EQ(jpatcher_get_presentation(&p->p_ob), 0) << "the first view's state";
    set_numbers(p, "zoomfactor", {2});
    EXPECT_EQ(second->zoomfactor, 2);
    EXPECT_EQ(p->zoomfactor, 1) << "kept only while there is no view";
    EXPECT_EQ(attr_numbers(p, "numviews"), std::vector<double>{2});
    // Two views are linked but only one owns its window, so the two counts differ: numviews is 2
    // and numwindowviews is 1.
    second->viewownswindow = 1;
    EXPECT_EQ(attr_numbers(p, "numwindowviews"), std::vector<double>{1});
}

TEST_F(PatcherAttributeTest, TheEditLockIsSetButNeverLiftedBySetting)
{
    // The nested patcher is needed because the edit lock has to spread downwards, from top to the
    // patcher inside obj-1.
    _jpatcher *top = loaded(kNested);
    _jpatcher *sub = inner_of(top, "obj-1");
    EXPECT_EQ(set_numbers(top, "noedit", {1}), 0);
    EXPECT_EQ(top->noedit, 1);
    EXPECT_EQ(sub->noedit, 1) << "and every subpatcher below";
    // Setting works in one direction only. A 0 returns an error and leaves the 1 in place.
    EXPECT_NE(set_numbers(top, "noedit", {0}), 0) << "refused";
    EXPECT_EQ(top->noedit, 1);
    EXPECT_EQ(attr_numbers(top, "noedit"), std::vector<double>{1});
    // Locking first makes sure there is a lock to lift. The call with 0 then has no effect,
    // because noedit is still set.
    jpatcher_set_locked(&top->p_ob, 1);
    jpatcher_set_locked(&top->p_ob, 0);
    EXPECT_NE(top->locked, 0) << "no unlocking while the edit lock is set";
    EXPECT_EQ(object_attr_getobj(sub, gensym("parentpatcher")), &top->p_ob);
    EXPECT_EQ(object_attr_getobj(sub, gensym("toppatcher")), &top->p_ob);
    EXPECT_EQ(object_attr_getsym(sub, gensym("parentclass")), gensym("jpatcher"));
    free_patcher(top);
}

TEST_F(PatcherAttributeTest, AnAbstractionNotMadeEditableStaysLocked)
{
    // 257 is 256 + 1, so keeping the low byte leaves 1.
    set_numbers(p, "abstraction", {257});
    EXPECT_EQ(p->abstraction, 1) << "the low byte is stored";
    // noedit was never set here. It reads 1 because the patcher is an abstraction that has not
    // been marked as edited.
    EXPECT_EQ(attr_numbers(p, "noedit"), std::vector<double>{1});
    jpatcher_set_locked(&p->p_ob, 1);
    jpatcher_set_locked(&p->p_ob, 0);
    EXPECT_NE(p->locked, 0);
    // Marking the abstraction as edited makes noedit read 0 again, and with it the unlocking that
    // failed above now succeeds.
    set_numbers(p, "editedabstraction", {1});
    EXPECT_EQ(attr_numbers(p, "noedit"), std::vector<double>{0});
    jpatcher_set_locked(&p->p_ob, 0);
    EXPECT_EQ(p->locked, 0);
}

TEST_F(PatcherAttributeTest, GridSizeKeepsComponentsBelowOneAndAnnouncesChanges)
{
    vorl::test::view_double *view = add_view();
    struct Case {
        std::vector<double> set;
        std::vector<double> expected;
        size_t announcements;  // "snaptogrid" heard so far
    };
    // The rows build on each other, starting from the default 15 15, and the counts are running
    // totals. A single number stands for both components, so 20 gives 20 20. A component below 1
    // keeps its old value, so 0.2 8 gives 20 8. The first row is announced even though the grid
    // stays 15 15.
    const Case cases[] = {
        {{0.5}, {15, 15}, 1},
        {{20}, {20, 20}, 2},
        {{20, 20}, {20, 20}, 2},  // the same grid: nothing announced
        {{0.2, 8}, {20, 8}, 3},
    };
    for (const Case &c : cases) {
        set_numbers(p, "gridsize", c.set);
        EXPECT_EQ(attr_numbers(p, "gridsize"), c.expected) << c.set[0];
        EXPECT_EQ(view->heard->size(), c.announcements) << c.set[0];
    }
    EXPECT_EQ(view->heard->back(), "snaptogrid");
}

TEST_F(PatcherAttributeTest, SettersAnnounceTheirChangesToTheViews)
{
    vorl::test::view_double *view = add_view();
    struct Case {
        const char *name;
        std::vector<double> value;
        const char *announcement;
    };
    // The announcement is not always the attribute's name: several attributes only ask for a
    // redraw.
    const Case cases[] = {
        {"openinpresentation", {1}, "redraw"},    {"bglocked", {1}, "bglocked"},
        {"enablehscroll", {0}, "enablehscroll"},  {"enablevscroll", {0}, "enablevscroll"},
        {"locked_iocolor", {1, 0, 0, 1}, "redraw"}, {"devicewidth", {300}, "redraw"},
        {"title", {4}, "title"},
    };
    for (const Case &c : cases) {
        // Clearing first makes the comparison strict: one setting must be heard as exactly one
        // message, with nothing before or after it.
        view->heard->clear();
        EXPECT_EQ(set_numbers(p, c.name, c.value), 0) << c.name;
        EXPECT_EQ(*view->heard, std::vector<std::string>{c.announcement}) << c.name;
    }
    EXPECT_EQ(p->enablehscroll, 0);
    EXPECT_EQ(p->locked_iocolor.red, 1);
    view->heard->clear();
    // Setting with no value at all returns an error, and the views must hear nothing of it.
    EXPECT_NE(set_numbers(p, "bglocked", {}), 0) << "a value is needed";
    EXPECT_TRUE(view->heard->empty());
}

TEST_F(PatcherAttributeTest, CordColoursTellEveryCordToRedraw)
{
    t_jbox *from = &make_box(p, "testbox")->box;
    t_jbox *to = &make_box(p, "testbox")->box;
    // The views hear of these colours through the cords, so a cord must exist. There is just one,
    // which is why a single "linechanged" is expected for each colour.
    ASSERT_NE(vorl::test::make_cord_between(p, from, to), nullptr);
    vorl::test::view_double *view = add_view();
    for (const char *name : {"default_plcolor", "default_sigplcolor", "default_matrixplcolor",
                             "default_multichannelplcolor"}) {
        view->heard->clear();
        EXPECT_EQ(set_numbers(p, name, {0.1, 0.2, 0.3, 1}), 0) << name;
        EXPECT_EQ(*view->heard, std::vector<std::string>{"linechanged"}) << name;
        EXPECT_EQ(attr_numbers(p, name), (std::vector<double>{0.1, 0.2, 0.3, 1})) << name;
    }
}

TEST_F(PatcherAttributeTest, ClippedValuesStayInTheirRanges)
{
    struct Case {
        const char *name;
        double set;
        double expected;
    };
    // boxanimatetime is held between 0 and 10000, so 20000 and -5 land on the ends and 350 passes
    // unchanged. integercoordinates goes no higher than 1.
    for (const Case &c : {Case{"boxanimatetime", 20000, 10000}, Case{"boxanimatetime", -5, 0},
                           Case{"boxanimatetime", 350, 350}, Case{"integercoordinates", 5, 1}}) {
        set_numbers(p, c.name, {c.set});
        EXPECT_EQ(attr_numbers(p, c.name), std::vector<double>{c.expected}) << c.name << " " << c.set;
    }
}

TEST_F(PatcherAttributeTest, RectNeedsFourNumbersAndFollowsTheWindowView)
{
    // The rectangle is noted first, because three numbers must be refused as a whole, without the
    // first components being written.
    const std::vector<double> start = attr_numbers(p, "rect");
    EXPECT_NE(set_numbers(p, "rect", {1, 2, 3}), 0);
    EXPECT_EQ(attr_numbers(p, "rect"), start);
    EXPECT_EQ(set_numbers(p, "rect", {1, 2, 300, 400}), 0);
    EXPECT_EQ(attr_numbers(p, "defrect"), (std::vector<double>{1, 2, 300, 400})) << "kept in defrect without views";

    // This view has no holder yet, so it does not count as a window view and rect still comes from
    // defrect.
    vorl::test::view_double *view = add_view();
    EXPECT_EQ(attr_numbers(p, "rect"), (std::vector<double>{1, 2, 300, 400})) << "a view outside a window is not read";
    // With a holder the view counts as a window view, and rect is now written to and read from it.
    // defrect keeps the older 1 2 300 400, which shows that the two are separate from here on.
    view->holder = &p->p_ob;
    EXPECT_EQ(set_numbers(p, "rect", {5, 6, 70, 80}), 0);
    EXPECT_EQ(view->rect[2], 70);
    EXPECT_EQ(attr_numbers(p, "rect"), (std::vector<double>{5, 6, 70, 80}));
    EXPECT_EQ(attr_numbers(p, "defrect"), (std::vector<double>{1, 2, 300, 400}));
}

TEST_F(PatcherAttributeTest, OpenRectTakesTheDeviceSizeWhenThereIsOne)
{
    set_numbers(p, "openrect", {10, 20, 300, 200});
    EXPECT_EQ(attr_numbers(p, "openrect"), (std::vector<double>{10, 20, 300, 200}));
    // A device width of 0 means that none is set, so the rectangle above came back as given.
    EXPECT_EQ(attr_numbers(p, "devicewidth"), std::vector<double>{0});
    set_numbers(p, "devicewidth", {500});
    EXPECT_NE(set_numbers(p, "openrect", {1, 2, 3}), 0);
    // The width of 300 gives way to the device's 500. The height stays 200, because only the
    // device width was set.
    set_numbers(p, "openrect", {10, 20, 300, 200});
    EXPECT_EQ(attr_numbers(p, "openrect"), (std::vector<double>{10, 20, 500, 200}));
}

TEST_F(PatcherAttributeTest, TwoPatchersGivenOneGlobalNameGetDistinctNames)
{
    _jpatcher *second = make_patcher();
    _jpatcher *third = make_patcher();
    // The order of these calls decides the names: the first patcher gets the name as asked, and
    // later ones get the next free number in brackets.
    object_attr_setsym(p, _common_symbols->s_globalpatchername, gensym("desk"));
    object_attr_setsym(second, _common_symbols->s_globalpatchername, gensym("desk"));
    object_attr_setsym(third, _common_symbols->s_globalpatchername, gensym("desk"));
    EXPECT_EQ(p->globalpatchername, gensym("desk"));
    EXPECT_EQ(second->globalpatchername, gensym("desk[1]"));
    EXPECT_EQ(third->globalpatchername, gensym("desk[2]"));
    // The name is in use, but by p itself, so it must not be counted as taken and p gets no new
    // number.
    object_attr_setsym(p, _common_symbols->s_globalpatchername, gensym("desk"));
    EXPECT_EQ(p->globalpatchername, gensym("desk")) << "a patcher keeps the name it holds";
    // "desk[1]" belongs to second, so a number is added to the whole name asked for. The number
    // already in it is not counted up.
    EXPECT_EQ(jpatcher_uniqueglobalpatchername(p, gensym("desk[1]")), gensym("desk[1][1]"));
    // Freeing the patcher has to release its name as well, which the next check shows by getting
    // "desk[1]" unchanged.
    free_patcher(second);
    EXPECT_EQ(jpatcher_uniqueglobalpatchername(p, gensym("desk[1]")), gensym("desk[1]")) << "freed with its patcher";
    free_patcher(third);
}

TEST_F(PatcherAttributeTest, TheBogusColourIsSharedByEveryPatcher)
{
    _jpatcher *other = make_patcher();
    // The colour outlives the patchers of this test, so it is saved here and put back at the end.
    // Otherwise later tests, and a repeated run of this one, would read the changed colour.
    const std::vector<double> before = attr_numbers(p, "boguscolor");
    EXPECT_EQ(before, (std::vector<double>{0.73, 0.62, 0.52, 0.35}));
    EXPECT_NE(set_numbers(p, "boguscolor", {1, 0, 0}), 0) << "a colour needs four numbers";
    EXPECT_EQ(set_numbers(p, "boguscolor", {1, 0, 0, 1}), 0);
    // The colour was set through p and is read through another patcher, which proves that both use
    // the same storage.
    EXPECT_EQ(attr_numbers(other, "boguscolor"), (std::vector<double>{1, 0, 0, 1}));
    set_numbers(p, "boguscolor", before);
    free_patcher(other);
}

TEST_F(PatcherAttributeTest, TitlesAndNamesFallBackOnEachOther)
{
    // The name is put straight into the field, because the attribute refuses to be set.
    p->name = gensym("mixer");
    EXPECT_EQ(object_attr_getsym(p, gensym("fulltitle")), gensym("mixer")) << "no title, no associated object";
    // A title may come as several atoms, which are joined with a space into one symbol: big and 7
    // become "big 7".
    atom words[2];
    atom_setsym(words, gensym("big"));
    atom_setlong(words + 1, 7);
    object_attr_setvalueof(p, _common_symbols->s_title, 2, words);
    EXPECT_EQ(p->title, gensym("big 7"));
    EXPECT_EQ(object_attr_getsym(p, gensym("fulltitle")), gensym("big 7"));
    EXPECT_EQ(object_attr_getsym(p, gensym("filename")), gensym("big 7")) << "no file name: the title";
}

TEST_F(PatcherAttributeTest, BoxCountsSplitForegroundAndBackground)
{
    make_box(p, "testbox");
    // Only this box goes to the background, so the total of 3 splits into 2 and 1.
    make_box(p, "testbox", "@background 1");
    make_box(p, "testbox");
    EXPECT_EQ(attr_numbers(p, "count"), std::vector<double>{3});
    EXPECT_EQ(attr_numbers(p, "fgcount"), std::vector<double>{2});
    EXPECT_EQ(attr_numbers(p, "bgcount"), std::vector<double>{1});
}

TEST_F(PatcherAttributeTest, TheCollectiveIsReferencedWhileThePatcherHoldsIt)
{
    _jpatcher *collective = make_patcher();
    EXPECT_NE(set_numbers(p, "collective", {1}), 0) << "an object is needed";
    EXPECT_EQ(object_attr_setobj(p, gensym("collective"), &collective->p_ob), 0);
    // The count is taken while both patchers exist. Freeing the collective must leave it
    // unchanged, because p still holds a reference, and only setting the attribute to null brings
    // it down by one.
    const long before = vorl::patcher::patcher_instances();
    free_patcher(collective);
    EXPECT_EQ(vorl::patcher::patcher_instances(), before) << "still referenced by the patcher";
    // Reading the pointer after the free is valid only because of that reference.
    EXPECT_EQ(object_attr_getobj(p, gensym("collective")), &collective->p_ob);
    EXPECT_EQ(object_attr_setobj(p, gensym("collective"), nullptr), 0);
    EXPECT_EQ(vorl::patcher::patcher_instances(), before - 1) << "let go";
}

TEST_F(PatcherAttributeTest, APatcherAttachesToItsProjectUntilItIsFreed)
{
    _jpatcher *project = make_patcher();
    EXPECT_EQ(object_attr_setobj(p, gensym("project"), &project->p_ob), 0);
    EXPECT_EQ(p->project, &project->p_ob);
    // This second patcher is freed while still attached, so the detaching on freeing is exercised
    // as well as the detaching by a null value, which p goes through below.
    _jpatcher *other = make_patcher();
    EXPECT_EQ(object_attr_setobj(other, gensym("project"), &project->p_ob), 0);
    free_patcher(other);
    EXPECT_EQ(object_attr_setobj(p, gensym("project"), nullptr), 0);
    EXPECT_EQ(p->project, nullptr);
    // The project is freed last, once neither patcher is attached to it.
    free_patcher(project);
}

}  // namespace
