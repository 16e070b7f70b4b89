// The patcher view: made with its patcher and an owner or the empty symbol, with its frame and window
// object when it is a window's view; freed with the patcher it shows, safe to free before that
// patcher, quiet about the patcher's notices to its views; its attributes refuse what they cannot take.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kernel/debug/vorldebug.h"
#include "patcher/model/jpatcher.h"
#include "patcher/views/jpatcher_views.h"
#include "prefs/interface/interface_themes_impl.h"
#include "support/kernel/core_double.h"
#include "support/kernel/fresh_process.h"
#include "views/patcherview/patcherview_fixture.h"
#include "prefs/preferences/preferences.h"
#include "prefs/simpleprefs/simpleprefs.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/canvas/selectable_component.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_settings.h"
#include "views/windows/jcolor_juce.h"
#include "views/frame/bar_container.h"
#include "views/frame/info_strip.h"
#include "views/frame/patcherframecomponent.h"
#include "vorl/atomarray.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"
#include "vorl/obex.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"

namespace {

using vorl::test::Patcherview;

// Without a patcher no view is made: the caller gets null back and has nothing to free.
TEST_F(Patcherview, NeedsAPatcher) { EXPECT_EQ(make_view(nullptr), nullptr); }

TEST_F(Patcherview, TheDebuggingSwitchesTurnTheirModeOnOrElseTracingOff)
{
    object *p = make_patcher();
    object *view = make_view(p);
    ASSERT_NE(view, nullptr);
    // The steps run on one view, and each starts from the mode the step before left, so their
    // order is part of the test. Sending "illustration" twice gives 2 and then 0; "traceenable"
    // sent while the mode is 2 switches straight to 1 instead of turning tracing off, and only
    // when sent again at 1 gives 0.
    struct Step {
        const char *message;
        char tracing;
    } steps[] = {{"traceenable", 1}, {"illustration", 2}, {"illustration", 0}, {"illustration", 2},
                 {"traceenable", 1}, {"traceenable", 0}};
    for (const Step &step : steps) {
        object_method(view, gensym(step.message));
        // The message goes to the view but the mode is read from the patcher, which is where the
        // setting lives.
        EXPECT_EQ(object_attr_getchar(p, gensym("tracing")), step.tracing) << step.message;
    }
    object_free(p);
}

TEST_F(Patcherview, GoesWithThePatcherItShows)
{
    object *p = make_patcher();
    ASSERT_NE(p, nullptr);
    object *first = make_view(p);
    object *second = make_view(p);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(object_attr_getobj(first, gensym("patcher")), p);
    EXPECT_EQ(vorl::views::patcherview_instances(), at_start + 2);
    // Neither view is freed by hand. They go with the patcher, so both pointers are dead after
    // this line and freeing one of them here would be a double free.
    object_free(p);
}

TEST_F(Patcherview, FreedBeforeItsPatcherLeavesThePatcherAlone)
{
    object *p = make_patcher();
    ASSERT_NE(p, nullptr);
    object *view = make_view(p);
    ASSERT_NE(view, nullptr);
    // The view goes first here, so the count must already be back at its starting value while the
    // patcher still lives; the patcher is then freed on its own with no view left to take along.
    object_free(view);
    EXPECT_EQ(vorl::views::patcherview_instances(), at_start);
    object_free(p);
}

TEST_F(Patcherview, LeavesThePatchersViewListWhenFreed)
{
    object *p = make_patcher();
    ASSERT_NE(p, nullptr);
    auto *x = reinterpret_cast<_jpatcher *>(p);
    object *first = jpatcher_newview(x, nullptr);
    object *second = jpatcher_newview(x, nullptr);
    ASSERT_EQ(linklist_getsize(x->views), 2);
    // The freed view must unlink itself. If its entry stayed, the size would still be 2, index 0
    // would not be the second view, and the patcher would keep a pointer to freed memory.
    object_free(first);
    EXPECT_EQ(linklist_getsize(x->views), 1);
    EXPECT_EQ(linklist_getindex(x->views, 0), second);
    object_free(p);
}

TEST_F(Patcherview, TakesThePatchersNoticesQuietly)
{
    object *p = make_patcher();
    ASSERT_NE(p, nullptr);
    auto *x = reinterpret_cast<_jpatcher *>(p);
    object *view = jpatcher_newview(x, nullptr);
    ASSERT_NE(view, nullptr);
    // Drops whatever making the patcher and its view posted, so that only lines caused by the
    // renaming and the freeing are searched below.
    vorl::test::core_double().clear();
    object_attr_setsym(p, _common_symbols->s_title, gensym("Renamed"));
    // The patcher is freed before the lines are read, so the notices it sends while going are
    // covered as well as the one for the title.
    object_free(p);
    // Only the complaint about an unknown message fails the test. Other posted lines are allowed,
    // and no lines at all passes too.
    for (const vorl::test::PostedLine &line : vorl::test::core_double().lines())
        EXPECT_EQ(line.text.find("doesn't understand"), std::string::npos) << line.text;
}

TEST_F(Patcherview, AWindowsViewOwnsItsWindowObjectAndFrame)
{
    object *p = make_patcher();
    // The owner argument decides the kind of view: left out, it gives a view with its own window;
    // the empty symbol gives one inside something else, with neither frame nor holder; another
    // view gives a view that has a frame and reports that view as its owner.
    object *alone = make_view(p);
    object *inside = make_view(p, _common_symbols->s_empty);
    object *owned = make_view(p, alone);
    ASSERT_NE(alone, nullptr);
    ASSERT_NE(inside, nullptr);
    ASSERT_NE(owned, nullptr);
    auto *a = reinterpret_cast<_patcherview *>(alone);
    EXPECT_NE(a->framecomponent, nullptr);
    ASSERT_NE(a->holder, nullptr);
    EXPECT_EQ(object_classname(a->holder), gensym("jwind"));
    EXPECT_EQ(a->ownsholder, 1);
    EXPECT_EQ(object_attr_getlong(alone, gensym("viewownswindow")), 1);
    auto *i = reinterpret_cast<_patcherview *>(inside);
    EXPECT_EQ(i->framecomponent, nullptr);
    EXPECT_EQ(i->holder, nullptr);
    EXPECT_EQ(object_attr_getlong(inside, gensym("viewownswindow")), 0);
    EXPECT_NE(reinterpret_cast<_patcherview *>(owned)->framecomponent, nullptr);
    EXPECT_EQ(object_attr_getobj(owned, gensym("owner")), alone);
    // Each view links itself into its patcher's views once, in the order made.
    EXPECT_EQ(object_attr_getobj(alone, gensym("nextview")), inside);
    // This view was made last, so it ends the chain and has no next view.
    EXPECT_EQ(object_attr_getobj(owned, gensym("nextview")), nullptr);
    object_free(p);
    // One free takes all three views, including the one whose owner is itself among the views
    // being freed.
    EXPECT_EQ(vorl::views::patcherview_instances(), 0);
}

// The count of views is published on the debug panel's object while its counters are on; freeing the
// last view publishes 0.
TEST_F(Patcherview, FreeingTheLastViewPublishesNoInstances)
{
    vorl::test::in_fresh_process([] {
        // Reads the published count back through the debug object. It returns -1 when there is no
        // such object, the attribute cannot be read or it holds no atoms, so a count that was
        // never published cannot pass for a published 0.
        const auto published = [] {
            object *debug = static_cast<object *>(_common_symbols->s_vorldebug->thing);
            long count = 0;
            // Passed in as null and filled by the attribute call; the lambda then owns the atoms
            // and frees them once the value has been copied out.
            atom *atoms = nullptr;
            if (!debug || object_attr_getvalueof(debug, gensym("patcherview_instances"), &count, &atoms) != 0)
                return -1L;
            const long value = count > 0 ? static_cast<long>(atom_getlong(atoms)) : -1;
            sysmem_freeptr(atoms);
            return value;
        };
        // The counters must be on before the first view is made, since the count is published only
        // while they are.
        object_attr_setlong(vorldebug_new(), gensym("enabledebug"), 1);
        object *p = make_patcher();
        object *first = make_view(p, _common_symbols->s_empty);
        make_view(p, _common_symbols->s_empty);
        EXPECT_EQ(published(), 2);
        // The count falls from 2 to 1 by freeing a view directly, and from 1 to 0 by freeing the
        // patcher, so both ways for a view to go must publish.
        object_free(first);
        EXPECT_EQ(published(), 1);
        object_free(p);
        EXPECT_EQ(published(), 0);
    });
}

TEST_F(Patcherview, AHelpPatcherOpensNoFurtherThan100FromTheCorner)
{
    object *p = make_patcher();
    t_rect saved{300, 250, 400, 300};
    jpatcher_set_defrect(p, &saved);
    // Set before the view is made, because the opening position is worked out while the view is
    // being made.
    object_attr_setchar(p, gensym("ishelpfile"), 1);
    object *view = make_view(p);
    ASSERT_NE(view, nullptr);
    auto *x = reinterpret_cast<_patcherview *>(view);
    // Both saved coordinates, 300 and 250, lie beyond the limit and come out as 100. The saved
    // size of 400 by 300 is left alone.
    EXPECT_EQ(x->patchercomponent->getScreenBounds(), juce::Rectangle<int>(100, 100, 400, 300));
    object_free(p);
}

// Hiding the patcher's one window view keeps the view's rectangle as the patcher's saved one; with two
// window views, or a view in no window, the saved rectangle stays.
TEST_F(Patcherview, HidingThePatchersOneWindowKeepsItsRectangle)
{
    // The columns are the number of window views, whether the view under test sits in no window,
    // and whether hiding it should replace the saved rectangle. Only the first row replaces it.
    const struct {
        int window_views;
        bool inside;
        bool kept;
    } cases[] = {{1, false, true}, {2, false, false}, {0, true, false}};
    for (const auto &c : cases) {
        object *p = make_patcher();
        t_rect saved{300, 250, 400, 300};
        jpatcher_set_defrect(p, &saved);
        object *view = c.inside ? make_view(p, _common_symbols->s_empty) : make_view(p);
        if (c.window_views == 2)
            make_view(p);
        // The new size differs from the saved one, so the width alone tells which rectangle the
        // patcher ends up with: 200 if the view's was kept, 400 if the saved one stayed.
        reinterpret_cast<_patcherview *>(view)->patchercomponent->setBounds(40, 50, 200, 100);
        // Taken before hiding and through the view's own getter, so the expected position is the
        // one the view reports rather than the 40, 50 given to the component.
        t_rect shown{};
        patcherview_get_rect(view, &shown);
        // Marks the view visible without showing it, so that "invis" below has a visible view to
        // hide.
        object_attr_setlong(view, gensym("visible"), 1);
        object_method(view, gensym("invis"));
        t_rect now{};
        jpatcher_get_defrect(p, &now);
        const t_rect expected = c.kept ? shown : saved;
        EXPECT_EQ(now.width, expected.width) << c.window_views;
        EXPECT_EQ(now.x, expected.x) << c.window_views;
        // Guards the comparison above: if the shown width were 400 as well, kept and not kept
        // would look the same.
        EXPECT_EQ(shown.width, 200);
        object_free(p);
    }
}

// Without a window peer the window's rectangle is the frame's place and size, or the patcher component's
// for a view without frame.
TEST_F(Patcherview, TheWindowRectangleIsTheFramesOrElseThePatcherComponents)
{
    object *p = make_patcher();
    t_rect saved{30, 40, 200, 100};
    jpatcher_set_defrect(p, &saved);
    object *alone = make_view(p);
    object *inside = make_view(p, _common_symbols->s_empty);
    auto *a = reinterpret_cast<_patcherview *>(alone);
    // Chosen to differ from the saved 30, 40, 200, 100 in every number, so an answer taken from
    // the wrong component cannot match. The attribute gives x, y, width and height, not two
    // corners.
    a->framecomponent->setBounds(5, 6, 210, 120);
    double got[4] = {};
    object_attr_getdouble_array(alone, gensym("windowrect"), 4, got);
    EXPECT_EQ(juce::Rectangle<double>(got[0], got[1], got[2], got[3]), juce::Rectangle<double>(5, 6, 210, 120));
    object_attr_getdouble_array(inside, gensym("windowrect"), 4, got);
    EXPECT_EQ(juce::Rectangle<double>(got[0], got[1], got[2], got[3]), juce::Rectangle<double>(30, 40, 200, 100));
    object_free(p);
}

TEST_F(Patcherview, SettersRefuseWhatTheyCannotTakeAndChangeNothing)
{
    object *p = make_patcher();
    object *view = make_view(p, _common_symbols->s_empty);
    auto *x = reinterpret_cast<_patcherview *>(view);
    // One value short of the four a rectangle needs. The setter must return an error and leave the
    // bounds untouched, not apply the three it was given.
    atom three[3];
    for (atom &a : three)
        atom_setfloat(&a, 5.0);
    const juce::Rectangle<int> before = x->patchercomponent->getBounds();
    for (const char *rect : {"rect", "windowrect"}) {
        EXPECT_NE(object_attr_setvalueof(view, gensym(rect), 3, three), 0) << rect;
        EXPECT_EQ(x->patchercomponent->getBounds(), before) << rect;
    }
    atom half;
    // The value is the whole number 1.0, not a fraction, and these flags still refuse it as a
    // float atom.
    atom_setfloat(&half, 1.0);
    for (const char *flag : {"enablehscroll", "hasvertscroll", "inhibitosboundsconstraints"}) {
        const long was = object_attr_getlong(view, gensym(flag));
        EXPECT_NE(object_attr_setvalueof(view, gensym(flag), 1, &half), 0) << flag;
        EXPECT_EQ(object_attr_getlong(view, gensym(flag)), was) << flag;
    }
    atom colour[4];
    for (atom &a : colour)
        atom_setfloat(&a, 0.5);
    // Refused although four floats would make a complete colour: the view's background colour is
    // derived from its patcher's colours and cannot be set on the view.
    EXPECT_NE(object_attr_setvalueof(view, gensym("bgcolor"), 4, colour), 0);
    // NaN needs its own row because every ordered comparison with it is false, so a test for "zero
    // or less" alone would let it through.
    for (double bad : {0.0, -2.0, std::nan("")}) {
        EXPECT_NE(object_attr_setfloat(view, gensym("zoomfactor"), bad), 0) << bad;
        EXPECT_EQ(object_attr_getfloat(view, gensym("zoomfactor")), 1.0);
    }
    // A usable factor is accepted by the same setter, so the refusals above are about the values
    // and not about the attribute.
    EXPECT_EQ(object_attr_setfloat(view, gensym("zoomfactor"), 2.0), 0);
    EXPECT_EQ(object_attr_getfloat(view, gensym("zoomfactor")), 2.0);
    object_free(p);
}

TEST_F(Patcherview, ABackgroundColourFollowsTheLock)
{
    object *p = make_patcher();
    object *view = make_view(p, _common_symbols->s_empty);
    double locked[4] = {0.1, 0.2, 0.3, 1.0}, editing[4] = {0.9, 0.8, 0.7, 1.0}, got[4] = {};
    // The two colours belong to the patcher; the view holds only the lock flag that picks between
    // them. With the flag at 1 the first component reads 0.1, at 0 it reads 0.9.
    object_attr_setdouble_array(p, gensym("locked_bgcolor"), 4, locked);
    object_attr_setdouble_array(p, gensym("editing_bgcolor"), 4, editing);
    object_attr_setchar(view, gensym("locked"), 1);
    object_attr_getdouble_array(view, gensym("bgcolor"), 4, got);
    // Compared exactly, so the colour must stay in double precision all the way; 0.1 passed
    // through a float would come back slightly different.
    EXPECT_EQ(got[0], 0.1);
    object_attr_setchar(view, gensym("locked"), 0);
    EXPECT_EQ(object_attr_getlong(view, gensym("locked")), 0);
    object_attr_getdouble_array(view, gensym("bgcolor"), 4, got);
    EXPECT_EQ(got[0], 0.9);
    object_free(p);
}

// A preference at 2 defers to the simple preferences, which may not hold the entry.
TEST_F(Patcherview, AutolockUnselectedDefersToTheSimplePreferences)
{
    // The preference has to be defined first, or there would be nothing for the calls below to
    // set.
    preferences_define("autolockunselected", "long", "Auto-Lock Unselected", nullptr, "Patching", 0, nullptr,
                       nullptr, 0);
    ASSERT_EQ(preferences_setlong("autolockunselected", 2), 0);
    object *p = make_patcher();
    object *first = make_view(p, _common_symbols->s_empty);
    // Preference 2 and no entry in the simple preferences: the view falls back to 0.
    EXPECT_EQ(object_attr_getlong(first, gensym("autolockunselected")), 0);
    dictionary_appendlong(simpleprefs_dictionary(), gensym("autolockunselected"), 1);
    object *second = make_view(p, _common_symbols->s_empty);
    EXPECT_EQ(object_attr_getlong(second, gensym("autolockunselected")), 1);
    // The entry goes before the preference becomes 1, so the third view's 1 can only come from the
    // preference itself.
    dictionary_deleteentry(simpleprefs_dictionary(), gensym("autolockunselected"));
    preferences_setlong("autolockunselected", 1);
    object *third = make_view(p, _common_symbols->s_empty);
    EXPECT_EQ(object_attr_getlong(third, gensym("autolockunselected")), 1);
    // Preferences outlive this test, so the value is put back to 0 for views made later in the
    // same process.
    preferences_setlong("autolockunselected", 0);
    object_free(p);
}

// The default tool-bar changes are kept per class namespace; "box" has the plain key.
TEST_F(Patcherview, ToolbarChangesComeFromTheKeyOfThePatchersNamespace)
{
    // Builds a changes dictionary holding one addition named after the key it will be stored
    // under, so the name found later tells which key was read.
    auto mods = [](const char *added) {
        _dictionary *d = dictionary_new();
        atom a;
        atom_setsym(&a, gensym(added));
        dictionary_appendatoms(d, gensym("toolbaradditions"), 1, &a);
        return d;
    };
    _dictionary *prefs = simpleprefs_dictionary();
    dictionary_appenddictionary(prefs, gensym("default_toolbarmods"), reinterpret_cast<object *>(mods("plain")));
    dictionary_appenddictionary(prefs, gensym("default_toolbarmods_nolt"), reinterpret_cast<object *>(mods("nolt")));
    // Looks on the patcher, not on the view: making a view is what attaches the additions to its
    // patcher. A missing or empty list gives an empty string, which matches neither expected name.
    auto added = [](object *patcher) {
        object *list = nullptr;
        object_obex_lookup(patcher, gensym("toolbaradditions"), &list);
        long ac = 0;
        atom *av = nullptr;
        if (!list || atomarray_getatoms(reinterpret_cast<_atomarray *>(list), &ac, &av) != 0 || ac < 1)
            return std::string();
        return std::string(atom_getsym(av)->name);
    };
    object *box = make_patcher();
    object *nolt = make_patcher();
    // The namespace must be set before the view is made, since the key is chosen then. The other
    // patcher keeps its default namespace and so reads the plain key.
    object_attr_setsym(nolt, gensym("classnamespace"), gensym("nolt"));
    make_view(box, _common_symbols->s_empty);
    make_view(nolt, _common_symbols->s_empty);
    EXPECT_EQ(added(box), "plain");
    EXPECT_EQ(added(nolt), "nolt");
    // The dictionary is shared by the whole process; entries left in it would change the tool bars
    // of patchers in later tests.
    dictionary_deleteentry(prefs, gensym("default_toolbarmods"));
    dictionary_deleteentry(prefs, gensym("default_toolbarmods_nolt"));
    object_free(box);
    object_free(nolt);
}

// A patcher of another namespace takes nothing from the plain key, even when its own key is missing.
TEST_F(Patcherview, APatcherOfAnotherNamespaceNeverReadsThePlainKey)
{
    _dictionary *mods = dictionary_new();
    atom a;
    atom_setsym(&a, gensym("plain"));
    dictionary_appendatoms(mods, gensym("toolbaradditions"), 1, &a);
    dictionary_appenddictionary(simpleprefs_dictionary(), gensym("default_toolbarmods"), reinterpret_cast<object *>(mods));
    object *nolt = make_patcher();
    object_attr_setsym(nolt, gensym("classnamespace"), gensym("nolt"));
    make_view(nolt, _common_symbols->s_empty);
    object *list = nullptr;
    // A non-zero result means nothing is attached under that name: the plain entry was there to be
    // read, yet the patcher took none of it.
    EXPECT_NE(object_obex_lookup(nolt, gensym("toolbaradditions"), &list), 0);
    EXPECT_EQ(vorl::views::default_toolbarmods_key(gensym("nolt")), gensym("default_toolbarmods_nolt"));
    dictionary_deleteentry(simpleprefs_dictionary(), gensym("default_toolbarmods"));
    object_free(nolt);
}

// Back to front; a locked view puts the cords just behind the foreground boxes.
TEST_F(Patcherview, TheCordLayerMovesBehindTheBoxesWhenLocked)
{
    object *p = make_patcher();
    object *view = make_view(p, _common_symbols->s_empty);
    vorl::views::PatcherComponent &pc = *reinterpret_cast<_patcherview *>(view)->patchercomponent;
    // JUCE keeps children from back to front, so this list is the painting order. It takes every
    // child, which means an extra or missing layer fails the comparison as surely as a wrong
    // order.
    auto order = [&pc] {
        std::vector<juce::Component *> layers;
        for (juce::Component *c : pc.getContentComponent()->getChildren())
            layers.push_back(c);
        return layers;
    };
    using Layers = std::vector<juce::Component *>;
    // Unlocked, the cords come after the foreground boxes and so are drawn over them. In the
    // locked order only these two layers change places.
    const Layers unlocked{pc.getBackgroundBoxLayer(), pc.getForegroundBoxLayer(), pc.getPatchlineLayer(),
                          pc.getToolsLayer(), pc.getHideWhenDraggingLayer(), pc.getPatchingToolsLayer()};
    const Layers locked{pc.getBackgroundBoxLayer(), pc.getPatchlineLayer(), pc.getForegroundBoxLayer(),
                        pc.getToolsLayer(), pc.getHideWhenDraggingLayer(), pc.getPatchingToolsLayer()};
    object_attr_setchar(view, gensym("locked"), 0);
    EXPECT_EQ(order(), unlocked);
    object_attr_setchar(view, gensym("locked"), 1);
    EXPECT_EQ(order(), locked);
    // Unlocking again must restore the first order, so the move has to work in both directions and
    // not just once.
    object_attr_setchar(view, gensym("locked"), 0);
    EXPECT_EQ(order(), unlocked);
    object_attr_setchar(view, gensym("presentation"), 1);
    EXPECT_FALSE(pc.getPatchingToolsLayer()->isVisible());
    // The veils are there from the start, hidden, on top, and follow the component's size.
    pc.setSize(300, 200);
    for (auto *veil : {pc.getDisableScreen(), pc.getFreezeScreen()}) {
        EXPECT_FALSE(veil->isVisible());
        EXPECT_TRUE(veil->isAlwaysOnTop());
        EXPECT_EQ(veil->getBounds(), juce::Rectangle<int>(0, 0, 300, 200));
    }
    EXPECT_EQ(pc.getDisableScreen()->getColour(), juce::Colour(245, 245, 245).withAlpha(0.7f));
    object_free(p);
}

// The first canvas of a process reads its theme colours once; its process must not have made one before.
TEST_F(Patcherview, TheFirstCanvasReadsItsThemeColours)
{
    vorl::test::in_fresh_process([this] {
        // The themes must be in place before the first canvas exists: its colours are static and
        // are read only then. The earlier interface is kept so it can be put back at the end.
        interface_themes *const before = set_themes_interface(&vorl::prefs::themes_interface());
        object *p = make_patcher();
        make_view(p, _common_symbols->s_empty);
        using PC = vorl::views::PatcherComponent;
        // The table copies the static colours, so it has to be built after the view is made; built
        // earlier, it would hold their values from before the themes were read.
        const struct {
            const char *name;
            juce::Colour taken;
        } cases[] = {
            {"toolbar_background_active", PC::s_assistance_bgcolor},
            {"vorlwindow_posttext", PC::s_assistance_textcolor},
            {"box_selection_background", PC::s_selection_color},
            {"box_selection_background", PC::s_activeselection_color},
        };
        for (const auto &c : cases) {
            juce::Colour wanted;
            jcolor_getjucecolor(gensym(c.name), wanted);
            // A JUCE colour starts out transparent, so a name the themes do not know would leave
            // it that way and could match a static colour that was never filled in.
            EXPECT_FALSE(wanted.isTransparent()) << c.name;
            EXPECT_EQ(c.taken, wanted) << c.name;
        }
        object_free(p);
        set_themes_interface(before);
    });
}

TEST_F(Patcherview, KeepsTheDrawingContextItPaintsWith)
{
    object *p = make_patcher();
    object *view = make_view(p, _common_symbols->s_empty);
    // Not a real drawing context, only an address that differs from null. It is stored and
    // compared, and must not be drawn with.
    auto *g = reinterpret_cast<t_jgraphics *>(&p);
    EXPECT_EQ(patcherview_get_jgraphics(view), nullptr);
    EXPECT_EQ(patcherview_set_jgraphics(view, g), 0);
    EXPECT_EQ(patcherview_get_jgraphics(view), g);
    EXPECT_EQ(patcherview_get_jgraphics(nullptr), nullptr);
    // A null view is tolerated by both functions: the getter gives null and the setter reports -1.
    EXPECT_EQ(patcherview_set_jgraphics(nullptr, g), -1);
    object_free(p);
}

// An embedded view's patcher component, freed with its patcher at the end of the test.
class ViewCanvas : public Patcherview {
protected:
    void SetUp() override
    {
        Patcherview::SetUp();
        p = make_patcher();
        view = make_view(p, _common_symbols->s_empty);
        canvas = reinterpret_cast<_patcherview *>(view)->patchercomponent;
    }
    void TearDown() override
    {
        // The patcher goes before the base class tears down and takes the view and the canvas with
        // it, so neither pointer may be used or freed after this.
        object_free(p);
        Patcherview::TearDown();
    }
    object *p = nullptr;
    object *view = nullptr;
    vorl::views::PatcherComponent *canvas = nullptr;
};

// The smallest item a canvas can select. It has no object behind it, covers a fixed 20 by 20
// square at 10, 10 in canvas coordinates, and can be made to refuse selection.
class Item final : public vorl::views::SelectableComponent {
public:
    using SelectableComponent::SelectableComponent;
    object *getObject() override { return nullptr; }
    symbol *getType() override { return gensym("box"); }
    t_rect getTargetBoundsCanvasRelative() const override { return {10, 10, 20, 20}; }
    bool canSelect() override { return selectable; }
    void selectionStatusChanged(bool selected) override { told.push_back(selected); }
    bool selectable = true;
    // Every selection notice in the order it came, true for selected and false for deselected, so
    // repeated or missing notices show up.
    std::vector<bool> told;
};

// Selecting marks and tells the item; one that cannot be selected is taken out again at once; emptying
// a selection deselects every item, and an empty one stays quiet.
TEST_F(ViewCanvas, TheSelectionsMarkAndTellTheirItems)
{
    vorl::views::PatcherComponent &pc = *canvas;
    Item a(pc), b(pc), refused(pc);
    refused.selectable = false;
    auto &boxes = pc.getSelectedBoxes();
    boxes.addToSelection(&a);
    boxes.addToSelection(&b);
    boxes.addToSelection(&refused);
    EXPECT_EQ(boxes.getNumSelected(), 2);
    EXPECT_TRUE(a.isSelected());
    EXPECT_FALSE(refused.isSelected());
    // The refused item is told only that it is not selected. It never hears a true first, although
    // it was added to the set.
    EXPECT_EQ(refused.told, std::vector<bool>{false});
    // Deselecting one kind leaves the other alone: emptying the patch cords keeps both boxes
    // selected.
    pc.deselectAll(vorl::views::PatcherComponentSelectionPatchlines);
    EXPECT_EQ(boxes.getNumSelected(), 2);
    pc.deselectAll(vorl::views::PatcherComponentSelectionBoxes);
    EXPECT_EQ(boxes.getNumSelected(), 0);
    EXPECT_FALSE(a.isSelected());
    EXPECT_EQ(a.told, (std::vector<bool>{true, false}));
    pc.deselectAll(vorl::views::PatcherComponentSelectionBoxes);
    // The selection was already empty at the second call, so the list still ends after one true
    // and one false.
    EXPECT_EQ(b.told, (std::vector<bool>{true, false}));
}

// A locked view selects nothing; in presentation only boxes shown there stay selected (these items show
// no box, so none is in presentation).
TEST_F(ViewCanvas, TheSelectionsFollowTheViewsMode)
{
    vorl::views::PatcherComponent &pc = *canvas;
    Item a(pc);
    auto &boxes = pc.getSelectedBoxes();
    for (const char *mode : {"locked", "presentation"}) {
        boxes.addToSelection(&a);
        // The item is selected while the mode is off, so it is switching the mode on that must
        // empty the selection.
        object_attr_setchar(view, gensym(mode), 1);
        EXPECT_EQ(boxes.getNumSelected(), 0) << mode;
        EXPECT_FALSE(a.isSelected()) << mode;
        // Switched off again so the next mode is tried alone and the item can be selected once
        // more.
        object_attr_setchar(view, gensym(mode), 0);
    }
    boxes.addToSelection(&a);
    pc.updateVisibilityOfContent(false, false);
    EXPECT_EQ(boxes.getNumSelected(), 1);
    // The item lives on the test's stack, so the selection must let go of its pointer before the
    // test returns.
    pc.deselectAll(vorl::views::PatcherComponentSelectionBoxes);
}

TEST_F(ViewCanvas, SelectableItemsFollowTheirCanvasAndKeepTheirSelection)
{
    vorl::views::PatcherComponent &pc = *canvas;
    Item item(pc);
    pc.getForegroundBoxLayer()->addAndMakeVisible(item);
    EXPECT_FALSE(item.isSelected());
    EXPECT_TRUE(item.canSelect());
    // Only the component's property is set and the selection set is not touched, so the item's
    // answer comes from that property.
    item.getProperties().set(vorl::views::PatcherComponent::PROP_SELECTED, true);
    EXPECT_TRUE(item.isSelected());
    EXPECT_EQ(object_attr_setfloat(view, gensym("zoomfactor"), 2.0), 0);
    // The item is never moved by hand; the zoom change places it. Its canvas square of 10, 10, 20,
    // 20 is doubled in position and size to 20, 20, 40, 40.
    EXPECT_EQ(item.getBounds(), juce::Rectangle<int>(20, 20, 40, 40));
    pc.getForegroundBoxLayer()->removeChildComponent(&item);
}

// Canvas points reach the screen through the zoom, and only the places given are written.
TEST_F(ViewCanvas, CanvasPointsReachTheScreenThroughTheZoom)
{
    canvas->setSize(400, 300);
    EXPECT_EQ(object_attr_setfloat(view, gensym("zoomfactor"), 2.0), 0);
    long ax = 0, ay = 0, bx = 0, by = 0;
    EXPECT_EQ(patcherview_canvas_to_screen(view, 10, 20, &ax, &ay), 0);
    EXPECT_EQ(patcherview_canvas_to_screen(view, 30, 25, &bx, &by), 0);
    // Differences cancel out wherever the canvas happens to sit on the screen. At zoom 2, x gives
    // (30 - 10) * 2 = 40 and y gives (25 - 20) * 2 = 10.
    EXPECT_EQ(bx - ax, 40);
    EXPECT_EQ(by - ay, 10);
    double cx = 0, cy = 0;
    canvas->screenToCanvas(static_cast<int>(ax), static_cast<int>(ay), cx, cy);
    // Screen positions are whole pixels, and at zoom 2 one pixel is half a canvas unit, hence the
    // tolerance of 0.5.
    EXPECT_NEAR(cx, 10, 0.5);
    EXPECT_NEAR(cy, 20, 0.5);
    // Starts at a value that is not the expected result, to show that x is written even when the
    // place for y is null.
    long only_x = -7;
    EXPECT_EQ(patcherview_canvas_to_screen(view, 30, 25, &only_x, nullptr), 0);
    EXPECT_EQ(only_x, bx);
}

// The save rectangle of a window view takes in the bars of its frame that take the patcher's room: the
// message bar above, the clue bar below.
TEST_F(Patcherview, TheSaveRectangleTakesInTheFramesBarsThatTakeRoom)
{
    object *p = make_patcher();
    object *view = make_view(p);
    auto *x = reinterpret_cast<_patcherview *>(view);
    ASSERT_NE(x->framecomponent, nullptr);
    t_rect plain{};
    object_method(view, gensym("getsaverect"), &plain);
    vorl::views::PatcherFrameComponent &frame = *x->framecomponent;
    frame.getMessageBar().setMessage("", "a message", "", "", nullptr, {});
    frame.getBarContainer(vorl::views::PatcherFrameComponent::messageContainer).animateBar(true, 0);
    frame.setClueBarVisible(true);
    // Sends running animations straight to their final positions. No message loop turns here, so
    // without this the bars could be measured partway.
    juce::Desktop::getInstance().getAnimator().cancelAllAnimations(true);
    // The window keeps its size: the canvas gives the bars their room, and the saved rectangle, the
    // canvas with the bars, is the one the canvas had alone.
    t_rect canvasNow{};
    patcherview_get_rect(view, &canvasNow);
    // The 26 above moves the canvas down and shortens it; the 30 below only shortens it. A canvas
    // 300 high would become 244, and adding both bars back gives the 300 the save rectangle must
    // report.
    EXPECT_EQ(canvasNow.y, plain.y + 26);
    EXPECT_EQ(canvasNow.height, plain.height - 26 - 30);
    t_rect withBars{};
    object_method(view, gensym("getsaverect"), &withBars);
    EXPECT_EQ(withBars.x, plain.x);
    EXPECT_EQ(withBars.y, plain.y);
    EXPECT_EQ(withBars.width, plain.width);
    EXPECT_EQ(withBars.height, plain.height);
    object_free(p);
}

// "addclickscreen" covers the view's own frame but the toolbars of the sides given; "removeclickscreen"
// takes it away.
TEST_F(Patcherview, TheClickScreenMessagesReachTheViewsOwnFrame)
{
    object *p = make_patcher();
    object *view = make_view(p);
    vorl::views::PatcherFrameComponent &frame = *reinterpret_cast<_patcherview *>(view)->framecomponent;
    // The numbers are passed as longs because the message call has no parameter types to convert
    // them by. With zeros for the sides no toolbar is left out, so the screen covers the frame's
    // whole area.
    object_method(view, gensym("addclickscreen"), view, 0L, 0L, 0L, 0L);
    ASSERT_NE(frame.getClickScreen(), nullptr);
    EXPECT_EQ(frame.getClickScreen()->getBounds(), frame.getLocalBounds());
    object_method(view, gensym("removeclickscreen"));
    EXPECT_EQ(frame.getClickScreen(), nullptr);
    object_free(p);
}

// The clue service writes through the view: "writeinfo", "clearinfo" and "moreinfo" reach the info strip
// of the view's own frame.
TEST_F(Patcherview, TheInfoMessagesReachTheFramesInfoStrip)
{
    object *p = make_patcher();
    object *view = make_view(p);
    vorl::views::PatcherFrameComponent &frame = *reinterpret_cast<_patcherview *>(view)->framecomponent;
    vorl::views::PatcherFrameInfoComponent &strip = frame.getInfoComponent();
    frame.setClueBarVisible(true);
    // The text is split at the colon: "metro" becomes the headline and "Output a bang" the text,
    // without the space between them. The first number comes back as the strip's kind.
    object_method(view, gensym("writeinfo"), 5L, 0L, "metro: Output a bang", "dropped");
    EXPECT_EQ(strip.getHeadline(), "metro");
    EXPECT_EQ(strip.getText(), "Output a bang");
    EXPECT_EQ(strip.getKind(), 5);
    // Without the last flag the strip is not emptied at once; a timer is set to do it, here with
    // the long interval. The call with 1 below clears immediately.
    object_method(view, gensym("clearinfo"), 2L, 0L);
    EXPECT_EQ(strip.getTimerInterval(), vorl::views::PatcherFrameInfoComponent::kLongClearMilliseconds);
    object_method(view, gensym("clearinfo"), 5L, 1L);
    EXPECT_TRUE(strip.getHeadline().isEmpty());
    // The strip was just cleared, so it is written again; otherwise the last check would pass even
    // if "moreinfo" did nothing.
    object_method(view, gensym("writeinfo"), 0L, 0L, "Move Object", "");
    object_method(view, gensym("moreinfo"));
    EXPECT_TRUE(strip.getHeadline().isEmpty()) << "the menu clears the strip";
    object_free(p);
}

}  // namespace
