// values_from_elsewhere_test.cpp: dictionaries filled from message buffers, attribute values and
// attribute-argument text.
#include "dictionary_fixture.h"
#include "kernel/attr/attr_fixture.h"
#include "kernel/buffers/binbuf_internal.h"

namespace vorl::test {
namespace {

class DictionaryValues : public DictionaryTest {
protected:
    std::string stored(_dictionary *x, const char *key)
    {
        long count = 0;
        atom *atoms = nullptr;
        if (dictionary_getatoms(x, gensym(key), &count, &atoms))
            return "(missing)";
        return text_of(std::vector<atom>(atoms, atoms + count));
    }
};

TEST_F(DictionaryValues, BinbufAtomsBecomeAList)
{
    binbuf *b = binbuf_new();
    char *text = const_cast<char *>("a 1, b;");
    binbuf_text(b, &text, -1);
    EXPECT_EQ(dictionary_appendbinbuf(d, gensym("k"), b), 0);
    EXPECT_TRUE(dictionary_entryisatomarray(d, gensym("k")));
    EXPECT_EQ(stored(d, "k"), "a 1 , b ;");
    binbuf_clear(b);
    EXPECT_EQ(dictionary_appendbinbuf(d, gensym("empty"), b), -1);
    EXPECT_FALSE(dictionary_hasentry(d, gensym("empty")));
    freeobject(reinterpret_cast<object *>(b));
}

// One value is one atom except for an offset array, which stays a list; an empty value stores
// nothing; a missing attribute is -1.
TEST_F(DictionaryValues, AttributeValuesAreStoredByShape)
{
    Owner *x = new_owner();
    object_attr_setlong(x, gensym("number"), 7);
    double one[] = {2.5};
    object_attr_setdouble_array(x, gensym("values"), 1, one);
    long many[] = {1, 2, 3};
    object_attr_setlong_array(x, gensym("list"), 3, many);
    EXPECT_EQ(dictionary_appendattribute(d, gensym("n"), gensym("number"), &x->ob), 0);
    EXPECT_EQ(dictionary_appendattribute(d, gensym("v"), gensym("values"), &x->ob), 0);
    EXPECT_EQ(dictionary_appendattribute(d, gensym("l"), gensym("list"), &x->ob), 0);
    EXPECT_EQ(dictionary_appendattribute(d, gensym("none"), gensym("nosuch"), &x->ob), -1);
    EXPECT_FALSE(dictionary_entryisatomarray(d, gensym("n")));
    EXPECT_TRUE(dictionary_entryisatomarray(d, gensym("v")));
    EXPECT_TRUE(dictionary_entryisatomarray(d, gensym("l")));
    EXPECT_EQ(ordered_keys(), (std::vector<std::string>{"n", "v", "l"}));
    EXPECT_EQ(stored(d, "l"), "1 2 3");
    object_free(x);
}

TEST_F(DictionaryValues, AttributeArgumentText)
{
    _dictionary *made = dictionary_fromtext("@a 1 @b x y @c");
    EXPECT_EQ(ordered_keys(made), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(stored(made, "b"), "x y");
    object_free(made);
    made = dictionary_sprintf("@a %d @b %s", 1, "hello");
    EXPECT_EQ(stored(made, "a"), "1");
    EXPECT_EQ(stored(made, "b"), "hello");
    object_free(made);
    made = dictionary_fromtext("");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(dictionary_getentrycount(made), 0);
    object_free(made);
}

}  // namespace
}  // namespace vorl::test
