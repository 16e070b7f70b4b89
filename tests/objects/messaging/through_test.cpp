// The named distribution points: delivery on the sender's thread or later on the receiver's
// scheduler, completion, dropped sends, and receivers that leave while a send walks them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "kernel/base/method_cast.h"
#include "objects/messaging/through.h"
#include "support/objects/builtin_patcher_run.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

// A receiver that records what reaches it and may act on it.
struct probe {
    object ob;
    // Both members are pointers to objects owned by the test. object_alloc is given only a size
    // and runs no C++ constructors, so a vector or function held by value would never be
    // constructed.
    std::vector<std::string> *heard;
    std::function<void()> *on_message;
};

// Builds one line from the selector and its arguments, such as "int 5", reading each atom as an
// integer. The line is stored before the action runs, so a message still counts when the action
// removes the probe from the master.
void probe_anything(probe *x, symbol *s, long argc, atom *argv)
{
    std::string text = s->name;
    for (long i = 0; i < argc; ++i)
        text += " " + std::to_string(atom_getlong(argv + i));
    x->heard->push_back(text);
    // The action is looked up at delivery, which lets a test make the probe first and fill in the
    // action later. An empty function means that nothing is done.
    if (*x->on_message)
        (*x->on_message)();
}

void probe_bang(probe *x) { probe_anything(x, _common_symbols->s_bang, 0, nullptr); }

// The typed methods wrap their argument as an atom and go through the general one, so all messages
// are recorded in the same form.
void probe_int(probe *x, int64_t n)
{
    atom a;
    atom_setlong(&a, n);
    probe_anything(x, _common_symbols->s_int, 1, &a);
}

// The class is registered on first use and shared by all tests in the process.
vorlclass *probe_class()
{
    static vorlclass *const c = [] {
        using vorl::as_method;
        vorlclass *made = class_new("throughprobe", nullptr, nullptr, sizeof(probe), nullptr, 0);
        class_addmethod(made, as_method(probe_bang), "bang", 0);
        class_addmethod(made, as_method(probe_int), "int", AT_LONG, 0);
        class_addmethod(made, as_method(probe_anything), "anything", AT_VARARGS, 0);
        return made;
    }();
    return c;
}

// Gives each test a named master and a second scheduler beside the global one. Nothing in the
// fixture runs that scheduler, so a message deferred to it waits until the test calls
// scheduler_run.
class ThroughTest : public vorl::test::BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        master_ = through_new(gensym("throughtest"));
        other_ = scheduler_new();
        scheduler_chaintoglobal(other_, 0);
    }
    void TearDown() override
    {
        // The master is given up first, because its lists may still refer to the scheduler and the
        // probes that are freed after it.
        through_detach(master_);
        object_free(other_);
        for (probe *p : probes_)
            object_free(p);
        BuiltinPatcherRun::TearDown();
    }
    // The probe keeps the addresses of both arguments, so they must outlive the last message sent
    // to it. The fixture frees the probe, and a test must not.
    probe *make_probe(std::vector<std::string> &heard, std::function<void()> &action)
    {
        auto *p = static_cast<probe *>(object_alloc(probe_class()));
        p->heard = &heard;
        p->on_message = &action;
        probes_.push_back(p);
        return p;
    }
    // Sends an int from a thread of the global scheduler, as a clock of the global scheduler would.
    void send_from_global(int64_t n, long flags, void (*done)(void *) = nullptr, void *arg = nullptr)
    {
        // A real thread is needed because a send from the main thread reaches every receiver at
        // once. Joining right away keeps the captured references valid and lets the test check the
        // results without a race.
        std::thread([&] {
            atom a;
            atom_setlong(&a, n);
            through_scheduler_sendit_extended(master_, scheduler_fromobject(nullptr), nullptr, flags,
                                              _common_symbols->s_int, 1, &a, done, arg);
        }).join();
    }

    t_through *master_ = nullptr;
    scheduler *other_ = nullptr;
    std::vector<probe *> probes_;
    std::function<void()> nothing_;
};

TEST_F(ThroughTest, AnotherSchedulersReceiverGetsTheSendLaterOnItsOwnScheduler)
{
    std::vector<std::string> here;
    std::vector<std::string> there;
    ASSERT_EQ(through_add(master_, scheduler_fromobject(nullptr), make_probe(here, nothing_)), 0);
    ASSERT_EQ(through_add(master_, other_, make_probe(there, nothing_)), 0);
    int completions = 0;
    // The callback is a plain function pointer, so the lambda captures nothing and gets the
    // counter through its argument.
    send_from_global(5, 0, [](void *count) { ++*static_cast<int *>(count); }, &completions);
    EXPECT_EQ(here, std::vector<std::string>{"int 5"}) << "the sender's own scheduler gets it at once";
    EXPECT_TRUE(there.empty());
    EXPECT_EQ(completions, 0) << "a copy is still waiting";
    // The end time lies far ahead, so whatever is waiting becomes due in this one run. The second
    // run then finds nothing left to deliver.
    scheduler_run(other_, 1e12);
    EXPECT_EQ(there, std::vector<std::string>{"int 5"});
    EXPECT_EQ(completions, 1);
    scheduler_run(other_, 1e12);
    EXPECT_EQ(there.size(), 1u) << "sent out once";
}

// A receive made without a name and named later has no scheduler: it hears every thread at once.
TEST_F(ThroughTest, AReceiverWithoutSchedulerHearsASendOfAnyThreadAtOnce)
{
    std::vector<std::string> heard;
    ASSERT_EQ(through_add(master_, nullptr, make_probe(heard, nothing_)), 0);
    send_from_global(9, 0);
    EXPECT_EQ(heard, std::vector<std::string>{"int 9"});
}

TEST_F(ThroughTest, ASendThatMayNotBeDeferredIsDroppedForOtherSchedulers)
{
    std::vector<std::string> there;
    ASSERT_EQ(through_add(master_, other_, make_probe(there, nothing_)), 0);
    int completions = 0;
    send_from_global(5, THROUGH_FLAG_NODEFER, [](void *count) { ++*static_cast<int *>(count); }, &completions);
    // The scheduler is run before the check, to tell a dropped message from one that is merely
    // late.
    scheduler_run(other_, 1e12);
    EXPECT_TRUE(there.empty());
    EXPECT_EQ(completions, 1) << "nothing deferred: completed at once";
}

TEST_F(ThroughTest, TheMainThreadReachesEveryReceiverAtOnce)
{
    std::vector<std::string> heard;
    ASSERT_EQ(through_add(master_, other_, make_probe(heard, nothing_)), 0);
    ASSERT_EQ(through_add(master_, nullptr, make_probe(heard, nothing_)), 0);
    // Both probes write to the same list, so two bangs mean that both were reached, with and
    // without a scheduler, although other_ was never run.
    through_scheduler_sendit(master_, other_, nullptr, 0, _common_symbols->s_bang, 0, nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"bang", "bang"}));
}

// Leaving during the delivery takes the sub list's lock for writing while the send walks that list:
// the send must walk a held copy, or the receiver waits on itself.
TEST_F(ThroughTest, AReceiverThatLeavesDuringTheDeliveryNeitherDeadlocksNorLosesTheOthers)
{
    std::vector<std::string> heard;
    // The function is declared empty because the probe needs its address, while the action needs
    // the probe. It is filled in once both exist.
    std::function<void()> leave;
    probe *leaving = make_probe(heard, leave);
    probe *staying = make_probe(heard, nothing_);
    ASSERT_EQ(through_add(master_, other_, staying), 0);
    ASSERT_EQ(through_add(master_, other_, leaving), 0);
    leave = [&] { through_rm(master_, other_, leaving); };
    through_scheduler_sendit(master_, nullptr, nullptr, 0, _common_symbols->s_bang, 0, nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"bang", "bang"}));
    // Emptied so that a message wrongly reaching the probe again would only add a second "bang"
    // and not remove it twice.
    leave = nullptr;
    heard.clear();
    through_scheduler_sendit(master_, nullptr, nullptr, 0, _common_symbols->s_bang, 0, nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"bang"}) << "the one that left hears nothing more";
}

TEST_F(ThroughTest, TheLastReceiverOfASchedulerLeavingDuringTheDeliveryFreesItsSubAfterwards)
{
    std::vector<std::string> heard;
    std::function<void()> leave;
    probe *only = make_probe(heard, leave);
    ASSERT_EQ(through_add(master_, other_, only), 0);
    // The probe is the only entry for its scheduler, so removing it empties the sub list while the
    // send is still walking it. The list's memory has to last until that walk is over.
    leave = [&] { through_rm(master_, other_, only); };
    through_scheduler_sendit(master_, nullptr, nullptr, 0, _common_symbols->s_bang, 0, nullptr);
    leave = nullptr;
    EXPECT_EQ(heard, std::vector<std::string>{"bang"});
    std::vector<std::string> later;
    ASSERT_EQ(through_add(master_, other_, make_probe(later, nothing_)), 0) << "a fresh sub is made";
    through_scheduler_sendit(master_, nullptr, nullptr, 0, _common_symbols->s_bang, 0, nullptr);
    EXPECT_EQ(later, std::vector<std::string>{"bang"});
    // The first probe must not turn up in the new list: its count stays at 1 after the second
    // send.
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ThroughTest, TheLastHolderLeavingDuringTheDeliveryFreesTheMasterAfterIt)
{
    std::vector<std::string> heard;
    std::function<void()> leave;
    probe *only = make_probe(heard, leave);
    // A separate master is used because this one is gone after the send, while TearDown still
    // detaches master_.
    t_through *master = through_new(gensym("throughlast"));
    ASSERT_EQ(through_add(master, nullptr, only), 0);
    // The receiver leaves before the hold is given up, so the master loses its last user in the
    // middle of its own send. After that send returns, the pointer must not be used again, and the
    // check goes through the symbol instead.
    leave = [&] {
        through_rm(master, nullptr, only);
        through_detach(master);
    };
    through_scheduler_sendit(master, nullptr, nullptr, 0, _common_symbols->s_bang, 0, nullptr);
    leave = nullptr;
    EXPECT_EQ(heard, std::vector<std::string>{"bang"});
    EXPECT_EQ(gensym("throughlast")->thing, nullptr);
}

TEST_F(ThroughTest, ANullMasterWithoutSchedulerIsReportedAsABug)
{
    std::vector<std::string> heard;
    // The result is 0, just as for a successful add, so the console line is the only sign that
    // something was wrong.
    EXPECT_EQ(through_add(nullptr, nullptr, make_probe(heard, nothing_)), 0);
    ASSERT_EQ(console().size(), 1u);
    EXPECT_EQ(console()[0].text, "through_add: peer is NULL!");
    EXPECT_EQ(console()[0].kind, 3);
}

}  // namespace
