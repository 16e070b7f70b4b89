// Patch cords: making them from atoms and from "patchline" dictionaries, the range and missing-end
// errors, messages flowing through them, sending order by box position, disabling, the midpoint
// rules, and the "patchline" dictionary written back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patcher/cords/jpatchline.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatchline_record.h"
#include "patcher/support/patcher_test_support.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::free_patcher;
using vorl::test::make_box;
using vorl::test::make_patcher;
using vorl::test::received_log;
using vorl::test::test_box;

// Whether a line with this text was posted, on the object when one is given.
bool posted(const std::string &text, void *on = nullptr)
{
    // Compares whole texts against all lines recorded so far and removes none. A test that repeats
    // a message must clear the recorder between cases, or an earlier line would satisfy it.
    for (const auto &line : vorl::test::core_double().lines())
        if (line.text == text && (!on || line.x == on))
            return true;
    return false;
}

// Gives each test a fresh patcher with one box above and two below, one to each side. The order of
// creation matters: the tests expect left to be "obj-2" and right to be "obj-3" in the log.
class PatchlineTest : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::patcher_up();
        patcher = make_patcher();
        ASSERT_NE(patcher, nullptr);
        source = make_box(patcher, "testbox", "@patching_rect 100 100 50 20");
        left = make_box(patcher, "testbox", "@patching_rect 50 200 50 20");
        right = make_box(patcher, "testbox", "@patching_rect 300 200 50 20");
        ASSERT_TRUE(source && left && right);
    }
    void TearDown() override { free_patcher(patcher); }

    // Makes a cord from five atoms: patcher, source box, outlet number, destination box, inlet
    // number. A null box leaves that end missing, which the tests pair with the number -1. The
    // result is null when the cord is refused.
    _jpatchline *connect(test_box *from, long outletnum, test_box *to, long inletnum)
    {
        atom av[5];
        atom_setobj(av, patcher);
        atom_setobj(av + 1, from ? &from->box : nullptr);
        atom_setlong(av + 2, outletnum);
        atom_setobj(av + 3, to ? &to->box : nullptr);
        atom_setlong(av + 4, inletnum);
        return jpatchline_new(gensym("jpatchline"), 5, av);
    }

    // Makes a cord from two atoms, the patcher and a "patchline" dictionary, the number of atoms
    // choosing the form. The dictionary stays the caller's, which frees it after the call.
    _jpatchline *from_dictionary(_dictionary *d)
    {
        atom av[2];
        atom_setobj(av, patcher);
        atom_setobj(av + 1, d);
        return jpatchline_new(gensym("jpatchline"), 2, av);
    }

    void bang_source() { outlet_bang(static_cast<outlet *>(jbox_getoutlet(&source->box, 0))); }

    _jpatcher *patcher = nullptr;
    test_box *source = nullptr;
    test_box *left = nullptr;
    test_box *right = nullptr;
};

// Reads the midpoints through the attribute as a flat list x0, y0, x1, y1 and so on, so three
// midpoints give six values. The attribute hands out an array the caller must free; the values are
// copied first.
std::vector<double> midpoints(_jpatchline *x)
{
    long ac = 0;
    atom *av = nullptr;
    std::vector<double> values;
    if (object_attr_getvalueof(x, gensym("midpoints"), &ac, &av) == 0)
        for (long i = 0; i < ac; ++i)
            values.push_back(atom_getfloat(av + i));
    sysmem_freeptr(av);
    return values;
}

// Sets all midpoints at once from a flat list of x and y pairs; an empty list removes them all.
// Setting can straighten points, so tests that need exact values put straightthresh at 0
// beforehand.
void set_midpoints(_jpatchline *x, std::vector<double> values)
{
    std::vector<atom> atoms(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        atom_setfloat(&atoms[i], values[i]);
    object_attr_setvalueof(x, gensym("midpoints"), static_cast<long>(atoms.size()), atoms.data());
}

TEST_F(PatchlineTest, ACordCarriesMessagesAndSendsToTheRightmostBoxFirst)
{
    _jpatchline *a = connect(source, 0, left, 0);
    _jpatchline *b = connect(source, 0, right, 0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->plugged, 1);
    EXPECT_EQ(linklist_getsize(patcher->lines), 2);
    // One bang reaches both boxes, and the log keeps the order of arrival: right at x 300 comes
    // before left at x 50.
    bang_source();
    EXPECT_EQ(received_log(), (std::vector<std::string>{"obj-3", "obj-2"})) << "right, then left";
    // The move takes right from x 300 to x 10, so left at x 50 is now the rightmost and must be
    // served first once the outlet's connections have been sorted.
    object_attr_setparse(right, gensym("patching_rect"), "10 200 50 20");
    jbox_sort_outlet(&source->box, a->outlet);
    // The log grows across bangs, so it is emptied before the second one.
    received_log().clear();
    bang_source();
    EXPECT_EQ(received_log(), (std::vector<std::string>{"obj-2", "obj-3"})) << "after the move";
}

// A box freed on its own takes the cords at either of its ends along; the others stay and carry on.
TEST_F(PatchlineTest, FreeingAConnectedBoxFreesTheCordsAtItsEnds)
{
    struct Case {
        const char *name;
        bool free_source;  // else the left destination
        long cords_kept;
    };
    // Both cords hang on the source, so freeing it keeps none, while freeing the left destination
    // keeps the cord to the right one.
    const Case cases[] = {{"the source", true, 0}, {"a destination", false, 1}};
    for (const Case &c : cases) {
        test_box *from = make_box(patcher, "testbox", "@patching_rect 100 100 50 20");
        test_box *to_left = make_box(patcher, "testbox", "@patching_rect 50 200 50 20");
        test_box *to_right = make_box(patcher, "testbox", "@patching_rect 300 200 50 20");
        ASSERT_TRUE(connect(from, 0, to_left, 0) && connect(from, 0, to_right, 0)) << c.name;
        // This cord joins two boxes that the loop does not free. It must outlive the freeing,
        // hence the extra 1 in the expected size, and as the last one made it sits at index 0.
        _jpatchline *unrelated = connect(source, 0, right, 0);
        ASSERT_NE(unrelated, nullptr);
        object_free(c.free_source ? &from->box.b_ob : &to_left->box.b_ob);
        EXPECT_EQ(linklist_getsize(patcher->lines), c.cords_kept + 1) << c.name;
        EXPECT_EQ(linklist_getindex(patcher->lines, 0), unrelated) << c.name << ": the newest cord is first";
        received_log().clear();
        if (!c.free_source) {
            outlet_bang(static_cast<outlet *>(jbox_getoutlet(&from->box, 0)));
            // The boxes are made anew in each round, so the expected id is read from the box
            // instead of being written out.
            EXPECT_EQ(received_log(), (std::vector<std::string>{to_right->box.id->name})) << c.name;
        }
        // What is left is freed box by box: each takes its own cords.
        for (test_box *b : {from, to_left, to_right})
            if (b != (c.free_source ? from : to_left))
                object_free(&b->box.b_ob);
        // Its boxes belong to the fixture and stay alive, so this cord has to be freed by hand
        // before the list can be empty.
        object_free(&unrelated->ob);
        EXPECT_EQ(linklist_getsize(patcher->lines), 0) << c.name;
    }
}

TEST_F(PatchlineTest, OutOfRangeAndMissingEndsMakeNoCord)
{
    struct Case {
        const char *name;
        long outletnum;
        bool source_missing;
        const char *message;
    };
    // The source box has one outlet, so 0 is its last valid number and 1 the first refused. Where
    // the source id is unknown there is no source box to post on, and the message goes to the
    // destination box instead.
    const Case cases[] = {
        {"outlet equal to the count", 1, false, "patchcord outlet out of range: deleting patchcord"},
        {"source id not found", 0, true, "patchcord source not found: deleting patchcord (obj-99)"},
    };
    for (const Case &c : cases) {
        vorl::test::core_double().clear();
        _dictionary *d = dictionary_new();
        atom end[2];
        atom_setsym(end, c.source_missing ? gensym("obj-99") : source->box.id);
        atom_setlong(end + 1, c.outletnum);
        dictionary_appendatoms(d, gensym("source"), 2, end);
        atom_setsym(end, left->box.id);
        atom_setlong(end + 1, 0);
        dictionary_appendatoms(d, gensym("destination"), 2, end);
        EXPECT_EQ(from_dictionary(d), nullptr) << c.name;
        EXPECT_TRUE(posted(c.message, c.source_missing ? &left->box.b_ob : &source->box.b_ob)) << c.name;
        // A refused cord does not take the dictionary with it.
        object_free(d);
    }
    vorl::test::core_double().clear();
    EXPECT_EQ(connect(source, 0, left, 5), nullptr) << "an inlet that does not exist";
    EXPECT_TRUE(posted("patchcord inlet out of range: deleting patchcord", &left->box.b_ob));
    // None of the refused cords, whether from atoms or a dictionary, may stay in the patcher's
    // list, and the bang below confirms that none left a live connection behind.
    EXPECT_EQ(linklist_getsize(patcher->lines), 0);
    bang_source();
    EXPECT_TRUE(received_log().empty());
}

TEST_F(PatchlineTest, APendingCordKeepsItsPresentEnd)
{
    // A cord with a source and no destination is pending and is not plugged in. The mirrored cord,
    // with only a destination, is also made but does not count as pending.
    _jpatchline *x = connect(source, 0, nullptr, -1);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(object_attr_getlong(x, gensym("pending")), 1);
    EXPECT_EQ(x->plugged, 0);
    _jpatchline *y = connect(nullptr, -1, left, 0);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(object_attr_getlong(y, gensym("pending")), 0);
}

TEST_F(PatchlineTest, DisablingRemovesTheConnectionButKeepsTheCordAndSavesTheFlag)
{
    _jpatchline *x = connect(source, 0, left, 0);
    ASSERT_NE(x, nullptr);
    // Disabling cuts the message path but leaves the cord in the patcher's list, so it can still
    // be drawn and saved. Clearing the flag must connect the same two ends again without making a
    // new cord.
    object_attr_setlong(x, gensym("disabled"), 1);
    bang_source();
    EXPECT_TRUE(received_log().empty());
    EXPECT_EQ(linklist_getsize(patcher->lines), 1);
    _dictionary *d = dictionary_new();
    jpatchline_appendtodictionary(x, d);
    long disabled = 0;
    EXPECT_EQ(dictionary_getlong(d, gensym("disabled"), &disabled), 0);
    EXPECT_EQ(disabled, 1);
    EXPECT_FALSE(dictionary_hasentry(d, gensym("order"))) << "a single connection writes no order";
    object_free(d);
    object_attr_setlong(x, gensym("disabled"), 0);
    bang_source();
    EXPECT_EQ(received_log(), (std::vector<std::string>{"obj-2"}));
}

TEST_F(PatchlineTest, ADictionaryCordIsWrittenBackWithItsKeys)
{
    _dictionary *d = dictionary_new();
    atom end[2];
    atom_setsym(end, source->box.id);
    atom_setlong(end + 1, 0);
    dictionary_appendatoms(d, gensym("source"), 2, end);
    atom_setsym(end, right->box.id);
    atom_setlong(end + 1, 1);
    dictionary_appendatoms(d, gensym("destination"), 2, end);
    // An optional key given in the dictionary has to arrive in the cord's field and be written out
    // again, while color and midpoints, which were not given, must not appear in the output.
    dictionary_appendlong(d, gensym("hidden"), 1);
    _jpatchline *x = from_dictionary(d);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->hidden, 1);
    _dictionary *out = dictionary_new();
    jpatchline_appendtodictionary(x, out);
    long count = 0;
    atom *values = nullptr;
    ASSERT_EQ(dictionary_getatoms(out, gensym("destination"), &count, &values), 0);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(atom_getsym(values), right->box.id);
    EXPECT_EQ(atom_getlong(values + 1), 1);
    EXPECT_TRUE(dictionary_hasentry(out, gensym("hidden")));
    EXPECT_FALSE(dictionary_hasentry(out, gensym("color"))) << "the patcher's colour";
    EXPECT_FALSE(dictionary_hasentry(out, gensym("midpoints")));
    object_free(out);
    object_free(d);
}

TEST_F(PatchlineTest, AMidpointNearlyInLineWithItsReferenceIsStraightened)
{
    // A cord pending at both ends but for its destination: the first midpoint refers to the second.
    _jpatchline *x = connect(nullptr, -1, left, 0);
    ASSERT_NE(x, nullptr);
    struct Case {
        double x, y, want_x, want_y;
    };
    // The reference is the second midpoint, (100, 200), and the limit of 6 is inclusive: x 106
    // becomes 100 but 106.5 stays. The y axis follows the same rule, so 203 becomes 200 and 207
    // stays.
    const Case cases[] = {{103, 50, 100, 50}, {120, 50, 120, 50}, {106, 50, 100, 50}, {106.5, 50, 106.5, 50}, {150, 203, 150, 200}, {150, 207, 150, 207}};
    for (const Case &c : cases) {
        // The threshold is 0 while both midpoints are put back, so they go in unchanged, and 6
        // only for the call under test. The reset is needed in each round because the previous one
        // moved the first midpoint.
        x->straightthresh = 0.0;
        set_midpoints(x, {0, 0, 100, 200});
        x->straightthresh = 6.0;
        atom av[3];
        atom_setlong(av, 0);
        atom_setfloat(av + 1, c.x);
        atom_setfloat(av + 2, c.y);
        object_method_typed(x, gensym("setmidpoint"), 3, av, nullptr);
        const std::vector<double> points = midpoints(x);
        ASSERT_EQ(points.size(), 4u);
        EXPECT_EQ(points[0], c.want_x) << c.x << "," << c.y;
        EXPECT_EQ(points[1], c.want_y) << c.x << "," << c.y;
    }
}

TEST_F(PatchlineTest, RemovingSegmentMinusOneDropsTheLastAndLineupRoutesAroundAnInletAbove)
{
    _jpatchline *x = connect(source, 0, left, 0);
    ASSERT_NE(x, nullptr);
    x->straightthresh = 0.0;
    set_midpoints(x, {10, 10, 20, 20, 30, 30});
    atom index;
    // Index -1 stands for the last midpoint, so three become two. On a cord without midpoints the
    // same call has nothing to drop and leaves the cord as it is.
    atom_setlong(&index, -1);
    object_method_typed(x, gensym("removesegment"), 1, &index, nullptr);
    EXPECT_EQ(midpoints(x), (std::vector<double>{10, 10, 20, 20}));
    _jpatchline *empty = connect(source, 0, right, 0);
    ASSERT_NE(empty, nullptr);
    object_method_typed(empty, gensym("removesegment"), 1, &index, nullptr);
    EXPECT_TRUE(midpoints(empty).empty());

    // The inlet of this cord lies above its outlet.
    _jpatchline *up = connect(left, 0, source, 0);
    // Running from left, at y 200, up to source, at y 100, puts the end point above the start
    // point, the case where lineup must lead the cord around.
    ASSERT_NE(up, nullptr);
    up->straightthresh = 0.0;
    double sx = 0, sy = 0, ex = 0, ey = 0;
    jpatchline_getstartpoint(up, &sx, &sy);
    jpatchline_getendpoint(up, &ex, &ey);
    ASSERT_LT(ey, sy);
    object_method_typed(up, gensym("lineup"), 0, nullptr, nullptr);
    const double c = (sx + ex) / 2;
    const std::vector<double> points = midpoints(up);
    // Four midpoints lie flat as x at even and y at odd places. The checked values put the first
    // at 10 below the start, the second at the x halfway between both ends, the third at 10 above
    // the end and the fourth at the end's x.
    ASSERT_EQ(points.size(), 8u) << "four midpoints";
    EXPECT_EQ(points[1], sy + 10);
    EXPECT_EQ(points[2], c);
    EXPECT_EQ(points[5], ey - 10);
    EXPECT_EQ(points[6], ex);
}

// A cord starts without midpoints; inserting into it, growing past the first record's room, emptying
// it and inserting again each keep exactly the points put in.
TEST_F(PatchlineTest, MidpointsInsertedIntoACordWithoutAnyGrowAndEmptyAgain)
{
    _jpatchline *x = connect(source, 0, left, 0);
    ASSERT_NE(x, nullptr);
    auto insert = [x](long index, double px, double py) {
        atom av[3];
        atom_setlong(av, index);
        atom_setfloat(av + 1, px);
        atom_setfloat(av + 2, py);
        object_method_typed(x, gensym("insertsegment"), 3, av, nullptr);
    };
    atom one[3];
    atom_setlong(one, 0);
    atom_setfloat(one + 1, 1);
    atom_setfloat(one + 2, 1);
    object_method_typed(x, gensym("setmidpoint"), 3, one, nullptr);
    // The pointer skips the index atom, so the two coordinates serve as the x and y offsets.
    object_method_typed(x, gensym("offsetmidpoints"), 2, one + 1, nullptr);
    EXPECT_TRUE(midpoints(x).empty()) << "no midpoint to set or move";
    std::vector<double> expected;
    // Index -1 appends, so the points run from (0, 0) to (240, 168) in the order they were put in.
    // Inserting at index 0 afterwards must push all 25 along by one place, giving 26.
    for (int i = 0; i < 25; ++i) {
        insert(-1, 10.0 * i, 7.0 * i);
        expected.insert(expected.end(), {10.0 * i, 7.0 * i});
    }
    insert(0, -5, -5);
    expected.insert(expected.begin(), {-5, -5});
    EXPECT_EQ(midpoints(x), expected);

    set_midpoints(x, {});
    EXPECT_TRUE(midpoints(x).empty());
    // Index 3 lies beyond the end of an emptied cord, and the point becomes its only midpoint
    // instead of being refused.
    insert(3, 4, 4);
    EXPECT_EQ(midpoints(x), (std::vector<double>{4, 4}));

    _jpatchline *fresh = connect(source, 0, right, 0);
    ASSERT_NE(fresh, nullptr);
    // An empty list set on a cord that never had midpoints must be accepted as well, and lineup
    // must still work from that state.
    set_midpoints(fresh, {});
    EXPECT_TRUE(midpoints(fresh).empty());
    object_method_typed(fresh, gensym("lineup"), 0, nullptr, nullptr);
    EXPECT_FALSE(midpoints(fresh).empty()) << "lineup routes a cord that had no midpoints";
}

TEST_F(PatchlineTest, StraightEndsHoldAFirstMidpointWithinSixOfTheStart)
{
    _jpatchline *x = connect(source, 0, left, 0);
    ASSERT_NE(x, nullptr);
    double sx = 0, sy = 0;
    jpatchline_getstartpoint(x, &sx, &sy);
    x->straightthresh = 0.0;
    // An x 5.9 from the start is pulled onto the start's x and straightstart is set; at exactly 6
    // the point stays and the flag is cleared. This holds with straightthresh at 0, so the rule
    // for the ends does not depend on that threshold, and its limit is exclusive, unlike the one
    // between midpoints.
    set_midpoints(x, {sx + 5.9, sy + 30, sx + 80, sy + 60});
    EXPECT_EQ(midpoints(x)[0], sx);
    EXPECT_EQ(x->straightstart, 1);
    set_midpoints(x, {sx + 6, sy + 30, sx + 80, sy + 60});
    EXPECT_EQ(midpoints(x)[0], sx + 6);
    EXPECT_EQ(x->straightstart, 0);
}

}  // namespace

namespace {

TEST_F(PatchlineTest, RenumberingFollowsThePositionOfTheCordsInletOnItsBox)
{
    _jpatchline *x = connect(source, 0, left, 1);
    ASSERT_NE(x, nullptr);
    // The stored numbers are made wrong first, so the 1 and 0 expected below must have been
    // written by the two update calls.
    x->inletnum = 5;
    x->outletnum = 3;
    jpatchline_updateinletnum(x, 1);
    jpatchline_updateoutletnum(x, 0);
    EXPECT_EQ(x->inletnum, 1);
    EXPECT_EQ(x->outletnum, 0);

    struct Case {
        bool inlet_side;
        const char *error;
    };
    const Case cases[] = {{true, "jpatchline_updateinletnum: inlet not found"},
                          {false, "jpatchline_updateoutletnum: outlet not found"}};
    for (const Case &c : cases) {
        // Emptied in each round so that the error found below was posted by this round's call.
        vorl::test::core_double().clear();
        // The cord's end is no longer among the box's inlets or outlets.
        void *kept = c.inlet_side ? x->inlet : static_cast<void *>(x->outlet);
        (c.inlet_side ? x->inlet : reinterpret_cast<void *&>(x->outlet)) = &right->box;
        // Both numbers start at 7, so a failed lookup that wrote anything else would show.
        x->inletnum = 7;
        x->outletnum = 7;
        c.inlet_side ? jpatchline_updateinletnum(x, 1) : jpatchline_updateoutletnum(x, 1);
        EXPECT_TRUE(posted(c.error)) << c.error;
        EXPECT_EQ(c.inlet_side ? x->inletnum : x->outletnum, 7) << "the number is kept";
        (c.inlet_side ? x->inlet : reinterpret_cast<void *&>(x->outlet)) = kept;
        // With the true end put back above, the numbers are restored too, so the cord is
        // consistent again when it is used in the next round or torn down.
        x->inletnum = 1;
        x->outletnum = 0;
    }
}

TEST_F(PatchlineTest, FormattingCarriesAnOwnColourAndTheFlagsToAnotherCord)
{
    struct Case {
        const char *name;
        bool own_colour;
        std::vector<std::string> keys;
    };
    // The colour key appears only when the cord has a colour of its own. A cord that follows the
    // patcher's colour passes on just the two flags, so the receiving cord keeps following its
    // patcher.
    const Case cases[] = {{"own colour", true, {"patchlinecolor", "disabled", "hidden"}},
                          {"the patcher's colour", false, {"disabled", "hidden"}}};
    for (const Case &c : cases) {
        _jpatchline *from = connect(source, 0, left, 0);
        ASSERT_NE(from, nullptr);
        if (c.own_colour)
            object_attr_setparse(from, gensym("patchlinecolor"), "0.25 0.5 0.75 1.");
        object_attr_setlong(from, gensym("hidden"), 1);
        object_attr_setlong(from, gensym("disabled"), 1);
        _dictionary *formatting = jpatchline_getformatting(from);
        EXPECT_EQ(vorl::test::ordered_keys(formatting), c.keys) << c.name;
        // The first cord is freed before its formatting is used, so the dictionary has to hold
        // values of its own and not refer back to the cord.
        object_free(from);
        _jpatchline *to = connect(source, 0, left, 0);
        ASSERT_NE(to, nullptr);
        jpatchline_applyformatting(to, formatting);
        EXPECT_EQ(to->owncolor, c.own_colour ? 1 : 0) << c.name;
        EXPECT_EQ(to->hidden, 1) << c.name;
        EXPECT_EQ(to->disabled, 1) << c.name;
        received_log().clear();
        // The disabled flag must take effect and not merely be stored: the new cord was connected
        // when made, and applying the formatting has to cut it.
        bang_source();
        EXPECT_TRUE(received_log().empty()) << c.name << ": the new cord is disabled too";
        object_free(formatting);
        object_free(to);
    }
}

// What the patch-cord views would do with a wiretap, recorded.
std::vector<std::string> &wiretap_log()
{
    // One log for the whole process, since the recording methods are plain functions with nowhere
    // else to write. Tests empty it before looking at it.
    static std::vector<std::string> log;
    return log;
}

void record_addwiretap(_jpatchline *, long id, long flags)
{
    wiretap_log().push_back("add " + std::to_string(id) + " " + std::to_string(flags));
}

// Logs the request and writes the cord's wiretap_id under "watchpoint_id", so that a test can see
// the output dictionary reached this method.
void record_appendwiretap(_jpatchline *x, _dictionary *d)
{
    wiretap_log().push_back("append");
    dictionary_appendlong(d, gensym("watchpoint_id"), static_cast<long>(x->wiretap_id));
}

void add_view_wiretap_methods()
{
    // The static runs this once per process, so the methods are not added to the class twice. They
    // stay on it for later tests, and the class must already be registered when this is called,
    // which SetUp has seen to.
    static const bool added = [] {
        vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym("jpatchline"));
        class_addmethod(c, vorl::as_method(record_addwiretap), "addwiretap", AT_DIRECT, 0);
        class_addmethod(c, vorl::as_method(record_appendwiretap), "appendwiretap", AT_DIRECT, 0);
        return true;
    }();
    (void)added;
}

TEST_F(PatchlineTest, WatchpointsAreRequestedFromTheViewsWhenReadAndWhenTheCordConnects)
{
    add_view_wiretap_methods();
    wiretap_log().clear();
    _dictionary *d = dictionary_new();
    atom end[2];
    atom_setsym(end, source->box.id);
    atom_setlong(end + 1, 0);
    dictionary_appendatoms(d, gensym("source"), 2, end);
    atom_setsym(end, left->box.id);
    // The second atom still holds 0 from the source, so the cord ends at inlet 0 of left.
    dictionary_appendatoms(d, gensym("destination"), 2, end);
    dictionary_appendlong(d, gensym("watchpoint_id"), 7);
    _jpatchline *without_flags = from_dictionary(d);
    ASSERT_NE(without_flags, nullptr);
    EXPECT_TRUE(wiretap_log().empty()) << "an id alone requests nothing";
    object_free(without_flags);
    // The same dictionary now has both keys, and that is what triggers the request: id 7 with
    // flags 3 is logged as "add 7 3".
    dictionary_appendlong(d, gensym("watchpoint_flags"), 3);
    _jpatchline *x = from_dictionary(d);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(wiretap_log(), (std::vector<std::string>{"add 7 3"}));

    wiretap_log().clear();
    x->wiretap_id = 9;
    x->wiretap_flags = 1;
    // Disabling and enabling disconnects and reconnects the cord. The log must show a single
    // request, made with the id and flags the fields hold at that time.
    object_attr_setlong(x, gensym("disabled"), 1);
    object_attr_setlong(x, gensym("disabled"), 0);
    EXPECT_EQ(wiretap_log(), (std::vector<std::string>{"add 9 1"})) << "a requested wiretap is made once connected";

    wiretap_log().clear();
    _dictionary *out = dictionary_new();
    jpatchline_appendtodictionary(x, out);
    // An id and flags alone do not make the cord write a watchpoint; the append method is called
    // only once wiretap points to an object.
    EXPECT_TRUE(wiretap_log().empty()) << "no wiretap attached";
    x->wiretap = reinterpret_cast<object *>(dictionary_new());  // freed with the cord
    jpatchline_appendtodictionary(x, out);
    EXPECT_EQ(wiretap_log(), (std::vector<std::string>{"append"}));
    EXPECT_TRUE(dictionary_hasentry(out, gensym("watchpoint_id")));
    object_free(out);
    object_free(d);
}

TEST_F(PatchlineTest, ReadOnlyViewsDescribeTheCord)
{
    // Made first so that x, the newer cord, stands ahead of it in the list and has it as its next
    // line.
    _jpatchline *older = connect(source, 0, right, 0);
    _jpatchline *x = connect(source, 0, left, 0);
    ASSERT_TRUE(older && x);
    x->straightthresh = 0.0;
    set_midpoints(x, {10, 10});
    long ac = 0;
    atom *av = nullptr;
    ASSERT_EQ(object_attr_getvalueof(x, gensym("allpoints"), &ac, &av), 0);
    // Three points of two coordinates each, so the start and end points are counted along with the
    // stored midpoint.
    EXPECT_EQ(ac, 6) << "start, one midpoint, end";
    sysmem_freeptr(av);
    EXPECT_EQ(object_attr_getobj(x, gensym("nextline")), &older->ob) << "the newest cord is first";
    EXPECT_EQ(object_attr_getsym(x, gensym("colorattrname")), gensym("patchlinecolor"));
    EXPECT_EQ(object_attr_getlong(x, gensym("channels")), 1);
    EXPECT_EQ(object_attr_getobj(x, gensym("outlet")), reinterpret_cast<object *>(x->outlet));
}

}  // namespace
