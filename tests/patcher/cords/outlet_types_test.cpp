// The types an outlet carries, as cord probes and painting walk them: an outlet of its own has its one
// type; a forwarded outlet (the target of a chained inlet) carries, n-th, the type of the n-th outlet
// feeding that inlet, followed through further forwarding, with that outlet's owner and ordinal.
#include <gtest/gtest.h>

#include <string>

#include "kernel/inout/inlet.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/support/patcher_test_support.h"
#include "vorl/class.h"
#include "vorl/object.h"
#include "vorl/oldstyle.h"
#include "vorl/outlet.h"

namespace {

struct Plain {
    object ob;
};

vorlclass *plain_class()
{
    static vorlclass *const c = class_new("outlettypesowner", nullptr, nullptr, sizeof(Plain), nullptr, 0);
    return c;
}

struct Nth {
    bool written = false;
    object *owner = nullptr;
    std::string type;
    long ordinal = -1;
};

Nth nth(outlet *x, long n, object *start, long flag = 0)
{
    Nth r;
    r.owner = start;
    symbol *type = nullptr;
    outlet_gets2_nth(x, n, &r.owner, &type, &r.ordinal, flag);
    r.written = r.ordinal >= 0;
    r.type = type ? type->name : "";
    return r;
}

class OutletTypes : public testing::Test {
protected:
    void SetUp() override { vorl::test::patcher_up(); }
    void TearDown() override
    {
        // Senders first: an outlet still connected reads the inlet it feeds as it goes.
        for (object *o : {inner, middle, feeder})
            if (o)
                object_free(o);
    }

    object *make() { return static_cast<object *>(object_alloc(plain_class())); }

    object *feeder = make();
    object *middle = make();
    object *inner = make();
};

// Outlets made later stand to the left: the newest is the owner's first.
TEST_F(OutletTypes, AnOutletOfItsOwnHasOneTypeUnlessAskedForMore)
{
    auto *right = static_cast<outlet *>(outlet_new(feeder, "signal"));
    outlet_new(feeder, "plq_matrix");
    const Nth first = nth(right, 0, nullptr);
    EXPECT_EQ(first.type, "signal");
    EXPECT_EQ(first.ordinal, 1);
    EXPECT_EQ(first.owner, nullptr) << "an outlet of its own leaves the object as given";
    EXPECT_FALSE(nth(right, 1, nullptr).written);
    EXPECT_EQ(nth(right, 1, nullptr, 1).type, "signal");
}

TEST_F(OutletTypes, AForwardedOutletCarriesTheTypesOfTheOutletsFeedingItsInlet)
{
    // inner's two outlets feed middle's inlet, whose target is middle's forwarded outlet; feeder's
    // outlet is fed through one more forwarding.
    auto *right = static_cast<outlet *>(outlet_new(inner, "signal"));
    auto *left = static_cast<outlet *>(outlet_new(inner, "signal"));
    auto *forwarded = static_cast<outlet *>(outlet_new(middle, nullptr));
    inlet *in = inlet4(middle, forwarded, nullptr, nullptr);
    inlet_chain(in);
    ASSERT_EQ(outlet_add(right, in), 0);
    ASSERT_EQ(outlet_add(left, in), 0);

    // The newest connection to the inlet comes first.
    const Nth first = nth(forwarded, 0, middle);
    EXPECT_EQ(first.type, "signal");
    EXPECT_EQ(first.ordinal, 0);
    EXPECT_EQ(first.owner, inner);
    EXPECT_EQ(nth(forwarded, 1, middle).ordinal, 1);
    EXPECT_FALSE(nth(forwarded, 2, middle).written);

    auto *outer = static_cast<outlet *>(outlet_new(feeder, nullptr));
    inlet *outer_in = inlet4(feeder, outer, nullptr, nullptr);
    inlet_chain(outer_in);
    ASSERT_EQ(outlet_add(forwarded, outer_in), 0);
    const Nth through = nth(outer, 0, feeder);
    EXPECT_EQ(through.type, "signal");
    EXPECT_EQ(through.owner, inner);
    EXPECT_EQ(through.ordinal, 0);
}

}  // namespace
