// Tests of dictionaries made from attribute-argument text, directly and through a format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/dictionary/dictionary_internal.h"
#include "kernel/object/object_test_support.h"
#include "support/kernel/dictionary_keys.h"
#include "vorl/atomformat.h"
#include "vorl/dictionary.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::test;

// The entry's atoms as text, numbers and symbols alike.
std::string entry_text(_dictionary *d, const char *key)
{
    long ac = 0;
    atom *av = nullptr;
    if (dictionary_getatoms(d, gensym(key), &ac, &av) != 0)
        return "<missing>";
    std::string text;
    for (long i = 0; i < ac; ++i) {
        if (i)
            text += ' ';
        text += av[i].type == AT_SYMBOL ? atom_getsym(&av[i])->name : std::to_string(atom_getlong(&av[i]));
    }
    return text;
}

class FromText : public ::testing::Test {
protected:
    void SetUp() override { objects_up(); }
};

TEST_F(FromText, EachNameHoldsTheValuesAfterItInOrder)
{
    _dictionary *d = dictionary_fromtext("@vorlclass newobj @patching_rect 10 20 30 40 @text \"a b\"");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(ordered_keys(d), (std::vector<std::string>{"vorlclass", "patching_rect", "text"}));
    EXPECT_EQ(entry_text(d, "vorlclass"), "newobj");
    EXPECT_EQ(entry_text(d, "patching_rect"), "10 20 30 40");
    EXPECT_EQ(entry_text(d, "text"), "a b");
    object_free(d);
}

TEST_F(FromText, TextWithoutNamesGivesAnEmptyDictionary)
{
    for (const char *text : {"", "1 2 3", "plain words"}) {
        _dictionary *d = dictionary_fromtext(text);
        ASSERT_NE(d, nullptr) << text;
        EXPECT_EQ(dictionary_getentrycount(d), 0) << text;
        object_free(d);
    }
    _dictionary *d = dictionary_fromtext(nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(dictionary_getentrycount(d), 0);
    object_free(d);
}

TEST_F(FromText, TheFormattingFormBuildsTheTextFirst)
{
    _dictionary *d = dictionary_sprintf("@a %d @b %s", 1, "hello");
    ASSERT_NE(d, nullptr);
    long a = 0;
    symbol *b = nullptr;
    EXPECT_EQ(dictionary_getlong(d, gensym("a"), &a), 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(dictionary_getsym(d, gensym("b"), &b), 0);
    EXPECT_EQ(b, gensym("hello"));
    object_free(d);
}

TEST_F(FromText, TheFormattedTextIsCutAt4095Bytes)
{
    // "@a " and 2046 values fill the 4095 bytes exactly: "@b" and its value are cut off.
    std::string values;
    for (int i = 0; i < 2046; ++i)
        values += "1 ";
    _dictionary *d = dictionary_sprintf("@a %s@b kept", values.c_str());
    ASSERT_NE(d, nullptr);
    long ac = 0;
    atom *av = nullptr;
    EXPECT_EQ(dictionary_getatoms(d, gensym("a"), &ac, &av), 0);
    EXPECT_EQ(ac, 2046);
    EXPECT_FALSE(dictionary_hasentry(d, gensym("b")));
    object_free(d);
}

TEST_F(FromText, ParsingATextGivesANewBlockOfItsAtoms)
{
    long ac = 0;
    atom *av = nullptr;
    EXPECT_EQ(atom_setparse(&ac, &av, "1 two 3.5"), 0);
    ASSERT_EQ(ac, 3);
    EXPECT_EQ(atom_getlong(&av[0]), 1);
    EXPECT_EQ(atom_getsym(&av[1]), gensym("two"));
    EXPECT_DOUBLE_EQ(atom_getfloat(&av[2]), 3.5);
    sysmem_freeptr(av);
}

}  // namespace
