// The class "linklist" and the kinds of lock a list can have.
#include <cstring>
#include <string>

#include "linklist_fixture.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

TEST_F(ListTest, ClassIsMadeOnceWithItsMethods)
{
    _linklist *x = linklist_new();
    vorlclass *c = object_class(x);
    linklist_initclass();
    _linklist *y = linklist_new();
    EXPECT_EQ(object_class(y), c);
    EXPECT_EQ(object_classname(x), gensym("linklist"));
    EXPECT_TRUE(c->flags & CLASS_FLAG_DONT_ZERO);
    EXPECT_EQ(c->ctor_entry->type[0], AT_DIRECT);

    const char *selectors[] = {"chuck",       "chuckindex",   "getsize",        "getindex",    "objptr2index",
                               "append",      "insert",       "delete",         "clear",       "makearray",
                               "reverse",     "rotate",       "shuffle",        "swap",        "findfirst",
                               "findall",     "methodall",    "methodindex",    "sort",         "funall",         "funallsafe",  "funall_break",
                               "funindex",    "substitute",   "prev",           "next",        "last",
                               "readonly",    "flags",        "getflags",       "objptrflags", "getobjptrflags",
                               "isiterating", "append_unique"};
    ASSERT_EQ(c->method_count, static_cast<int64_t>(std::size(selectors)) + 3);
    for (size_t i = 0; i < std::size(selectors); ++i) {
        const messlist &m = c->method_list[i + 2];
        EXPECT_STREQ(m.sym->name, selectors[i]);
        EXPECT_EQ(m.type[0], AT_DIRECT) << selectors[i];
        EXPECT_EQ(m.type[1], 0) << selectors[i];
    }
    EXPECT_EQ(c->method_list[2 + 19].fn, c->method_list[2 + 20].fn);  // "funall" and "funallsafe"
    object_free(x);
    object_free(y);
}

TEST_F(ListTest, KindsOfLock)
{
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
        number_list({1, 2, 3}, c.x);
        linklist_reverse(c.x);
        EXPECT_EQ(numbers(c.x), (std::vector<long>{3, 2, 1}));
        object_free(c.x);
    }
}

TEST_F(ListTest, ReadonlyOffMakesTheMissingLock)
{
    _linklist *x = linklist_new_readonly(1);
    linklist_readonly(x, 0);
    EXPECT_EQ(x->readonly, 0);
    EXPECT_NE(x->lock, nullptr);
    void *lock = x->lock;
    linklist_readonly(x, 1);
    linklist_readonly(x, 0);
    EXPECT_EQ(x->lock, lock);
    object_free(x);

    _linklist *none = linklist_new_locktype(-1);
    linklist_readonly(none, 0);
    EXPECT_EQ(none->lock, nullptr);
    object_free(none);
}

}  // namespace
}  // namespace vorl::test
