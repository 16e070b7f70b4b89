// A box's inlets and outlets: the chains an object box mirrors from its held object, inlet 0 as the
// object itself, and where the inlets sit along the box.
#include <gtest/gtest.h>

#include "kernel/inout/inlet.h"
#include "patcher/jbox_io.h"
#include "patcher_test_support.h"
#include "vorl/inlet.h"

namespace {

using vorl::test::make_box;
using vorl::test::test_box;

// Each test runs on a patcher of its own, made in SetUp and freed in TearDown, and adds its boxes
// to it with make_box. The tests then change a box's fields directly (the width, drawfirstin, the
// held object) and ask the jbox_ calls what the box now shows. Where the stored chains or places
// must follow such a change, the test calls jbox_io itself.
class BoxIoTest : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::patcher_up();
        patcher = vorl::test::make_patcher();
    }
    void TearDown() override { vorl::test::free_patcher(patcher); }
    _jpatcher *patcher = nullptr;
};

TEST_F(BoxIoTest, AUserInterfaceBoxShowsItselfAsInletZeroThenItsOwnChain)
{
    test_box *x = make_box(patcher, "testbox");
    // Two inlets are the box itself plus the one inlet of its own chain, so the valid indices are
    // 0 and 1. Both 2 and -1 answer null.
    EXPECT_EQ(jbox_numinlets(&x->box), 2);
    EXPECT_EQ(jbox_numoutlets(&x->box), 1);
    EXPECT_EQ(jbox_getinlet(&x->box, 0), x);
    EXPECT_EQ(jbox_getinlet(&x->box, 1), inlet_nth(x, 1));
    EXPECT_EQ(jbox_getinlet(&x->box, 2), nullptr);
    EXPECT_EQ(jbox_getinlet(&x->box, -1), nullptr);
    EXPECT_NE(jbox_getoutlet(&x->box, 0), nullptr);
    EXPECT_EQ(jbox_getoutlet(&x->box, 1), nullptr);
}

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
    // Clearing drawfirstin takes the object itself out of the numbering. The count drops from 3 to
    // 2, and index 0 now answers what index 1 answered before.
    x->box.drawfirstin = 0;
    EXPECT_EQ(jbox_numinlets(&x->box), 2);
    EXPECT_EQ(jbox_getinlet(&x->box, 0), inlet_nth(x->held, 1)) << "without it the chain numbers from 0";
}

TEST_F(BoxIoTest, ABoxWithoutAnObjectHasNoChains)
{
    test_box *x = make_box(patcher, "testobjbox");
    x->box.object = nullptr;
    jbox_io(&x->box);
    x->box.drawfirstin = 0;
    EXPECT_EQ(jbox_numinlets(&x->box), 0);
    EXPECT_EQ(jbox_numoutlets(&x->box), 0);
    // The held object goes back and its chains are mirrored again, so TearDown frees the box in
    // the state it was made in.
    x->box.object = x->held;
    jbox_io(&x->box);
}

struct PlacementCase {
    const char *name;
    double width;
    long inlets;  // 1 or 2: the chain's inlet alone, or inlet 0 before it
    long index;
    double x;
    double w;
};

class BoxPlacementTest : public BoxIoTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(BoxPlacementTest, InletsArePlacedAlongTheTopEdge)
{
    const PlacementCase &k = GetParam();
    test_box *x = make_box(patcher, "testbox");
    x->box.patching_rect.width = k.width;
    x->box.patching_rect.height = 20;
    // A testbox shows two inlets as made, so the cases with one inlet have to hide inlet 0 first.
    if (k.inlets == 1)
        x->box.drawfirstin = 0;  // its own inlet alone
    t_rect r{};
    double extra = 0;
    ASSERT_EQ(jbox_ioplacement(&x->box, 0, k.index, &r, &extra, 0), 0);
    EXPECT_NEAR(r.x, k.x, 1e-9);
    EXPECT_NEAR(r.width, k.w, 1e-9);
    EXPECT_EQ(r.height, 8);
    // With a height of 8, a top at -4 puts half of the inlet above the box's edge and half below
    // it.
    EXPECT_EQ(r.y, -4);
    EXPECT_EQ(extra, 3);
    EXPECT_EQ(jbox_ioplacement(&x->box, 0, k.inlets, &r, nullptr, 0), -1) << "past the last inlet";
    jbox_io(&x->box);
}

// At width 60 the right inlet starts at 47, which is 60 less a margin of 6 and a width of 7. At
// width 20 the margins leave 8, so two inlets get 4 each, at 6 and 10. At width 8 two margins of 6
// no longer fit, and the margin shrinks to 0.8.
INSTANTIATE_TEST_SUITE_P(Cases, BoxPlacementTest,
                         testing::Values(PlacementCase{"OneInletWidth30", 30, 1, 0, 6, 7},
                                         PlacementCase{"TwoInletsWidth60Left", 60, 2, 0, 6, 7},
                                         PlacementCase{"TwoInletsWidth60Right", 60, 2, 1, 47, 7},
                                         PlacementCase{"TwoInletsWidth20Left", 20, 2, 0, 6, 4},
                                         PlacementCase{"TwoInletsWidth20Right", 20, 2, 1, 10, 4},
                                         PlacementCase{"OneInletWidth8", 8, 1, 0, 0.8, 6}),
                         vorl::test::CaseName());

TEST_F(BoxIoTest, SettingTheChainsStoresEachInletsPlace)
{
    test_box *x = make_box(patcher, "testobjbox");
    x->box.patching_rect.width = 60;
    jbox_io(&x->box);
    // Of the three inlets the outer ones start at 6 and 47. The middle one falls at 26.5 and is
    // stored as 26, without its fraction.
    EXPECT_EQ(static_cast<inlet *>(inlet_nth(x->held, 1))->position, 26);
    EXPECT_EQ(static_cast<inlet *>(inlet_nth(x->held, 2))->position, 47);
}

TEST_F(BoxIoTest, OutletsSitOnTheBottomEdge)
{
    test_box *x = make_box(patcher, "testobjbox");
    x->box.patching_rect = {0, 0, 60, 20};
    t_rect r{};
    ASSERT_EQ(jbox_ioplacement(&x->box, 0, 1, &r, nullptr, 1), 0);
    // The bottom edge is at 20, and the outlet starts 4 above it, as an inlet starts 4 above the
    // top edge.
    EXPECT_EQ(r.y, 16);
    EXPECT_EQ(r.x, 47);
    EXPECT_EQ(jbox_ioplacement(nullptr, 0, 0, &r, nullptr, 1), -1);
    EXPECT_EQ(jbox_ioplacement(&x->box, 0, 0, nullptr, nullptr, 1), -1);
}

}  // namespace
