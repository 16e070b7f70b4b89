// Message tracing switched on and off for a patcher tree: the patchers' "tracing" attribute, what the
// global object hears and the calls the debugger holds for a patcher that stops tracing.
#include <gtest/gtest.h>

#include <vector>

#include "patcher/lifecycle/jpatcher_tracing.h"
#include "patcher/model/jpatcher.h"
#include "patcher/support/patcher_file_support.h"
#include "kernel/inout/debugqueue.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::free_patcher;
using vorl::test::make_box;
using vorl::test::subpatcher_box;

// One log shared by the handler below and the tests. It outlives each test, so SetUp empties it,
// and a test clears it again before each step it wants to measure alone.
std::vector<long> &traceenables()
{
    static std::vector<long> heard;
    return heard;
}

struct global_double {
    object ob;
};

// Appends the value it is sent, so the log keeps order and repeats: one entry for each patcher
// that reports a change.
void global_traceenable(global_double *, long on) { traceenables().push_back(on); }

// Stands in for the global object "vorl" while a test runs.
class PatcherTracingTest : public vorl::test::PatcherFileFixture {
protected:
    // The class is made once per run, because the static initializer runs only on the first call,
    // while each test gets its own object. The symbol's previous binding is kept so that TearDown
    // can put it back.
    void SetUp() override
    {
        PatcherFileFixture::SetUp();
        static vorlclass *const c = [] {
            vorlclass *made = class_new("testglobal", nullptr, nullptr, sizeof(global_double), nullptr, 0);
            class_addmethod(made, vorl::as_method(global_traceenable), "traceenable", AT_LONG, 0);
            return made;
        }();
        global_ = static_cast<object *>(object_alloc(c));
        saved_ = gensym("vorl")->thing;
        gensym("vorl")->thing = global_;
        traceenables().clear();
    }
    void TearDown() override
    {
        // The old binding returns before the double is freed, so the symbol never points at a
        // freed object.
        gensym("vorl")->thing = saved_;
        object_free(global_);
        PatcherFileFixture::TearDown();
    }

private:
    object *global_ = nullptr;
    void *saved_ = nullptr;
};

// Three patchers deep: the outer one, the one in its box, and an empty one inside that. Both boxes
// carry the id "obj-1", so an id is looked up within one patcher; asking the outer patcher gives
// the middle one.
constexpr const char *kTree = R"({"patcher":{"boxes":[
    {"box":{"vorlclass":"testsubbox","id":"obj-1","patcher":{"boxes":[
        {"box":{"vorlclass":"testsubbox","id":"obj-1","patcher":{}}}]}}}]}})";

TEST_F(PatcherTracingTest, TracingSwitchesForTheWholeTreeAndTellsTheGlobalObjectOfEachChange)
{
    _jpatcher *p = loaded(kTree);
    _jpatcher *sub = reinterpret_cast<subpatcher_box *>(jpatcher_getboxfromid(p, gensym("obj-1")))->inner;
    // Switches this one patcher only. The later call on the whole tree therefore finds two of the
    // three off and logs {1, 1}; had it reached the innermost patcher too, only one entry would
    // follow.
    jpatcher_subenabletracing(sub, 1);
    EXPECT_EQ(object_attr_getchar(sub, gensym("tracing")), 1);
    traceenables().clear();
    jpatcher_enabletracing(p, 1);
    EXPECT_EQ(traceenables(), (std::vector<long>{1, 1})) << "the two patchers whose tracing was off";
    traceenables().clear();
    jpatcher_enabletracing(p, 0);
    EXPECT_EQ(traceenables(), (std::vector<long>{0, 0, 0}));
    traceenables().clear();
    jpatcher_enabletracing(p, 0);
    EXPECT_TRUE(traceenables().empty()) << "switching off twice tells once";
    // Only the outer patcher is on when it is freed, hence a single 0 rather than three.
    jpatcher_subenabletracing(p, 1);
    traceenables().clear();
    free_patcher(p);
    EXPECT_EQ(traceenables(), (std::vector<long>{0})) << "freeing switches tracing off";
}

// Counts by owner, adding 1 for each held call whose patcher is p, so calls held for other
// patchers do not disturb the result.
long held_calls_of(_jpatcher *p)
{
    long held = 0;
    for (long i = 0; i < linklist_getsize(s_debugqueue_instance->calls); ++i)
        held += static_cast<outletcall *>(linklist_getindex(s_debugqueue_instance->calls, i))->patcher == &p->p_ob;
    return held;
}

TEST_F(PatcherTracingTest, SwitchingOffDropsThePatchersHeldCallsEveryTimeButTellsTheGlobalObjectOnce)
{
    debugqueue_initclass();
    _jpatcher *p = loaded(kTree);
    t_jbox *box = &make_box(p, "testbox")->box;
    object *holder = nullptr;
    ASSERT_EQ(object_obex_lookup(box, _common_symbols->s_pound_P, &holder), 0);
    ASSERT_EQ(holder, &p->p_ob);
    outlet *out = outlet_nth(box, 0);
    ASSERT_NE(out, nullptr);
    jpatcher_subenabletracing(p, 1);
    traceenables().clear();
    // In the second round tracing is already off, yet the newly added call must still go. Dropping
    // calls thus cannot depend on the mode changing, while telling the global object does: two
    // rounds, one 0 in the log.
    for (int round = 0; round < 2; ++round) {
        debugqueue_addoutlet(s_debugqueue_instance, out, _common_symbols->s_bang, 0, nullptr, 0);
        ASSERT_EQ(held_calls_of(p), 1) << round;
        jpatcher_subenabletracing(p, 0);
        EXPECT_EQ(held_calls_of(p), 0) << round;
    }
    EXPECT_EQ(traceenables(), (std::vector<long>{0}));
    free_patcher(p);
}

// A client of the patcher that notes the tracing mode at each change it hears of.
struct tracing_listener {
    object ob;
    std::vector<long> *heard;
};

void tracing_listener_notify(tracing_listener *x, symbol *, symbol *message, object *sender, void *data)
{
    // The message is compared first because data is used as an attribute object only for that
    // message. The mode is then read back from the sender, so what is noted is the stored value: a
    // 7 would show as 1.
    if (message == _common_symbols->s_attr_modified &&
        object_method(static_cast<object *>(data), _common_symbols->s_getname) == gensym("tracing"))
        x->heard->push_back(object_attr_getchar(sender, gensym("tracing")));
}

TEST_F(PatcherTracingTest, IllustrationIsModeTwoAndEveryChangeOfModeIsNotifiedOnce)
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("testtracinglistener", nullptr, nullptr, sizeof(tracing_listener), nullptr, 0);
        class_addmethod(made, vorl::as_method(tracing_listener_notify), "notify", AT_DIRECT, 0);
        return made;
    }();
    _jpatcher *p = loaded(kTree);
    std::vector<long> heard;
    auto *listener = static_cast<tracing_listener *>(object_alloc(c));
    listener->heard = &heard;
    ASSERT_EQ(object_attach_byptr(&listener->ob, &p->p_ob), 0);
    // Traced: 2 notifies 2 and turns three patchers on; the second 2 is silent; 1 notifies, but
    // the global object hears nothing as tracing stays on; 7 is stored as 1, no change; 0 notifies
    // and turns three off; the last 0 is silent.
    for (long mode : {2, 2, 1, 7, 0, 0})
        jpatcher_enabletracing(p, mode);
    EXPECT_EQ(heard, (std::vector<long>{2, 1, 0})) << "7 is mode 1 again; repeats say nothing";
    EXPECT_EQ(traceenables(), (std::vector<long>{1, 1, 1, 0, 0, 0})) << "the global object hears on and off only";
    // The listener is detached while both objects still exist, so the patcher, freed last, has no
    // freed client left to notify.
    object_detach_byptr(&listener->ob, &p->p_ob);
    object_free(listener);
    free_patcher(p);
}

}  // namespace
