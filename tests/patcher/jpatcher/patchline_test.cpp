// Patch cords: making them from atoms and from "patchline" dictionaries, the range and missing-end
// errors, messages flowing through them, sending order by box position, disabling, the midpoint
// rules, and the "patchline" dictionary written back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/core_double.h"
#include "patcher/jpatchline.h"
#include "patcher_test_support.h"
#include "vorl/attribute.h"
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
    // The whole text must match, and the search covers what was recorded since the last clear(). A
    // test that expects a message therefore clears first, so that an earlier line cannot satisfy
    // it.
    for (const auto &line : vorl::test::core_double().lines())
        if (line.text == text && (!on || line.x == on))
            return true;
    return false;
}

// The boxes are made in a fixed order that the expected logs rely on: source is obj-1, left is
// obj-2 and right is obj-3. Their x positions, 50 for left and 300 for right, decide which of the
// two hears a message first.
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

    // Builds the five-atom form: patcher, source box, outlet index, destination box, inlet index.
    // A null box with index -1 leaves that end open, and the result is null when the cord is
    // refused.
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

    // Builds the two-atom form. The dictionary still belongs to the caller, which frees it after
    // the cord was made or refused.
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

// The attribute is a flat list of x and y pairs, so two midpoints come back as four values. The
// atoms are allocated by the call, since ac and av start empty, and are freed here. A failed read
// gives an empty vector.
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

// Sets the points through the attribute and not the field, so the cord's own straightening applies
// to them. Tests that need the values stored as given set straightthresh to 0 first.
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
    bang_source();
    // The box at x 300 hears the bang before the one at 50, although its cord was made second.
    // Moved to x 10, it lies left of the other and hears it last.
    EXPECT_EQ(received_log(), (std::vector<std::string>{"obj-3", "obj-2"})) << "right, then left";
    object_attr_setparse(right, gensym("patching_rect"), "10 200 50 20");
    jbox_sort_outlet(&source->box, a->outlet);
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
        // Counts what remains of the two cords leaving the box called from: none when that box is
        // freed, one when only its left destination is.
        long cords_kept;
    };
    const Case cases[] = {{"the source", true, 0}, {"a destination", false, 1}};
    for (const Case &c : cases) {
        test_box *from = make_box(patcher, "testbox", "@patching_rect 100 100 50 20");
        test_box *to_left = make_box(patcher, "testbox", "@patching_rect 50 200 50 20");
        test_box *to_right = make_box(patcher, "testbox", "@patching_rect 300 200 50 20");
        ASSERT_TRUE(connect(from, 0, to_left, 0) && connect(from, 0, to_right, 0)) << c.name;
        _jpatchline *unrelated = connect(source, 0, right, 0);
        ASSERT_NE(unrelated, nullptr);
        object_free(c.free_source ? &from->box.b_ob : &to_left->box.b_ob);
        // The one added is the unrelated cord, which has neither end at the freed box.
        EXPECT_EQ(linklist_getsize(patcher->lines), c.cords_kept + 1) << c.name;
        EXPECT_EQ(linklist_getindex(patcher->lines, 0), unrelated) << c.name << ": the newest cord is first";
        received_log().clear();
        if (!c.free_source) {
            outlet_bang(static_cast<outlet *>(jbox_getoutlet(&from->box, 0)));
            EXPECT_EQ(received_log(), (std::vector<std::string>{to_right->box.id->name})) << c.name;
        }
        // What is left is freed box by box: each takes its own cords.
        for (test_box *b : {from, to_left, to_right})
            if (b != (c.free_source ? from : to_left))
                object_free(&b->box.b_ob);
        // The unrelated cord joins two boxes of the fixture that live on, so it is freed by hand.
        // The next round then starts from an empty list, as its counts need.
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
    // A testbox has one outlet, so index 1 is the first one out of range. The other case names an
    // id that no box in the patcher has.
    const Case cases[] = {
        {"outlet equal to the count", 1, false, "patchcord outlet out of range: deleting patchcord"},
        {"source id not found", 0, true, "patchcord source not found: deleting patchcord"},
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
        // The error is posted on an end that exists: the destination when the source is missing,
        // and otherwise the source, whose outlet index is wrong.
        EXPECT_TRUE(posted(c.message, c.source_missing ? &left->box.b_ob : &source->box.b_ob)) << c.name;
        object_free(d);
    }
    vorl::test::core_double().clear();
    EXPECT_EQ(connect(source, 0, left, 5), nullptr) << "an inlet that does not exist";
    EXPECT_TRUE(posted("patchcord inlet out of range: deleting patchcord", &left->box.b_ob));
    EXPECT_EQ(linklist_getsize(patcher->lines), 0);
    bang_source();
    EXPECT_TRUE(received_log().empty());
}

TEST_F(PatchlineTest, APendingCordKeepsItsPresentEnd)
{
    // The two halves differ: a cord without a destination reads as pending, while one without a
    // source does not.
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
    // Disabling unplugs the cord, so the bang reaches nobody, yet the patcher still lists it.
    // Clearing the flag at the end connects it again without making a new cord.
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
    // Symbols are compared by address, which works because gensym gives one symbol for each name.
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
    // The second midpoint, 100 200, is the reference, and the threshold is 6. An x of 103 or 106
    // is pulled to 100, because a distance of exactly 6 still counts, while 106.5 stays. In the
    // same way a y of 203 becomes 200 and 207 stays.
    const Case cases[] = {{103, 50, 100, 50}, {120, 50, 120, 50}, {106, 50, 100, 50}, {106.5, 50, 106.5, 50}, {150, 203, 150, 200}, {150, 207, 150, 207}};
    for (const Case &c : cases) {
        // The threshold is 0 while the points are put back, so that they are stored unchanged, and
        // 6 again for the message under test.
        x->straightthresh = 0.0;
        set_midpoints(x, {0, 0, 100, 200});
        x->straightthresh = 6.0;
        atom av[3];
        // The message takes the midpoint's index and then its new x and y.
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
    atom_setlong(&index, -1);
    object_method_typed(x, gensym("removesegment"), 1, &index, nullptr);
    EXPECT_EQ(midpoints(x), (std::vector<double>{10, 10, 20, 20}));
    _jpatchline *empty = connect(source, 0, right, 0);
    ASSERT_NE(empty, nullptr);
    // With no midpoints there is nothing to drop, and the same message leaves the list empty.
    object_method_typed(empty, gensym("removesegment"), 1, &index, nullptr);
    EXPECT_TRUE(midpoints(empty).empty());

    // The inlet of this cord lies above its outlet.
    _jpatchline *up = connect(left, 0, source, 0);
    ASSERT_NE(up, nullptr);
    up->straightthresh = 0.0;
    double sx = 0, sy = 0, ex = 0, ey = 0;
    jpatchline_getstartpoint(up, &sx, &sy);
    jpatchline_getendpoint(up, &ex, &ey);
    // y grows downwards: source sits at 100 and left at 200, so this cord has to climb. The route
    // checked below depends on that.
    ASSERT_LT(ey, sy);
    object_method_typed(up, gensym("lineup"), 0, nullptr, nullptr);
    const double c = (sx + ex) / 2;
    const std::vector<double> points = midpoints(up);
    ASSERT_EQ(points.size(), 8u) << "four midpoints";
    // The cord goes down to 10 below the outlet, across to c, halfway between the two ends, up to
    // 10 above the inlet, and across to the inlet's x. The values checked are the first midpoint's
    // y, the second's x, the third's y and the fourth's x.
    EXPECT_EQ(points[1], sy + 10);
    EXPECT_EQ(points[2], c);
    EXPECT_EQ(points[5], ey - 10);
    EXPECT_EQ(points[6], ex);
}

TEST_F(PatchlineTest, StraightEndsHoldAFirstMidpointWithinSixOfTheStart)
{
    _jpatchline *x = connect(source, 0, left, 0);
    ASSERT_NE(x, nullptr);
    double sx = 0, sy = 0;
    jpatchline_getstartpoint(x, &sx, &sy);
    x->straightthresh = 0.0;
    // The threshold is 0 here, so the pull to the start's x comes from a separate rule for the
    // ends. That rule leaves out its limit: 5.9 is pulled to sx and sets straightstart, while
    // exactly 6 stays and clears it. The threshold of setmidpoint, by contrast, includes its
    // limit.
    set_midpoints(x, {sx + 5.9, sy + 30, sx + 80, sy + 60});
    EXPECT_EQ(midpoints(x)[0], sx);
    EXPECT_EQ(x->straightstart, 1);
    set_midpoints(x, {sx + 6, sy + 30, sx + 80, sy + 60});
    EXPECT_EQ(midpoints(x)[0], sx + 6);
    EXPECT_EQ(x->straightstart, 0);
}

}  // namespace
