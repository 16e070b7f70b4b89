// The class "linklist" and the kinds of lock a list can have.
#include <cstring>
#include <string>

#include "kernel/containers/linklist_build.h"
#include "linklist_fixture.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

TEST_F(ListTest, ClassIsMadeOnceWithItsMethods)
{
    _linklist *x = linklist_new();
    vorlclass *c = object_class(x);
    // The class exists by now; a second call must keep it, or lists made before and after would
    // differ in class.
    linklist_initclass();
    _linklist *y = linklist_new();
    EXPECT_EQ(object_class(y), c);
    EXPECT_EQ(object_classname(x), gensym("linklist"));
    EXPECT_TRUE(c->flags & CLASS_FLAG_DONT_ZERO);
    EXPECT_EQ(c->ctor_entry->type[0], AT_DIRECT);

    // The order counts as well as the names: selector i is expected at i + 2 in the method list,
    // so a method added in the middle must be added here at the same place.
    const char *selectors[] = {"chuck",       "chuckindex",   "getsize",        "getindex",    "objptr2index",
                               "append",      "insert",       "delete",         "clear",       "makearray",
                               "reverse",     "rotate",       "shuffle",        "swap",        "findfirst",
                               "findall",     "methodall",    "methodindex",    "sort",         "funall",         "funallsafe",  "funall_break",
                               "funindex",    "substitute",   "prev",           "next",        "last",
                               "readonly",    "flags",        "getflags",       "objptrflags", "getobjptrflags",
                               "isiterating", "append_unique"};
    // Of the three further methods, two stand ahead of the selectors and one behind them.
    ASSERT_EQ(c->method_count, static_cast<int64_t>(std::size(selectors)) + 3);
    for (size_t i = 0; i < std::size(selectors); ++i) {
        const messlist &m = c->method_list[i + 2];
        EXPECT_STREQ(m.sym->name, selectors[i]);
        EXPECT_EQ(m.type[0], AT_DIRECT) << selectors[i];
        EXPECT_EQ(m.type[1], 0) << selectors[i];
    }
    // 19 and 20 are their positions in selectors, counted from 0, and move with any name inserted
    // before them.
    EXPECT_EQ(c->method_list[2 + 19].fn, c->method_list[2 + 20].fn);  // "funall" and "funallsafe"
    object_free(x);
    object_free(y);
}

TEST_F(ListTest, KindsOfLock)
{
    // locktype alone does not tell whether there is a lock: the readonly list has type 0 and no
    // lock, just as the list of type -1 has none. All six lists are made up front, and each is
    // freed at the end of its turn.
    const struct {
        const char *name;
        _linklist *x;
        int64_t locktype;
        int64_t readonly;
        bool locked;
    } cases[] = {
        {"new", linklist_new(), 0, 0, true},
        {"read-write", linklist_new_locktype(1), 1, 0, true},
        {"none", linklist_new_locktype(-1), -1, 0, false},
        {"mutex by type", linklist_new_locktype(0), 0, 0, true},
        {"readonly", linklist_new_readonly(1), 0, 1, false},
        {"not readonly", linklist_new_readonly(0), 0, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.x, nullptr);
        EXPECT_EQ(c.x->locktype, c.locktype);
        EXPECT_EQ(c.x->readonly, c.readonly);
        EXPECT_EQ(c.x->lock != nullptr, c.locked);
        EXPECT_EQ(c.x->flags, 0);
        // Filling and reversing must work for the lists without a lock too, the readonly one
        // included.
        number_list({1, 2, 3}, c.x);
        linklist_reverse(c.x);
        EXPECT_EQ(numbers(c.x), (std::vector<long>{3, 2, 1}));
        object_free(c.x);
    }
}

TEST_F(ListTest, ReadonlyOffMakesTheMissingLock)
{
    _linklist *x = linklist_new_readonly(1);
    // A list made readonly starts without a lock, and turning readonly off makes it. Turning it on
    // again does not discard the lock, so the pointer compared below stays the same.
    linklist_readonly(x, 0);
    EXPECT_EQ(x->readonly, 0);
    EXPECT_NE(x->lock, nullptr);
    void *lock = x->lock;
    linklist_readonly(x, 1);
    linklist_readonly(x, 0);
    EXPECT_EQ(x->lock, lock);
    object_free(x);

    // Type -1 rules a lock out, so turning readonly off makes none here.
    _linklist *none = linklist_new_locktype(-1);
    linklist_readonly(none, 0);
    EXPECT_EQ(none->lock, nullptr);
    object_free(none);
}

// A list whose lock waits for its first use: appends that take no lock leave it unmade; the first
// operation that locks makes it, whatever the operation, and later ones keep it.
TEST_F(ListTest, DeferredLockIsMadeByTheFirstLockedOperation)
{
    const struct {
        const char *name;
        void (*first)(_linklist *x);
    } cases[] = {
        {"append", [](_linklist *x) { linklist_append(x, item(4)); }},
        {"getindex", [](_linklist *x) { linklist_getindex(x, 0); }},
        {"reverse", [](_linklist *x) { linklist_reverse(x); }},
        {"funall", [](_linklist *x) { linklist_funall(x, [](void *, void *) -> long { return 0; }, nullptr); }},
        {"flags", [](_linklist *x) { linklist_flags(x, 2); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        _linklist *x = linklist_new_deferredlock();
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->locktype, 0);
        EXPECT_EQ(x->readonly, 0);
        // The field is set directly because linklist_flags takes the lock and would make it here,
        // as the "flags" case shows.
        x->flags = 2;
        for (long n : {1, 2, 3})
            EXPECT_EQ(linklist_append_unshared(x, item(n)), n);
        EXPECT_EQ(x->lock, nullptr);
        c.first(x);
        ASSERT_NE(x->lock, nullptr);
        void *lock = x->lock;
        linklist_append(x, item(5));
        linklist_reverse(x);
        EXPECT_EQ(x->lock, lock);
        object_free(x);
    }
}

TEST_F(ListTest, UnsharedAppendsKeepTheChainAsAppendsDo)
{
    _linklist *x = linklist_new_deferredlock();
    x->flags = 2;
    EXPECT_EQ(linklist_append_unshared(nullptr, item(1)), -1);
    // The n-th append answers n, the new count, while positions start from 0: item 5 is at 4 and
    // item 3 at 2.
    for (long n = 1; n <= 5; ++n)
        EXPECT_EQ(linklist_append_unshared(x, item(n)), n);
    EXPECT_EQ(numbers(x), (std::vector<long>{1, 2, 3, 4, 5}));
    EXPECT_EQ(linklist_getindex(x, 4), item(5));
    EXPECT_EQ(linklist_objptr2index(x, item(3)), 2);
    // Removing the head and reading the rest tests the links that the appends made, not just the
    // count.
    linklist_deleteindex(x, 0);
    EXPECT_EQ(numbers(x), (std::vector<long>{2, 3, 4, 5}));
    object_free(x);
}

}  // namespace
}  // namespace vorl::test
