// get_test.cpp: reading values: number conversions, the texts of values, "string" objects turned into
// symbols (and freed only when the dictionary owns them), copies and defaults.
#include "dictionary_fixture.h"
#include "kernel/object/object_test_support.h"
#include "vorl/string_object.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::test;

class DictionaryGet : public DictionaryTest {};

struct LongCase {
    const char *name;
    AtomValue stored;
    long expected;
    bool warned;
};

class GetLong : public DictionaryGet, public ::testing::WithParamInterface<LongCase> {};

TEST_P(GetLong, ConvertsTheStoredValue)
{
    const atom value = GetParam().stored.make();
    dictionary_appendatom(d, gensym("k"), &value);
    long out = -99;
    EXPECT_EQ(dictionary_getlong(d, gensym("k"), &out), 0);
    EXPECT_EQ(out, GetParam().expected);
    EXPECT_EQ(was_posted("abc: bad number"), GetParam().warned);
}

INSTANTIATE_TEST_SUITE_P(Values, GetLong,
                         ::testing::Values(LongCase{"Float", F(2.9), 2, false}, LongCase{"Negative", F(-2.9), -2, false},
                                           LongCase{"NumberPrefix", S("12abc"), 12, false},
                                           LongCase{"NoNumber", S("abc"), 0, true}, LongCase{"Long", L(7), 7, false}),
                         CaseName());

TEST_F(DictionaryGet, MissingKeysLeaveOutputsAloneExceptWhereDefaultsApply)
{
    long n = 3;
    EXPECT_EQ(dictionary_getlong(d, gensym("none"), &n), -1);
    EXPECT_EQ(n, 3);
    object *o = reinterpret_cast<object *>(this);
    EXPECT_EQ(dictionary_getobject(d, gensym("none"), &o), -1);
    EXPECT_EQ(o, nullptr);
    EXPECT_EQ(dictionary_getdeflong(d, gensym("none"), &n, 8), -1);
    EXPECT_EQ(n, 8);
    symbol *s = nullptr;
    dictionary_appendlong(d, gensym("number"), 1);
    EXPECT_EQ(dictionary_getsym(d, gensym("number"), &s), -1);
    EXPECT_EQ(s, gensym(""));
    EXPECT_EQ(dictionary_getdefsym(d, gensym("number"), &s, gensym("def")), -1);
    EXPECT_EQ(s, gensym("def"));
}

TEST_F(DictionaryGet, StringStaysUntilAConvertingGetterMakesItASymbol)
{
    dictionary_appendstring(d, gensym("k"), "hello");
    EXPECT_EQ(dictionary_entryisstring(d, gensym("k")), 1);
    const char *text = nullptr;
    ASSERT_EQ(dictionary_getstring(d, gensym("k"), &text), 0);
    EXPECT_STREQ(text, "hello");
    EXPECT_EQ(dictionary_entryisstring(d, gensym("k")), 1);
    atom a;
    ASSERT_EQ(dictionary_getatom(d, gensym("k"), &a), 0);
    EXPECT_EQ(a.type, AT_SYMBOL);
    EXPECT_EQ(a.value.sym, gensym("hello"));
    EXPECT_EQ(dictionary_entryisstring(d, gensym("k")), 0);
    object *o = nullptr;
    EXPECT_EQ(dictionary_getobject(d, gensym("k"), &o), -1);
}

TEST_F(DictionaryGet, ConvertingNeverFreesABorrowedString)
{
    _string *borrowed = string_new("mine");
    dictionary_appendobject_flags(d, gensym("k"), &borrowed->ob, DICTIONARY_ENTRY_BORROWED);
    const atom in_list[] = {object_atom(borrowed)};
    dictionary_appendatoms_flags(d, gensym("list"), 1, in_list, DICTIONARY_ENTRY_BORROWED);
    symbol *s = nullptr;
    ASSERT_EQ(dictionary_getsym(d, gensym("k"), &s), 0);
    EXPECT_EQ(s, gensym("mine"));
    long count = 0;
    atom *atoms = nullptr;
    ASSERT_EQ(dictionary_getatoms(d, gensym("list"), &count, &atoms), 0);
    EXPECT_EQ(atoms[0].value.sym, gensym("mine"));
    // Still alive: the sanitizer would see a use after free here.
    EXPECT_STREQ(string_getptr(borrowed), "mine");
    object_free(borrowed);
}

TEST_F(DictionaryGet, CopiesConvertOnlyTheCopy)
{
    const atom list[] = {object_atom(string_new("x")), long_atom(2)};
    dictionary_appendatoms(d, gensym("k"), 2, list);
    long count = 0;
    atom *copy = nullptr;
    ASSERT_EQ(dictionary_copyatoms(d, gensym("k"), &count, &copy), 0);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(copy[0].value.sym, gensym("x"));
    sysmem_freeptr(copy);
    long stored_count = 0;
    atom *stored = nullptr;
    dictionary_getatoms_ext(d, gensym("k"), 0, &stored_count, &stored);
    EXPECT_TRUE(atomisstring(&stored[0]));
}

TEST_F(DictionaryGet, CopyDefAtomsHandsOutACopy)
{
    const atom list[] = {long_atom(1), long_atom(2)};
    dictionary_appendatoms(d, gensym("k"), 2, list);
    long count = 0;
    atom *copy = nullptr;
    ASSERT_EQ(dictionary_copydefatoms(d, gensym("k"), &count, &copy, nullptr), 0);
    long stored_count = 0;
    atom *stored = nullptr;
    dictionary_getatoms(d, gensym("k"), &stored_count, &stored);
    EXPECT_NE(copy, stored);
    EXPECT_EQ(copy[1].value.longval, 2);
    sysmem_freeptr(copy);

    atom def = long_atom(9);
    count = 0;
    copy = nullptr;
    EXPECT_EQ(dictionary_copydefatoms(d, gensym("none"), &count, &copy, &def), -1);
    ASSERT_EQ(count, 1);
    EXPECT_NE(copy, &def);
    EXPECT_EQ(copy[0].value.longval, 9);
    sysmem_freeptr(copy);
}

struct TextCase {
    const char *name;
    long type;
    long number;
    const char *symbol_text;
    const char *expected;
};

class ValueText : public DictionaryGet, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ValueText, FollowsTheStoredTag)
{
    atom a{};
    a.type = static_cast<short>(GetParam().type);
    if (GetParam().symbol_text)
        a.value.sym = gensym(GetParam().symbol_text);
    else
        a.value.longval = GetParam().number;
    dictionary_appendatom(d, gensym("k"), &a);
    const char *text = nullptr;
    ASSERT_EQ(dictionary_getstring(d, gensym("k"), &text), 0);
    EXPECT_STREQ(text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Tags, ValueText,
                         ::testing::Values(TextCase{"Symbol", AT_SYMBOL, 0, "abc", "abc"},
                                           TextCase{"Long", AT_LONG, 5, nullptr, ""},
                                           TextCase{"Semicolon", AT_SEMICOLON, 0, nullptr, ";"},
                                           TextCase{"Comma", AT_COMMA, 0, nullptr, ","},
                                           TextCase{"Dollar", AT_DOLLAR, 3, nullptr, "$3"},
                                           TextCase{"DollarOutOfRange", AT_DOLLAR, 12, nullptr, "$0"},
                                           TextCase{"DollarSymbol", AT_DOLLAR_SYMBOL, 0, "1x", "$1x"}),
                         CaseName());

}  // namespace
