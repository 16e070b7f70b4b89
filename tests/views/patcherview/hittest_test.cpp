// What a point of the canvas hits: inlet and outlet zones and how they grow with the zoom and yield to
// cords, the frame and margin of selected and auto-locked boxes, locked views, rounded corners and
// objects that say where they are solid; the patcher search's front-to-back and nearest-first order, the
// boxes it never answers, its agreement with the plain search of every box and its following the boxes
// changed since the last search; the patcher's "hittest" message on boxes, cords and empty space, and a
// subpatcher's box in a locked view, whose patcher's "hittest" is no content test; snapping to the grid.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/cords/jbox_ioplacement.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/editing/jpatcher_spatial.h"
#include "patcher/model/jpatcher.h"
#include "prefs/preferences/preferences.h"
#include "views/box/boxcomponent.h"
#include "views/canvas/jbox_hittest.h"
#include "views/support/canvas_fixture.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::Canvas;

// The patcher class takes its "hittest" message as the application registers it, before it is made.
[[maybe_unused]] const bool s_hittestHooked =
    (register_class_registration_hook("jpatcher", jpatcher_register_hittest), true);

// A box object that takes the mouse and is solid only on its left 10 units.
struct Probe {
    // The header is all there is: the probe keeps no state, and its methods answer from their
    // arguments alone.
    object ob;
};

// Declared ahead because probe_new allocates from the class, and the class is made with probe_new.
vorlclass *probe_class();

void *probe_new(symbol *, long, atom *)
{
    // Probes are made through the registered class, so the static in probe_class is already set by
    // now and the call just returns it.
    auto *x = static_cast<Probe *>(object_alloc(probe_class()));
    outlet_new(x, nullptr);
    return x;
}

vorlclass *probe_class()
{
    // SetUp calls this before each test; the static makes the class and registers it once per
    // process.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("hitprobe", vorl::as_method(probe_new), nullptr, sizeof(Probe), nullptr,
                                    AT_VARARGS, 0);
        // What counts is that the method exists: a view that auto-locks unselected boxes gives the
        // content only to objects that take the mouse.
        class_addmethod(made, vorl::as_method(+[](Probe *, object *, t_pt, long) { return 0L; }), "mousedown",
                        AT_DIRECT, 0);
        // The point comes relative to the box. For a probe at x = 100, the canvas point 105
        // arrives as 5 and is solid, while 130 arrives as 30 and is clear.
        class_addmethod(made, vorl::as_method(+[](Probe *, object *, t_pt pt) { return pt.x < 10 ? 1L : 0L; }),
                        "hittest", AT_DIRECT, 0);
        // Registered among the box classes under its name, so that a "newobj" box with the text
        // "hitprobe" holds a Probe.
        class_register(_common_symbols->s_box, made);
        return made;
    }();
    return c;
}

std::string box_json(int n, const char *text, t_rect r, const char *extra = "")
{
    // snprintf cuts the text at 319 characters, which would leave broken JSON, so text and extra
    // have to stay short. Neither is escaped, and extra goes in right after the rectangle, so it
    // must bring its own leading comma.
    char one[320];
    std::snprintf(one, sizeof one,
                  "{\"box\": {\"id\": \"obj-%d\", \"vorlclass\": \"newobj\", \"text\": \"%s\", \"numinlets\": 2, "
                  "\"numoutlets\": 1, \"patching_rect\": [%g, %g, %g, %g]%s}}",
                  n + 1, text, r.x, r.y, r.width, r.height, extra);
    return one;
}

// Tests ask at two levels: hit() asks one box which of its parts lies under a point, and
// jpatcher_hittest searches all the patcher's boxes for the one that answers. Points are in canvas
// units throughout, so zoom changes the size of the zones but not the numbers a test writes down.
class HitTest : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        // The class has to be registered before a patcher with a "hitprobe" box is opened.
        probe_class();
        // Preferences outlast the canvas, so the value is set before each test and put back after
        // it; otherwise the zones above a box's edge would depend on which test ran before.
        preferences_setlong("prioritizepatchlines", 0);
    }
    void TearDown() override
    {
        preferences_setlong("prioritizepatchlines", 0);
        Canvas::TearDown();
    }
    // Boxes given as JSON, which lists them front first.
    void openBoxes(const std::vector<std::string> &boxes, const std::string &patcherAttributes = "")
    {
        // The attributes are written straight before "boxes", so a caller that passes some must
        // end them with a comma.
        std::string json = "{\"patcher\": {" + patcherAttributes + "\"boxes\": [";
        for (size_t i = 0; i < boxes.size(); ++i)
            json += (i ? ", " : "") + boxes[i];
        openJson(json + "]}}", 400, 300);
    }
    t_jbox *jbox(int n) const { return reinterpret_cast<t_jbox *>(box(n)); }
    // The part of box n under the canvas point, with its index (inlets and outlets only).
    std::pair<t_hittest_result, uint64_t> hit(int n, t_pt p, long modifiers = 0, object *in = nullptr)
    {
        // HitTestSizer and 99 are answers no test expects, so an output left unwritten shows up as
        // a failure.
        t_hittest_result part = HitTestSizer;
        uint64_t index = 99;
        jbox_hittest(jbox(n), in ? in : view, modifiers, &part, &index, p);
        // The index has a meaning for inlets and outlets only; for other parts 0 is returned, so
        // the case tables can list a fixed value.
        return {part, part == HitTestInlet || part == HitTestOutlet ? index : 0};
    }
    // The middle of inlet (or outlet) i of box n, on the canvas.
    t_pt iolet(int n, long i, bool outlet) const
    {
        t_rect r{};
        jbox_ioplacement(jbox(n), 0, i, &r, nullptr, outlet ? 1 : 0);
        // The placement is relative to the box's corner, so the corner is added. It is the
        // patching corner even when the view shows the presentation, which a caller has to allow
        // for.
        const t_rect b = jbox(n)->patching_rect;
        return {b.x + r.x + r.width / 2, b.y + r.y + r.height / 2};
    }
    t_rect iolet_rect(int n, long i) const
    {
        t_rect r{};
        jbox_ioplacement(jbox(n), 0, i, &r, nullptr, 0);
        return {jbox(n)->patching_rect.x + r.x, jbox(n)->patching_rect.y + r.y, r.width, r.height};
    }
    // This adds to the selection without clearing it, so a test that goes through several states
    // deselects first.
    void select(int n) { pc->getSelectedBoxes().addToSelection(pc->boxComponentFromBox(box(n))); }
};

TEST_F(HitTest, PartsOfABoxInAnUnlockedView)
{
    open({{100, 100, 60, 22}}, 400, 300);
    const t_pt in0 = iolet(0, 0, false), in1 = iolet(0, 1, false), out0 = iolet(0, 0, true);
    struct Case {
        const char *what;
        t_pt p;
        t_hittest_result part;
        uint64_t index;
    };
    // The box covers 100 to 160 across and 100 to 122 down: 121 is just inside the bottom and 161
    // just past the right edge. The point at y = 98 is as close to the top edge as an inlet's zone
    // reaches, but lies between the two inlets.
    const Case cases[] = {
        {"inlet 0 on the top edge", {in0.x, 100}, HitTestInlet, 0},
        {"inlet 1 on the top edge", {in1.x, 100}, HitTestInlet, 1},
        {"outlet 0 just inside the bottom", {out0.x, 121}, HitTestOutlet, 0},
        {"the middle", {130, 111}, HitTestBox, 0},
        {"between the inlets, above the box", {130, 98}, HitTestNone, 0},
        {"right of the box", {161, 111}, HitTestNone, 0},
    };
    for (const Case &c : cases) {
        const auto [part, index] = hit(0, c.p);
        EXPECT_EQ(part, c.part) << c.what;
        EXPECT_EQ(index, c.index) << c.what;
    }
}

TEST_F(HitTest, ZonesGrowLessAtHighZoom)
{
    open({{100, 100, 60, 22}}, 400, 300);
    // The inlet's bare rectangle, from which the cases step outwards to find where the grown zone
    // ends.
    const t_rect r = iolet_rect(0, 0);
    const double midY = r.y + r.height / 2, midX = r.x + r.width / 2;
    struct Case {
        double zoom;
        t_pt p;
        bool inlet;
    };
    // At 100 % the zone grows by 4 across and 3 down, at 400 % by 1 across and not at all down.
    const Case cases[] = {
        {1.0, {r.x - 1.9, midY}, true},  {1.0, {r.x - 2.1, midY}, false}, {1.0, {midX, r.y - 1.4}, true},
        {4.0, {r.x - 0.4, midY}, true},  {4.0, {r.x - 0.6, midY}, false}, {4.0, {midX, r.y - 0.1}, false},
    };
    // The growth is split between both sides. At 100 % that gives 2 units left and 1.5 above, so
    // 1.9 hits, 2.1 misses and 1.4 above hits; at 400 % it gives 0.5 left and nothing above, so
    // 0.4 hits, 0.6 misses and 0.1 above misses.
    for (const Case &c : cases) {
        patcherview_set_zoomfactor(view, c.zoom);
        EXPECT_EQ(hit(0, c.p).first == HitTestInlet, c.inlet) << c.zoom << " at " << c.p.x << ", " << c.p.y;
    }
}

TEST_F(HitTest, ZonesAboveTheEdgeYieldToCordsWhenPrioritised)
{
    open({{100, 100, 60, 22}}, 400, 300);
    // Four units above the box's top edge, a place where a cord into the inlet could also be
    // meant.
    const t_pt above{iolet(0, 0, false).x, 96};
    struct Case {
        long prioritise;
        long modifiers;
        t_hittest_result part;
    };
    // Modifier 8 inverts the preference: 0 with 8 answers like 1 without it, and 1 with 8 like 0
    // without it. Modifier 1 changes nothing.
    for (const Case c : {Case{0, 0, HitTestInlet}, Case{0, 8, HitTestNone}, Case{1, 0, HitTestNone},
                         Case{1, 8, HitTestInlet}, Case{0, 1, HitTestInlet}}) {
        preferences_setlong("prioritizepatchlines", c.prioritise);
        EXPECT_EQ(hit(0, above, c.modifiers).first, c.part) << c.prioritise << " " << c.modifiers;
    }
}

TEST_F(HitTest, MarginsAroundSelectedAndAutoLockedBoxes)
{
    open({{100, 100, 60, 22}}, 400, 300);
    struct Case {
        bool selected, autolock;
        double outside;
        t_hittest_result part;
    };
    // Measured from the right edge at 160, the margin is 3 for a selected box and 6 for an
    // auto-locked one. In the last case both hold, and 5.9 still hits, so being selected does not
    // cut the wider margin down to 3.
    const Case cases[] = {
        {false, false, 2, HitTestNone}, {true, false, 2.9, HitTestBox},  {true, false, 3.1, HitTestNone},
        {false, true, 5.9, HitTestBox}, {false, true, 6.1, HitTestNone}, {true, true, 5.9, HitTestBox},
    };
    for (const Case &c : cases) {
        // The selection carries over from one case to the next, so each case starts from none.
        pc->getSelectedBoxes().deselectAll();
        if (c.selected)
            select(0);
        setViewAttr("autolockunselected", c.autolock);
        EXPECT_EQ(hit(0, {160 + c.outside, 111}).first, c.part)
            << c.selected << " " << c.autolock << " " << c.outside;
    }
}

TEST_F(HitTest, LockedViewsHitOnlyTheSolidInside)
{
    openBoxes({box_json(0, "+ 1", {100, 100, 60, 22}), box_json(1, "hitprobe", {100, 200, 60, 22})});
    // With rounded corners the point (100.5, 100.5) is inside the box's rectangle but outside its
    // shape, and a locked view must miss it.
    reinterpret_cast<_jpatcher *>(patcher)->cornersize = 8;
    setViewAttr("locked", 1);
    struct Case {
        int box;
        t_pt p;
        t_hittest_result part;
    };
    // A locked view has no inlets, so the top edge above inlet 0 answers as content. For the probe
    // the object's own "hittest" decides: 5 units in is content, 30 units in is nothing at all,
    // not even the box.
    const Case cases[] = {
        {0, {130, 111}, HitTestContent},            {0, {100.5, 100.5}, HitTestNone},
        {0, {161, 111}, HitTestNone},               {0, {iolet(0, 0, false).x, 100}, HitTestContent},
        {1, {105, 210}, HitTestContent},            {1, {130, 210}, HitTestNone},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hit(c.box, c.p).first, c.part) << c.box << " at " << c.p.x << ", " << c.p.y;
    setViewAttr("locked", 0);
    setViewAttr("unlockedinteraction", 1);
    EXPECT_EQ(hit(0, {161, 111}).first, HitTestNone) << "an unlocked interaction counts as locked";
}

TEST_F(HitTest, AutoLockGivesObjectsThatTakeTheMouseTheirContent)
{
    openBoxes({box_json(0, "+ 1", {100, 100, 60, 22}), box_json(1, "hitprobe", {100, 200, 60, 22})});
    setViewAttr("autolockunselected", 1);
    // The first inlet's zone, just inside the top edge.
    EXPECT_EQ(hit(0, {iolet(0, 0, false).x, 102}).first, HitTestInlet);
    // The same place as on the box before, in the first inlet's zone; this object has a
    // "mousedown" method, so its content goes before the inlet.
    EXPECT_EQ(hit(1, {iolet(1, 0, false).x, 202}).first, HitTestContent);
    EXPECT_EQ(hit(0, {130, 111}).first, HitTestBox) << "a box without a mouse method keeps its frame";
    // This is 30 units in, where the probe's own "hittest" answers 0. Unlike in a locked view,
    // that answer does not make the point miss here.
    EXPECT_EQ(hit(1, {130, 211}).first, HitTestContent);
    select(1);
    EXPECT_EQ(hit(1, {iolet(1, 0, false).x, 202}).first, HitTestInlet) << "selected, it is edited again";
}

TEST_F(HitTest, PresentationHasNoInletsOrOutlets)
{
    openBoxes({box_json(0, "+ 1", {10, 10, 60, 22}),
               box_json(1, "+ 1", {100, 100, 60, 22}, ", \"presentation\": 1, \"presentation_rect\": [10, 10, 60, 22]")});
    setViewAttr("presentation", 1);
    // iolet() works from the patching rectangle at x = 100, while the view shows this box at x =
    // 10; taking off 90 gives the place the inlet would have in the presentation.
    EXPECT_EQ(hit(1, {iolet(1, 0, false).x - 90, 10}).first, HitTestBox);
    t_hittest_result part = HitTestNone;
    t_jbox *found = nullptr;
    uint64_t index = 0;
    // Box 0's patching rectangle equals box 1's presentation rectangle, so a search that read
    // patching rectangles, or forgot to skip boxes outside the presentation, would answer box 0.
    EXPECT_EQ(jpatcher_hittest(patcher, view, &part, &found, &index, {40, 20}), 0);
    EXPECT_EQ(found, jbox(1)) << "the box in front is not in the presentation";
}

TEST_F(HitTest, WithoutAViewABoxIsUnlocked)
{
    open({{100, 100, 60, 22}}, 400, 300);
    t_hittest_result part = HitTestNone;
    // No view is passed, and no place for the index either; the part must still be written, and an
    // inlet can only be the answer when the box counts as unlocked.
    jbox_hittest(jbox(0), nullptr, 0, &part, nullptr, iolet(0, 1, false));
    EXPECT_EQ(part, HitTestInlet);
    jbox_hittest(jbox(0), nullptr, 0, nullptr, nullptr, {130, 111});  // no outputs: nothing written
}

TEST_F(HitTest, ThePatcherSearchFindsTheFrontBoxAndFallsThrough)
{
    // The probe in front, solid on its left only, lets a point on its clear part reach the box behind.
    openBoxes({box_json(0, "+ 1", {120, 105, 60, 22}), box_json(1, "+ 1", {100, 100, 60, 22}),
               box_json(2, "hitprobe", {100, 200, 60, 22}), box_json(3, "+ 1", {110, 195, 60, 22})});
    struct Case {
        const char *what;
        bool locked;
        t_pt p;
        int box;  // -1: none
        t_hittest_result part;
    };
    // The point (125, 115) lies in both box 0 and box 1. The point (140, 210) is 40 units into the
    // probe, on its clear part, and also in box 3, which starts at x = 110; (105, 210) is left of
    // box 3 and meets the probe alone.
    const Case cases[] = {
        {"the overlap goes to the box in front", false, {125, 115}, 0, HitTestBox},
        {"just above a box, its inlet", false, {iolet(1, 0, false).x, 96}, 1, HitTestInlet},
        {"nothing near", false, {300, 280}, -1, HitTestNone},
        {"the probe's solid part", true, {105, 210}, 2, HitTestContent},
        {"through the probe's clear part", true, {140, 210}, 3, HitTestContent},
    };
    for (const Case &c : cases) {
        setViewAttr("locked", c.locked);
        // The outputs start with wrong values, so the case with nothing near has to write null and
        // HitTestNone and cannot pass by leaving them as they were.
        t_hittest_result part = HitTestSizer;
        t_jbox *found = jbox(0);
        uint64_t index = 7;
        // The return value is 0 even when no box is hit; a caller learns of a miss from the null
        // box and HitTestNone.
        EXPECT_EQ(jpatcher_hittest(patcher, view, &part, &found, &index, c.p), 0) << c.what;
        EXPECT_EQ(found, c.box < 0 ? nullptr : jbox(c.box)) << c.what;
        EXPECT_EQ(part, c.part) << c.what;
    }
}

TEST_F(HitTest, HiddenAndClickIgnoringBoxesAreNeverAnswered)
{
    open({{100, 100, 60, 22}, {100, 100, 60, 22}}, 400, 300);
    // Both boxes have the same rectangle, so the answer moves to the box behind only when the
    // front one is skipped.
    for (const char *attr : {"hidden", "ignoreclick"}) {
        object_attr_setchar(box(0), gensym(attr), 1);  // the front box: the file lists boxes front first
        t_jbox *found = nullptr;
        jpatcher_hittest(patcher, view, nullptr, &found, nullptr, {130, 111});
        EXPECT_EQ(found, jbox(1)) << attr;
        // Cleared again, so that the second round tests "ignoreclick" without "hidden".
        object_attr_setchar(box(0), gensym(attr), 0);
    }
}

TEST_F(HitTest, AMissingPatcherOrViewLeavesTheOutputs)
{
    open({{100, 100, 60, 22}}, 400, 300);
    t_hittest_result part = HitTestSizer;
    t_jbox *found = jbox(0);
    uint64_t index = 5;
    // The return value -1 tells a search that could not run from one that found nothing, and the
    // outputs then keep what the caller put in them.
    EXPECT_EQ(jpatcher_hittest(nullptr, view, &part, &found, &index, {130, 111}), -1);
    EXPECT_EQ(jpatcher_hittest(patcher, nullptr, &part, &found, &index, {130, 111}), -1);
    EXPECT_EQ(part, HitTestSizer);
    EXPECT_EQ(found, jbox(0));
    EXPECT_EQ(index, 5u);
}

// The search stops at the first box beyond any box's reach; it must answer as trying every box does.
TEST_F(HitTest, TheBoundedSearchAnswersAsThePlainOne)
{
    // The boxes differ in size from 5 to 60 units and the first two overlap from x = 150 to 160,
    // so both the order of boxes and the reach around small ones are tried.
    open({{100, 100, 60, 22}, {150, 110, 60, 22}, {100, 140, 30, 30}, {20, 20, 10, 10}, {300, 200, 5, 5}}, 400, 300);
    reinterpret_cast<_jpatcher *>(patcher)->cornersize = 6;
    for (const char *mode : {"unlocked", "selected", "autolockunselected", "locked"}) {
        // Both attributes are written in every round, which also switches off what the round
        // before had switched on.
        setViewAttr("locked", std::string(mode) == "locked");
        setViewAttr("autolockunselected", std::string(mode) == "autolockunselected");
        pc->getSelectedBoxes().deselectAll();
        if (std::string(mode) == "selected")
            select(1);
        // Steps of 2.25 across also land on quarter units, near zone edges that whole numbers
        // would skip. Each mode tries 120 rows of 147 points.
        for (double y = 0; y < 240; y += 2)
            for (double x = 0; x < 330; x += 2.25) {
                t_hittest_result bounded = HitTestNone, plain = HitTestNone;
                t_jbox *a = nullptr, *b = nullptr;
                uint64_t ia = 0, ib = 0;
                jpatcher_hittest(patcher, view, &bounded, &a, &ia, {x, y});
                // An infinite reach means that the search never stops early, so this answer is the
                // one the bounded search is measured against.
                vorl::views::hittest_within(patcher, view, &plain, &b, &ib, {x, y},
                                            std::numeric_limits<double>::infinity());
                // A fatal assertion ends the test at the first difference instead of reporting
                // thousands of neighbouring points.
                ASSERT_EQ(a, b) << mode << " at " << x << ", " << y;
                ASSERT_EQ(bounded, plain) << mode << " at " << x << ", " << y;
                ASSERT_EQ(ia, ib) << mode << " at " << x << ", " << y;
            }
    }
}

// The search reads the view's packed copy of the boxes, which must follow every change since the last
// search: a box moved, resized, added, freed, hidden, or placed in presentation.
TEST_F(HitTest, TheSearchFollowsBoxesChangedSinceTheLastOne)
{
    open({{100, 100, 60, 22}, {200, 100, 60, 22}}, 400, 300);
    t_jbox *const first = jbox(0), *const second = jbox(1);
    t_jbox *added = nullptr;
    // The rectangle is set through the attribute, not written into the box, so the change takes
    // the way on which the view can learn of it.
    const auto setRect = [](t_jbox *b, const char *kind, t_rect r) {
        atom av[4];
        atom_setfloat(av, r.x), atom_setfloat(av + 1, r.y), atom_setfloat(av + 2, r.width), atom_setfloat(av + 3, r.height);
        object_attr_setvalueof(&b->b_ob, gensym(kind), 4, av);
    };
    struct Case {
        const char *what;
        std::function<void()> change;
        t_pt at;
        // The answer is a function because added is still null when the table is built; it is read
        // only once its box has been made.
        std::function<t_jbox *()> answer;
    };
    // The cases build on each other and their order matters: "freed" deletes the box that "added"
    // made, and "put in presentation" needs the view that the case before switched. Points are
    // chosen so that the old state would fail, as in "resized", where x = 160 is inside the new
    // width of 150 (20 to 170) but outside the old one of 60 (20 to 80).
    const Case cases[] = {
        {"before any change", [] {}, {130, 111}, [&] { return first; }},
        {"moved away", [&] { setRect(first, "patching_rect", {20, 200, 60, 22}); }, {130, 111}, [] { return nullptr; }},
        {"at its new place", [] {}, {50, 211}, [&] { return first; }},
        {"resized", [&] { setRect(first, "patching_rect", {20, 200, 150, 22}); }, {160, 211}, [&] { return first; }},
        {"added",
         [&] {
             added = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher),
                                       "@vorlclass newobj @patching_rect 300 200 60 22 @text \"+ 1\"");
         },
         {330, 211}, [&] { return added; }},
        {"freed", [&] { jpatcher_deleteobj(reinterpret_cast<_jpatcher *>(patcher), added); }, {330, 211},
         [] { return nullptr; }},
        {"hidden", [&] { object_attr_setchar(&second->b_ob, gensym("hidden"), 1); }, {230, 111},
         [] { return nullptr; }},
        {"shown again", [&] { object_attr_setchar(&second->b_ob, gensym("hidden"), 0); }, {230, 111},
         [&] { return second; }},
        {"presentation shows only boxes in it", [&] { setViewAttr("presentation", 1); }, {230, 111},
         [] { return nullptr; }},
        {"put in presentation",
         [&] {
             object_attr_setchar(&second->b_ob, gensym("presentation"), 1);
             setRect(second, "presentation_rect", {10, 10, 60, 22});
         },
         {40, 21}, [&] { return second; }},
        {"presentation place moved", [&] { setRect(second, "presentation_rect", {300, 10, 60, 22}); }, {40, 21},
         [] { return nullptr; }},
    };
    for (const Case &c : cases) {
        // The search of the round before has already filled the packed copy, so each change meets
        // a copy made before it.
        c.change();
        t_jbox *found = nullptr;
        t_hittest_result part = HitTestNone;
        jpatcher_hittest(patcher, view, &part, &found, nullptr, c.at);
        EXPECT_EQ(found, c.answer()) << c.what;
        // The part and the box have to agree: a box comes with a part, and no box with
        // HitTestNone.
        EXPECT_EQ(part != HitTestNone, c.answer() != nullptr) << c.what;
    }
}

TEST_F(HitTest, ThePatchersMessageAnswersBoxesButNotCordsOrEmptySpace)
{
    // Two boxes joined by a cord from the first's outlet 0 down to the second's inlet 0.
    openJson("{\"patcher\": {\"boxes\": [" + box_json(0, "+ 1", {40, 20, 60, 22}) + ", " +
                 box_json(1, "+ 1", {40, 200, 60, 22}) +
                 "], \"lines\": [{\"patchline\": {\"source\": [\"obj-1\", 0], "
                 "\"destination\": [\"obj-2\", 0]}}]}}",
             400, 300);
    // The method is fetched by name and called directly, so the type given here has to match the
    // function registered for "hittest" argument for argument; nothing checks it at run time.
    const auto message = vorl::as_fn<long (*)(object *, object *, t_hittest_result *, t_jbox **, uint64_t *, t_pt)>(
        zgetfn(patcher, gensym("hittest")));
    ASSERT_NE(message, nullptr);
    const t_pt cordMiddle{iolet(0, 0, true).x, 120};
    object *cord = nullptr;
    long segment = -1;
    // The cord search has to find a cord at this point first. Only then does HitTestNone in the
    // cases below show that the message passes over cords, not that the point missed one.
    jpatcher_hittest_line(patcher, view, &cord, &segment, cordMiddle.x, cordMiddle.y);
    ASSERT_NE(cord, nullptr) << "the point lies on the cord";
    struct Case {
        const char *what;
        bool locked;
        t_pt at;
        t_hittest_result part;
        int box;  // -1: none
        uint64_t index;
    };
    // Locking turns a box's body from HitTestBox into HitTestContent and leaves the answers on the
    // cord and on empty space as they are.
    const Case cases[] = {
        {"a box's body", false, {70, 31}, HitTestBox, 0, 0},
        {"a box's second inlet", false, iolet(1, 1, false), HitTestInlet, 1, 1},
        {"a box's outlet", false, iolet(0, 0, true), HitTestOutlet, 0, 0},
        {"a cord", false, cordMiddle, HitTestNone, -1, 0},
        {"empty space", false, {300, 260}, HitTestNone, -1, 0},
        {"a box's body, locked", true, {70, 31}, HitTestContent, 0, 0},
        {"a cord, locked", true, cordMiddle, HitTestNone, -1, 0},
        {"empty space, locked", true, {300, 260}, HitTestNone, -1, 0},
    };
    for (const Case &c : cases) {
        setViewAttr("locked", c.locked);
        t_hittest_result part = HitTestSizer;
        t_jbox *found = jbox(1);
        // The index is checked as the message writes it, without the help of hit(): it must become
        // 0 for a body and for a miss too.
        uint64_t index = 99;
        EXPECT_EQ(message(patcher, view, &part, &found, &index, c.at), 0) << c.what;
        EXPECT_EQ(part, c.part) << c.what;
        EXPECT_EQ(found, c.box >= 0 ? jbox(c.box) : nullptr) << c.what;
        EXPECT_EQ(index, c.index) << c.what;
    }
    t_hittest_result part = HitTestSizer;
    // Without a view the message gives up before it writes anything, and it accepts null for the
    // box and the index.
    EXPECT_EQ(message(patcher, nullptr, &part, nullptr, nullptr, {70, 31}), -1) << "no view";
    EXPECT_EQ(part, HitTestSizer);
}

TEST_F(HitTest, ASubpatchersBoxInALockedViewIsSolidContent)
{
    openJson("{\"patcher\": {\"boxes\": [{\"box\": {\"id\": \"obj-1\", \"vorlclass\": \"newobj\", "
             "\"text\": \"p inner\", \"patching_rect\": [40, 20, 60, 22], "
             "\"patcher\": {\"boxes\": []}}}]}}",
             400, 300);
    // These two checks keep the test meaningful: the box's object is a patcher, and it does have a
    // method named "hittest", the same name under which a locked view looks for an object's
    // content test. The patcher's method takes a view and output pointers where a content test
    // takes a point, so calling it as one would misread its arguments.
    ASSERT_TRUE(jpatcher_is_patcher(jbox_getobject(jbox(0))));
    ASSERT_NE(zgetfn(jbox_getobject(jbox(0)), gensym("hittest")), nullptr);
    setViewAttr("locked", 1);
    EXPECT_EQ(hit(0, {70, 31}).first, HitTestContent) << "the inner patcher's search is not asked";
    EXPECT_EQ(hit(0, {300, 200}).first, HitTestNone);
}

TEST_F(HitTest, PointsSnapToTheGridAwayFromZero)
{
    open({}, 400, 300, "\"gridsize\": [10, 10], ");
    reinterpret_cast<_jpatcher *>(patcher)->gridsize[1] = 0;  // the attribute keeps no grid below 1
    struct Case {
        double in, out;
    };
    // Halves go away from zero: 5 is half a step and gives 10, and -5 gives -10, where rounding
    // halves upwards would give 0. Below half a step the answer is 0 on both sides, and 14.9 is
    // 1.49 steps, which gives 10.
    for (const Case c : {Case{5, 10}, Case{-5, -10}, Case{4.9, 0}, Case{14.9, 10}, Case{0, 0}, Case{-4.9, 0}}) {
        double x = c.in, y = c.in;
        jpatcher_snappointtogrid(patcher, &x, &y);
        EXPECT_DOUBLE_EQ(x, c.out) << c.in;
        EXPECT_DOUBLE_EQ(y, c.in) << "a grid of 0 leaves the coordinate";
    }
    double y = 3;
    // Either coordinate may be null, and so may the patcher. Here y stays 3, first because its
    // grid is 0 and then because there is no patcher to take a grid from.
    jpatcher_snappointtogrid(patcher, nullptr, &y);
    jpatcher_snappointtogrid(nullptr, &y, &y);
    EXPECT_DOUBLE_EQ(y, 3);
}

}  // namespace
