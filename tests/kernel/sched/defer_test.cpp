// Deferred calls: at once on the main thread, queued with a copy of the atoms elsewhere, their owners,
// and the symbol posts that use them.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <thread>
#include <vector>

#include "kernel/sched/defer.h"
#include "kernel/sched/qelem.h"
#include "sched_fixture.h"
#include "vorl/symbol.h"
#include "support/kernel/core_double.h"
#include "vorl/post.h"
#include "vorl/systhread.h"

namespace {

using vorl::test::SchedTest;

// One call as the called function saw it.
struct Call {
    // The called object is kept as a bare pointer and only compared, so a test may pass null or
    // any address here.
    void *target;
    symbol *selector;
    // A copy made during the call, so the values can still be checked once the array passed to the
    // function is gone.
    std::vector<atom> atoms;
    bool main_thread;
};

std::vector<Call> g_calls;  // filled on the main thread, or on a thread the test joins before reading

// Appends one Call per invocation. A count of 0 with null atoms gives an empty vector, which is
// how the tests without arguments arrive here.
void *note(void *target, symbol *selector, long count, atom *atoms)
{
    g_calls.push_back({target, selector, std::vector<atom>(atoms, atoms + count), systhread_ismainthread() != 0});
    return nullptr;
}

// The step through void (*)() is the form that -Wcast-function-type accepts for a change of
// function type. The compiler no longer checks the signature after it, so note must keep the
// parameters that a deferred call passes: target, selector, count, atoms.
method note_method() { return reinterpret_cast<method>(reinterpret_cast<void (*)()>(note)); }

// One atom each of long, float and symbol, so a copy that lost a type or a value would show. The
// result owns its storage, and the caller must keep it alive while a deferring function reads it.
std::vector<atom> message_atoms()
{
    std::vector<atom> atoms(3);
    atom_setlong(&atoms[0], 7);
    atom_setfloat(&atoms[1], 2.5);
    atom_setsym(&atoms[2], gensym("seven"));
    return atoms;
}

// Matches message_atoms() and the selector "message", so callers must defer with both. The size is
// asserted before the atoms are indexed; a failed assertion leaves only this helper, and the
// calling test goes on.
void expect_message(const Call &call, void *target)
{
    EXPECT_EQ(call.target, target);
    EXPECT_EQ(call.selector, gensym("message"));
    ASSERT_EQ(call.atoms.size(), 3u);
    EXPECT_EQ(atom_getlong(&call.atoms[0]), 7);
    // 2.5 is exact in binary floating point, so plain equality holds here.
    EXPECT_EQ(atom_getfloat(&call.atoms[1]), 2.5);
    EXPECT_EQ(atom_getsym(&call.atoms[2]), gensym("seven"));
}

class DeferTest : public SchedTest {
protected:
    void SetUp() override
    {
        SchedTest::SetUp();
        // The list is global and outlives each test; without this, the size checks would count
        // calls from an earlier one.
        g_calls.clear();
    }
};

TEST_F(DeferTest, DeferLowQueuesItsOwnCopyOfTheAtoms)
{
    object *target = new_owner();
    std::vector<atom> atoms = message_atoms();
    auto *d = static_cast<deferred_call *>(defer_low(target, note_method(), gensym("message"), 3, atoms.data()));
    ASSERT_NE(d, nullptr);
    // Different storage is checked here, equal contents after the queue pass. Both are needed to
    // show a real copy.
    EXPECT_NE(d->atoms, atoms.data());
    EXPECT_EQ(d->element->owner, target);
    atoms.assign(3, atom{});  // the caller's atoms may be reused at once
    EXPECT_TRUE(g_calls.empty());
    // Runs the queue on this thread, which is why the call below is recorded as made on the main
    // thread. The target is freed only after this pass.
    sched_dequeue();
    ASSERT_EQ(g_calls.size(), 1u);
    expect_message(g_calls[0], target);
    EXPECT_TRUE(g_calls[0].main_thread);
    freeobject(target);
}

TEST_F(DeferTest, IdlePriorityCallsHaveNoOwner)
{
    object *target = new_owner();
    // The selector alone makes the difference: the target is a real object, yet the element's
    // owner is null. A count of 0 also leaves the atoms pointer null.
    auto *d = static_cast<deferred_call *>(defer_low(target, note_method(), gensym("idlepriority"), 0, nullptr));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->element->owner, nullptr);
    EXPECT_EQ(d->atoms, nullptr);
    sched_dequeue();
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_TRUE(g_calls[0].atoms.empty());
    freeobject(target);
}

TEST_F(DeferTest, ANullTargetIsCalled)
{
    // A null target must not be taken as a reason to drop the call: note still runs, with null as
    // its target.
    defer_low(nullptr, note_method(), gensym("message"), 0, nullptr);
    sched_dequeue();
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].target, nullptr);
}

using DeferFunction = void *(*)(void *, method, symbol *, short, atom *);

// Lets the same two tests run for each deferring function that calls at once on the main thread.
struct ImmediateCase {
    const char *name;
    DeferFunction defer_fn;
};

// GoogleTest finds this by argument-dependent lookup and shows the name in failure messages
// instead of the bytes of the struct.
void PrintTo(const ImmediateCase &test, std::ostream *out) { *out << test.name; }

class DeferImmediately : public DeferTest, public testing::WithParamInterface<ImmediateCase> {};

TEST_P(DeferImmediately, CallsAtOnceOnTheMainThread)
{
    std::vector<atom> atoms = message_atoms();
    // The fixture's own address serves as target, since note only stores it. The null result means
    // that nothing was queued, and the unchanged wakeup count below agrees.
    EXPECT_EQ(GetParam().defer_fn(this, note_method(), gensym("message"), 3, atoms.data()), nullptr);
    ASSERT_EQ(g_calls.size(), 1u);
    expect_message(g_calls[0], this);
    EXPECT_EQ(vorl::test::g_dequeue_wakeups, 0);
}

TEST_P(DeferImmediately, QueuesACopyFromOtherThreads)
{
    void *queued = nullptr;
    std::thread([&] {
        // This vector dies with the thread's function, before the queue runs, so the values
        // checked later can only come from a copy.
        std::vector<atom> atoms = message_atoms();
        queued = GetParam().defer_fn(nullptr, note_method(), gensym("message"), 3, atoms.data());
    }).join();
    EXPECT_NE(queued, nullptr);
    EXPECT_TRUE(g_calls.empty());
    // Queuing from another thread asks for one queue pass, but the call itself waits until
    // sched_dequeue() below.
    EXPECT_EQ(vorl::test::g_dequeue_wakeups, 1);
    sched_dequeue();
    ASSERT_EQ(g_calls.size(), 1u);
    expect_message(g_calls[0], nullptr);
    EXPECT_TRUE(g_calls[0].main_thread);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeferImmediately,
                         testing::Values(ImmediateCase{"Defer", defer}, ImmediateCase{"DeferMedium", defer_medium}),
                         [](const auto &suite) { return suite.param.name; });

struct SymPostCase {
    const char *name;
    void (*post_fn)(object *, symbol *);
    long kind;
};

void PrintTo(const SymPostCase &test, std::ostream *out) { *out << test.name; }

class SymbolPost : public DeferTest, public testing::WithParamInterface<SymPostCase> {
protected:
    void SetUp() override
    {
        DeferTest::SetUp();
        // Drops the lines captured earlier, so that a size of 1 means exactly one post from this
        // test.
        vorl::test::core_double().clear();
    }
};

TEST_P(SymbolPost, PostsTheNameAsWrittenOnTheMainThread)
{
    // The percent signs would be taken as conversions if the name were used as a format string;
    // the posted text must equal it character for character.
    const std::string text = "100% of %s and %d";
    object *speaker = new_owner();
    GetParam().post_fn(speaker, gensym(text.c_str()));
    const auto lines = vorl::test::core_double().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, text);
    EXPECT_EQ(lines[0].kind, GetParam().kind);
    EXPECT_EQ(lines[0].x, speaker);
    freeobject(speaker);
}

TEST_P(SymbolPost, FromOtherThreadsPostsInTheNextQueuePass)
{
    // The text holds a conversion here too, because the queued path must also pass the name on as
    // plain text. The join makes sure the post was requested before the lines are read.
    std::thread([] { GetParam().post_fn(nullptr, gensym("later %s")); }).join();
    EXPECT_TRUE(vorl::test::core_double().lines().empty());
    sched_dequeue();
    const auto lines = vorl::test::core_double().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "later %s");
    EXPECT_EQ(lines[0].kind, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Cases, SymbolPost,
                         testing::Values(SymPostCase{"Post", post_sym, POST_KIND_POST},
                                         SymPostCase{"Error", error_sym, POST_KIND_ERROR}),
                         [](const auto &suite) { return suite.param.name; });

}  // namespace
