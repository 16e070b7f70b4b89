// class_stack_test.cpp: an object's "class_stack" attribute, the class its super and this calls start
// from: made invisible and thread-specific on first use, set while a superclass's method runs, and
// read by the calls themselves.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "class_support.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/post.h"

namespace vorl::test {
namespace {

// Builds small class chains whose methods make super calls from inside themselves, runs them on
// one object and checks which levels answer and what vorl::class_stack_value reads meanwhile. The
// who methods append to g_trace, so a walk up the chain is compared as one string, while the count
// methods bump an atomic and can run on several threads. The fixture starts the object machinery
// and empties the trace and the posted lines before each test, so what a test reads comes from its
// own calls.
symbol *class_stack() { return gensym("class_stack"); }

// object_class_stack_set takes a long, so a class is handed over as its address and 0 means that
// no class is named.
long as_value(vorlclass *c) { return reinterpret_cast<long>(c); }

// A plain string without a lock, so the who methods that write to it belong in single-threaded
// tests.
std::string g_trace;

// Each level notes its name and the class stack it runs under, then asks the next class up.
void *trace_level(object *x, const char *name)
{
    // Written before the super call below, so the trace reads from the level entered first up to
    // the root.
    g_trace += name;
    g_trace += "(";
    // Reduced to 0 or 1, because the value itself is a class address that differs from run to run.
    g_trace += std::to_string(vorl::class_stack_value(x) != 0);
    g_trace += ")";
    // The root makes this call too, with no class above it. The expected traces end at root, so
    // that last call must add nothing.
    object_super_method(x, gensym("who"));
    return nullptr;
}
// All three levels get the same object, so each needs a function of its own to tell the trace
// which level is running.
void *root_who(object *x) { return trace_level(x, "root"); }
void *middle_who(object *x) { return trace_level(x, "middle"); }
void *leaf_who(object *x) { return trace_level(x, "leaf"); }

struct Chain {
    vorlclass *root, *middle, *leaf;
};

// The prefix keeps the class names of different tests apart. The caller allocates its object after
// this returns, from the leaf.
Chain make_chain(const char *prefix, bool small_header = false)
{
    const std::string p = prefix;
    Chain chain{};
    vorlclass **levels[] = {&chain.root, &chain.middle, &chain.leaf};
    method methods[] = {vorl::as_method(root_who), vorl::as_method(middle_who), vorl::as_method(leaf_who)};
    const char *names[] = {"_root", "_middle", "_leaf"};
    for (int i = 0; i < 3; ++i) {
        vorlclass *c = class_new((p + names[i]).c_str(), nullptr, nullptr, sizeof(Thing), nullptr, 0);
        // Set on every level before any instance is allocated, so the leaf's objects are laid out
        // with the small header.
        c->small_header = small_header ? 1 : 0;
        // The level above was stored at the end of the previous round: at i = 1, levels[0] already
        // leads to chain.root.
        if (i > 0)
            class_subclass(*levels[i - 1], c);
        // Added after the subclassing, so that this who takes the place of the one inherited from
        // the level above.
        class_addmethod(c, methods[i], "who", 0);
        *levels[i] = c;
    }
    return chain;
}

class ClassStack : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_obex();
        // One test reads the last posted line, so lines left by an earlier test have to be gone.
        core_double().clear();
        g_trace.clear();
    }
};

TEST_F(ClassStack, IsAnInvisibleThreadSpecificAttributeOfTheObject)
{
    vorlclass *c = class_new("stack_holder", nullptr, nullptr, sizeof(Thing), nullptr, 0);
    auto *x = static_cast<object *>(object_alloc(c));
    // Before the first set the object has no such attribute at all, not one holding 0.
    EXPECT_EQ(object_attr_get(x, class_stack()), nullptr);
    EXPECT_EQ(object_class_stack_set(x, 1234), 0);
    void *attr = object_attr_get(x, class_stack());
    ASSERT_NE(attr, nullptr);
    EXPECT_EQ(object_classname(attr), gensym("attribute_threadspecific"));
    EXPECT_EQ(object_attr_getinvisible(x, class_stack()), 1);
    EXPECT_EQ(object_attr_getlong(x, class_stack()), 1234);

    EXPECT_EQ(object_class_stack_set(x, 77), 0);
    EXPECT_EQ(object_attr_get(x, class_stack()), attr) << "made once";
    EXPECT_EQ(vorl::class_stack_value(x), 77);
    // Starts at a value the reading should not give, so a 0 afterwards proves that the thread
    // wrote it.
    long elsewhere = -1;
    // The join comes before elsewhere is read, so the captured reference outlives the thread and
    // the two never touch it together.
    std::thread([&] { elsewhere = vorl::class_stack_value(x); }).join();
    EXPECT_EQ(elsewhere, 0) << "each thread has its own value";

    EXPECT_EQ(object_class_stack_set(nullptr, 1), VORL_ERR_GENERIC);
    object_free(x);
}

TEST_F(ClassStack, AnObjectWithoutAnExtensionStoreCannotHoldIt)
{
    vorlclass *c = class_new("stack_small", nullptr, nullptr, sizeof(Thing), nullptr, 0);
    c->small_header = 1;
    auto *x = static_cast<object *>(object_alloc(c));
    EXPECT_EQ(object_class_stack_set(x, 5), VORL_ERR_GENERIC);
    // Reading gives 0 both for an object that cannot hold the value and for one where it was never
    // set.
    EXPECT_EQ(vorl::class_stack_value(x), 0);
    object_free(x);
}

TEST_F(ClassStack, IsSetWhileEachSuperclassMethodRunsAndClearedAfter)
{
    Chain chain = make_chain("stack_chain");
    auto *x = static_cast<object *>(object_alloc(chain.leaf));
    object_method(x, gensym("who"));
    // The leaf is entered by an ordinary object_method, so it sees 0; middle and root are reached
    // through super calls, so each sees a class.
    EXPECT_EQ(g_trace, "leaf(0)middle(1)root(1)");
    EXPECT_EQ(vorl::class_stack_value(x), 0);
    object_free(x);
}

TEST_F(ClassStack, SuperAndThisCallsStartFromTheClassItNames)
{
    Chain chain = make_chain("stack_named");
    auto *x = static_cast<object *>(object_alloc(chain.leaf));
    ASSERT_EQ(object_class_stack_set(x, as_value(chain.middle)), 0);
    object_this_method(x, gensym("who"));
    // The named class is where the call starts, so leaf is missing and middle already runs with
    // the value set, unlike in a call from outside with nothing named.
    EXPECT_EQ(g_trace, "middle(1)root(1)");
    EXPECT_EQ(vorl::class_stack_value(x), as_value(chain.middle)) << "put back after the super call";
    // The lookup goes one class above the named middle. Counted from the object's own class, leaf,
    // it would have given middle_who.
    EXPECT_EQ(object_super_getmethod(x, gensym("who")), vorl::as_method(root_who));

    g_trace.clear();
    // With 0 the object's own class counts again, so the same call now enters at leaf.
    object_class_stack_set(x, 0);
    object_this_method(x, gensym("who"));
    EXPECT_EQ(g_trace, "leaf(0)middle(1)root(1)");
    object_free(x);
}

std::atomic<long> g_levels_run{0};

void *count_level(object *x)
{
    // Relaxed order is enough, since the total is read after the joins, which make all the
    // additions visible.
    g_levels_run.fetch_add(1, std::memory_order_relaxed);
    object_super_method(x, gensym("count"));
    return nullptr;
}
// Makes no super call, so the walk ends here and one call runs exactly three levels.
void *count_root(object *) { g_levels_run.fetch_add(1, std::memory_order_relaxed); return nullptr; }

TEST_F(ClassStack, ThreadsCallingSuperOnOneObjectEachFollowTheirOwnChain)
{
    vorlclass *root = class_new("stack_threads_root", nullptr, nullptr, sizeof(Thing), nullptr, 0);
    class_addmethod(root, vorl::as_method(count_root), "count", 0);
    vorlclass *middle = class_new("stack_threads_middle", nullptr, nullptr, sizeof(Thing), nullptr, 0);
    class_subclass(root, middle);
    class_addmethod(middle, vorl::as_method(count_level), "count", 0);
    vorlclass *leaf = class_new("stack_threads_leaf", nullptr, nullptr, sizeof(Thing), nullptr, 0);
    class_subclass(middle, leaf);
    class_addmethod(leaf, vorl::as_method(count_level), "count", 0);
    auto *x = static_cast<object *>(object_alloc(leaf));
    // Called on the main thread before any caller starts, so the threads share an object that has
    // already been prepared.
    object_obex_enforce(x);

    constexpr int threads = 4, calls = 200;
    g_levels_run = 0;
    std::vector<std::thread> callers;
    for (int t = 0; t < threads; ++t)
        callers.emplace_back([x] {
            for (int i = 0; i < calls; ++i)
                object_method(x, gensym("count"));
        });
    for (auto &caller : callers)
        caller.join();
    // 4 threads times 200 calls times 3 levels gives 2400. A thread that followed another's class
    // stack would skip or repeat levels and change the total.
    EXPECT_EQ(g_levels_run.load(), threads * calls * 3);
    EXPECT_EQ(vorl::class_stack_value(x), 0);
    object_free(x);
}

// Without a place for the attribute, the superclass's method would run as the object's own class and
// call itself again; the call is refused instead.
TEST_F(ClassStack, ASuperCallOnAnObjectThatCannotHoldItIsRefused)
{
    Chain chain = make_chain("stack_refused", true);
    auto *x = static_cast<object *>(object_alloc(chain.leaf));
    object_method(x, gensym("who"));
    // The leaf ran once and its super call went nowhere, so neither a higher level nor a second
    // leaf shows.
    EXPECT_EQ(g_trace, "leaf(0)");
    EXPECT_EQ(core_double().lines().back().text, "object_super_method: no super class or method for who");
    object_free(x);
}

}  // namespace
}  // namespace vorl::test
