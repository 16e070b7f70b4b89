// backgroundtask_test.cpp: background requests: cancelling while waiting and while running, joining,
// the four workers, where the completion runs, an owner's requests purged and joined, the method form
// and the end of the layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "kernel/system/backgroundtask.h"
#include "vorl/class.h"
#include "vorl/eventcontext.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/systhread.h"

namespace {

using namespace std::chrono_literals;

// A gate that tasks wait at until the test opens it.
class Gate {
public:
    // Counts the arrival before sleeping, so await_arrivals(n) returning true means that n tasks
    // have got here. Both kinds of waiter share one condition, hence notify_all: waking a single
    // thread could pick one whose condition is still false.
    void wait()
    {
        std::unique_lock lock(mutex_);
        ++arrived_;
        cond_.notify_all();
        cond_.wait(lock, [this] { return open_; });
    }
    // The gate never closes again; a task that arrives later passes straight through.
    void open()
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        cond_.notify_all();
    }
    // Waits until n tasks arrived; false after a generous time.
    bool await_arrivals(int n)
    {
        std::unique_lock lock(mutex_);
        // The time limit turns a task that never starts into a failed test instead of a hang.
        return cond_.wait_for(lock, 10s, [&] { return arrived_ >= n; });
    }
    int arrived()
    {
        std::lock_guard lock(mutex_);
        return arrived_;
    }

private:
    std::mutex mutex_;
    std::condition_variable cond_;
    int arrived_ = 0;
    bool open_ = false;
};

// What one request did.
struct Probe {
    // Null lets the task run through without waiting.
    Gate *gate = nullptr;
    std::atomic<int> tasks{0};
    std::atomic<int> completions{0};
    // Starts as the opposite of what is expected, so a task that never ran cannot pass the check
    // that it was off the main thread.
    std::atomic<bool> task_on_main{true};
    std::atomic<bool> completion_on_main{false};
    // Not atomic, unlike the rest: they may be read only after the request has been joined.
    std::thread::id task_thread, completion_thread;
    std::atomic<int64_t> context_kind{0};
    std::atomic<void *> context_object{nullptr};
};

void probe_task(void *owner, void *args, backgroundtask_request *)
{
    auto *p = static_cast<Probe *>(args);
    p->task_thread = std::this_thread::get_id();
    p->task_on_main = systhread_ismainthread();
    // The context is copied while the task runs, as the test compares it later from another
    // thread.
    if (eventcontext *c = eventcontext_get()) {
        p->context_kind = c->kind;
        p->context_object = c->object;
    }
    (void)owner;
    if (p->gate)
        p->gate->wait();
    // Counted last, after the gate, so the count stays 0 while the task is held and 1 means that
    // it ran to its end.
    ++p->tasks;
}

void probe_completion(void *, void *args, backgroundtask_request *)
{
    auto *p = static_cast<Probe *>(args);
    p->completion_thread = std::this_thread::get_id();
    p->completion_on_main = systhread_ismainthread();
    ++p->completions;
}

class Backgroundtask : public testing::Test {
protected:
    void SetUp() override { vorl::test::objects_up(); }
    // Runs after a failed assertion too. The gate is opened first, because joining a task held at
    // it would wait forever. The joins come before the gate and the probes are destroyed, since
    // the tasks use both. Joining a request that a test has already joined just answers -1.
    void TearDown() override
    {
        gate_.open();
        for (backgroundtask_request *r : blockers_)
            backgroundtask_join(r);
        sched_dequeue();
    }

    // Occupies all four workers at the gate until the test (or the teardown) opens it.
    void occupy_workers()
    {
        for (Probe &p : blocker_probes_) {
            p.gate = &gate_;
            backgroundtask_request *r = nullptr;
            // The fixture is the owner of these requests, which lets a test wait for them with
            // backgroundtask_join_object(this).
            ASSERT_EQ(backgroundtask_execute(this, &p, probe_task, nullptr, &r, 0), 0);
            blockers_.push_back(r);
        }
        // Four arrivals prove that each worker holds a task; queueing four requests alone would
        // not. Whatever is queued after this stays waiting until the gate opens.
        ASSERT_TRUE(gate_.await_arrivals(4));
    }

    Gate gate_;
    std::array<Probe, 4> blocker_probes_;
    std::vector<backgroundtask_request *> blockers_;
};

TEST_F(Backgroundtask, CancelWhileWaitingGivesZeroAndNothingOfItRuns)
{
    occupy_workers();
    Probe waiting;
    backgroundtask_request *r = nullptr;
    ASSERT_EQ(backgroundtask_execute(nullptr, &waiting, probe_task, probe_completion, &r, 0), 0);
    // The state is read atomically since workers change it. With all four held, the answer cannot
    // depend on timing.
    EXPECT_EQ(std::atomic_ref<int64_t>(r->state).load(), BACKGROUNDTASK_STATE_WAITING);
    // 0 means that the request was cancelled before it started; for one running or done the answer
    // is 1.
    EXPECT_EQ(backgroundtask_cancel(r), 0);
    gate_.open();
    // With the gate open the workers are free again, so a request wrongly left in the queue could
    // now run. The sched_dequeue below does the same for a completion queued for the main thread.
    for (backgroundtask_request *b : blockers_)
        backgroundtask_join(b);
    sched_dequeue();
    EXPECT_EQ(waiting.tasks, 0);
    EXPECT_EQ(waiting.completions, 0);
}

struct RunningCase {
    const char *name;
    // The call under test, so that cancelling and joining share one test body and differ only in
    // the answer.
    long (*wait)(backgroundtask_request *);
    long answer;
};

class BackgroundtaskRunning : public Backgroundtask, public testing::WithParamInterface<RunningCase> {};

TEST_P(BackgroundtaskRunning, WaitsUntilTheRequestAndItsCompletionHaveRun)
{
    Gate gate;
    Probe running;
    running.gate = &gate;
    backgroundtask_request *r = nullptr;
    ASSERT_EQ(backgroundtask_execute(nullptr, &running, probe_task, probe_completion, &r, 0), 0);
    // The request must be running before anyone waits for it; cancelled while still queued, it
    // would be dropped and answer 0.
    ASSERT_TRUE(gate.await_arrivals(1));
    const auto wait = GetParam().wait;
    // The wait blocks until the gate opens, and this thread has to open it, so the wait needs a
    // thread of its own.
    std::future<long> waited = std::async(std::launch::async, [r, wait] { return wait(r); });
    // A timeout is the expected outcome: the call must not return while the task is held at the
    // gate.
    EXPECT_EQ(waited.wait_for(20ms), std::future_status::timeout);
    gate.open();
    EXPECT_EQ(waited.get(), GetParam().answer);
    EXPECT_EQ(running.tasks, 1);
    // No sched_dequeue is needed: with flags 0 the completion runs on the worker, and the wait
    // covers it.
    EXPECT_EQ(running.completions, 1);
    // Once done the request is neither waiting nor running.
    EXPECT_EQ(backgroundtask_join(r), -1);
    EXPECT_EQ(backgroundtask_cancel(r), 1);
}

INSTANTIATE_TEST_SUITE_P(Waits, BackgroundtaskRunning,
                         testing::Values(RunningCase{"Cancel", backgroundtask_cancel, 1},
                                         RunningCase{"Join", backgroundtask_join, 0}),
                         vorl::test::CaseName{});

// Each task counts itself in while it runs and waits until four are in (or the test gives up).
struct Concurrency {
    // Guards all the other fields; the test reads them without it only after joining every
    // request.
    std::mutex mutex;
    std::condition_variable cond;
    int active = 0, most = 0, entered = 0;
    std::set<std::thread::id> threads;
};

void concurrent_task(void *, void *args, backgroundtask_request *)
{
    auto *c = static_cast<Concurrency *>(args);
    std::unique_lock lock(c->mutex);
    ++c->active;
    ++c->entered;
    // The first three tasks stay until a fourth has entered, so at that moment active is 4. A
    // fifth can enter only when a worker is free again, which keeps the highest count at 4.
    c->most = std::max(c->most, c->active);
    c->threads.insert(std::this_thread::get_id());
    c->cond.notify_all();
    // Waiting releases the mutex, without which no other task could enter. The fifth task finds
    // entered at 5 and goes straight on. With fewer workers the time limit ends the wait, and the
    // highest count stays below 4.
    c->cond.wait_for(lock, 2s, [c] { return c->entered >= 4; });
    --c->active;
}

TEST_F(Backgroundtask, FiveRequestsRunOnAtMostFourWorkersAtOnce)
{
    Concurrency c;
    std::vector<backgroundtask_request *> requests(5);
    // The loop variable is a reference to the pointer, so each request is stored in the vector and
    // can be joined below.
    for (backgroundtask_request *&r : requests)
        ASSERT_EQ(backgroundtask_execute(nullptr, &c, concurrent_task, nullptr, &r, 0), 0);
    for (backgroundtask_request *r : requests)
        backgroundtask_join(r);
    EXPECT_EQ(c.entered, 5);
    EXPECT_EQ(c.most, 4);
    // At most 4 and not exactly 4, as the limit is what matters here: the fifth request must be
    // served by one of the same threads.
    EXPECT_LE(c.threads.size(), 4u);
}

struct CompletionCase {
    const char *name;
    long flags;
    bool on_main;
};

class BackgroundtaskCompletion : public Backgroundtask, public testing::WithParamInterface<CompletionCase> {};

TEST_P(BackgroundtaskCompletion, RunsAfterTheTaskWhereTheFlagsSay)
{
    object owner{};
    Probe probe;
    backgroundtask_request *r = nullptr;
    ASSERT_EQ(backgroundtask_execute(&owner, &probe, probe_task, probe_completion, &r, GetParam().flags), 0);
    // Waits for the task, but not for a completion meant for the main thread: that one is only
    // queued by now.
    backgroundtask_join_object(&owner);
    EXPECT_EQ(probe.tasks, 1);
    EXPECT_FALSE(probe.task_on_main);
    EXPECT_EQ(probe.context_kind, 14);
    EXPECT_EQ(probe.context_object, &owner);
    // On the worker the completion has already run. For the main thread the count is still 0 and
    // becomes 1 only when sched_dequeue runs the queue.
    EXPECT_EQ(probe.completions, GetParam().on_main ? 0 : 1);
    sched_dequeue();
    // Holds for both cases, so a completion that ran on the worker must not run a second time from
    // the queue.
    EXPECT_EQ(probe.completions, 1);
    EXPECT_EQ(probe.completion_on_main, GetParam().on_main);
    if (!GetParam().on_main) {
        // The completion follows on the very thread that ran the task, not just on some worker.
        EXPECT_EQ(probe.completion_thread, probe.task_thread);
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, BackgroundtaskCompletion,
                         testing::Values(CompletionCase{"OnTheWorker", 0, false},
                                         CompletionCase{"OnTheMainThread",
                                                        BACKGROUNDTASK_FLAG_MAINTHREAD_COMPLETION, true}),
                         vorl::test::CaseName{});

TEST_F(Backgroundtask, PurgeObjectCancelsTheOwnersWaitingRequestsOnly)
{
    // All three requests below must still be waiting when the purge comes, as it is the waiting
    // ones that are dropped.
    occupy_workers();
    object mine{}, other{};
    Probe a, b, c;
    // No request is asked back here, so the owner is the only way to reach it afterwards.
    ASSERT_EQ(backgroundtask_execute(&mine, &a, probe_task, probe_completion, nullptr, 0), 0);
    ASSERT_EQ(backgroundtask_execute(&other, &b, probe_task, probe_completion, nullptr, 0), 0);
    ASSERT_EQ(backgroundtask_execute(&mine, &c, probe_task, probe_completion, nullptr, 0), 0);
    backgroundtask_purge_object(&mine);
    gate_.open();
    // The fixture owns the four blocking requests, so this waits for them; the next line waits for
    // the other owner's.
    backgroundtask_join_object(this);
    backgroundtask_join_object(&other);
    // Both of the owner's requests are gone, the one queued before the other owner's and the one
    // after it.
    EXPECT_EQ(a.tasks + c.tasks, 0);
    EXPECT_EQ(b.tasks, 1);
    EXPECT_EQ(b.completions, 1);
}

TEST_F(Backgroundtask, JoinObjectWaitsForEveryRequestOfTheOwner)
{
    object mine{};
    // Six requests for four workers, so the join may have to cover requests that are still waiting
    // as well as running ones.
    std::array<Probe, 6> probes;
    for (Probe &p : probes)
        ASSERT_EQ(backgroundtask_execute(&mine, &p, probe_task, probe_completion, nullptr, 0), 0);
    backgroundtask_join_object(&mine);
    for (const Probe &p : probes) {
        EXPECT_EQ(p.tasks, 1);
        EXPECT_EQ(p.completions, 1);
    }
}

// The method form: a class whose methods record the selector and arguments they were sent.
struct Receiver {
    // The object header is all there is; what the methods receive goes into the shared list below.
    object ob;
};

struct Sent {
    std::string selector;
    std::vector<long> longs;
};

// Needed because the methods run on workers while the test clears and reads the list.
std::mutex s_sent_mutex;
std::vector<Sent> s_sent;

void record(symbol *s, long argc, const atom *argv)
{
    // Name and numbers are copied out at once, so nothing in the list depends on the argument
    // atoms after the call.
    Sent sent{s->name, {}};
    for (long i = 0; i < argc; ++i)
        sent.longs.push_back(atom_getlong(argv + i));
    std::lock_guard lock(s_sent_mutex);
    s_sent.push_back(sent);
}

// An AT_VARARGS method is given the selector, so this one function can serve "list", "named" and
// "done" and still record which was sent.
void *receiver_varargs(Receiver *, symbol *s, long argc, atom *argv)
{
    record(s, argc, argv);
    return nullptr;
}

// A typed method gets plain longs and no selector. The atoms are built anew and the name is fixed,
// so that the record looks like the others.
void *receiver_pair(Receiver *, long a, long b)
{
    const atom args[2] = {vorl::test::long_atom(a), vorl::test::long_atom(b)};
    record(gensym("pair"), 2, args);
    return nullptr;
}

// Registered as AT_DIRECT and expected not to be reached by message; if it were, "hidden" would
// appear in the list and the count would be wrong.
void *receiver_cant(Receiver *)
{
    record(gensym("hidden"), 0, nullptr);
    return nullptr;
}

vorlclass *receiver_class()
{
    // A static local, so the class is made once however many tests ask for it.
    static vorlclass *const c = [] {
        using vorl::as_method;
        vorlclass *k = class_new("backgroundtask_receiver", nullptr, nullptr, sizeof(Receiver), nullptr, 0);
        class_addmethod(k, as_method(receiver_varargs), "list", AT_VARARGS, 0);
        class_addmethod(k, as_method(receiver_varargs), "named", AT_VARARGS, 0);
        class_addmethod(k, as_method(receiver_varargs), "done", AT_VARARGS, 0);
        class_addmethod(k, as_method(receiver_pair), "pair", AT_LONG, AT_LONG, 0);
        class_addmethod(k, as_method(receiver_cant), "hidden", AT_DIRECT, 0);
        return k;
    }();
    return c;
}

struct MethodCase {
    const char *name;
    const char *selector;  // null: none given
    std::vector<std::string> args;  // numbers become longs, the rest symbols
    std::vector<Sent> expected;  // the task's message, then the completion's "done 9"
};

class BackgroundtaskMethod : public Backgroundtask, public testing::WithParamInterface<MethodCase> {};

TEST_P(BackgroundtaskMethod, SendsTheMessageThenTheCompletion)
{
    {
        // In a block of its own so that the lock is released before the request is queued; held
        // longer, it would stop the worker in record().
        std::lock_guard lock(s_sent_mutex);
        s_sent.clear();
    }
    auto *target = static_cast<object *>(object_alloc(receiver_class()));
    const MethodCase &c = GetParam();
    std::vector<atom> args;
    for (const std::string &text : c.args)
        args.push_back(std::isdigit(static_cast<unsigned char>(text[0])) ? vorl::test::long_atom(std::stol(text))
                                                                         : vorl::test::sym_atom(text.c_str()));
    const atom done = vorl::test::long_atom(9);
    backgroundtask_request *r = nullptr;
    ASSERT_EQ(backgroundtask_execute_method(target, c.selector ? gensym(c.selector) : nullptr,
                                            static_cast<long>(args.size()), args.data(), target, gensym("done"), 1,
                                            &done, &r, 0),
              0);
    args.assign(args.size(), vorl::test::long_atom(-1));  // the request holds its own copies
    backgroundtask_join_object(target);
    std::lock_guard lock(s_sent_mutex);
    // One more than expected, for the completion. It is an assertion because the loop indexes the
    // list by the expected count.
    ASSERT_EQ(s_sent.size(), c.expected.size() + 1);
    for (size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_EQ(s_sent[i].selector, c.expected[i].selector);
        EXPECT_EQ(s_sent[i].longs, c.expected[i].longs);
    }
    // The completion is last in the list, so it was sent after the task's message. It comes even
    // when that message was skipped, where "done" is the only entry.
    EXPECT_EQ(s_sent.back().selector, "done");
    EXPECT_EQ(s_sent.back().longs, std::vector<long>{9});
    object_free(target);
}

// With no selector given, a leading symbol is taken from the arguments: "named", 7 is sent as
// "named" with the single long 7. With no arguments either, the selector is "list".
INSTANTIATE_TEST_SUITE_P(
    Selectors, BackgroundtaskMethod,
    testing::Values(MethodCase{"TypedArgumentsConverted", "pair", {"3", "4"}, {{"pair", {3, 4}}}},
                    MethodCase{"WholeMessage", "named", {"5"}, {{"named", {5}}}},
                    MethodCase{"LeadingSymbolBecomesTheSelector", nullptr, {"named", "7"}, {{"named", {7}}}},
                    MethodCase{"NoArgumentsMeanList", nullptr, {}, {{"list", {}}}},
                    MethodCase{"NotCallableByMessageIsSkipped", "hidden", {}, {}}),
    vorl::test::CaseName{});

TEST_F(Backgroundtask, MethodOnAnInvalidObjectWarns)
{
    object freed{};  // no class and no magic, as a freed object
    backgroundtask_request *r = nullptr;
    // Queueing succeeds all the same: the object is judged when the request runs, and the outcome
    // is a posted warning, not an error code.
    ASSERT_EQ(backgroundtask_execute_method(&freed, gensym("bang"), 0, nullptr, nullptr, nullptr, 0, nullptr, &r, 0),
              0);
    // The texts are looked at only after the join, when the request has run and its warning is
    // out.
    backgroundtask_join_object(&freed);
    const std::vector<std::string> texts = vorl::test::posted_texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "method bang called on invalid object"), texts.end());
}

// Purging an owner's method requests while their completions run and free their calls: matching reads
// each request's call under the lock, so the call must still be there.
TEST_F(Backgroundtask, PurgingWhileMethodRequestsFinishReadsNoFreedCall)
{
    auto *target = static_cast<object *>(object_alloc(receiver_class()));
    std::atomic<bool> stop{false};
    // Purges without a pause on a thread of its own, so that many purges meet requests that are
    // just finishing.
    std::thread purger([&] {
        while (!stop)
            backgroundtask_purge_object(target);
    });
    // How many of the 200 run and how many are purged depends on timing, so nothing is counted.
    // The test passes by reaching its end without touching freed memory.
    for (int i = 0; i < 200; ++i)
        backgroundtask_execute_method(target, gensym("named"), 0, nullptr, target, gensym("done"), 0, nullptr, nullptr,
                                      0);
    // This join runs against the purges still going on. Then the purger is stopped, and the object
    // is freed only after its thread has ended, because the thread keeps using the target.
    backgroundtask_join_object(target);
    stop = true;
    purger.join();
    backgroundtask_join_object(target);
    object_free(target);
}

// Ending the layer is for good, so it is shown in a process of its own.
TEST(BackgroundtaskDeathTest, AfterTerminateExecuteAnswersMinusOne)
{
    // This style starts the test program afresh for the child instead of only forking, which
    // matters in a process that already has worker threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child answers through its exit code alone. It is 0 if a request ran before the end of
    // the layer and one made after it gave -1. That second call must also have set r to null,
    // although r still held the first request.
    EXPECT_EXIT(
        {
            vorl::test::objects_up();
            object owner{};
            Probe probe;
            backgroundtask_request *r = nullptr;
            const bool queued = backgroundtask_execute(&owner, &probe, probe_task, nullptr, &r, 0) == 0;
            backgroundtask_join_object(&owner);
            const bool ran = queued && probe.tasks == 1;
            backgroundtask_terminate();
            const long after = backgroundtask_execute(nullptr, &probe, probe_task, nullptr, &r, 0);
            std::exit(ran && after == -1 && r == nullptr ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
