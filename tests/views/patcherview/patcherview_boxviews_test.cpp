// A patcher view keeps one box view per box and one cord view per cord of its patcher: made when the
// view is, in the layer and order of the boxes, placed on the canvas, shown as the view's mode asks,
// and gone with the boxes and cords the patcher frees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/dictionary/dictionary_arguments.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/editing/jpatcher_paste.h"
#include "patcher/model/jpatcher.h"
#include "prefs/preferences/preferences.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/jmouse_views.h"
#include "views/patcherview/patcherview.h"
#include "views/patchline/patchlinecomponent.h"
#include "views/windows/patcher_lookandfeel.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jmouse.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// A trigger feeding two prints; "back" is a background box; the cord to it is hidden.
const std::string kPatcher = R"({"patcher": {"rect": [0, 0, 400, 300], "boxes": [
 {"box": {"id": "obj-1", "vorlclass": "newobj", "text": "t b", "numinlets": 1, "numoutlets": 1,
          "patching_rect": [10, 20, 40, 22], "varname": "trigger"}},
 {"box": {"id": "obj-2", "vorlclass": "newobj", "text": "print back", "numinlets": 1, "numoutlets": 0,
          "patching_rect": [200, 300, 80, 22], "background": 1, "varname": "back"}},
 {"box": {"id": "obj-3", "vorlclass": "newobj", "text": "print front", "numinlets": 1, "numoutlets": 0,
          "patching_rect": [10.5, 100.25, 80, 22], "varname": "front"}}],
 "lines": [
 {"patchline": {"source": ["obj-1", 0], "destination": ["obj-3", 0]}},
 {"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 0], "hidden": 1}}]}})";

class BoxViews : public vorl::test::BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        patcherview_initclass();
        patcher = lowload_jpatcher_frombuffer(kPatcher.c_str(), static_cast<long>(kPatcher.size()));
        ASSERT_NE(patcher, nullptr);
        atom args[2];
        atom_setobj(args, patcher);
        atom_setsym(args + 1, _common_symbols->s_empty);
        view = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args);
        ASSERT_NE(view, nullptr);
        pc = reinterpret_cast<_patcherview *>(view)->patchercomponent;
    }
    void TearDown() override
    {
        if (patcher)
            object_free(patcher);
        BuiltinPatcherRun::TearDown();
    }
    object *box(const char *varname) const
    {
        for (object *b = jpatcher_get_firstobject(patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
            if (object_attr_getsym(b, gensym("varname")) == gensym(varname))
                return b;
        return nullptr;
    }
    vorl::views::BoxComponent *boxView(const char *varname) const { return pc->boxComponentFromBox(box(varname)); }
    // The cord views, in the order of the patcher's cords.
    std::vector<vorl::views::PatchlineComponent *> cordViews() const
    {
        std::vector<vorl::views::PatchlineComponent *> views;
        for (object *line = jpatcher_get_firstline(patcher); line; line = jpatchline_get_nextline(line))
            views.push_back(pc->patchlineComponentFromLine(line));
        return views;
    }
    object *patcher = nullptr;
    object *view = nullptr;
    vorl::views::PatcherComponent *pc = nullptr;
};

TEST_F(BoxViews, EveryBoxGetsAViewInTheLayerOfItsBackgroundInTheBoxesOrder)
{
    ASSERT_EQ(pc->getBoxComponents().size(), 3);
    EXPECT_EQ(boxView("back")->getParentComponent(), pc->getBackgroundBoxLayer());
    std::vector<juce::Component *> front;
    for (juce::Component *c : pc->getForegroundBoxLayer()->getChildren())
        front.push_back(c);
    // Back to front as the patcher orders its boxes.
    std::vector<juce::Component *> ordered;
    for (object *b = jpatcher_get_firstobject(patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
        if (!jbox_get_background(reinterpret_cast<t_jbox *>(b)))
            ordered.push_back(pc->boxComponentFromBox(b));
    EXPECT_EQ(front, ordered);
    for (const char *name : {"trigger", "back", "front"}) {
        EXPECT_EQ(boxView(name)->getObject(), box(name)) << name;
        EXPECT_TRUE(boxView(name)->isVisible()) << name;
    }
}

// A patcher's first view paints every box whole at its first paint, so the redraws its boxes asked for
// before are forgotten; a second view leaves them to be told to the first.
TEST_F(BoxViews, EveryCordViewOfANewViewSitsWherePlacingItAgainPutsIt)
{
    // A new view places its cord views once, in the visibility update after they are all made,
    // whether the view shows them or not.
    const std::vector<vorl::views::PatchlineComponent *> views = cordViews();
    ASSERT_EQ(views.size(), 2u);
    for (vorl::views::PatchlineComponent *cord : views) {
        ASSERT_NE(cord, nullptr);
        const juce::Rectangle<int> shown = cord->getBounds();
        EXPECT_FALSE(shown.isEmpty());
        cord->updateComponentBounds();
        EXPECT_EQ(cord->getBounds(), shown);
    }
}

TEST_F(BoxViews, AFirstViewForgetsTheRedrawsAskedBeforeItAndASecondLeavesThem)
{
    const auto view_of = [&] {
        atom args[2];
        atom_setobj(args, patcher);
        atom_setsym(args + 1, _common_symbols->s_empty);
        return object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args);
    };
    const auto marks = [&] {
        std::vector<int> flags;
        for (const char *name : {"trigger", "back", "front"})
            flags.push_back(reinterpret_cast<t_jbox *>(box(name))->redrawflags);
        return flags;
    };
    object_free(view);
    jbox_redraw(reinterpret_cast<t_jbox *>(box("trigger")));
    jbox_redrawcontents(reinterpret_cast<t_jbox *>(box("front")));
    ASSERT_EQ(marks(), (std::vector<int>{2, 0, 1}));
    view = view_of();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(marks(), (std::vector<int>{0, 0, 0})) << "the first view";
    jbox_redraw(reinterpret_cast<t_jbox *>(box("back")));
    object *second = view_of();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(marks(), (std::vector<int>{0, 2, 0})) << "a second view";
    object_free(second);
}

// Boxes made while the view shows the patcher (each at the back of its layer) and boxes restacked later:
// each layer's views always stand in the patcher's order of its boxes.
TEST_F(BoxViews, BoxesMadeOrRestackedWhileShownKeepTheirViewsInTheBoxesOrder)
{
    const auto stacked = [&](bool background) {
        std::vector<juce::Component *> views;
        juce::Component *layer = background ? pc->getBackgroundBoxLayer() : pc->getForegroundBoxLayer();
        for (juce::Component *c : layer->getChildren())
            if (dynamic_cast<vorl::views::BoxComponent *>(c))
                views.push_back(c);
        return views;
    };
    const auto listed = [&](bool background) {
        std::vector<juce::Component *> views;
        for (object *b = jpatcher_get_firstobject(patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
            if ((jbox_get_background(reinterpret_cast<t_jbox *>(b)) != 0) == background)
                views.push_back(pc->boxComponentFromBox(b));
        return views;
    };
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    for (const bool background : {false, true, false, false, true}) {
        const std::string text = std::string("@vorlclass newobj @text \"print made\" @numinlets 1 @numoutlets 0 ") +
                                 "@patching_rect 30 40 80 22 @background " + (background ? "1" : "0");
        _dictionary *d = dictionary_fromtext(text.c_str());
        atom a, made;
        atom_setobj(&a, d);
        atom_setobj(&made, nullptr);
        jpatcher_newobject(p, _common_symbols->s_newobject, 1, &a, &made);
        object_free(d);
        ASSERT_NE(atom_getobj(&made), nullptr);
        for (const bool layer : {false, true})
            EXPECT_EQ(stacked(layer), listed(layer)) << "after a box made in the " << (background ? "back" : "front");
    }
    atom first;
    atom_setobj(&first, jpatcher_get_firstobject(patcher));
    jpatcher_bringtofront(p, _common_symbols->s_bringtofront, 1, &first);
    for (const bool layer : {false, true})
        EXPECT_EQ(stacked(layer), listed(layer)) << "after the backmost box came to the front";
    EXPECT_EQ(pc->getBoxComponents().size(), 8);
}

// A box view reaches 7 units beyond its box on every side.
TEST_F(BoxViews, BoxViewsLieAtTheirBoxesRectanglesOnTheCanvas)
{
    EXPECT_EQ(boxView("trigger")->getBounds(), juce::Rectangle<int>(3, 13, 54, 36));
    EXPECT_EQ(boxView("front")->getBounds(), juce::Rectangle<int>(3, 93, 95, 37));
    ASSERT_EQ(object_attr_setfloat(view, gensym("zoomfactor"), 2.0), 0);
    EXPECT_EQ(boxView("trigger")->getBounds(), juce::Rectangle<int>(6, 26, 108, 72));
    // The canvas holds every box.
    EXPECT_GE(pc->getContentComponent()->getWidth(), 280);
    EXPECT_GE(pc->getContentComponent()->getHeight(), 322);
}

// Objects reach a box's view through its patcher view, to set the cursor shown over the box alone.
TEST_F(BoxViews, TheViewAnswersForItsBoxesViewsAndABoxCursorLandsOnThatView)
{
    juce::Component *answered = nullptr;
    EXPECT_EQ(object_method(view, gensym("boxcomponent"), box("front"), &answered), nullptr);
    EXPECT_EQ(answered, boxView("front"));
    juce::Component *none = boxView("front");
    object_method(view, gensym("boxcomponent"), patcher, &none);
    EXPECT_EQ(none, nullptr) << "the patcher is not one of its boxes";

    const juce::MouseCursor canvas_before = pc->getMouseCursor();
    jmouse_setcursor(view, box("front"), JMOUSE_CURSOR_CROSSHAIR);
    EXPECT_TRUE(boxView("front")->getMouseCursor() == juce::MouseCursor(juce::MouseCursor::CrosshairCursor));
    EXPECT_FALSE(boxView("trigger")->getMouseCursor() == juce::MouseCursor(juce::MouseCursor::CrosshairCursor));
    EXPECT_TRUE(pc->getMouseCursor() == canvas_before) << "the canvas keeps its cursor";
}

// Outside presentation an unlocked view shows every cord, a locked one only those not hidden; in
// presentation none.
// The pointer over anything inside a box view stands for the box, anywhere else on the canvas for the
// patcher.
TEST_F(BoxViews, TheObjectUnderThePointerIsTheBoxElseThePatcher)
{
    juce::Component inside_box;
    boxView("front")->addChildComponent(inside_box);
    juce::Component elsewhere;
    const struct {
        juce::Component *under;
        object *expected;
    } cases[] = {
        {boxView("front"), box("front")}, {&inside_box, box("front")}, {boxView("back"), box("back")},
        {pc->getPatchlineLayer(), patcher}, {pc->getContentComponent(), patcher}, {pc, patcher},
        {&elsewhere, nullptr},  {nullptr, nullptr},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vorl::views::jmouse_object_of(c.under), c.expected);
    boxView("front")->removeChildComponent(&inside_box);
}

TEST_F(BoxViews, CordViewsShowAsTheViewsModeAsks)
{
    const std::vector<vorl::views::PatchlineComponent *> cords = cordViews();
    ASSERT_EQ(cords.size(), 2u);
    ASSERT_NE(cords[0], nullptr);
    ASSERT_NE(cords[1], nullptr);
    const bool hiddenFirst = jpatchline_get_hidden(jpatcher_get_firstline(patcher)) != 0;
    struct Case {
        bool locked, presentation, hiddenShown, plainShown;
    };
    for (const Case c : {Case{false, false, true, true}, Case{true, false, false, true}, Case{false, true, false, false},
                         Case{true, true, false, false}, Case{false, false, true, true}}) {
        object_attr_setchar(view, gensym("locked"), c.locked);
        object_attr_setchar(view, gensym("presentation"), c.presentation);
        EXPECT_EQ(cords[hiddenFirst ? 0 : 1]->isVisible(), c.hiddenShown) << c.locked << c.presentation;
        EXPECT_EQ(cords[hiddenFirst ? 1 : 0]->isVisible(), c.plainShown) << c.locked << c.presentation;
        EXPECT_EQ(cords[0]->getParentComponent(), pc->getPatchlineLayer());
    }
}

TEST_F(BoxViews, APresentationViewShowsOnlyBoxesInPresentation)
{
    object_attr_setchar(box("front"), gensym("presentation"), 1);
    object_attr_setchar(view, gensym("presentation"), 1);
    EXPECT_TRUE(boxView("front")->isVisible());
    EXPECT_FALSE(boxView("trigger")->isVisible());
    object_attr_setchar(view, gensym("presentation"), 0);
    EXPECT_TRUE(boxView("trigger")->isVisible());
}

// A box that ignores clicks stops taking them while its view is locked, and takes them again unlocked.
TEST_F(BoxViews, ABoxIgnoringClicksLetsThemThroughOnlyWhileTheViewIsLocked)
{
    object_attr_setchar(box("trigger"), gensym("ignoreclick"), 1);
    for (const bool locked : {true, false, true, false}) {
        object_attr_setchar(view, gensym("locked"), locked);
        bool self = false, children = false;
        boxView("trigger")->getInterceptsMouseClicks(self, children);
        EXPECT_EQ(self, !locked) << locked;
        EXPECT_EQ(children, !locked) << locked;
        boxView("front")->getInterceptsMouseClicks(self, children);
        EXPECT_TRUE(self && children) << locked;
    }
}

// A box freed alone takes its cords and its view along; the table no longer answers for it.
TEST_F(BoxViews, AFreedBoxTakesItsViewAndItsCordsViewsAlong)
{
    object *trigger = box("trigger");
    pc->getSelectedBoxes().addToSelection(boxView("trigger"));
    jpatcher_deleteobj(reinterpret_cast<_jpatcher *>(patcher), reinterpret_cast<t_jbox *>(trigger));
    EXPECT_EQ(pc->boxComponentFromBox(trigger), nullptr);
    EXPECT_EQ(pc->getBoxComponents().size(), 2);
    EXPECT_EQ(pc->getSelectedBoxes().getNumSelected(), 0);
    EXPECT_TRUE(pc->getPatchlineComponents().isEmpty());
    EXPECT_EQ(pc->getPatchlineLayer()->getNumChildComponents(), 0);
}

}  // namespace

namespace {

std::vector<object *> objects_of(object *view, const char *attribute)
{
    long ac = 0;
    atom *av = nullptr;
    std::vector<object *> out;
    if (object_attr_getvalueof(view, gensym(attribute), &ac, &av) == 0)
        for (long i = 0; i < ac; ++i)
            out.push_back(static_cast<object *>(atom_getobj(av + i)));
    sysmem_freeptr(av);
    return out;
}

atom object_atom(object *o)
{
    atom a;
    atom_setobj(&a, o);
    return a;
}

atom symbol_atom(const char *s)
{
    atom a;
    atom_setsym(&a, gensym(s));
    return a;
}

// Boxes are named by object or id; what names no box is passed over; a box already selected stays so.
TEST_F(BoxViews, TheSelectionAttributesReadAndSetTheSelectedBoxesAndCords)
{
    EXPECT_EQ(objects_of(view, "fonttarget"), std::vector<object *>{patcher}) << "nothing selected";
    atom names[3] = {object_atom(box("trigger")), symbol_atom(object_attr_getsym(box("front"), gensym("id"))->name),
                     symbol_atom("no-such-box")};
    ASSERT_EQ(object_attr_setvalueof(view, gensym("selectedboxes"), 3, names), 0);
    EXPECT_EQ(objects_of(view, "selectedboxes"), (std::vector<object *>{box("trigger"), box("front")}));
    EXPECT_EQ(objects_of(view, "fonttarget"), (std::vector<object *>{box("trigger"), box("front")}));
    ASSERT_EQ(object_attr_setvalueof(view, gensym("selectedboxes"), 1, names + 1), 0);
    EXPECT_EQ(objects_of(view, "selectedboxes"), std::vector<object *>{box("front")});
    EXPECT_FALSE(boxView("trigger")->isSelected());
    EXPECT_TRUE(boxView("front")->isSelected());
    EXPECT_NE(object_attr_setvalueof(view, gensym("selectedboxes"), 0, nullptr), 0);
    EXPECT_EQ(objects_of(view, "selectedboxes"), std::vector<object *>{box("front")}) << "refused, unchanged";

    atom cord = object_atom(jpatcher_get_firstline(patcher));
    ASSERT_EQ(object_attr_setvalueof(view, gensym("selectedlines"), 1, &cord), 0);
    EXPECT_EQ(objects_of(view, "selectedlines"), std::vector<object *>{jpatcher_get_firstline(patcher)});
    reinterpret_cast<_patcherview *>(view)->ismappingenabled = 1;
    EXPECT_TRUE(objects_of(view, "selectedboxes").empty()) << "mapping";
    EXPECT_TRUE(objects_of(view, "selectedlines").empty()) << "mapping";
    reinterpret_cast<_patcherview *>(view)->ismappingenabled = 0;
    EXPECT_TRUE(objects_of(view, "editbox").empty());
}

TEST_F(BoxViews, APresentationViewSelectsOnlyWhatItShows)
{
    object_attr_setchar(box("front"), gensym("presentation"), 1);
    object_attr_setchar(view, gensym("presentation"), 1);
    atom names[2] = {object_atom(box("trigger")), object_atom(box("front"))};
    object_attr_setvalueof(view, gensym("selectedboxes"), 2, names);
    EXPECT_EQ(objects_of(view, "selectedboxes"), std::vector<object *>{box("front")});
    atom cord = object_atom(jpatcher_get_firstline(patcher));
    object_attr_setvalueof(view, gensym("selectedlines"), 1, &cord);
    EXPECT_TRUE(objects_of(view, "selectedlines").empty());
}

// The visible part of the canvas is the viewport's view of it, in canvas units.
TEST_F(BoxViews, TheVisibleCanvasIsWhatTheViewportShows)
{
    pc->setSize(240, 120);
    vorl::views::PatcherViewport &viewport = *pc->getViewport();
    viewport.setViewPosition(30, 40);
    double got[4] = {};
    object_attr_getdouble_array(view, gensym("visiblecanvasrect"), 4, got);
    EXPECT_EQ(juce::Rectangle<double>(got[0], got[1], got[2], got[3]),
              juce::Rectangle<double>(30, 40, viewport.getViewWidth(), viewport.getViewHeight()));
    const double rect[4] = {0, 0, 200, 100};
    struct Case {
        bool bars;
        int thickness;
        double zoom;
    };
    // 200 by 100 fits 240 by 120 at 120 %; with 10-pixel scroll bars at 110 %; with 30-pixel ones only
    // at 90 %, which gives 100 %.
    for (const Case c : {Case{false, 30, 1.2}, Case{true, 10, 1.1}, Case{true, 30, 1.0}}) {
        object_attr_setfloat(view, gensym("zoomfactor"), 1.0);
        viewport.setScrollBarsShown(c.bars, c.bars);
        viewport.setScrollBarThickness(c.thickness);
        ASSERT_EQ(object_attr_setdouble_array(view, gensym("visiblecanvasrect"), 4, const_cast<double *>(rect)), 0);
        EXPECT_DOUBLE_EQ(object_attr_getfloat(view, gensym("zoomfactor")), c.zoom) << c.thickness;
        EXPECT_EQ(viewport.getViewPosition(), juce::Point<int>(0, 0)) << c.thickness;
    }
    EXPECT_NE(object_attr_setdouble_array(view, gensym("visiblecanvasrect"), 3, const_cast<double *>(rect)), 0);
}

}  // namespace

namespace {

TEST_F(BoxViews, UnselectedBoxesActLockedWhenTheViewAsksUnlessTheyIgnoreClicks)
{
    object_attr_setchar(box("front"), gensym("ignoreclick"), 1);
    struct Case {
        long setting;
        const char *box;  // null for no box view
        bool locked;
    };
    for (const Case c : {Case{0, nullptr, false}, Case{1, nullptr, true}, Case{0, "trigger", false},
                         Case{1, "trigger", true}, Case{1, "front", false}}) {
        object_attr_setlong(view, gensym("autolockunselected"), c.setting);
        EXPECT_EQ(pc->getAutoLockUnselected(c.box ? boxView(c.box) : nullptr), c.locked)
            << c.setting << " " << (c.box ? c.box : "none");
    }
}

// Scroll bars that fade out are narrower; "System Default" takes the system's bars, which stay here.
TEST_F(BoxViews, ThePatcherViewportsScrollBarsFollowTheScrollBarMode)
{
    preferences_define("setscrollbarmode", "long", "Show Scroll Bars", nullptr, "Interface", 0, nullptr, nullptr, 0);
    auto *lookandfeel = dynamic_cast<vorl::views::PatcherLookAndFeel *>(&pc->getViewport()->getLookAndFeel());
    ASSERT_NE(lookandfeel, nullptr);
    EXPECT_EQ(lookandfeel, &vorl::views::PatcherLookAndFeel::getShared()) << "one for every viewport";
    struct Case {
        long mode;
        int fade, width;
    };
    for (const Case c : {Case{0, 700, 11}, Case{1, 0, 15}, Case{2, 0, 15}}) {
        ASSERT_EQ(preferences_setlong("setscrollbarmode", c.mode), 0);
        EXPECT_EQ(lookandfeel->getScrollbarFadeOutTime(), c.fade) << c.mode;
        EXPECT_EQ(lookandfeel->getDefaultScrollbarWidth(), c.width) << c.mode;
    }
    preferences_setlong("setscrollbarmode", 0);
}

}  // namespace

namespace {

// An announcement of a box or cord that already has its view, as one queued before the view was made
// arrives after it, leaves one view.
TEST_F(BoxViews, ALateAnnouncementOfAShownBoxOrCordMakesNoSecondView)
{
    atom notice[2];
    atom_setsym(notice, _common_symbols->s_newobject);
    atom_setobj(notice + 1, box("trigger"));
    object_method_typed(view, gensym("boxnotify"), 2, notice, nullptr);
    atom_setobj(notice + 1, jpatcher_get_firstline(patcher));
    object_method_typed(view, gensym("linenotify"), 2, notice, nullptr);
    EXPECT_EQ(pc->getBoxComponents().size(), 3);
    EXPECT_EQ(pc->getForegroundBoxLayer()->getNumChildComponents(), 2);
    EXPECT_EQ(pc->getPatchlineComponents().size(), 2);
    EXPECT_EQ(pc->getPatchlineLayer()->getNumChildComponents(), 2);
}

}  // namespace

namespace {

// A box left of or above the origin moves the world offset so that the canvas starts at it; the other
// boxes keep their places relative to it.
TEST_F(BoxViews, TheCanvasGrowsToHoldABoxLeftOfAndAboveTheOrigin)
{
    t_rect moved{-50, -30, 40, 22};
    jbox_set_patching_rect(reinterpret_cast<t_jbox *>(box("trigger")), &moved);
    pc->doUpdateBounds(true, false);
    EXPECT_EQ(pc->getZoomController()->getWorldOffset(), juce::Point<int>(50, 30));
    EXPECT_EQ(boxView("trigger")->getBounds(), juce::Rectangle<int>(-7, -7, 54, 36));
    EXPECT_EQ(boxView("front")->getBounds(), juce::Rectangle<int>(53, 123, 95, 37));
    EXPECT_GE(pc->getContentComponent()->getHeight(), 352);
}

}  // namespace
