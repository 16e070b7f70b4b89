// compare_test.cpp: deep equality of atom lists and dictionaries: numbers by value with a float
// tolerance, ordered and order-free lists, objects by content, and dictionaries whose key tables differ.
#include <cmath>
#include <limits>

#include "dictionary_fixture.h"
#include "kernel/base/method_call.h"
#include "support/logging/log_capture.h"
#include "vorl/string_object.h"

// A failed allocation must come back as null under the sanitizers too.
extern "C" const char *__asan_default_options() { return "allocator_may_return_null=1"; }
extern "C" const char *__tsan_default_options() { return "allocator_may_return_null=1"; }

namespace {

using namespace vorl::test;

struct ListCase {
    const char *name;
    std::vector<AtomValue> a;
    std::vector<AtomValue> b;
    long ordered;    // expected result in order
    long unordered;  // expected result without regard to order
};

class ListCompare : public ::testing::TestWithParam<ListCase> {
protected:
    void SetUp() override { objects_up(); }
};

TEST_P(ListCompare, GivesZeroOnlyForEquivalentLists)
{
    auto a = make_atoms(GetParam().a);
    auto b = make_atoms(GetParam().b);
    EXPECT_EQ(dictionary_atoms_compare(long(a.size()), a.data(), long(b.size()), b.data(), 0), GetParam().ordered);
    EXPECT_EQ(dictionary_atoms_compare(long(a.size()), a.data(), long(b.size()), b.data(), 1), GetParam().unordered);
}

const double nan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, ListCompare,
    ::testing::Values(ListCase{"NearFloats", {F(1.0)}, {F(1.0000001)}, 0, 0},
                      ListCase{"FarFloats", {F(1.0)}, {F(1.00001)}, 1, 1},
                      ListCase{"ZeroAndSubnormal", {F(0.0)}, {F(1e-320)}, 0, 0},
                      ListCase{"ZeroAndTiny", {F(0.0)}, {F(1e-300)}, 1, 1},
                      ListCase{"NaNs", {F(nan)}, {F(nan)}, 1, 1},
                      ListCase{"LongAndFloat", {L(1)}, {F(1.0)}, 1, 1},
                      ListCase{"Reversed", {L(1), L(2), L(3)}, {L(3), L(2), L(1)}, 1, 0},
                      ListCase{"Duplicates", {L(1), L(1), L(2)}, {L(1), L(2), L(2)}, 1, 1},
                      ListCase{"OneDiffers", {L(1), L(2)}, {L(1), L(3)}, 1, 1},
                      ListCase{"Counts", {L(1)}, {L(1), L(1)}, 1, 1},
                      ListCase{"Empty", {}, {}, 0, 0},
                      ListCase{"Symbols", {S("x"), S("y")}, {S("y"), S("x")}, 1, 0}),
    [](const auto &suite) { return std::string(suite.param.name); });

TEST(ListCompareSeparators, AreNeverEquivalent)
{
    atom a{}, b{};
    a.type = b.type = AT_SEMICOLON;
    EXPECT_EQ(dictionary_atoms_compare(1, &a, 1, &b, 0), 1);
    EXPECT_EQ(dictionary_atoms_compare(1, &a, 1, &b, 1), 1);
}

class ObjectCompare : public DictionaryTest {
protected:
    void TearDown() override
    {
        for (object *x : made)
            object_free(x);
        DictionaryTest::TearDown();
    }
    template <typename T>
    atom keep(T *x)
    {
        made.push_back(reinterpret_cast<object *>(x));
        return object_atom(x);
    }
    atom array(std::vector<atom> atoms) { return keep(atomarray_new(long(atoms.size()), atoms.data())); }
    atom text(const char *t) { return keep(string_new(t)); }
    std::vector<object *> made;
};

TEST_F(ObjectCompare, ComparesArraysAndStringsByContent)
{
    atom a[] = {array({long_atom(1), long_atom(2)}), long_atom(5)};
    atom same[] = {array({long_atom(1), long_atom(2)}), long_atom(5)};
    atom other_number[] = {array({long_atom(1), long_atom(2)}), long_atom(6)};
    EXPECT_EQ(dictionary_atoms_compare(2, a, 2, same, 0), 0);
    EXPECT_EQ(dictionary_atoms_compare(2, a, 2, other_number, 0), 1);

    atom hello = text("hello"), hello_too = text("hello"), bye = text("bye");
    EXPECT_EQ(dictionary_atoms_compare_objatom(&hello, &hello_too, 0), 0);
    EXPECT_EQ(dictionary_atoms_compare_objatom(&hello, &bye, 0), 1);
    EXPECT_EQ(dictionary_atoms_compare_objatom(&hello, &a[0], 0), 1);  // different classes
}

TEST_F(ObjectCompare, NullsAndOtherObjects)
{
    atom none = object_atom(nullptr), none_too = object_atom(nullptr);
    atom one = keep(make_tracked(1)), two = keep(make_tracked(2));
    EXPECT_EQ(dictionary_atoms_compare_objatom(&none, &none_too, 0), 0);
    EXPECT_EQ(dictionary_atoms_compare_objatom(&none, &one, 0), 1);
    // Two objects of a class without content rules count as equivalent.
    EXPECT_EQ(dictionary_atoms_compare_objatom(&one, &two, 0), 0);
}

TEST_F(ObjectCompare, TheUnorderedFlagReachesListsInsideArrays)
{
    atom a[] = {array({long_atom(1), long_atom(2)})};
    atom b[] = {array({long_atom(2), long_atom(1)})};
    EXPECT_EQ(dictionary_atoms_compare(1, a, 1, b, 0), 1);
    EXPECT_EQ(dictionary_atoms_compare(1, a, 1, b, 1), 0);
}

TEST(ListCompareFailure, AWorkingCopyThatCannotBeHadAnswersDifferent)
{
    objects_up();
    LogCapture log;
    atom a = long_atom(1), b = long_atom(1);
    const long huge = 1L << 59;  // never touched: the copy fails first
    EXPECT_EQ(dictionary_atoms_compare_unordered(huge, &a, huge, &b), 1);
    EXPECT_TRUE(log.contains("sysmem_newptr: unable to allocate block of size"));
}

// Fills a dictionary with the same values, keys in the given order.
void fill(_dictionary *x, const std::vector<const char *> &keys)
{
    for (const char *k : keys) {
        atom list[] = {long_atom(1), float_atom(2.5), sym_atom(k)};
        dictionary_appendatoms(x, gensym(k), 3, list);
    }
}

class DictionaryCompare : public TwoDictionaryTest {};

TEST_F(DictionaryCompare, SameStoresCompareEqualAndAnyChangeDiffers)
{
    fill(d, {"a", "b", "c"});
    fill(other, {"a", "b", "c"});
    EXPECT_EQ(dictionary_compare(d, other, 0), 0);
    dictionary_appendlong(other, gensym("b"), 7);
    EXPECT_EQ(dictionary_compare(d, other, 0), 1);
    fill(other, {"b", "extra"});
    EXPECT_EQ(dictionary_compare(d, other, 0), 1);
    EXPECT_EQ(dictionary_compare(other, d, 0), 1);
}

TEST_F(DictionaryCompare, KeysAreLookedUpWhateverTheKeyTablesLookLike)
{
    // Other slot counts, another insertion order, and a table rebuilt by growth: same contents.
    std::vector<std::string> names;
    for (int i = 0; i < 1200; ++i)
        names.push_back("k" + std::to_string(i));
    std::vector<const char *> forward, backward;
    for (const auto &n : names)
        forward.push_back(n.c_str());
    backward.assign(forward.rbegin(), forward.rend());
    fill(d, forward);
    _dictionary *wide = dictionary_new_hashsize(3001);
    fill(wide, backward);
    ASSERT_NE(d->keys->slotcount, wide->keys->slotcount);
    EXPECT_EQ(dictionary_compare(d, wide, 0), 0);
    EXPECT_EQ(dictionary_compare(wide, d, 0), 0);
    object_free(wide);
}

TEST_F(DictionaryCompare, NestedDictionariesAreComparedWithTheFlag)
{
    auto nested = [](long first, long second) {
        _dictionary *inner = dictionary_new();
        atom list[] = {long_atom(first), long_atom(second)};
        dictionary_appendatoms(inner, gensym("list"), 2, list);
        return &inner->ob;
    };
    dictionary_appenddictionary(d, gensym("n"), nested(1, 2));
    dictionary_appenddictionary(other, gensym("n"), nested(2, 1));
    EXPECT_EQ(dictionary_compare(d, other, 0), 1);
    EXPECT_EQ(dictionary_compare(d, other, 1), 0);
    // Only the low byte of the flag counts.
    EXPECT_EQ(dictionary_compare(d, other, 0x100), 1);
}

TEST_F(DictionaryCompare, StoredStringsCompareAsTheirText)
{
    dictionary_appendstring(d, gensym("s"), "text");
    dictionary_appendsym(other, gensym("s"), gensym("text"));
    EXPECT_EQ(dictionary_compare(d, other, 0), 0);
}

TEST_F(DictionaryCompare, IsReachedByTheMethodCompare)
{
    fill(d, {"a"});
    fill(other, {"a"});
    EXPECT_EQ(reinterpret_cast<intptr_t>(vorl::call_method(d, gensym("compare"), other, 0L)), 0);
    dictionary_appendlong(other, gensym("z"), 1);
    EXPECT_EQ(reinterpret_cast<intptr_t>(vorl::call_method(d, gensym("compare"), other, 0L)), 1);
}

}  // namespace
