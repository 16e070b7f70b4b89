// Cord sets of chosen boxes under nested temporary marks, connection counts, excluding boxes from
// lists, the nearest inlet or outlet, neighbours, the downstream closure and the cord steps of moving
// boxes and of removing an inlet or outlet.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "patcher/cords/jpatcher_connections.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatcher_marks.h"
#include "patcher/model/jpatchline_record.h"
#include "patcher/support/connections_support.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::ConnectionsFixture;
using Queries = ConnectionsFixture;
using Lines = std::multiset<std::string>;
using Query = long (*)(_jpatcher *, long, atom *, long *, atom **);

// One row of the table: a query and the cords it must report. The expected cords form a multiset,
// so a row ignores the order of the answer but fails when a cord is reported twice.
struct QueryCase {
    const char *name;
    Query query;
    Lines expected;
};

// A and B chosen, X outside, cords A to B, A to X and X to B.
const std::vector<QueryCase> &query_cases()
{
    // With A and B chosen, A0>B0 has both ends in the set, A0>X0 only its source and X0>B1 only
    // its destination. The full query therefore finds one cord, the semi query all three, and the
    // inlet and outlet queries differ in which of the last two they add to A0>B0.
    static const std::vector<QueryCase> cases{
        {"fully connected", jpatcher_getfullyconnectedlines, {"A0>B0"}},
        {"semi-connected", jpatcher_getsemiconnectedlines, {"A0>B0", "A0>X0", "X0>B1"}},
        {"inlet lines", jpatcher_getinletlines, {"A0>B0", "X0>B1"}},
        {"outlet lines", jpatcher_getoutletlines, {"A0>B0", "A0>X0"}},
    };
    return cases;
}

// Runs a query that must succeed and gives the names of the cords it found. The set is taken by
// value because the query wants a pointer to non-const atoms, and the returned array belongs to
// the caller, so it is freed here.
Lines run(Query query, _jpatcher *p, std::vector<atom> chosen, long *count_out = nullptr)
{
    long count = -1;
    atom *lines = nullptr;
    EXPECT_EQ(query(p, static_cast<long>(chosen.size()), chosen.data(), &count, &lines), 0);
    // The names are turned into strings before the array is freed, so the result stays usable
    // after the return.
    Lines found = ConnectionsFixture::names(count, lines);
    if (count_out)
        *count_out = count;
    sysmem_freeptr(lines);
    return found;
}

TEST_F(Queries, EachQueryFindsTheCordsWhoseEndsLieInTheChosenSet)
{
    // A cord is written as source box, outlet, '>', destination box, inlet: "X0>B1" runs from
    // outlet 0 of X to inlet 1 of B.
    _jpatcher *p = patch({"A", "B", "X"}, {"A0>B0", "A0>X0", "X0>B1"});
    ASSERT_NE(p, nullptr);
    for (const QueryCase &c : query_cases()) {
        EXPECT_EQ(run(c.query, p, box_atoms(p, {"A", "B"})), c.expected) << c.name;
        // Named by box id too, with an id that names nothing passed over.
        std::vector<atom> by_id(3);
        atom_setsym(&by_id[0], gensym("A"));
        atom_setsym(&by_id[1], gensym("nobody"));
        atom_setsym(&by_id[2], gensym("B"));
        EXPECT_EQ(run(c.query, p, by_id), c.expected) << c.name << " by id";
        // A query opens a mark level of its own for the chosen boxes. Zero here means that level
        // was closed again, so the next query starts from the first bit.
        EXPECT_EQ(p->tempmark, 0) << c.name;
    }
}

TEST_F(Queries, ResultsComeNewestCordFirstInOneArrayOfTheirExactSize)
{
    _jpatcher *p = patch({"A", "B", "X"}, {"A0>B0", "A0>X0", "X0>B1"});
    ASSERT_NE(p, nullptr);
    std::vector<atom> chosen = box_atoms(p, {"A", "B"});
    long count = 0;
    atom *lines = nullptr;
    // Called directly rather than through run(), which frees the array and returns a multiset,
    // losing both the size and the order checked here.
    ASSERT_EQ(jpatcher_getsemiconnectedlines(p, 2, chosen.data(), &count, &lines), 0);
    ASSERT_EQ(count, 3);
    // Three cords found means room for exactly three atoms, with no spare capacity left at the end
    // of the block.
    EXPECT_EQ(sysmem_ptrsize(lines), 3 * sizeof(atom));
    std::vector<std::string> order;
    for (long i = 0; i < count; ++i)
        order.push_back(name(static_cast<object *>(atom_getobj(lines + i))));
    // cords(p) gives the patcher's cords in list order. All three cords touch A or B, so the
    // semi-connected answer must equal the whole list.
    EXPECT_EQ(order, cords(p));
    sysmem_freeptr(lines);
}

TEST_F(Queries, EmptySetsAndMissingOutputs)
{
    _jpatcher *p = patch({"A", "B", "X"}, {"A0>B0", "A0>X0", "X0>B1"});
    ASSERT_NE(p, nullptr);
    std::vector<atom> chosen = box_atoms(p, {"A"});
    for (const QueryCase &c : query_cases()) {
        // The outputs start as 7 and a non-null pointer, so the zero and the null below can only
        // have been written by the query.
        long count = 7;
        atom *lines = chosen.data();
        EXPECT_EQ(c.query(p, 0, nullptr, &count, &lines), 0) << c.name;
        EXPECT_EQ(count, 0) << c.name;
        EXPECT_EQ(lines, nullptr) << c.name;
        // Either output being null is refused with -1, even though the set itself is valid and
        // would match cords.
        EXPECT_EQ(c.query(p, 1, chosen.data(), nullptr, &lines), -1) << c.name;
        EXPECT_EQ(c.query(p, 1, chosen.data(), &count, nullptr), -1) << c.name;
    }
}

// The caller marks X on level one, then a query marks A and B on the level it opens above. Back on
// level one, X must still read as marked and A and B as unmarked; a query that shared the caller's
// bit would turn those answers around.
TEST_F(Queries, ACallersOwnMarksSurviveAQueryInside)
{
    _jpatcher *p = patch({"A", "B", "X"}, {"A0>B0", "A0>X0", "X0>B1"});
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(jpatcher_box_pushtemp(p), 0);
    jpatcher_box_cleartemp(p);
    jpatcher_box_settemp(p, box(p, "X"), 1);
    EXPECT_EQ(run(jpatcher_getfullyconnectedlines, p, box_atoms(p, {"A", "B"})), Lines{"A0>B0"});
    for (const auto &[id, marked] : {std::pair{"A", false}, {"B", false}, {"X", true}})
        EXPECT_EQ(jpatcher_box_checktemp(p, box(p, id)) != 0, marked) << id;
    // The value is the bit of the first level, so the query has closed its own level and nothing
    // more.
    EXPECT_EQ(p->tempmark, 1);
    jpatcher_box_poptemp(p);
}

TEST_F(Queries, ClearingALevelClearsItsBitOnEveryBoxAndLeavesTheOtherLevelsBits)
{
    _jpatcher *p = patch({"A", "B", "X"}, {"A0>B0", "A0>X0", "X0>B1"});
    ASSERT_NE(p, nullptr);
    // Two pushes make 0b010 the current bit, which leaves one level below it and bits above it to
    // watch for damage.
    ASSERT_EQ(jpatcher_box_pushtemp(p), 0);
    ASSERT_EQ(jpatcher_box_pushtemp(p), 0);
    // Level two is open; each box holds a stale bit of it beside bits of other levels, the last box too.
    struct Row {
        const char *id;
        uint64_t before;
        uint64_t after;
    };
    // Clearing must remove the middle bit alone: B goes from 0b111 to 0b101 and keeps its marks of
    // levels one and three. X, made last, and A, made first, cover both ends of the box list.
    const Row rows[] = {{"A", 0b010, 0b000}, {"B", 0b111, 0b101}, {"X", 0b110, 0b100}};
    for (const Row &r : rows)
        box(p, r.id)->tempmarks = r.before;
    jpatcher_box_cleartemp(p);
    for (const Row &r : rows)
        EXPECT_EQ(box(p, r.id)->tempmarks, r.after) << r.id;
    jpatcher_box_poptemp(p);
    jpatcher_box_poptemp(p);
}

TEST_F(Queries, TheSixtyFourthLevelUsesTheTopBitAndNoLevelLiesBeyondIt)
{
    _jpatcher *p = patch({"A", "B", "X"}, {"A0>B0", "A0>X0", "X0>B1"});
    ASSERT_NE(p, nullptr);
    // After 63 pushes the open level uses bit 62, which leaves exactly one bit, number 63, for the
    // level the query opens itself.
    for (int level = 1; level <= 63; ++level)
        ASSERT_EQ(jpatcher_box_pushtemp(p), 0);
    // The query opens the 64th level: its set is marked with the top bit and found.
    EXPECT_EQ(run(jpatcher_getoutletlines, p, box_atoms(p, {"A", "B"})), (Lines{"A0>B0", "A0>X0"}));
    // The query has closed its level, yet A still carries the top bit: closing a level does not
    // wipe the marks. That is why a caller clears a level after pushing it and before relying on
    // its marks.
    EXPECT_EQ(box(p, "A")->tempmarks, uint64_t{1} << 63);
    EXPECT_EQ(box(p, "X")->tempmarks, 0u);
    // The 64th push made by hand still succeeds, since the query gave back the level it had used.
    ASSERT_EQ(jpatcher_box_pushtemp(p), 0);
    // With 64 levels open a query has no bit left: it is refused and marks nothing.
    std::vector<atom> x = box_atoms(p, {"X"});
    long count = 5;
    atom *lines = nullptr;
    // The count starts at 5 and comes back as 0, so a caller that ignores the -1 still sees an
    // empty answer.
    EXPECT_EQ(jpatcher_getinletlines(p, 1, x.data(), &count, &lines), -1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(box(p, "X")->tempmarks, 0u);
    // The refused push must leave the current level alone. Had the bit been shifted once more it
    // would have dropped out of the 64-bit value and left 0, which reads as no level open.
    EXPECT_EQ(static_cast<uint64_t>(p->tempmark), uint64_t{1} << 63);
    // One pop for each of the 64 levels pushed by hand; the refused query added none, so the mark
    // ends at 0.
    for (int level = 1; level <= 64; ++level)
        jpatcher_box_poptemp(p);
    EXPECT_EQ(p->tempmark, 0);
}

TEST_F(Queries, AnObjectHeldInABoxNamesItsBoxAndAnObjectInNoBoxNamesNothing)
{
    _jpatcher *p = from_text(R"({"patcher":{"boxes":[
{"box":{"id":"A","vorlclass":"newobj","text":"poster a","patching_rect":[0,0,60,20]}},
{"box":{"id":"B","vorlclass":"newobj","text":"nosuch","numinlets":1,"numoutlets":1,"patching_rect":[0,40,60,20]}}],
"lines":[{"patchline":{"source":["B",0],"destination":["A",0]}}]}})");
    ASSERT_NE(p, nullptr);
    object *held = jbox_getobject(box(p, "A"));
    // The test needs A to hold an object apart from the box itself. If the two were the same
    // pointer, the query below would be given a plain box and the lookup from held object to box
    // would go untested.
    ASSERT_NE(held, &box(p, "A")->b_ob);
    std::vector<atom> chosen(1);
    atom_setobj(&chosen[0], held);
    // The atom names the object inside A, yet the cord into A is found, so the object was resolved
    // to its box before marking.
    EXPECT_EQ(run(jpatcher_getinletlines, p, chosen), Lines{"B0>A0"});
    // A dictionary is an object in no box: it is passed over and left as it was.
    _dictionary *stray = dictionary_new();
    atom_setobj(&chosen[0], stray);
    EXPECT_TRUE(run(jpatcher_getinletlines, p, chosen).empty());
    // The query took nothing over, so the dictionary is still this test's to free.
    object_free(stray);
}

TEST_F(Queries, ConnectionCountsOfOneBox)
{
    // B's inlet 1 takes two cords, X0>B1 and A1>B1, and both count: the totals are of cords, not
    // of connected inlets. B therefore has 3 in, and A has 3 out over two outlets.
    _jpatcher *p = patch({"A", "B", "X"}, {"A0>B0", "A0>X0", "X0>B1", "A1>B1"});
    ASSERT_NE(p, nullptr);
    struct Case {
        const char *id;
        long in, out;
    };
    for (const Case &c : {Case{"A", 0, 3}, Case{"B", 3, 0}, Case{"X", 1, 1}}) {
        long in = -1, out = -1;
        EXPECT_EQ(jpatcher_getboxconnectioncounts(p, box(p, c.id), &in, &out), 0);
        EXPECT_EQ(in, c.in) << c.id;
        EXPECT_EQ(out, c.out) << c.id;
        // Either output may be left out, unlike in the cord queries, where a null output is
        // refused.
        EXPECT_EQ(jpatcher_getboxconnectioncounts(p, box(p, c.id), nullptr, &out), 0);
        EXPECT_EQ(jpatcher_getboxconnectioncounts(p, box(p, c.id), &in, nullptr), 0);
    }
}

// Reads the box ids from a list of atoms. Every atom up to count must hold a box with an id, so a
// list with a null entry has to be compacted before it comes here.
std::vector<std::string> ids_of(long count, const atom *list)
{
    std::vector<std::string> ids;
    for (long i = 0; i < count; ++i)
        ids.push_back(reinterpret_cast<t_jbox *>(atom_getobj(list + i))->id->name);
    return ids;
}

TEST_F(Queries, ExcludingBoxesCompactsTheListInPlaceKeepingItsOrder)
{
    _jpatcher *p = patch({"A", "B", "C", "D"}, {});
    ASSERT_NE(p, nullptr);
    std::vector<atom> list = box_atoms(p, {"D", "A", "C", "B"});
    // The list becomes D, null, A, C, B. The entry with a null object checks that compaction drops
    // it as well as the excluded boxes.
    list.insert(list.begin() + 1, atom{});
    atom_setobj(&list[1], nullptr);
    long length = static_cast<long>(list.size());
    std::vector<atom> excluded = box_atoms(p, {"C", "A"});
    // The length is read and written back: it goes in as 5 and comes out as 2, with D and B moved
    // to the front. Atoms past the new length are no longer part of the list, and the vector
    // itself keeps its size.
    EXPECT_EQ(jpatcher_excludeboxes(p, 2, excluded.data(), &length, list.data()), 0);
    EXPECT_EQ(ids_of(length, list.data()), (std::vector<std::string>{"D", "B"}));
    EXPECT_EQ(p->tempmark, 0);

    // Nothing happens for an empty set; null arguments are refused.
    long unchanged = length;
    EXPECT_EQ(jpatcher_excludeboxes(p, 0, excluded.data(), &unchanged, list.data()), 0);
    EXPECT_EQ(unchanged, length);
    EXPECT_EQ(jpatcher_excludeboxes(nullptr, 2, excluded.data(), &unchanged, list.data()), -1);
    EXPECT_EQ(jpatcher_excludeboxes(p, 2, nullptr, &unchanged, list.data()), -1);
    EXPECT_EQ(jpatcher_excludeboxes(p, 2, excluded.data(), nullptr, list.data()), -1);

    // Against the caller's own level.
    std::vector<atom> all = box_atoms(p, {"A", "B", "C", "D"});
    // Here the set is whatever the open level marks, so the caller pushes, clears and marks before
    // the call. With B marked, four entries shrink to A, C and D, and the level stays open until
    // the caller pops it.
    long all_length = 4;
    ASSERT_EQ(jpatcher_box_pushtemp(p), 0);
    jpatcher_box_cleartemp(p);
    jpatcher_box_settemp(p, box(p, "B"), 1);
    EXPECT_EQ(jpatcher_excludemarkedboxes(p, &all_length, all.data()), 0);
    EXPECT_EQ(ids_of(all_length, all.data()), (std::vector<std::string>{"A", "C", "D"}));
    jpatcher_box_poptemp(p);
    // A missing length counts as nothing to do and returns 0, whereas jpatcher_excludeboxes
    // answers -1 to the same argument.
    EXPECT_EQ(jpatcher_excludemarkedboxes(p, nullptr, all.data()), 0);
}

// The index starts at -2 because -1 is a real answer, meaning no box was found; a -2 left over
// shows that the output was never written.
struct Nearest {
    t_jbox *box = nullptr;
    long index = -2;
};

// Asks for the nearest outlet or inlet over a list of boxes. The call must return 0 even when no
// box qualifies, so callers look at the box and index instead.
Nearest nearest(_jpatcher *p, std::vector<atom> list, double x, double y, bool outlets)
{
    Nearest n;
    const auto fn = outlets ? jpatcher_nearestoutlet : jpatcher_nearestinlet;
    EXPECT_EQ(fn(p, nullptr, static_cast<long>(list.size()), list.data(), &n.box, &n.index, x, y), 0);
    return n;
}

TEST_F(Queries, TheNearestInletOrOutletOfAList)
{
    // A at 0..60 x 0..20 and B at 100..160 x 0..20, two inlets and one outlet each.
    _jpatcher *p = patch({"A", "B"}, {}, "io.a 0");
    ASSERT_NE(p, nullptr);
    struct Case {
        const char *name;
        double x, y;
        bool outlets;
        const char *box;
        long index;
    };
    // An inlet's index follows its place along the top edge: x 58 is near A's right edge at 60 and
    // gives inlet 1. With a single outlet the index is 0 even for a point at B's far right edge, x
    // 160.
    const Case cases[] = {
        {"left inlet of A", 5, -2, false, "A", 0},
        {"right inlet of A", 58, 0, false, "A", 1},
        {"left inlet of B", 104, 1, false, "B", 0},
        {"outlet of B", 160, 22, true, "B", 0},
        {"left outlet of A", 0, 30, true, "A", 0},
    };
    for (const Case &c : cases) {
        const Nearest n = nearest(p, box_atoms(p, {"A", "B"}), c.x, c.y, c.outlets);
        EXPECT_EQ(n.box, box(p, c.box)) << c.name;
        EXPECT_EQ(n.index, c.index) << c.name;
    }
    // No boxes, or boxes without inlets: null and -1; null arguments: -1.
    Nearest none;
    atom unused;
    // A count of zero with a valid list pointer is a proper question with an empty answer. The
    // call further down passes the same zero count with a null list and is refused, so the pointer
    // is checked whatever the count.
    EXPECT_EQ(jpatcher_nearestinlet(p, nullptr, 0, &unused, &none.box, &none.index, 0, 0), 0);
    EXPECT_EQ(none.box, nullptr);
    EXPECT_EQ(none.index, -1);
    _jpatcher *placeholders = patch({"P"}, {});
    ASSERT_NE(placeholders, nullptr);
    EXPECT_EQ(nearest(placeholders, box_atoms(placeholders, {"P"}), 0, 0, false).box, nullptr);
    EXPECT_EQ(jpatcher_nearestinlet(p, nullptr, 0, nullptr, &none.box, &none.index, 0, 0), -1);
    EXPECT_EQ(jpatcher_nearestinlet(nullptr, nullptr, 0, nullptr, &none.box, &none.index, 0, 0), -1);
}

TEST_F(Queries, ABoxUnderThePointBeatsACloserInletAroundItAndTiesGoToTheLater)
{
    _jpatcher *p = patch({"A", "B"}, {}, "io.a 0");
    ASSERT_NE(p, nullptr);
    // B, tall, lies over the top of A; the point lies inside B just above A, so A's inlets are far
    // closer to it than B's, yet B's inlet is the answer whichever box the list names first.
    t_rect a{0, 110, 40, 20};
    t_rect b{0, 10, 40, 105};
    jbox_set_patching_rect(box(p, "A"), &a);
    jbox_set_patching_rect(box(p, "B"), &b);
    // Both orders are tried because ties go to the later box; agreement in both shows that
    // containment decides here, not list order.
    for (const auto &order : {std::vector<std::string>{"B", "A"}, std::vector<std::string>{"A", "B"}})
        EXPECT_EQ(nearest(p, box_atoms(p, order), 12, 105, false).box, box(p, "B")) << order.front() << " first";
    // Without B in the list, A's inlet is the nearest.
    EXPECT_EQ(nearest(p, box_atoms(p, {"A"}), 12, 105, false).box, box(p, "A"));

    // Two boxes at the same place: their inlets lie at equal distances, the later in the list wins.
    t_rect same{0, 0, 60, 20};
    jbox_set_patching_rect(box(p, "A"), &same);
    jbox_set_patching_rect(box(p, "B"), &same);
    EXPECT_EQ(nearest(p, box_atoms(p, {"A", "B"}), 5, 0, false).box, box(p, "B"));
    EXPECT_EQ(nearest(p, box_atoms(p, {"B", "A"}), 5, 0, false).box, box(p, "A"));
}

TEST_F(Queries, AMovedBoxTakesEveryCordAtItAlongAndLeavesTheOthers)
{
    // The cords at B cover the cases: into it, out of it, and B1>B2 with both ends on it. A0>C0
    // touches B at neither end and must stay still.
    _jpatcher *p = patch({"A", "B", "C"}, {"A0>B0", "B0>C0", "C0>B1", "B1>B2", "A0>C0", "A1>B3"});
    ASSERT_NE(p, nullptr);
    // A cord freed before the move must not be reached, nor one made after it missed.
    for (void *cord : jpatcher_listitems(p->lines))
        if (name(static_cast<object *>(cord)) == "A1>B3")
            object_free(static_cast<object *>(cord));
    ASSERT_NE(jpatcher_doconnectobj(p, box(p, "C"), 0, box(p, "B"), 3), nullptr);
    struct Ends {
        double sx, sy, ex, ey;
    };
    // Takes both end points of every cord, keyed by cord name. The names must be unique within the
    // patcher, or one cord would overwrite another in the map.
    const auto ends = [&] {
        std::map<std::string, Ends> all;
        for (void *item : jpatcher_listitems(p->lines)) {
            auto *cord = static_cast<_jpatchline *>(item);
            Ends e{};
            jpatchline_getstartpoint(cord, &e.sx, &e.sy);
            jpatchline_getendpoint(cord, &e.ex, &e.ey);
            all[name(&cord->ob)] = e;
        }
        return all;
    };
    const std::map<std::string, Ends> before = ends();
    // Six cords at first, less the freed A1>B3, plus the new C0>B3.
    ASSERT_EQ(before.size(), 6u);
    t_rect moved = box(p, "B")->patching_rect;
    moved.x += 40;
    moved.y += 200;
    jbox_set_patching_rect(box(p, "B"), &moved);
    for (const auto &[cord, now] : ends()) {
        const Ends &was = before.at(cord);
        // In a name such as "A0>B0" character 0 is the source box and character 3 the destination,
        // which holds only while ids are one letter and outlet numbers one digit.
        const bool from = cord[0] == 'B', to = cord[3] == 'B';
        EXPECT_DOUBLE_EQ(now.sx, was.sx + (from ? 40 : 0)) << cord;
        EXPECT_DOUBLE_EQ(now.sy, was.sy + (from ? 200 : 0)) << cord;
        EXPECT_DOUBLE_EQ(now.ex, was.ex + (to ? 40 : 0)) << cord;
        EXPECT_DOUBLE_EQ(now.ey, was.ey + (to ? 200 : 0)) << cord;
    }
}

TEST_F(Queries, TheNeighbourSearchKeepsTheNearestInSlotOrder)
{
    // R is the reference; the others lie below it at distances 10, 30 and 20 from its bottom middle.
    _jpatcher *p = patch({"R", "N10", "N30", "N20", "Z"}, {}, "io.a 0");
    ASSERT_NE(p, nullptr);
    const std::pair<const char *, t_rect> places[] = {{"R", {0, 0, 40, 20}},
                                                      {"N10", {0, 30, 40, 20}},
                                                      {"N30", {0, 50, 40, 20}},
                                                      {"N20", {0, 40, 40, 20}},
                                                      {"Z", {0, 21, 40, 20}}};
    for (auto [id, r] : places)
        jbox_set_patching_rect(box(p, id), &r);
    t_jbox *held[2] = {};
    double distances[2] = {};
    // The search starts at R's bottom middle, (20, 20), and has room for two boxes. The two arrays
    // belong to the caller and are filled in step with each other.
    jpatcher_neighbors search{box(p, "R"), {20, 20}, 0, nullptr, 2, 0, held, distances};
    // R is passed over as the reference itself. N10 and N30 fill the two slots, then N20 at
    // distance 20 pushes out N30 at distance 30, leaving N10 and N20.
    for (const char *id : {"R", "N10", "N30", "N20"})
        jpatcher_getneighbors_iterfun(box(p, id), &search);
    ASSERT_EQ(search.count, 2);
    EXPECT_EQ(held[0], box(p, "N10"));
    EXPECT_EQ(held[1], box(p, "N20"));
    EXPECT_EQ(distances[1], 20.0);

    // Through the message, with a list of classes to pass over.
    symbol *classes[] = {object_classname(jbox_getobject(box(p, "Z"))), _common_symbols->s_empty};
    long count = 0;
    atom *found = nullptr;
    ASSERT_EQ(jpatcher_getneighbors(p, box(p, "R"), 0, 2, classes, &count, &found), 0);
    // Every box shares the class, so all are passed over.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(found, nullptr);
    ASSERT_EQ(jpatcher_getneighbors(p, box(p, "R"), 0, 2, nullptr, &count, &found), 0);
    // Visited newest first (Z at 1, N20, N30, N10): N10 takes the slot of the farther N20.
    EXPECT_EQ(ids_of(count, found), (std::vector<std::string>{"Z", "N10"}));
    sysmem_freeptr(found);
}

TEST_F(Queries, FindConnectedGivesTheStartBoxesAndEverythingDownstreamInBoxListOrder)
{
    // A -> B -> C -> A (a loop), D -> C, E alone.
    _jpatcher *p = patch({"A", "B", "C", "D", "E"}, {"A0>B0", "B0>C0", "C0>A0", "D0>C1"});
    ASSERT_NE(p, nullptr);
    struct Case {
        std::vector<std::string> starts;
        std::vector<std::string> reached;  // in box-list order: newest first
    };
    // From B the walk reaches C, then A, then B again, and must stop there although the cords form
    // a loop. D feeds C but is not downstream of B, so it appears only where it is a start itself.
    const Case cases[] = {
        {{"B"}, {"C", "B", "A"}},
        {{"D"}, {"D", "C", "B", "A"}},
        {{"E"}, {"E"}},
        {{"E", "D"}, {"E", "D", "C", "B", "A"}},
    };
    for (const Case &c : cases) {
        std::vector<atom> starts = box_atoms(p, c.starts);
        long count = 0;
        atom *found = nullptr;
        ASSERT_EQ(jpatcher_findconnected(p, static_cast<long>(starts.size()), starts.data(), &count, &found), 0);
        EXPECT_EQ(ids_of(count, found), c.reached) << c.starts.front();
        sysmem_freeptr(found);
        // The patcher's mark is free for levels again.
        EXPECT_EQ(p->tempmark, 0);
    }
    // Not while a level is open.
    ASSERT_EQ(jpatcher_box_pushtemp(p), 0);
    std::vector<atom> start = box_atoms(p, {"A"});
    long count = 0;
    atom *found = nullptr;
    EXPECT_EQ(jpatcher_findconnected(p, 1, start.data(), &count, &found), -1);
    jpatcher_box_poptemp(p);
}

TEST_F(Queries, MovingBoxesShiftsTheMidpointsOfCordsBetweenMovedBoxesOnce)
{
    _jpatcher *p = patch({"A", "B", "X"}, {"A0>B0", "A0>X0", "X0>B1"});
    ASSERT_NE(p, nullptr);
    for (void *item : jpatcher_listitems(p->lines)) {
        // Two numbers make one midpoint, so each cord gets a single bend at (30, 50).
        double point[2] = {30, 50};
        jpatchline_settrail(static_cast<_jpatchline *>(item), 2, point);
    }
    std::vector<atom> moved = box_atoms(p, {"A", "B"});
    for (const char *id : {"A", "B"}) {
        // The step runs once per moved box over all cords, so A0>B0 is met twice, for A and for B.
        // The list of moved boxes lets it shift the midpoint once: x ends at 35, where a second
        // shift would give 40. Cords to or from X keep their midpoints.
        jpatcher_linemove move{box(p, id), 5, 7, 2, moved.data()};
        for (void *cord : jpatcher_listitems(p->lines))
            jpatcher_offsetlines(static_cast<object *>(cord), &move);
    }
    for (void *item : jpatcher_listitems(p->lines)) {
        auto *cord = static_cast<_jpatchline *>(item);
        const bool both_moved = name(&cord->ob) == "A0>B0";
        EXPECT_EQ(cord->trail->points[0].x, both_moved ? 35 : 30) << name(&cord->ob);
        EXPECT_EQ(cord->trail->points[0].y, both_moved ? 57 : 50) << name(&cord->ob);
    }
}

TEST_F(Queries, ACordIsFreedWhenItsOutletOrInletIsTheObjectGiven)
{
    _jpatcher *p = patch({"A", "B", "X"}, {"A0>B0", "A1>X0", "X0>B1"});
    ASSERT_NE(p, nullptr);
    auto *first = reinterpret_cast<_jpatchline *>(jpatcher_getpatchline(p, box(p, "A"), 0, box(p, "B"), 0));
    auto *last = reinterpret_cast<_jpatchline *>(jpatcher_getpatchline(p, box(p, "X"), 0, box(p, "B"), 1));
    ASSERT_TRUE(first && last);
    atom io;
    // The cord is matched by its outlet pointer, not by its box: A1>X0 also leaves A but from
    // another outlet, so it survives.
    atom_setobj(&io, first->outlet);
    for (void *cord : jpatcher_listitems(p->lines))
        jpatcher_freelineifattached(static_cast<object *>(cord), nullptr, nullptr, &io);
    EXPECT_EQ(cords(p), (std::vector<std::string>{"X0>B1", "A1>X0"}));
    // The first pass has freed the cord behind first, so that pointer must not be used again. The
    // cord behind last is still in the list, and its inlet can be read before the second pass
    // frees it.
    atom_setobj(&io, last->inlet);
    for (void *cord : jpatcher_listitems(p->lines))
        jpatcher_freelineifattached(static_cast<object *>(cord), nullptr, nullptr, &io);
    EXPECT_EQ(cords(p), (std::vector<std::string>{"A1>X0"}));
}

TEST_F(Queries, TheListWalksClearAndCountMarks)
{
    _jpatcher *p = patch({"A", "B", "C"}, {"A0>B0", "B0>C0"});
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(jpatcher_box_pushtemp(p), 0);
    jpatcher_box_cleartemp(p);
    std::vector<atom> two = box_atoms(p, {"A", "C"});
    jpatcher_box_marktemp(p, 2, two.data());
    // The record carries the patcher beside the count, because a box's mark can only be read
    // against the patcher's current level.
    jpatcher_tempcount record{p, 0};
    linklist_funall(p->boxes, [](void *b, void *r) -> long {
        return jbox_counttemp(static_cast<t_jbox *>(b), static_cast<jpatcher_tempcount *>(r));
    }, &record);
    EXPECT_EQ(record.count, 2);
    // The same record is passed again for its patcher; clearing A's mark leaves the mark on C.
    jbox_cleartemp(box(p, "A"), &record);
    EXPECT_EQ(jpatcher_box_checktemp(p, box(p, "A")), 0u);
    jpatcher_box_poptemp(p);

    // Cords carry a plain flag of their own instead of level bits, so this part needs no open
    // level. One flagged cord counts as 1, and after the clearing walk the count is 0.
    long marked = 0;
    static_cast<_jpatchline *>(linklist_getindex(p->lines, 0))->marked = 1;
    for (void *cord : jpatcher_listitems(p->lines))
        jpatchline_counttemp(static_cast<object *>(cord), &marked);
    EXPECT_EQ(marked, 1);
    for (void *cord : jpatcher_listitems(p->lines))
        jpatchline_cleartemp(static_cast<object *>(cord), nullptr);
    marked = 0;
    for (void *cord : jpatcher_listitems(p->lines))
        jpatchline_counttemp(static_cast<object *>(cord), &marked);
    EXPECT_EQ(marked, 0);
}

}  // namespace
