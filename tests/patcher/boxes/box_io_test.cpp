// A box's inlets and outlets: the chains an object box mirrors from its held object, inlet 0 as the
// object itself, where the inlets sit along the box, how they are numbered and reordered, the order in
// which an outlet calls its cords, which cords may be made, and the calls the debugger holds back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/inout/debugqueue.h"
#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "kernel/inout/inlet.h"
#include "kernel/inout/outlet.h"
#include "patcher/boxes/jbogus.h"
#include "patcher/boxes/jbox_io.h"
#include "patcher/cords/jbox_ioplacement.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatchline_record.h"
#include "patcher/support/patcher_test_support.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/inlet.h"
#include "vorl/linklist.h"
#include "vorl/obex.h"
#include "vorl/outlet.h"

namespace {

using vorl::test::make_box;
using vorl::test::test_box;

// Gives each test a new patcher and makes sure the placeholder class exists, which the test of
// held objects creates by name. SetUp runs before each test, so the class setup has to bear being
// called repeatedly.
class BoxIoTest : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::patcher_up();
        jbogus_initclass();
        patcher = vorl::test::make_patcher();
    }
    void TearDown() override { vorl::test::free_patcher(patcher); }
    _jpatcher *patcher = nullptr;
};

// A user interface box has no separate held object, so inlet 0 is the box itself and inlet 1 is
// the first in its own chain: two in all. An index past the end or below zero gives null.
TEST_F(BoxIoTest, AUserInterfaceBoxShowsItselfAsInletZeroThenItsOwnChain)
{
    test_box *x = make_box(patcher, "testbox");
    EXPECT_EQ(jbox_numinlets(&x->box), 2);
    EXPECT_EQ(jbox_numoutlets(&x->box), 1);
    EXPECT_EQ(jbox_getinlet(&x->box, 0), x);
    EXPECT_EQ(jbox_getinlet(&x->box, 1), inlet_nth(x, 1));
    EXPECT_EQ(jbox_getinlet(&x->box, 2), nullptr);
    EXPECT_EQ(jbox_getinlet(&x->box, -1), nullptr);
    EXPECT_NE(jbox_getoutlet(&x->box, 0), nullptr);
    EXPECT_EQ(jbox_getoutlet(&x->box, 1), nullptr);
}

// The held object counts as inlet 0 and its chain of two follows, which makes three. The box must
// hand out the held object's own inlets and outlets, not copies, hence the comparisons by address.
TEST_F(BoxIoTest, AnObjectBoxMirrorsTheHeldObjectsChains)
{
    test_box *x = make_box(patcher, "testobjbox");
    ASSERT_NE(x->held, nullptr);
    EXPECT_EQ(jbox_numinlets(&x->box), 3);
    EXPECT_EQ(jbox_getinlet(&x->box, 0), x->held) << "inlet 0 is the held object";
    EXPECT_EQ(jbox_getinlet(&x->box, 1), inlet_nth(x->held, 1));
    EXPECT_EQ(jbox_getinlet(&x->box, 2), inlet_nth(x->held, 2));
    EXPECT_EQ(jbox_numoutlets(&x->box), 2);
    EXPECT_EQ(jbox_getoutlet(&x->box, 0), x->held->outlets);
    // With drawfirstin at 0 the held object is no longer counted: three inlets become two, and
    // index 0 now means what index 1 meant before.
    x->box.drawfirstin = 0;
    EXPECT_EQ(jbox_numinlets(&x->box), 2);
    EXPECT_EQ(jbox_getinlet(&x->box, 0), inlet_nth(x->held, 1)) << "without it the chain numbers from 0";
}

TEST_F(BoxIoTest, ABoxWithoutAnObjectHasNoChains)
{
    test_box *x = make_box(patcher, "testobjbox");
    x->box.object = nullptr;
    // jbox_io takes the chains from whatever object the box holds at the moment, so it has to be
    // called after each change of the object field. drawfirstin is cleared as well, because inlet
    // 0 is counted apart from the chain.
    jbox_io(&x->box);
    x->box.drawfirstin = 0;
    EXPECT_EQ(jbox_numinlets(&x->box), 0);
    EXPECT_EQ(jbox_numoutlets(&x->box), 0);
    // Puts the held object back and mirrors its chains again, so that the box is whole when the
    // patcher is freed.
    x->box.object = x->held;
    jbox_io(&x->box);
}

// One box width, the number of inlets on it, the inlet asked for, and the left edge and width
// expected for that inlet.
struct PlacementCase {
    const char *name;
    double width;
    long inlets;  // 1 or 2: the chain's inlet alone, or inlet 0 before it
    long index;
    double x;
    double w;
};

class BoxPlacementTest : public BoxIoTest, public testing::WithParamInterface<PlacementCase> {};

// The inlet's rectangle straddles the top edge: 8 high starting at -4, so half lies above the box
// and half below the edge. Horizontal results are compared with a small tolerance because they are
// computed in floating point.
TEST_P(BoxPlacementTest, InletsArePlacedAlongTheTopEdge)
{
    const PlacementCase &k = GetParam();
    test_box *x = make_box(patcher, "testbox");
    x->box.patching_rect.width = k.width;
    x->box.patching_rect.height = 20;
    if (k.inlets == 1)
        x->box.drawfirstin = 0;  // its own inlet alone
    t_rect r{};
    double extra = 0;
    ASSERT_EQ(jbox_ioplacement(&x->box, 0, k.index, &r, &extra, 0), 0);
    EXPECT_NEAR(r.x, k.x, 1e-9);
    EXPECT_NEAR(r.width, k.w, 1e-9);
    EXPECT_EQ(r.height, 8);
    EXPECT_EQ(r.y, -4);
    EXPECT_EQ(extra, 3);
    // The number of inlets used as an index is one past the last, which must be refused.
    EXPECT_EQ(jbox_ioplacement(&x->box, 0, k.inlets, &r, nullptr, 0), -1) << "past the last inlet";
    jbox_io(&x->box);
}

// With room to spare an inlet is 7 wide and 6 in from the side, so on a width of 60 the right one
// starts at 60 - 6 - 7 = 47. On a width of 20 only 20 - 12 = 8 is left for two, so each is 4 wide
// and they start at 6 and 10. On a width of 8 the side margin itself shrinks.
INSTANTIATE_TEST_SUITE_P(Cases, BoxPlacementTest,
                         testing::Values(PlacementCase{"OneInletWidth30", 30, 1, 0, 6, 7},
                                         PlacementCase{"TwoInletsWidth60Left", 60, 2, 0, 6, 7},
                                         PlacementCase{"TwoInletsWidth60Right", 60, 2, 1, 47, 7},
                                         PlacementCase{"TwoInletsWidth20Left", 20, 2, 0, 6, 4},
                                         PlacementCase{"TwoInletsWidth20Right", 20, 2, 1, 10, 4},
                                         PlacementCase{"OneInletWidth8", 8, 1, 0, 0.8, 6}),
                         vorl::test::CaseName());

// On a width of 60 the three inlets start between 6 and 47, so the middle one falls at 26.5 and is
// stored as 26. The width is written straight into the rectangle, so jbox_io has to be called for
// the stored places to follow.
TEST_F(BoxIoTest, SettingTheChainsStoresEachInletsPlace)
{
    test_box *x = make_box(patcher, "testobjbox");
    x->box.patching_rect.width = 60;
    jbox_io(&x->box);
    EXPECT_EQ(static_cast<inlet *>(inlet_nth(x->held, 1))->position, 26);
    EXPECT_EQ(static_cast<inlet *>(inlet_nth(x->held, 2))->position, 47);
}

// Places are measured from the box's left edge: the last inlet goes from 60 - 13 = 47 to 120 - 13
// = 107 when the box is widened, and stays at 107 when the box only moves.
TEST_F(BoxIoTest, ResizingTheBoxPlacesItsInletsAgain)
{
    test_box *x = make_box(patcher, "testobjbox", "@patching_rect 0 0 60 20");
    auto *right = static_cast<inlet *>(inlet_nth(x->held, 2));
    EXPECT_EQ(right->position, 47);
    // The temporary vector lives until the end of the full expression, so its data is valid
    // throughout the call.
    object_attr_setdouble_array(x, _common_symbols->s_patching_rect, 4, std::vector<double>{0, 0, 120, 20}.data());
    EXPECT_EQ(right->position, 107);
    jbox_setrect(&x->box, _common_symbols->s_patching_rect, 5, 5, 120, 20);
    EXPECT_EQ(right->position, 107) << "moving keeps the places";
}

// The last argument picks outlets instead of inlets. On a box 20 high the rectangle starts at 20 -
// 4 = 16, straddling the bottom edge, and the second of two outlets sits at 47 like the right
// inlet of two. A null box or a null rectangle gives -1, but the extra value may be left out.
TEST_F(BoxIoTest, OutletsSitOnTheBottomEdge)
{
    test_box *x = make_box(patcher, "testobjbox");
    x->box.patching_rect = {0, 0, 60, 20};
    t_rect r{};
    ASSERT_EQ(jbox_ioplacement(&x->box, 0, 1, &r, nullptr, 1), 0);
    EXPECT_EQ(r.y, 16);
    EXPECT_EQ(r.x, 47);
    EXPECT_EQ(jbox_ioplacement(nullptr, 0, 0, &r, nullptr, 1), -1);
    EXPECT_EQ(jbox_ioplacement(&x->box, 0, 0, nullptr, nullptr, 1), -1);
}

// A cord from outlet o of one box to inlet i of another, made as the editor makes it; null when refused.
_jpatchline *connect(_jpatcher *p, test_box *from, long o, test_box *to, long i)
{
    // The arguments are read by position: patcher, source box, outlet number, destination box,
    // inlet number. Some cases below pass null for one of the boxes, which makes a cord with that
    // end still open, to be completed later.
    atom av[5];
    atom_setobj(av, p);
    atom_setobj(av + 1, from);
    atom_setlong(av + 2, o);
    atom_setobj(av + 3, to);
    atom_setlong(av + 4, i);
    return reinterpret_cast<_jpatchline *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatchline, 5, av));
}

test_box *box_at(_jpatcher *p, const char *class_name, const std::string &id, double x, double y, double width = 60)
{
    const std::string attributes = "@id " + id + " @patching_rect " + std::to_string(x) + " " + std::to_string(y) + " " +
                                   std::to_string(width) + " 20";
    return make_box(p, class_name, attributes.c_str());
}

struct Target {
    const char *id;
    double x;
    double y;
    long inlet;
};

// The targets of one outlet and the ids in the order they must be called. The order in which the
// cords are made is deliberately different from the expected order in most cases.
struct OrderCase {
    const char *name;
    std::vector<Target> targets;  // in the order their cords are made
    std::vector<std::string> called;
};

class SendOrderTest : public BoxIoTest, public testing::WithParamInterface<OrderCase> {};

// The order is checked twice: as it stands after each cord was put in its place on being made, and
// after an explicit sort. The sort must change nothing, or boxes would be called differently after
// it.
TEST_P(SendOrderTest, AnOutletCallsItsCordsRightToLeftAndBottomToTop)
{
    const OrderCase &k = GetParam();
    test_box *source = box_at(patcher, "testbox", "source", 0, 0);
    for (const Target &t : k.targets)
        ASSERT_NE(connect(patcher, source, 0, box_at(patcher, "testbox", t.id, t.x, t.y), t.inlet), nullptr) << t.id;
    auto *out = static_cast<outlet *>(jbox_getoutlet(&source->box, 0));
    outlet_bang(out);
    EXPECT_EQ(vorl::test::received_log(), k.called) << "as the cords were made";
    // The log adds up over bangs, so it is emptied before the second one.
    vorl::test::received_log().clear();
    jbox_sort_outlet(&source->box, out);
    outlet_bang(out);
    EXPECT_EQ(vorl::test::received_log(), k.called) << "sorted again";
}

// Places are those of the inlets, not of the boxes. In TheInletsPlaceCounts the box at 120 is
// entered at 120 + 6 = 126, while the box at 100 is entered by its right inlet at 100 + 47 = 147
// and is called first. In LessThanOneApartIsOneX 50.5 and 50.2 count as one x, so the lower box,
// at y 100, comes before the one at 90.
INSTANTIATE_TEST_SUITE_P(
    Cases, SendOrderTest,
    testing::Values(OrderCase{"RightToLeft", {{"x10", 10, 100, 0}, {"x200", 200, 100, 0}, {"x100", 100, 100, 0}}, {"x200", "x100", "x10"}},
                    OrderCase{"LowerFirstAtOneX", {{"y100", 50, 100, 0}, {"y300", 50, 300, 0}, {"y200", 50, 200, 0}}, {"y300", "y200", "y100"}},
                    OrderCase{"TheInletsPlaceCounts", {{"right", 120, 100, 0}, {"left", 100, 100, 1}}, {"left", "right"}},
                    OrderCase{"LessThanOneApartIsOneX", {{"low", 50.5, 100, 0}, {"high", 50.2, 90, 0}}, {"low", "high"}},
                    OrderCase{"TiesKeepTheNewestFirst", {{"first", 50, 100, 0}, {"second", 50, 100, 0}}, {"second", "first"}}),
    vorl::test::CaseName());

// Two inlets of a box of no width sit at one place: they are called right to left by their numbers
// whichever cord was made first, so that a sorted save read back keeps the order it wrote.
TEST_F(BoxIoTest, TwoInletsOfABoxOfNoWidthAreCalledRightToLeftWhicheverCordWasMadeFirst)
{
    // Both rounds share one patcher, so the ids carry a tag to stay distinct.
    for (const bool right_first : {false, true}) {
        SCOPED_TRACE(right_first ? "right made first" : "left made first");
        const std::string tag = right_first ? "r" : "l";
        test_box *source = box_at(patcher, "testbox", "source" + tag, 0, 0);
        test_box *target = box_at(patcher, "testbox", "narrow" + tag, 50, 100, 0);
        for (const long inlet : right_first ? std::vector<long>{1, 0} : std::vector<long>{0, 1})
            ASSERT_NE(connect(patcher, source, 0, target, inlet), nullptr) << inlet;
        auto *out = static_cast<outlet *>(jbox_getoutlet(&source->box, 0));
        // outlet_getorder counts from the cord called first, so the right inlet, number 1, has
        // place 0 and the left inlet has place 1 in both rounds.
        EXPECT_EQ(outlet_getorder(out, jbox_getinlet(&target->box, 1)), 0);
        EXPECT_EQ(outlet_getorder(out, jbox_getinlet(&target->box, 0)), 1);
    }
}

// One question about a cord and its expected answer, 1 or 0. For either number -1 means any;
// to_itself asks about the source's own inlets instead of the destination's.
struct RuleCase {
    const char *name;
    bool to_itself;
    long outlet_number;
    long inlet_number;
    long expected;
};

class ConnectionRuleTest : public BoxIoTest, public testing::WithParamInterface<RuleCase> {};

// The source is a box with one outlet; the destination an object box with three inlets, whose inlet 1
// has a cord from the source already.
TEST_P(ConnectionRuleTest, ANewCordMustFindAFreeAcceptingInlet)
{
    // The narrower questions, about one outlet to any inlet and about any outlet to one inlet,
    // must give the same answer as the general one with -1 in that place. They are therefore
    // checked with the same cases.
    const RuleCase &k = GetParam();
    test_box *source = box_at(patcher, "testbox", "source", 0, 0);
    test_box *destination = box_at(patcher, "testobjbox", "destination", 0, 100);
    ASSERT_NE(connect(patcher, source, 0, destination, 1), nullptr);
    t_jbox *inlet_box = k.to_itself ? &source->box : &destination->box;
    EXPECT_EQ(jbox_outletcanconnecttoinlet(inlet_box, &source->box, k.outlet_number, k.inlet_number), k.expected);
    if (k.inlet_number == -1) {
        EXPECT_EQ(jbox_outletcanconnect(inlet_box, &source->box, k.outlet_number), k.expected);
    }
    if (k.outlet_number == -1) {
        EXPECT_EQ(jbox_inletcanconnect(&source->box, inlet_box, k.inlet_number), k.expected);
    }
}

// Outlet 3 and inlet 7 do not exist on these boxes. Any on one side looks for a free partner, but
// any on both sides is answered 0 even though inlets 0 and 2 are free. ToItself names an outlet
// and an inlet that exist and are unconnected, so the refusal comes from the box being its own
// target.
INSTANTIATE_TEST_SUITE_P(Cases, ConnectionRuleTest,
                         testing::Values(RuleCase{"FreeInlet", false, 0, 2, 1}, RuleCase{"InletZero", false, 0, 0, 1},
                                         RuleCase{"SecondCordRefused", false, 0, 1, 0},
                                         RuleCase{"AnyInletFindsAFreeOne", false, 0, -1, 1},
                                         RuleCase{"AnyOutletToAFreeInlet", false, -1, 2, 1},
                                         RuleCase{"AnyOutletToTheTakenInlet", false, -1, 1, 0},
                                         RuleCase{"AnyToAny", false, -1, -1, 0}, RuleCase{"MissingOutlet", false, 3, 0, 0},
                                         RuleCase{"MissingInlet", false, 0, 7, 0}, RuleCase{"ToItself", true, 0, 1, 0}),
                         vorl::test::CaseName());

// A change to the cords between the two boxes of the rule's fixture, made after the rule was asked once.
struct CordChangeCase {
    const char *name;
    // A plain function pointer, so the lambdas below cannot capture and get what they need as
    // arguments. A failed ASSERT inside one ends only the lambda, and the checks after it still
    // run.
    void (*change)(_jpatcher *p, test_box *source, test_box *destination, _jpatchline *cord);
    long inlet_one;  // the answer for outlet 0 to inlet 1 after the change
    long inlet_two;  // the same for inlet 2
};

class CordChangeTest : public BoxIoTest, public testing::WithParamInterface<CordChangeCase> {};

// The rule is asked before the change on purpose. An answer remembered from that time would be
// wrong afterwards in most cases, so the test fails if the change does not make the rule look
// again.
TEST_P(CordChangeTest, TheRuleFollowsTheCordsAsTheyChange)
{
    const CordChangeCase &k = GetParam();
    test_box *source = box_at(patcher, "testbox", "source", 0, 0);
    test_box *destination = box_at(patcher, "testobjbox", "destination", 0, 100);
    _jpatchline *cord = connect(patcher, source, 0, destination, 1);
    ASSERT_NE(cord, nullptr);
    ASSERT_EQ(jbox_outletcanconnecttoinlet(&destination->box, &source->box, 0, 1), 0);
    ASSERT_EQ(jbox_outletcanconnecttoinlet(&destination->box, &source->box, 0, 2), 1);
    ASSERT_EQ(vorl::patcher::connected_iolets(&destination->box, 3, false), (std::vector<bool>{false, true, false}));
    k.change(patcher, source, destination, cord);
    EXPECT_EQ(jbox_outletcanconnecttoinlet(&destination->box, &source->box, 0, 1), k.inlet_one);
    EXPECT_EQ(jbox_outletcanconnecttoinlet(&destination->box, &source->box, 0, 2), k.inlet_two);
    // An inlet that takes no cord from outlet 0 has one already: the only cords come from there.
    EXPECT_EQ(vorl::patcher::connected_iolets(&destination->box, 3, false),
              (std::vector<bool>{false, k.inlet_one == 0, k.inlet_two == 0}));
    // Here the last argument 1 means an outlet: outlet 0 of the source is connected as long as
    // either inlet still has a cord from it.
    EXPECT_EQ(jbox_io_isconnected(&source->box, 0, 1), k.inlet_one == 0 || k.inlet_two == 0 ? 1 : 0);
}

// Each case gives the answers for inlets 1 and 2 after its change; before it they are 0 and 1. An
// unplugged cord still occupies its inlet, unlike a freed one, so Unplugged keeps the starting
// answers.
INSTANTIATE_TEST_SUITE_P(
    Cases, CordChangeTest,
    testing::Values(
        CordChangeCase{"Freed", [](_jpatcher *, test_box *, test_box *, _jpatchline *cord) { object_free(cord); }, 1, 1},
        CordChangeCase{"Unplugged",
                       [](_jpatcher *, test_box *, test_box *, _jpatchline *cord) { jpatchline_unplug(cord); }, 0, 1},
        CordChangeCase{"ASecondCordToInletTwo",
                       [](_jpatcher *p, test_box *source, test_box *destination, _jpatchline *) {
                           ASSERT_NE(connect(p, source, 0, destination, 2), nullptr);
                       },
                       0, 0},
        CordChangeCase{"ACordDrawnFromInletTwoThenCompleted",
                       [](_jpatcher *p, test_box *source, test_box *destination, _jpatchline *) {
                           _jpatchline *drawn = connect(p, nullptr, 0, destination, 2);
                           ASSERT_NE(drawn, nullptr);
                           // A cord with an open end does not yet count: inlet 2 remains free for
                           // the source until the cord is completed in the next step.
                           ASSERT_EQ(jbox_outletcanconnecttoinlet(&destination->box, &source->box, 0, 2), 1);
                           ASSERT_EQ(jpatchline_completeconnection(drawn, &source->box.b_ob, 0, nullptr), 0);
                       },
                       0, 0},
        CordChangeCase{"ACordDrawnFromTheOutletThenCompletedAtInletTwo",
                       [](_jpatcher *p, test_box *source, test_box *destination, _jpatchline *) {
                           _jpatchline *drawn = connect(p, source, 0, nullptr, 0);
                           ASSERT_NE(drawn, nullptr);
                           ASSERT_EQ(jpatchline_completeconnection(drawn, &destination->box.b_ob, 2, nullptr), 0);
                       },
                       0, 0},
        CordChangeCase{"RenumberedByAnInletInsertedBeforeIt",
                       [](_jpatcher *, test_box *, test_box *destination, _jpatchline *) {
                           // The new inlet goes in straight after the held object and becomes
                           // inlet 1. The old inlet 1 becomes inlet 2 and takes its cord along, so
                           // the answers swap: 1 is free and 2 is taken.
                           vorl::call_method(&destination->box, gensym("dynlet_begin"));
                           inlet_insert_after(destination->held, destination->held, nullptr, nullptr, nullptr);
                           vorl::call_method(&destination->box, gensym("dynlet_end"));
                       },
                       1, 0},
        CordChangeCase{"TheListSwappedForACopy",
                       [](_jpatcher *p, test_box *, test_box *, _jpatchline *) {
                           // The copy holds the same cords in another list object, so the answers
                           // must stay as they were even though the list they were found in has
                           // been replaced.
                           _linklist *copy = linklist_new();
                           for (void *item : jpatcher_listitems(p->lines))
                               linklist_append(copy, item);
                           jpatcher_swaplinelist(p, copy);
                       },
                       0, 1}),
    vorl::test::CaseName());

// Asking for any inlet of a box that has none, or any outlet of a box that has none, finds nothing
// and gives 0, and so does a null box.
TEST_F(BoxIoTest, ABoxWithoutInletsOrOutletsTakesNoCord)
{
    test_box *source = box_at(patcher, "testbox", "source", 0, 0);
    test_box *empty = box_at(patcher, "testobjbox", "empty", 0, 100);
    empty->box.object = nullptr;
    jbox_io(&empty->box);
    empty->box.drawfirstin = 0;
    EXPECT_EQ(jbox_outletcanconnecttoinlet(&empty->box, &source->box, 0, -1), 0);
    EXPECT_EQ(jbox_outletcanconnecttoinlet(&source->box, &empty->box, -1, 0), 0);
    EXPECT_EQ(jbox_outletcanconnecttoinlet(nullptr, &source->box, 0, 0), 0);
    // The object and the flag are both restored before jbox_io, which then mirrors the chains of
    // the held object again.
    empty->box.object = empty->held;
    empty->box.drawfirstin = 1;
    jbox_io(&empty->box);
}

// A held object whose class decides on the cords from its box.
struct chooser {
    // The object header comes first, so a pointer to the chooser can serve as a pointer to the
    // object. asked is a C++ member in memory that object_alloc hands out without running
    // constructors, so the test builds and destroys it by hand.
    object ob;
    long answer;
    std::vector<long> asked;
};

// Records the outlet and inlet numbers it was asked about and gives the answer the test has set.
long chooser_accept(chooser *x, object *, long o, long i, outlet *, void *)
{
    x->asked = {o, i};
    return x->answer;
}

TEST_F(BoxIoTest, TheSourceObjectMayRefuseACordItIsAsked)
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("testchooser", nullptr, nullptr, sizeof(chooser), nullptr, 0);
        class_addmethod(made, vorl::as_method(chooser_accept), "connectionaccept", AT_DIRECT, 0);
        return made;
    }();
    test_box *source = box_at(patcher, "testobjbox", "source", 0, 0);
    test_box *destination = box_at(patcher, "testobjbox", "destination", 0, 100);
    auto *x = static_cast<chooser *>(object_alloc(c));
    new (&x->asked) std::vector<long>();
    // The chooser needs an outlet of its own, since outlet 0 of the source box is the one asked
    // about and has to exist for the question to reach the object.
    outlet_new(x, nullptr);
    source->box.object = &x->ob;
    jbox_io(&source->box);
    // Inlet 2 is free, so the answer depends on the object alone: its 0 refuses the cord and its 1
    // allows it.
    for (long answer : {0L, 1L}) {
        x->answer = answer;
        EXPECT_EQ(jbox_outletcanconnecttoinlet(&destination->box, &source->box, 0, 2), answer);
        EXPECT_EQ(x->asked, (std::vector<long>{0, 2}));
    }
    // The box gets its first object back before the chooser is freed, so it is not left holding a
    // freed object. The vector is destroyed before object_free releases the memory under it.
    source->box.object = source->held;
    jbox_io(&source->box);
    x->asked.~vector();
    object_free(x);
}

// The index functions give a place in the chain counted from 1 and use 0 for "not found". For
// inlets that equals the inlet number while inlet 0 is shown, but the outlet with number 1 has
// index 2.
TEST_F(BoxIoTest, IoletsAreFoundByTheirPlaceInTheChainAndByTheirCords)
{
    test_box *x = box_at(patcher, "testobjbox", "box", 0, 0);
    test_box *source = box_at(patcher, "testbox", "source", 0, 100);
    ASSERT_NE(connect(patcher, source, 0, x, 2), nullptr);
    EXPECT_EQ(jbox_getinletindex(&x->box, inlet_nth(x->held, 1)), 1);
    EXPECT_EQ(jbox_getinletindex(&x->box, inlet_nth(x->held, 2)), 2);
    EXPECT_EQ(jbox_getinletindex(&x->box, x->held), 0) << "inlet 0 is not in the chain";
    EXPECT_EQ(jbox_getoutletindex(&x->box, outlet_nth(x->held, 1)), 2);
    EXPECT_EQ(jbox_getoutletindex(&x->box, outlet_nth(source, 0)), 0) << "another box's outlet";
    // The last argument chooses the side: 0 asks about an inlet with that number, 1 about an
    // outlet.
    EXPECT_EQ(jbox_io_isconnected(&x->box, 2, 0), 1);
    EXPECT_EQ(jbox_io_isconnected(&x->box, 1, 0), 0);
    EXPECT_EQ(jbox_io_isconnected(&x->box, 2, 1), 0) << "no cord leaves its outlet 2";
    EXPECT_EQ(jbox_io_isconnected(&source->box, 0, 1), 1);
}

// An object with an "imbed" method sets its box up itself.
struct imbedder {
    object ob;
    t_jbox *imbedded_in;
};

void imbedder_imbed(imbedder *x, t_jbox *box) { x->imbedded_in = box; }

// Three objects are put in one box in turn: one without a first inlet, one that sets the box up
// itself, and the one it was made with. jbox_setinlet does not free the object it replaces, which
// is why each can be used again afterwards and the two extra ones are freed at the end.
TEST_F(BoxIoTest, HoldingANewObjectNumbersFromItsFirstInletOrLetsItImbedItself)
{
    test_box *x = box_at(patcher, "testobjbox", "box", 0, 0);
    object *placeholder = static_cast<object *>(object_new(_common_symbols->s_box, _common_symbols->s_jbogus));
    ASSERT_NE(placeholder, nullptr) << "the placeholder class has no first inlet";
    jbox_setinlet(&x->box, placeholder);
    EXPECT_EQ(x->box.drawfirstin, 0);
    EXPECT_EQ(jbox_numinlets(&x->box), 0);
    EXPECT_EQ(jbox_numoutlets(&x->box), 0);

    static vorlclass *const c = [] {
        vorlclass *made = class_new("testimbedder", nullptr, nullptr, sizeof(imbedder), nullptr, 0);
        class_addmethod(made, vorl::as_method(imbedder_imbed), "imbed", AT_DIRECT, 0);
        return made;
    }();
    auto *own = static_cast<imbedder *>(object_alloc(c));
    jbox_setinlet(&x->box, &own->ob);
    EXPECT_EQ(own->imbedded_in, &x->box);
    EXPECT_EQ(x->box.object, &own->ob);
    // The flag still has the 0 left by the placeholder; for an object with its own "imbed" method
    // the box does not set it.
    EXPECT_EQ(x->box.drawfirstin, 0) << "left to the object";

    jbox_setinlet(&x->box, x->held);
    EXPECT_EQ(x->box.drawfirstin, 1);
    EXPECT_EQ(jbox_numinlets(&x->box), 3);
    // The message "iosetup" works out the flag from the object passed with it, so the same box
    // gives 0 for the placeholder and 1 for its held object.
    vorl::call_method(&x->box, gensym("iosetup"), placeholder);
    EXPECT_EQ(x->box.drawfirstin, 0) << "set up for an object without a first inlet";
    vorl::call_method(&x->box, gensym("iosetup"), x->held);
    EXPECT_EQ(x->box.drawfirstin, 1);
    object_free(placeholder);
    object_free(own);
}

// The makers sit at x 300, 100 and 0, and their inlets are added in that order, each at the end of
// the chain. Moving them by their makers' places gives left, the two original inlets, near, far as
// inlets 1 to 5 after the held object at 0.
TEST_F(BoxIoTest, AnInletMovesToThePlaceOfTheBoxThatMadeItAndCordsFollow)
{
    test_box *x = box_at(patcher, "testobjbox", "box", 0, 0, 200);
    // Stores the box with the held object under the symbol, so that the object can lead back to
    // its box. The end of the test looks this entry up again to show that reordering the inlets
    // did not disturb it.
    object_obex_store(x->held, _common_symbols->s_pound_B, &x->box.b_ob);
    test_box *far_maker = box_at(patcher, "testbox", "far", 300, 200);
    test_box *near_maker = box_at(patcher, "testbox", "near", 100, 200);
    test_box *left_maker = box_at(patcher, "testbox", "left", 0, 200);
    test_box *source = box_at(patcher, "testbox", "source", 0, 300);
    // Inlets made by inlet boxes forward to those boxes' outlets.
    inlet *far_inlet = inlet_append(x->held, outlet_nth(far_maker, 0), nullptr, nullptr);
    jbox_inlet(&x->box, far_inlet);
    EXPECT_EQ(jbox_getinlet(&x->box, 3), far_inlet) << "right of the held object's own inlets";
    _jpatchline *cord = connect(patcher, source, 0, x, 3);
    ASSERT_NE(cord, nullptr);
    // Appended behind far_inlet, it starts as inlet 4. The move brings it to 3 and pushes
    // far_inlet to 4, and the cord's number has to follow.
    inlet *near_inlet = inlet_append(x->held, outlet_nth(near_maker, 0), nullptr, nullptr);
    jbox_moveinlet(&x->box, near_inlet);
    EXPECT_EQ(jbox_getinlet(&x->box, 3), near_inlet);
    EXPECT_EQ(jbox_getinlet(&x->box, 4), far_inlet);
    EXPECT_EQ(cord->inletnum, 4) << "the cord follows its inlet";
    inlet *left_inlet = inlet_append(x->held, outlet_nth(left_maker, 0), nullptr, nullptr);
    jbox_moveinlet(&x->box, left_inlet);
    EXPECT_EQ(jbox_getinlet(&x->box, 1), left_inlet) << "before the inlets whose maker sits at the same x";
    EXPECT_EQ(cord->inletnum, 5);
    object *kept = nullptr;
    EXPECT_EQ(object_obex_lookup(x->held, _common_symbols->s_pound_B, &kept), 0);
    EXPECT_EQ(kept, &x->box.b_ob) << "the held object's store stays at the head of its chain";
    // Inlet 0, the two original inlets and the three added ones.
    EXPECT_EQ(jbox_numinlets(&x->box), 6);
}

// The held object starts with outlets 0 and 1, and the new one is appended as 2. Its maker is at x
// 0, so it moves to the front and the cord at outlet 1 becomes a cord at outlet 2.
TEST_F(BoxIoTest, AnOutletMovesToThePlaceOfTheBoxThatMadeIt)
{
    test_box *x = box_at(patcher, "testobjbox", "box", 0, 0, 200);
    test_box *maker = box_at(patcher, "testbox", "maker", 0, 200);
    test_box *target = box_at(patcher, "testbox", "target", 0, 300);
    _jpatchline *cord = connect(patcher, x, 1, target, 0);
    ASSERT_NE(cord, nullptr);
    outlet *made = outlet_append(x->held, nullptr, nullptr);
    // An inlet on the maker forwards to the new outlet, the reverse of the inlet test, where the
    // new inlet forwards to the maker's outlet. This link is what ties the outlet to a box with a
    // place.
    inlet *feeding = inlet_append(maker, made, nullptr, nullptr);
    inlet_chain(feeding);
    jbox_outlet(&x->box, made);
    EXPECT_EQ(jbox_getoutlet(&x->box, 0), made) << "its maker sits at the box's left";
    EXPECT_EQ(cord->outletnum, 2);
}

TEST_F(BoxIoTest, ADynamicChangeRenumbersTheCordsAtTheBox)
{
    test_box *x = box_at(patcher, "testobjbox", "box", 0, 0);
    test_box *other = box_at(patcher, "testbox", "other", 0, 100);
    _jpatchline *out_cord = connect(patcher, x, 1, other, 0);
    _jpatchline *in_cord = connect(patcher, other, 0, x, 2);
    ASSERT_NE(out_cord, nullptr);
    ASSERT_NE(in_cord, nullptr);
    // Inlets and outlets of the held object change only between these two messages. After the
    // second one the box has the new chains and its cords have new numbers. Both additions land
    // before the connected outlet and inlet, so outlet 1 becomes 2 and inlet 2 becomes 3.
    vorl::call_method(&x->box, gensym("dynlet_begin"));
    outlet_new(x->held, nullptr);
    inlet_insert_after(x->held, x->held, nullptr, nullptr, nullptr);
    vorl::call_method(&x->box, gensym("dynlet_end"));
    EXPECT_EQ(jbox_numoutlets(&x->box), 3);
    EXPECT_EQ(jbox_numinlets(&x->box), 4);
    EXPECT_EQ(out_cord->outletnum, 2);
    EXPECT_EQ(in_cord->inletnum, 3);
    outlet_bang(static_cast<outlet *>(jbox_getoutlet(&x->box, 2)));
    EXPECT_EQ(vorl::test::received_log(), (std::vector<std::string>{"other"})) << "still connected";
}

TEST_F(BoxIoTest, TheDebuggersHeldCallsAreCountedPerOutlet)
{
    test_box *x = box_at(patcher, "testobjbox", "box", 0, 0);
    // The message carries an outlet and a count, and the count replaces the stored one rather than
    // adding to it: the 0 sent later clears the 3. An outlet without a stored count reads 0, while
    // a missing outlet or a null box reads -1.
    vorl::call_method(&x->box, _common_symbols->s_pending, outlet_nth(x->held, 1), int64_t{3});
    EXPECT_EQ(jbox_getpendingoutletcallcount(&x->box, 1), 3);
    EXPECT_EQ(jbox_getpendingoutletcallcount(&x->box, 0), 0);
    EXPECT_EQ(jbox_getpendingoutletcallcount(&x->box, 2), -1) << "no such outlet";
    EXPECT_EQ(jbox_getpendingoutletcallcount(nullptr, 0), -1);
    vorl::call_method(&x->box, _common_symbols->s_pending, outlet_nth(x->held, 1), int64_t{0});
    EXPECT_EQ(jbox_getpendingoutletcallcount(&x->box, 1), 0);
}

// Clearing goes by the count stored with the box, not by a search of the queue. The test first
// makes the two disagree, then agree, to show which one decides.
TEST_F(BoxIoTest, ABoxGoingAwayDropsTheCallsHeldForItsOutlets)
{
    debugqueue_initclass();
    debugqueue *q = s_debugqueue_instance;
    ASSERT_NE(q, nullptr);
    test_box *x = box_at(patcher, "testobjbox", "box", 0, 0);
    // The queue is given only an outlet of the held object; this entry leads from that object to
    // the box whose count has to be updated.
    object_obex_store(x->held, _common_symbols->s_pound_B, &x->box.b_ob);
    debugqueue_addoutlet(q, outlet_nth(x->held, 1), _common_symbols->s_bang, 0, nullptr, 0);
    debugqueue_addoutlet(q, outlet_nth(x->held, 1), _common_symbols->s_bang, 0, nullptr, 0);
    EXPECT_EQ(jbox_getpendingoutletcallcount(&x->box, 1), 2) << "the queue tells the box";
    // Sets the box's count to 0 while the queue still holds two calls, so the next call finds
    // nothing to drop and leaves both in place. With the count back at 2 the same call empties the
    // queue.
    vorl::call_method(&x->box, _common_symbols->s_pending, outlet_nth(x->held, 1), int64_t{0});
    jbox_freependingoutletcalls(&x->box);
    EXPECT_EQ(linklist_getsize(q->calls), 2) << "no count stored: nothing to drop";
    vorl::call_method(&x->box, _common_symbols->s_pending, outlet_nth(x->held, 1), int64_t{2});
    jbox_freependingoutletcalls(&x->box);
    EXPECT_EQ(linklist_getsize(q->calls), 0);
}

}  // namespace
