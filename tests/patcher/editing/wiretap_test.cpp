// Wiretaps: the ids they take, the last message they record from the cord's outlet only while they
// watch and the debugger traces, and what freeing them gives back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/base/method_call.h"
#include "kernel/inout/msg_stack.h"
#include "patcher/editing/wiretap.h"
#include "patcher/model/jpatchline_record.h"
#include "patcher/support/patcher_test_support.h"
#include "support/kernel/atoms_text.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/object.h"
#include "vorl/outlet.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::make_box;
using vorl::test::make_patcher;

class Wiretaps : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::patcher_up();
        wiretap_initclass();
        patcher = make_patcher();
        ASSERT_NE(patcher, nullptr);
        auto *from = make_box(patcher, "testbox", "@patching_rect 100 100 50 20");
        auto *to = make_box(patcher, "testbox", "@patching_rect 100 200 50 20");
        ASSERT_TRUE(from && to);
        cord = vorl::test::make_cord_between(patcher, &from->box, &to->box);
        ASSERT_NE(cord, nullptr);
    }
    void TearDown() override
    {
        g_vorl_trace = 0;
        for (object *tap : taps)
            object_free(tap);
        vorl::test::free_patcher(patcher);
    }

    object *tap(long id, long flags)
    {
        object *made = wiretap_new(cord->outlet, jbox_getobject(cord->box1), jbox_getobject(cord->box2), cord->inlet,
                                   reinterpret_cast<object *>(patcher), &cord->ob, id, flags);
        if (made)
            taps.push_back(made);
        return made;
    }

    // Tells the tap of the message the text gives, its first word the selector, as the outlet would.
    static void monitor(object *tap, const char *text)
    {
        long ac = 0;
        atom *av = nullptr;
        ASSERT_EQ(atom_setparse(&ac, &av, text), 0);
        vorl::call_method(tap, gensym("monitor"), atom_getsym(av), ac - 1, av + 1);
        sysmem_freeptr(av);
    }

    _jpatcher *patcher = nullptr;
    _jpatchline *cord = nullptr;
    std::vector<object *> taps;
};

std::string lastmessage(object *tap)
{
    long ac = 0;
    atom *av = nullptr;
    object_attr_getvalueof(tap, gensym("lastmessage"), &ac, &av);
    std::string text = vorl::test::atoms_text(ac, av);
    sysmem_freeptr(av);
    return text;
}

TEST_F(Wiretaps, AWatchingTapRecordsTheLastMessageAsItWasSent)
{
    struct Case {
        const char *sent;
        const char *kept;
    };
    object *watching = tap(0, 1);
    g_vorl_trace = 1;
    for (const Case &c : {Case{"list 1 2 3", "1 2 3"}, Case{"int 4", "4"}, Case{"float 0.5", "0.5"},
                          Case{"foo 1", "foo 1"}, Case{"bang", "bang"}, Case{"list bar 2", "list bar 2"}}) {
        monitor(watching, c.sent);
        EXPECT_EQ(lastmessage(watching), c.kept) << c.sent;
    }
}

TEST_F(Wiretaps, TheOutletTellsAWatchingTapWhileTheDebuggerTraces)
{
    object *watching = tap(0, 1);
    outlet_bang(cord->outlet);
    EXPECT_EQ(lastmessage(watching), "") << "the debugger is off";
    object_attr_setlong(watching, gensym("flags"), 2);
    g_vorl_trace = 1;
    outlet_bang(cord->outlet);
    EXPECT_EQ(lastmessage(watching), "") << "the outlet tells only a watching tap";
    object_attr_setlong(watching, gensym("flags"), 3);
    outlet_bang(cord->outlet);
    EXPECT_EQ(lastmessage(watching), "bang");
    monitor(watching, "int 1");
    wiretap_remove(watching);
    outlet_bang(cord->outlet);
    EXPECT_EQ(lastmessage(watching), "1") << "a removed tap hears no more";
}

TEST_F(Wiretaps, IdsAreTakenAsRequestedElseTheLowestFreeAndZeroWhenAllAreTaken)
{
    EXPECT_EQ(wiretap_get_id(tap(5, 1)), 5);
    EXPECT_EQ(wiretap_get_id(tap(5, 1)), 1);
    EXPECT_EQ(wiretap_get_id(tap(0, 1)), 2);
    EXPECT_EQ(wiretap_get_id(tap(1001, 1)), 3);
    while (taps.size() < 1000)
        tap(0, 0);
    EXPECT_EQ(wiretap_count(), 1000);
    EXPECT_EQ(wiretap_get_id(tap(0, 0)), 0);

    object_free(taps[1]);
    taps.erase(taps.begin() + 1);
    EXPECT_EQ(wiretap_get_id(tap(0, 0)), 1) << "a freed tap gives its id back";
}

}  // namespace
