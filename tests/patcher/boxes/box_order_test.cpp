// The drawing order of boxes: moves within the background layer and above it, the questions whether a
// step is possible, the "zorder" notifications, refusals and requests made while the list is walked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boxes_support.h"
#include "patcher/boxes/jbox_order.h"
#include "patcher/model/jpatcher.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::BoxesFixture;
using BoxOrder = BoxesFixture;

using Ids = std::vector<std::string>;

// Two background boxes (B1, B2) under three others (N1, N2, N3).
const Ids kLayers = {"B1", "B2", "N1", "N2", "N3"};

// One move and its outcome: the message sent to the box, the value it returns and the complete
// list order afterwards, from back to front.
struct BoxOrderCase {
    const char *operation;
    const char *box;
    const char *other;  // for "orderafter" and "orderbefore"; null: none
    long result;
    Ids expected;
};

// The moves are sent as messages by name, so the box's message table is tested along with the
// moves. The answer comes back as a pointer-sized value and is cast to long, which keeps -1
// intact.
long run(_jpatcher *p, const BoxOrderCase &c)
{
    t_jbox *box = BoxesFixture::box(p, c.box);
    t_jbox *other = c.other ? BoxesFixture::box(p, c.other) : nullptr;
    const std::string op = c.operation;
    // Only these two messages take a second box. A null one is still passed on, which gives the
    // cases that name no other box.
    if (op == "orderafter" || op == "orderbefore")
        return reinterpret_cast<long>(object_method(box, gensym(c.operation), other));
    return reinterpret_cast<long>(object_method(box, gensym(c.operation)));
}

TEST_F(BoxOrder, MovesKeepTheBackgroundLayerBelowTheOthers)
{
    // The step messages differ at the edges. For N1, sendbackward stops above the background and
    // returns 0, while orderdecrement goes on past B2. At the end of the list, bringforward
    // returns 0 but orderincrement returns -1. Naming another box places the mover right beside
    // it, even in the other layer, as with N3 after B1.
    const BoxOrderCase cases[] = {
        {"bringtofront", "B1", nullptr, 0, {"B2", "B1", "N1", "N2", "N3"}},
        {"bringtofront", "N1", nullptr, 0, {"B1", "B2", "N2", "N3", "N1"}},
        {"sendtoback", "N3", nullptr, 0, {"B1", "B2", "N3", "N1", "N2"}},
        {"sendtoback", "B2", nullptr, 0, {"B2", "B1", "N1", "N2", "N3"}},
        {"bringforward", "B1", nullptr, 0, {"B2", "B1", "N1", "N2", "N3"}},
        {"bringforward", "B2", nullptr, 0, kLayers},  // already the top of the background
        {"bringforward", "N1", nullptr, 0, {"B1", "B2", "N2", "N1", "N3"}},
        {"bringforward", "N3", nullptr, 0, kLayers},  // already the last box
        {"sendbackward", "N2", nullptr, 0, {"B1", "B2", "N2", "N1", "N3"}},
        {"sendbackward", "N1", nullptr, 0, kLayers},  // just above the background
        {"sendbackward", "B2", nullptr, 0, {"B2", "B1", "N1", "N2", "N3"}},
        {"sendbackward", "B1", nullptr, 0, kLayers},  // already first
        {"orderafter", "N3", "B1", 0, {"B1", "N3", "B2", "N1", "N2"}},
        {"orderafter", "N1", nullptr, 0, kLayers},  // without another box: to the back of its layer
        {"orderafter", "N2", nullptr, 0, {"B1", "B2", "N2", "N1", "N3"}},
        {"orderafter", "N2", "N2", -1, kLayers},
        {"orderbefore", "N3", "N1", 0, {"B1", "B2", "N3", "N1", "N2"}},
        {"orderbefore", "N1", nullptr, 0, {"B1", "B2", "N2", "N3", "N1"}},  // to the front of its layer
        {"orderincrement", "N1", nullptr, 0, {"B1", "B2", "N2", "N1", "N3"}},
        {"orderincrement", "N3", nullptr, -1, kLayers},
        {"orderdecrement", "N1", nullptr, 0, {"B1", "N1", "B2", "N2", "N3"}},
        {"orderdecrement", "B1", nullptr, -1, kLayers},
    };
    for (const BoxOrderCase &c : cases) {
        // Each case gets a new patcher, so a move never starts from the order left by the one
        // before.
        _jpatcher *p = layered(kLayers);
        ASSERT_EQ(order(p), kLayers);
        const std::string name = std::string(c.operation) + " " + c.box + (c.other ? std::string(" ") + c.other : "");
        EXPECT_EQ(run(p, c), c.result) << name;
        EXPECT_EQ(order(p), c.expected) << name;
    }
}

TEST_F(BoxOrder, StepsArePossibleOnlyWithinTheLayer)
{
    _jpatcher *p = layered(kLayers);
    struct Case {
        const char *box;
        long forward;
        long backward;
    };
    // B2 cannot go forward although N1 lies above it, and N1 cannot go backward although B2 lies
    // below it: the border between the layers counts as an end.
    const Case cases[] = {
        {"B1", 1, 0}, {"B2", 0, 1}, {"N1", 1, 0}, {"N2", 1, 1}, {"N3", 0, 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(jbox_canmoveforward(box(p, c.box)), c.forward) << c.box;
        EXPECT_EQ(jbox_canmovebackward(box(p, c.box)), c.backward) << c.box;
    }
}

TEST_F(BoxOrder, EveryMoveTellsTheViewsZorderEvenWhenNothingMoved)
{
    _jpatcher *p = layered(kLayers);
    watch(p);
    EXPECT_EQ(jbox_bringforward(box(p, "N3")), 0);
    EXPECT_EQ(jbox_sendbackward(box(p, "B1")), 0);
    // This move does change the list, to B1 B2 N2 N3 N1. N1 is now last, which is why the
    // increment further down is refused.
    EXPECT_EQ(jbox_bringtofront(box(p, "N1")), 0);
    EXPECT_EQ(notified(), (Ids{"zorder N3", "zorder B1", "zorder N1"}));
    // A refused move tells nobody.
    notified().clear();
    EXPECT_EQ(jbox_orderincrement(box(p, "N1")), -1);
    EXPECT_TRUE(notified().empty());
}

TEST_F(BoxOrder, BoxesOutsideTheListOrOfAnotherPatcherAreRefused)
{
    _jpatcher *p = layered(kLayers);
    _jpatcher *q = layered({"N9"});
    EXPECT_EQ(jbox_orderafter(box(p, "N1"), box(q, "N9")), -1);
    EXPECT_EQ(jbox_orderbefore(box(p, "N1"), box(q, "N9")), -1);
    EXPECT_EQ(order(p), kLayers);

    // A box missing from its patcher's list: every change is refused and nothing else moves.
    t_jbox *loose = box(p, "N2");
    // The box leaves the list but still exists, since it is used below and put back at the end.
    linklist_chuckobject(p->boxes, loose);
    for (long (*op)(t_jbox *) : {jbox_bringtofront, jbox_sendtoback, jbox_bringforward, jbox_sendbackward,
                                 jbox_orderincrement, jbox_orderdecrement})
        EXPECT_EQ(op(loose), -1);
    EXPECT_EQ(jbox_canmoveforward(loose), 0);
    EXPECT_EQ(jbox_canmovebackward(loose), 0);
    EXPECT_EQ(order(p), (Ids{"B1", "B2", "N1", "N3"}));
    // Index 3 is the place N2 had, counting from 0 after B1, B2 and N1.
    linklist_insertindex(p->boxes, loose, 3);
}

TEST_F(BoxOrder, AMoveAskedForWhileTheListIsWalkedWaitsForTheMainQueue)
{
    _jpatcher *p = layered(kLayers);
    // The callback captures nothing, so the patcher and the results reach it through the untyped
    // argument.
    struct Walk {
        _jpatcher *p;
        std::vector<long> results;
    } walk{p, {}};
    linklist_funall(p->boxes, [](void *item, void *arg) -> long {
        auto *w = static_cast<Walk *>(arg);
        const std::string id = static_cast<t_jbox *>(item)->id->name;
        // B1 is the first item of the walk and N2 the fourth, so one request comes at the start
        // and the other midway. Returning 0 lets the walk go on between them.
        if (id == "B1")
            w->results.push_back(jbox_bringtofront(static_cast<t_jbox *>(item)));
        if (id == "N2")
            w->results.push_back(jbox_orderafter(static_cast<t_jbox *>(item), BoxesFixture::box(w->p, "N3")));
        return 0;
    }, &walk);
    // A waiting move already answers 0, so that result does not mean the order has changed yet.
    EXPECT_EQ(walk.results, (std::vector<long>{0, 0}));
    EXPECT_EQ(order(p), kLayers);
    for (int i = 0; i < 4; ++i)
        sched_dequeue();
    // The moves run in the order they were asked for: B1 to the front of the background gives B2
    // B1 N1 N2 N3, then N2 after N3 gives the final order.
    EXPECT_EQ(order(p), (Ids{"B2", "B1", "N1", "N3", "N2"}));
}

}  // namespace
