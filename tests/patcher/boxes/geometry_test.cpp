// Box rectangles: the rectangle rule (no notification for an unchanged rectangle), the size limits in
// their order (deferred sizing, pure moves, the class's "oksize", minimum, maximum, the room the text
// needs), re-applying the rectangles, reading them in place as their attributes answer, and the point
// and view questions.
#include <gtest/gtest.h>

#include "geometry_test_support.h"
#include "patcher/boxes/jbox_geometry.h"
#include "patcher/boxes/jbox_io.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/model/jpatcher.h"
#include "patcher/views/jpatcher_vis.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/inlet.h"
#include "vorl/outlet.h"

namespace {

using namespace vorl::test;

// The two names under which the tests read and write rectangles. They are functions and not
// constants because _common_symbols is filled at run time, so they may be called only after the
// kernel is up, from a test body or later.
symbol *patching() { return _common_symbols->s_patching_rect; }
symbol *presentation() { return _common_symbols->s_presentation_rect; }

// The rectangle starts at -1 in all four fields because jbox_getrect leaves its argument alone for
// a name it does not know. A wrong name then shows up as -1 and not as leftover stack values.
t_rect rect_of(geo_box *b, symbol *name)
{
    t_rect r{-1, -1, -1, -1};
    jbox_getrect(&b->box, name, &r);
    return r;
}

// Compares field by field so that a failure names the field that differs. Callers wrap it in
// SCOPED_TRACE where the line alone does not tell which stage failed.
void expect_rect(const t_rect &r, double x, double y, double w, double h)
{
    EXPECT_DOUBLE_EQ(r.x, x);
    EXPECT_DOUBLE_EQ(r.y, y);
    EXPECT_DOUBLE_EQ(r.width, w);
    EXPECT_DOUBLE_EQ(r.height, h);
}

class GeometryTest : public testing::Test {
protected:
    // geometry_up must come first: make_shown_patcher allocates its view from a class that
    // geometry_up creates.
    void SetUp() override
    {
        geometry_up();
        patcher = make_shown_patcher(&view);
    }
    void TearDown() override { free_patcher(patcher, view); }
    geo_view *view = nullptr;
    _jpatcher *patcher = nullptr;
};

TEST_F(GeometryTest, AnEqualRectangleSendsNoNotificationAndADifferentOneSendsOne)
{
    geo_box *b = make_geo_box(patcher, "geobox", "@patching_rect 10 20 50 30");
    ASSERT_NE(b, nullptr);
    // Drops whatever the view heard while the box was made, so the counts below come from the
    // calls of this test alone.
    view->heard->clear();
    jbox_setrect(&b->box, patching(), 10, 20, 50, 30);
    EXPECT_TRUE(heard_about(view, b).empty());
    jbox_setrect(&b->box, patching(), 11, 20, 50, 30);
    // Only x went from 10 to 11, yet the whole rectangle is announced, as one message that carries
    // the attribute's name.
    EXPECT_EQ(heard_about(view, b), std::vector<std::string>{"patching_rect"});
    // The count is taken without another clear, so it stays at the 1 of the move from x 10 to 11.
    // Any notification from these two names would make it 2 or more.
    jbox_setrect(&b->box, gensym("rect"), 1, 2, 3, 4);
    jbox_setrect(&b->box, gensym("other_rect"), 1, 2, 3, 4);
    EXPECT_EQ(heard_about(view, b).size(), 1u) << "other names do nothing";
    expect_rect(rect_of(b, patching()), 11, 20, 50, 30);
    // Filled with 7s that no rectangle in this test has, to show that an unknown name leaves the
    // caller's rectangle as it was.
    t_rect untouched{7, 7, 7, 7};
    jbox_getrect(&b->box, gensym("other_rect"), &untouched);
    expect_rect(untouched, 7, 7, 7, 7);
}

// Candidate rectangles applied to a ready box whose patching rectangle is 10 20 50 30.
struct LimitCase {
    const char *name;
    // Picks the limits that apply: the class decides whether there is an "oksize" and what it
    // answers.
    const char *class_name;
    t_rect candidate;
    t_rect expected;
};

class SizeLimitTest : public GeometryTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(SizeLimitTest, TheLimitsShapeTheCandidate)
{
    const LimitCase &c = GetParam();
    // The box is made at 50 by 30 for every case, so a candidate of that same size is a pure move
    // and any other is a resize.
    geo_box *b = make_geo_box(patcher, c.class_name, "@patching_rect 10 20 50 30");
    ASSERT_NE(b, nullptr);
    jbox_setrect(&b->box, patching(), c.candidate.x, c.candidate.y, c.candidate.width, c.candidate.height);
    expect_rect(rect_of(b, patching()), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
}

// The last two cases differ only in what "oksize" returns. Both classes turn 40 by 40 into 3 by 4.
// The veto returns 0, which ends the sizing there, and 3 by 4 is stored. The adjustment returns 1,
// so the minimum still runs and raises 3 by 4 to 10 by 10.
INSTANTIATE_TEST_SUITE_P(
    Boxes, SizeLimitTest,
    testing::Values(LimitCase{"TooSmallIsRaisedToTheMinimum", "geobox", {10, 20, 4, 6}, {10, 20, 10, 10}},
                    LimitCase{"LargerIsKept", "geobox", {0, 0, 300, 200}, {0, 0, 300, 200}},
                    LimitCase{"APureMoveIsKept", "geobox", {-5, 8, 50, 30}, {-5, 8, 50, 30}},
                    LimitCase{"AVetoKeepsWhatTheClassLeft", "geovetobox", {1, 2, 40, 40}, {1, 2, 3, 4}},
                    LimitCase{"AnAdjustmentStillMeetsTheMinimum", "geoadjustbox", {1, 2, 40, 40}, {1, 2, 10, 10}}),
    CaseName());

TEST_F(GeometryTest, TheMaximumLowersTheSize)
{
    geo_box *b = make_geo_box(patcher, "geocappedbox", "@patching_rect 0 0 50 30");
    ASSERT_NE(b, nullptr);
    // The class's default patching_size of 100 by 60 is the ceiling, taken for each dimension by
    // itself: 500 is lowered to 100, while 40 is below 60 and stays.
    jbox_setrect(&b->box, patching(), 0, 0, 500, 40);
    expect_rect(rect_of(b, patching()), 0, 0, 100, 40);
}

TEST_F(GeometryTest, APresentationRectangleOfZeroSizeIsAcceptedOnlyOutsidePresentation)
{
    geo_box *b = make_geo_box(patcher, "geobox", "@patching_rect 0 0 50 30");
    ASSERT_NE(b, nullptr);
    jbox_setrect(&b->box, presentation(), 5, 5, 0, 0);
    expect_rect(rect_of(b, presentation()), 5, 5, 0, 0);
    // With the box in presentation the minimum holds again, so the same zero size becomes 10 by
    // 10. The origin moves from 5 to 6 to make the second call a real change.
    b->box.presentation = 1;
    jbox_setrect(&b->box, presentation(), 6, 6, 0, 0);
    expect_rect(rect_of(b, presentation()), 6, 6, 10, 10);
}

TEST_F(GeometryTest, ATextBoxNarrowerThanItsLongestWordIsWidenedAndMadeTallEnough)
{
    geo_box *b = make_geo_box(patcher, "geotextbox", "@patching_rect 0 0 200 20 @text \"a longestword b\"");
    ASSERT_NE(b, nullptr);
    jbox_setrect(&b->box, patching(), 0, 0, 30, 12);
    const t_rect r = rect_of(b, patching());
    EXPECT_DOUBLE_EQ(r.width, plain_width(12, 11)) << "the width of \"longestword\"";
    // At font size 12 the eleven letters of the longest word take 0.6 * 12 * 11 = 79.2, which
    // replaces the 30 asked for. "a longestword" would need 93.6, so each word gets a line of its
    // own, and three lines need 1.2 * 12 * 3 = 43.2 in place of 12.
    EXPECT_DOUBLE_EQ(r.height, plain_height(12, 3)) << "one word a line";
}

TEST_F(GeometryTest, SizingWaitsInAHiddenPatcherUntilItIsShown)
{
    // A patcher of its own, as the fixture's is already shown and its boxes are sized at once. No
    // view is linked to it, so free_patcher gets none.
    _jpatcher *hidden = make_hidden_patcher();
    geo_box *b = make_geo_box(hidden, "geobox", "@patching_rect 0 0 4 4");
    // Made without attribute text, hence without a dictionary, to cover a box that was never given
    // a rectangle.
    geo_box *bare = make_geo_box(hidden, "geobox");
    ASSERT_TRUE(b && bare);
    EXPECT_TRUE(b->box.boxstate & JBOX_STATE_DEFERSIZING);
    // 5 by 5 is below the minimum of 10 by 10 and is still stored as given, because the deferral
    // comes before the other limits.
    jbox_setrect(&b->box, patching(), 0, 0, 5, 5);
    expect_rect(rect_of(b, patching()), 0, 0, 5, 5);
    jpatcher_vis_imp(hidden, 0);
    EXPECT_FALSE(b->box.boxstate & JBOX_STATE_DEFERSIZING);
    SCOPED_TRACE("shown, the rectangles are applied again, with kept text sizes or without");
    expect_rect(rect_of(b, patching()), 0, 0, 10, 10);
    expect_rect(rect_of(bare, patching()), 0, 0, 10, 10);
    free_patcher(hidden);
}

// A box made while the patcher was hidden again waits for the next showing, among boxes sized before
// and after it.
TEST_F(GeometryTest, ShowingAgainSizesTheBoxesMadeWhileHiddenAmongSizedOnes)
{
    _jpatcher *hidden = make_hidden_patcher();
    geo_box *before = make_geo_box(hidden, "geobox", "@patching_rect 0 0 4 4");
    ASSERT_NE(before, nullptr);
    jpatcher_vis_imp(hidden, 0);
    // visviews is set by hand to choose the state in which each box is made: at 0 its sizing is
    // deferred, at 1 it is sized during creation.
    hidden->visviews = 0;
    geo_box *late = make_geo_box(hidden, "geobox", "@patching_rect 0 0 4 4");
    hidden->visviews = 1;
    geo_box *after = make_geo_box(hidden, "geobox", "@patching_rect 0 0 4 4");
    hidden->visviews = 0;
    ASSERT_TRUE(late && after);
    EXPECT_FALSE(before->box.boxstate & JBOX_STATE_DEFERSIZING);
    EXPECT_FALSE(after->box.boxstate & JBOX_STATE_DEFERSIZING);
    EXPECT_TRUE(late->box.boxstate & JBOX_STATE_DEFERSIZING);
    // Called directly, without the rest of the showing. The deferred box lies between two sized
    // ones, so a walk that stopped at the first sized box would miss it from either end.
    jpatcher_update_boxes_before_vis(hidden);
    EXPECT_FALSE(late->box.boxstate & JBOX_STATE_DEFERSIZING);
    expect_rect(rect_of(late, patching()), 0, 0, 10, 10);
    free_patcher(hidden);
}

TEST_F(GeometryTest, ValidationAppliesTheLimitsToUnchangedSizesAndTheBoxIsNotLeftReapplying)
{
    geo_box *b = make_geo_box(patcher, "geobox", "@patching_rect 0 0 50 30");
    ASSERT_NE(b, nullptr);
    // Written straight into the fields so that the limits never see them. This is how the box gets
    // a size below the minimum in a shown patcher.
    b->box.patching_rect = {0, 0, 5, 5};
    b->box.presentation = 1;
    b->box.presentation_rect = {1, 1, 2, 2};
    jbox_setrect(&b->box, patching(), 0, 0, 5, 5);
    {
        SCOPED_TRACE("outside validation an unchanged size is a move");
        expect_rect(rect_of(b, patching()), 0, 0, 5, 5);
    }
    jbox_validaterects(&b->box);
    // The same 5 by 5 that jbox_setrect let through is now raised, as validation does not take the
    // shortcut for unchanged sizes. The origins, 0 0 and 1 1, are kept.
    expect_rect(rect_of(b, patching()), 0, 0, 10, 10);
    expect_rect(rect_of(b, presentation()), 1, 1, 10, 10);
    EXPECT_FALSE(b->box.boxstate & JBOX_STATE_REAPPLYING);
}

TEST_F(GeometryTest, MovingAnInletBoxPastAnotherReordersTheInletsOfTheBoxHoldingItsPatcher)
{
    geo_box *holder = make_geo_box(patcher, "geobox", "@patching_rect 0 0 100 20");
    ASSERT_NE(holder, nullptr);
    _jpatcher *sub = make_hidden_patcher();
    // Ties the subpatcher to its holder, which is how a move inside sub can reach the holder's
    // inlets. The link is taken back before sub is freed, because the holder belongs to the
    // fixture's patcher and goes with it in TearDown.
    sub->box = &holder->box;
    auto *left = reinterpret_cast<geo_inlet_box *>(make_geo_box(sub, "inlet", "@patching_rect 100 0 20 20"));
    auto *right = reinterpret_cast<geo_inlet_box *>(make_geo_box(sub, "inlet", "@patching_rect 200 0 20 20"));
    ASSERT_TRUE(left && right);
    // Does by hand what the boxes of this test class do not do themselves: each gets an inlet on
    // the holder that feeds its first outlet, keeps it in made, where the "inlet" attribute finds
    // it, and has it registered with the holder's box. The holder already has an inlet at 0, so
    // these land at 1 and 2.
    for (geo_inlet_box *b : {left, right}) {
        auto *made = inlet_append(holder, outlet_nth(b, 0), nullptr, nullptr);
        b->made = reinterpret_cast<object *>(made);
        jbox_inlet(&holder->box, made);
    }
    ASSERT_EQ(jbox_getinlet(&holder->box, 1), static_cast<void *>(left->made));
    ASSERT_EQ(jbox_getinlet(&holder->box, 2), static_cast<void *>(right->made));
    // Cleared so that the 2 found below can only come from the move.
    left->box.redrawflags = right->box.redrawflags = 0;

    // From x 100 to 300, past the other box at 200, so the two inlets change places.
    jbox_setrect(&left->box, patching(), 300, 0, 20, 20);
    EXPECT_EQ(jbox_getinlet(&holder->box, 1), static_cast<void *>(right->made));
    EXPECT_EQ(jbox_getinlet(&holder->box, 2), static_cast<void *>(left->made));
    EXPECT_EQ(left->box.redrawflags, 2) << "the moved box shows its new number";
    EXPECT_EQ(right->box.redrawflags, 2) << "and so does its peer";

    sub->box = nullptr;
    free_patcher(sub);
}

TEST_F(GeometryTest, APointIsInsideFromTheLeftAndTopEdgesUpToButNotIncludingTheOthers)
{
    geo_box *b = make_geo_box(patcher, "geobox", "@patching_rect 10 20 50 30");
    ASSERT_NE(b, nullptr);
    // The box covers x from 10 up to 60 (10 + 50) and y from 20 up to 50 (20 + 30). 59.9 is
    // therefore inside while 60 is not, and each edge is tried with the other coordinate well
    // inside.
    const struct {
        t_pt pt;
        long inside;
    } cases[] = {{{10, 20}, 1}, {{59.9, 49.9}, 1}, {{60, 30}, 0}, {{30, 50}, 0}, {{9.9, 30}, 0}, {{30, 19.9}, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(jbox_intersectspt(&b->box, patching(), c.pt), c.inside) << c.pt.x << " " << c.pt.y;
    // The point lies within the patching rectangle, so the 0 is due to the unknown name alone.
    EXPECT_EQ(jbox_intersectspt(&b->box, gensym("other_rect"), {20, 30}), 0);
}

TEST_F(GeometryTest, ABoxIsHiddenWhenHiddenInALockedViewOrOutOfAPresentationView)
{
    geo_box *b = make_geo_box(patcher, "geobox");
    ASSERT_NE(b, nullptr);
    // hidden counts only in a locked view: {1,0,0,0} is visible and {1,0,1,0} is not. In a
    // presenting view a box outside the presentation is hidden even with its own flag clear, and
    // one inside it still obeys that flag when locked.
    const struct {
        char hidden, in_presentation, locked, presenting;
        bool expected;
    } cases[] = {{0, 0, 0, 0, false}, {1, 0, 0, 0, false}, {1, 0, 1, 0, true}, {0, 0, 1, 1, true},
                 {0, 1, 1, 1, false}, {1, 1, 1, 1, true},  {0, 1, 0, 0, false}};
    for (const auto &c : cases) {
        b->box.hidden = c.hidden;
        b->box.presentation = c.in_presentation;
        view->locked = c.locked;
        view->presentation = c.presenting;
        // The flags are char, so they are widened to int to print as digits and not as control
        // characters. The comparison with 0 accepts any nonzero answer as hidden.
        EXPECT_EQ(jbox_hiddenforview(&b->box, &view->ob) != 0, c.expected)
            << int{c.hidden} << int{c.in_presentation} << int{c.locked} << int{c.presenting};
    }
}

// Read in place, a rectangle is what the box's attribute answers: out of presentation the presentation
// rectangle reads as the patching one.
TEST_F(GeometryTest, ARectangleReadInPlaceIsTheAttributesAnswer)
{
    geo_box *b = make_geo_box(patcher, "geobox", "@patching_rect 10 20 50 30");
    ASSERT_NE(b, nullptr);
    // Differs from the patching rectangle in every field, so an answer taken from the wrong one
    // cannot pass.
    b->box.presentation_rect = {1, 2, 30, 40};
    for (const char in_presentation : {char{0}, char{1}}) {
        b->box.presentation = in_presentation;
        for (symbol *kind : {patching(), presentation()}) {
            t_rect attribute{};
            ASSERT_EQ(jbox_get_rect_for_sym(&b->box, kind, &attribute), 0);
            const t_rect *in_place = jbox_rect_as_attribute(&b->box, kind);
            ASSERT_NE(in_place, nullptr) << kind->name;
            expect_rect(*in_place, attribute.x, attribute.y, attribute.width, attribute.height);
        }
    }
    // The loop only shows that both ways of reading agree. This fixes the value itself: out of
    // presentation the stored 1 2 30 40 is passed over for 10 20 50 30.
    b->box.presentation = 0;
    expect_rect(*jbox_rect_as_attribute(&b->box, presentation()), 10, 20, 50, 30);
    // An unknown name and a null box both give a null pointer, so a caller has to check before
    // reading through it.
    EXPECT_EQ(jbox_rect_as_attribute(&b->box, gensym("other_rect")), nullptr);
    EXPECT_EQ(jbox_rect_as_attribute(nullptr, patching()), nullptr);
}

}  // namespace
