// The freeing routine: free functions nearest first and once each, bad objects reported and left
// alone, inlet and outlet chains, and what is forgotten about a freed object.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kernel/class/class_internal.h"
#include "kernel/inout/inlet.h"
#include "object_test_support.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace {

struct Thing {
    object ob;
    long value;
};

std::vector<std::string> g_calls;

void *free_thing(Thing *) { g_calls.push_back("thing"); return nullptr; }
void *free_base(Thing *) { g_calls.push_back("base"); return nullptr; }
void *free_root(Thing *) { g_calls.push_back("root"); return nullptr; }

using vorl::as_method;

// The class has no superclass yet; tests that need a chain set the superclass fields afterwards. A
// null free_fn is allowed.
vorlclass *thing_class(const char *name, method free_fn)
{
    return class_new(name, nullptr, free_fn, sizeof(Thing), nullptr, 0);
}

// Builds the whole expected message, address in hex included, so a comparison is exact; for null
// it gives "freeobject: 0: bad object". The longest text with a 64-bit address is 40 characters,
// well within the buffer.
std::string bad_free_text(const void *x)
{
    char text[64];
    std::snprintf(text, sizeof text, "freeobject: %lx: bad object",
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(x)));
    return text;
}

struct ChainCase {
    const char *name;
    method fns[3];  // thing, base, root
    std::vector<std::string> expected;
    // GoogleTest finds this through argument-dependent lookup and prints the case's name in a
    // failure instead of its raw bytes.
    friend void PrintTo(const ChainCase &c, std::ostream *os) { *os << c.name; }
};

class FreeFunctions : public testing::TestWithParam<ChainCase> {};

TEST_P(FreeFunctions, RunNearestFirstEachOnce)
{
    const ChainCase &param = GetParam();
    vorlclass *root = thing_class("root", param.fns[2]);
    vorlclass *base = thing_class("base", param.fns[1]);
    vorlclass *thing = thing_class("thing", param.fns[0]);
    base->superclass = root;
    thing->superclass = base;
    g_calls.clear();
    EXPECT_EQ(object_free(object_alloc(thing)), 0);
    EXPECT_EQ(g_calls, param.expected);
}

// A function shared by neighbouring classes runs once: base, base, root gives "base", "root". A
// null in the middle is skipped without ending the walk, so root's function still runs.
INSTANTIATE_TEST_SUITE_P(
    Object, FreeFunctions,
    testing::Values(
        ChainCase{"each_its_own",
                  {as_method(free_thing), as_method(free_base), as_method(free_root)},
                  {"thing", "base", "root"}},
        // Subclasses made without a free function take their superclass's.
        ChainCase{"inherited", {as_method(free_root), as_method(free_root), as_method(free_root)}, {"root"}},
        ChainCase{"inherited_once_below",
                  {as_method(free_base), as_method(free_base), as_method(free_root)},
                  {"base", "root"}},
        ChainCase{"middle_without", {as_method(free_thing), nullptr, as_method(free_root)}, {"thing", "root"}},
        ChainCase{"none", {nullptr, nullptr, nullptr}, {}}),
    vorl::test::CaseName());

TEST(Object, FreeOfABadObjectIsReportedAndDoesNothing)
{
    vorl::test::objects_up();
    vorlclass *c = thing_class("thing", as_method(free_thing));
    auto *x = static_cast<Thing *>(object_alloc(c));
    const struct {
        const char *what;
        int64_t magic;
    } cases[] = {{"freed", 0}, {"garbage", 0x12345678}};
    for (const auto &bad : cases) {
        SCOPED_TRACE(bad.what);
        // Only the magic is spoiled; the block itself is still allocated, so reading it back after
        // the refused free is valid.
        x->ob.magic = bad.magic;
        x->value = 7;
        vorl::test::core_double().clear();
        g_calls.clear();
        freeobject(&x->ob);
        // Comparing the whole vector also proves that exactly one message was posted.
        EXPECT_EQ(vorl::test::posted_texts(), std::vector<std::string>{bad_free_text(x)});
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(x->value, 7);
    }
    vorl::test::core_double().clear();
    // freeobject reports null like any other bad object, while object_free answers null with an
    // error code and posts nothing.
    freeobject(nullptr);
    EXPECT_EQ(vorl::test::posted_texts(), std::vector<std::string>{bad_free_text(nullptr)});
    // With the magic put back the object counts as valid again; otherwise this last free would be
    // refused too and the block would stay allocated.
    x->ob.magic = OBJECT_MAGIC;
    object_free(x);
}

// The second free reads a block the first one gave back: the sanitizers rightly stop that.
TEST(Object, FreeingTwiceIsReportedAndHarmless)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "reads a freed block";
#endif
    vorl::test::objects_up();
    auto *x = object_alloc(thing_class("thing", as_method(free_thing)));
    g_calls.clear();
    object_free(x);
    vorl::test::core_double().clear();
    object_free(x);
    // g_calls was cleared only before the first free, so the single entry covers both calls.
    EXPECT_EQ(g_calls, std::vector<std::string>{"thing"});
    EXPECT_EQ(vorl::test::posted_texts(), std::vector<std::string>{bad_free_text(x)});
}

TEST(Object, FreeAnswersInvalidPointerForNullAndForObjectsWithoutMethods)
{
    vorl::test::objects_up();
    EXPECT_EQ(object_free(nullptr), VORL_ERR_INVALID_PTR);
    // The magic is right but method_ptr is null, so there is no class to reach; object_free
    // refuses it quietly, unlike an object with a bad magic.
    object bare{};
    bare.magic = OBJECT_MAGIC;
    EXPECT_EQ(object_free(&bare), VORL_ERR_INVALID_PTR);
    EXPECT_TRUE(vorl::test::posted_texts().empty());
}

// A shorter header that has no inlets or outlets fields; the instance's own data begins right
// after the magic.
struct Small {
    messlist *method_ptr;
    int64_t magic;
    long data[2];
};

TEST(Object, SmallHeaderObjectsAreFreedThroughTheirFreeFunction)
{
    vorl::test::objects_up();
    vorlclass *c = class_new("small", nullptr, as_method(free_thing), sizeof(Small), nullptr, 0);
    // Set before object_alloc, so that allocation and freeing both see that instances lack the
    // full header.
    c->small_header = 1;
    auto *x = static_cast<Small *>(object_alloc(c));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->data[0], 0);
    EXPECT_EQ(x->data[1], 0);
    g_calls.clear();
    EXPECT_EQ(object_free(x), 0);
    // free_thing never looks at its argument, so it can stand as the free function of a Small as
    // well.
    EXPECT_EQ(g_calls, std::vector<std::string>{"thing"});
}

// Inlets and outlets: each free unlinks its item from the owner's chain. The stand-ins have the inlet
// record's layout, since the head of an inlet chain is where an owner may keep its extension store.
struct Link {
    // Must come first: the chain code uses one address as Link, inlet and object.
    inlet in;
    const char *name;
    bool unlinks;
};

void *free_link(Link *x)
{
    g_calls.push_back(x->name);
    if (!x->unlinks)
        return nullptr;
    // An item does not know which chain holds it, so both heads are tried. The loop goes over the
    // addresses of the owner's fields, so the assignment changes the owner itself. Only heads are
    // compared, which is enough when items are freed from the front.
    for (void **chain : {&x->in.owner->inlets, &x->in.owner->outlets})
        if (*chain == x)
            *chain = x->in.next;
    return nullptr;
}

void *free_owner(Thing *x)
{
    // Records whether both chains were still in place when the owner's free function ran, which
    // shows that they are taken down only after it.
    g_calls.push_back(x->ob.outlets && x->ob.inlets ? "owner with its chains" : "owner");
    return nullptr;
}

// Puts the new item at the front of the chain, so the last one added is the first one freed. chain
// is a reference to the owner's field, which is how the new head gets stored there.
Link *add_link(void *&chain, object *owner, const char *name, bool unlinks = true)
{
    // Made on the first call and then shared by every link in all the tests.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("link", nullptr, vorl::as_method(free_link), sizeof(Link), nullptr, 0);
        made->small_header = 1;
        return made;
    }();
    auto *x = static_cast<Link *>(object_alloc(c));
    x->in.owner = owner;
    x->name = name;
    x->unlinks = unlinks;
    // The old head must be saved here before the next line overwrites it.
    x->in.next = static_cast<inlet *>(chain);
    chain = x;
    return x;
}

TEST(Object, FreeGoesThroughTheOutletsThenTheInletsAfterTheFreeFunctions)
{
    vorl::test::objects_up();
    auto *x = static_cast<Thing *>(object_alloc(thing_class("owner", vorl::as_method(free_owner))));
    // Added first, so it ends up second: the chain reads "outlet 1", "outlet 2", which is the
    // order expected below.
    add_link(x->ob.outlets, &x->ob, "outlet 2");
    add_link(x->ob.outlets, &x->ob, "outlet 1");
    add_link(x->ob.inlets, &x->ob, "inlet 1");
    g_calls.clear();
    object_free(x);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"owner with its chains", "outlet 1", "outlet 2", "inlet 1"}));
}

TEST(Object, FreeOfAChainItemThatStaysLinkedIsNotRepeated)
{
    vorl::test::objects_up();
    auto *x = static_cast<Thing *>(object_alloc(thing_class("owner", nullptr)));
    // This item's free function leaves it at the head of the chain. Freeing must move on after one
    // call rather than go by the head becoming null.
    add_link(x->ob.outlets, &x->ob, "stuck", false);
    g_calls.clear();
    object_free(x);
    EXPECT_EQ(g_calls, std::vector<std::string>{"stuck"});
}

TEST(Object, FreeClearsTheObjectFromTheThreadsEventContexts)
{
    vorl::test::objects_up();
    vorlclass *c = thing_class("thing", nullptr);
    auto *x = static_cast<object *>(object_alloc(c));
    auto *y = static_cast<object *>(object_alloc(c));
    // x is named by the outermost and the innermost context with y between them, so clearing only
    // the current context, or stopping at the first that does not match, would fail.
    eventcontext *outer = eventcontext_begin(3, 0, 0, x);
    eventcontext *middle = eventcontext_begin(3, 0, 0, y);
    eventcontext *inner = eventcontext_begin(3, 0, 0, x);
    object_free(x);
    EXPECT_EQ(outer->object, nullptr);
    EXPECT_EQ(middle->object, y);
    EXPECT_EQ(inner->object, nullptr);
    // One end for each of the three begins; the contexts are read before this.
    eventcontext_end();
    eventcontext_end();
    eventcontext_end();
    object_free(y);
}

TEST(Object, FreeUnbindsPoundXOnlyWhenItNamesTheObject)
{
    vorl::test::objects_up();
    vorlclass *c = thing_class("thing", nullptr);
    symbol *pound_x = _common_symbols->s_pound_X;
    void *x = object_alloc(c);
    void *y = object_alloc(c);
    // The symbol names y while x is freed first, so the binding must survive; freeing y then
    // clears it, leaving no pointer to a freed object.
    pound_x->thing = y;
    object_free(x);
    EXPECT_EQ(pound_x->thing, y);
    object_free(y);
    EXPECT_EQ(pound_x->thing, nullptr);
}

// Starts at -1, a value the test never expects, so a free function that did not run cannot pass
// for a count.
long g_during = -1;

void *free_counting(Thing *) { g_during = within_freeobject(); return nullptr; }

TEST(Object, WithinFreeobjectCountsTheFreesInProgress)
{
    vorl::test::objects_up();
    EXPECT_EQ(within_freeobject(), 0);
    object_free(object_alloc(thing_class("counted", as_method(free_counting))));
    EXPECT_EQ(g_during, 1);
    EXPECT_EQ(within_freeobject(), 0);
}

}  // namespace
