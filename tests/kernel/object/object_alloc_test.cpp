// Making instances: the header, the zeroing rule, refused sizes and the upgrade to a pending subclass.
#include <gtest/gtest.h>

#include <cstring>

#include "kernel/class/class_internal.h"
#include "object_test_support.h"
#include "vorl/class.h"
#include "vorl/sysmem.h"

namespace {

// Allocates instances of small classes made on the spot and inspects the raw block: header words,
// size, and which bytes are zero. The later tests set a pending class, which object_alloc gives in
// place of a superclass that was asked for. The pending class is state shared by the whole
// program, so the test that sets it also clears it.
constexpr long body_size = 40;

// The flags are assigned whole, so a class has just the bits its test names. The header kind must
// be settled before the first allocation, which lays out the block by it.
vorlclass *make_class(const char *name, long size, bool small_header, uint64_t flags)
{
    vorlclass *c = class_new(name, nullptr, nullptr, size, nullptr, 0);
    c->small_header = small_header ? 1 : 0;
    c->flags = flags;
    return c;
}

bool all_zero(const char *bytes, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (bytes[i])
            return false;
    return true;
}

// The header size stands beside the flag so that the test can find where the body starts without
// asking the code it checks. PrintTo makes a failure show the case's name and not its bytes.
struct HeaderCase {
    const char *name;
    bool small_header;
    size_t header_size;
    friend void PrintTo(const HeaderCase &c, std::ostream *os) { *os << c.name; }
};

class AllocHeader : public testing::TestWithParam<HeaderCase> {};

TEST_P(AllocHeader, WritesTheHeaderAndZeroesTheBody)
{
    const HeaderCase &param = GetParam();
    vorlclass *c = make_class(param.name, param.header_size + body_size, param.small_header, 0);
    auto *x = static_cast<object *>(object_alloc(c));
    ASSERT_NE(x, nullptr);
    // An instance points at the second element of its class's method list, not the first;
    // object_class must find its way back to the class from there.
    EXPECT_EQ(x->method_ptr, c->method_list + 1);
    EXPECT_EQ(x->magic, OBJECT_MAGIC);
    EXPECT_EQ(object_class(x), c);
    EXPECT_EQ(sysmem_ptrsize(x), param.header_size + body_size);
    EXPECT_TRUE(all_zero(reinterpret_cast<char *>(x) + param.header_size, body_size));
    // A two-word header ends after the magic, so in that layout these two fields would be part of
    // the body.
    if (!param.small_header) {
        EXPECT_EQ(x->inlets, nullptr);
        EXPECT_EQ(x->outlets, nullptr);
    }
    object_free(x);
}

INSTANTIATE_TEST_SUITE_P(Object, AllocHeader,
                         testing::Values(HeaderCase{"four_words", false, sizeof(object)},
                                         HeaderCase{"two_words", true, 2 * sizeof(void *)}),
                         vorl::test::CaseName());

TEST(Object, AllocRefusesNullClassesAndSizesWithoutRoomForTheHeader)
{
    EXPECT_EQ(object_alloc(nullptr), nullptr);
    const struct {
        long size;
        bool small_header;
    } refused[] = {{0, false}, {0, true}, {-8, false}, {sizeof(object) - 1, false}, {2 * sizeof(void *) - 1, true}};
    // The last two sizes are one byte short of their header, four words and two. The instance
    // below, of exactly four words and no body, is the smallest that passes for the large header.
    for (const auto &r : refused)
        EXPECT_EQ(object_alloc(make_class("refused", r.size, r.small_header, 0)), nullptr)
            << "size " << r.size << (r.small_header ? " small header" : "");
    auto *bare = object_alloc(make_class("bare", sizeof(object), false, 0));
    EXPECT_NE(bare, nullptr);
    object_free(bare);
}

// A block freed and asked for again at once comes back from the allocator's cache with its old bytes
// where the allocator reuses blocks at all; the no-zero flag leaves them.
TEST(Object, AllocWithTheNoZeroFlagLeavesTheBodyAsTheAllocatorGaveIt)
{
    vorlclass *c = make_class("unzeroed", sizeof(object) + body_size, false, CLASS_FLAG_DONT_ZERO);
    auto *first = static_cast<char *>(object_alloc(c));
    ASSERT_NE(first, nullptr);
    // A pattern that is not zero, so that a cleared body can be told from one left alone.
    std::memset(first + sizeof(object), 0x5A, body_size);
    object_free(first);
    auto *second = static_cast<char *>(object_alloc(c));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(reinterpret_cast<object *>(second)->magic, OBJECT_MAGIC);
    // The allocator need not hand back the same block, so the bytes are compared only when it
    // does. The last byte is used because an allocator may write its own links at the start of a
    // freed block.
    if (second == first) {
        EXPECT_EQ(second[sizeof(object) + body_size - 1], 0x5A);
    }
    object_free(second);
}

struct Base {
    object ob;
    long base_field;
};

// The base comes first, so a pointer to a Derived also serves code that expects a Base or a bare
// object.
struct Derived {
    Base base;
    long derived_fields[4];
};

struct UpgradeCase {
    const char *name;
    int asked;        // 0 the base class, 1 an unrelated class, 2 the pending class itself
    bool upgraded;    // the instance is the pending class's
    uint64_t flags;   // of the pending class
    friend void PrintTo(const UpgradeCase &c, std::ostream *os) { *os << c.name; }
};

class AllocUpgrade : public testing::TestWithParam<UpgradeCase> {};

TEST_P(AllocUpgrade, APendingSubclassIsAllocatedForItsSuperclasses)
{
    // The chain is derived, base, root. Asking for root, two steps up, shows that the whole chain
    // is searched and not just the direct superclass.
    const UpgradeCase &param = GetParam();
    vorlclass *root = make_class("root", sizeof(Base), false, 0);
    vorlclass *base = make_class("base", sizeof(Base), false, 0);
    vorlclass *derived = make_class("derived", sizeof(Derived), false, param.flags);
    vorlclass *other = make_class("other", sizeof(Base), false, 0);
    base->superclass = root;
    derived->superclass = base;
    vorlclass *asked = param.asked == 0 ? root : param.asked == 1 ? other : derived;

    vorl::set_pending_class(derived);
    auto *x = static_cast<object *>(object_alloc(asked));
    ASSERT_NE(x, nullptr);
    vorlclass *made = param.upgraded ? derived : asked;
    EXPECT_EQ(object_class(x), made);
    EXPECT_EQ(x->method_ptr, made->method_list + 1);
    EXPECT_EQ(sysmem_ptrsize(x), static_cast<size_t>(made->instance_size));
    // An upgrade uses up the pending class. An unrelated class, or the pending class itself,
    // leaves it waiting.
    EXPECT_EQ(vorl::pending_class(), param.upgraded ? nullptr : derived);
    if (param.upgraded) {
        // This holds for the no-zero case too: code that asked for the superclass knows nothing of
        // the longer body, so an upgraded instance is zeroed whatever the flag says.
        EXPECT_TRUE(all_zero(reinterpret_cast<char *>(x) + sizeof(object), sizeof(Derived) - sizeof(object)));
    }
    vorl::set_pending_class(nullptr);
    object_free(x);
}

INSTANTIATE_TEST_SUITE_P(Object, AllocUpgrade,
                         testing::Values(UpgradeCase{"superclass", 0, true, 0},
                                         UpgradeCase{"superclass_no_zero_flag", 0, true, CLASS_FLAG_DONT_ZERO},
                                         UpgradeCase{"unrelated", 1, false, 0},
                                         UpgradeCase{"itself", 2, false, 0}),
                         vorl::test::CaseName());

}  // namespace
