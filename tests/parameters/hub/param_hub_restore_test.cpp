// The restore protocol: values that arrive between beginrestore and endrestore wait and apply at the
// end; a second beginrestore meanwhile makes the end run a whole second restore; endrestore without
// beginrestore changes nothing and says so in the log; an abandoned restore applies nothing; back to
// default gives the chosen parameters their initial values.
#include <gtest/gtest.h>

#include <string>

#include "../support/hub_fixture.h"
#include "support/logging/log_capture.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::HubFixture;

class HubRestore : public HubFixture {
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        const std::string initial = R"(,"parameter_initial_enable":1,"parameter_initial":[5])";
        p = patcher_of(param_box("a", "Alpha", initial) + "," + param_box("b", "Beta"));
        hub = hub_of(p);
        ASSERT_NE(hub, nullptr);
        object_attr_setfloat(object_of(p, "a"), gensym("valueof"), 8);
        object_attr_setfloat(object_of(p, "b"), gensym("valueof"), 9);
    }
    void send(const char *message) { object_method(hub, gensym(message)); }
    void automate(const char *name, double value)
    {
        param_hub_set_automation_value_imp(hub, param_hub_get_param_index(&hub->ob, gensym(name)), 0, value, 0, 0, 0);
    }

    object *p = nullptr;
    _param_hub *hub = nullptr;
};

TEST_F(HubRestore, ValuesWaitForTheEndAndASecondBeginRunsTheWholeRestoreAgain)
{
    const struct {
        const char *what;
        int begins;
        double alpha;
    } cases[] = {
        // The value given applies at the end.
        {"one begin", 1, 2},
        // The second run starts from the pre-restore values again: the initial value.
        {"two begins", 2, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        object_attr_setfloat(object_of(p, "a"), gensym("valueof"), 8);
        for (int i = 0; i < c.begins; ++i)
            send("beginrestore");
        automate("Alpha", 2);
        automate("Beta", 3);
        EXPECT_DOUBLE_EQ(held(p, "a"), 8);
        EXPECT_DOUBLE_EQ(held(p, "b"), 9);
        send("endrestore");
        EXPECT_DOUBLE_EQ(held(p, "a"), c.alpha);
        EXPECT_DOUBLE_EQ(held(p, "b"), 3);
        EXPECT_EQ(hub->restore_state, 0);
        EXPECT_EQ(hub->restore_cache, nullptr);
        object_attr_setfloat(object_of(p, "b"), gensym("valueof"), 9);
    }
}

TEST_F(HubRestore, AnEndWithoutABeginChangesNothingAndIsLogged)
{
    vorl::test::LogCapture log;
    send("endrestore");
    EXPECT_TRUE(log.contains("param_hub_endrestore called without begin: THIS IS BAD")) << testing::PrintToString(log.texts());
    EXPECT_DOUBLE_EQ(held(p, "a"), 8);
    EXPECT_DOUBLE_EQ(held(p, "b"), 9);
}

TEST_F(HubRestore, AnAbandonedRestoreAppliesNothing)
{
    send("beginrestore");
    automate("Beta", 1);
    send("endrestorepreset_invalid");
    EXPECT_EQ(hub->restore_cache, nullptr);
    send("endrestore");
    EXPECT_DOUBLE_EQ(held(p, "a"), 8);
    EXPECT_DOUBLE_EQ(held(p, "b"), 9);
}

TEST_F(HubRestore, BackToDefaultGivesTheChosenParametersTheirInitialValues)
{
    object *other = object_of(p, "b");
    atom chosen;
    atom_setobj(&chosen, other);
    object_method(hub, gensym("backtodefault_selected"), reinterpret_cast<void *>(1L), &chosen);
    EXPECT_DOUBLE_EQ(held(p, "a"), 8) << "not chosen";
    atom_setobj(&chosen, jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(p), gensym("a")));
    object_method(hub, gensym("backtodefault_selected"), reinterpret_cast<void *>(1L), &chosen);
    EXPECT_DOUBLE_EQ(held(p, "a"), 5) << "chosen by its box";
    object_attr_setfloat(object_of(p, "a"), gensym("valueof"), 8);
    send("backtodefault");
    EXPECT_DOUBLE_EQ(held(p, "a"), 5);
    EXPECT_DOUBLE_EQ(held(p, "b"), 9) << "no initial value";
}

}  // namespace
