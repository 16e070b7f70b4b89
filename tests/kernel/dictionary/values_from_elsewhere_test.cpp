// values_from_elsewhere_test.cpp: dictionaries filled from message buffers and attribute values, and
// their stored values taking arguments in place of placeholders.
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

// The stored value takes the arguments in place; the old atoms come back only when a text changed.
TEST_F(DictionaryValues, PlaceholdersTakeArguments)
{
    const std::vector<atom> args = {sym_atom("big"), long_atom(3)};
    atom value[3] = {sym_atom("#0"), sym_atom("#1-size"), sym_atom("plain")};
    dictionary_appendatoms(d, gensym("k"), 3, value);
    long oldcount = -1;
    atom *oldatoms = nullptr;
    EXPECT_EQ(dictionary_replaceargs(d, gensym("k"), 2, const_cast<atom *>(args.data()), '#', 0, &oldcount, &oldatoms), 1);
    EXPECT_EQ(stored(d, "k"), "big 3-size plain");
    ASSERT_EQ(oldcount, 3);
    EXPECT_EQ(text_of(std::vector<atom>(oldatoms, oldatoms + 3)), "#0 #1-size plain");
    sysmem_freeptr(oldatoms);
    EXPECT_EQ(dictionary_replaceargs(d, gensym("k"), 2, const_cast<atom *>(args.data()), '#', 0, &oldcount, &oldatoms), 0);
    EXPECT_EQ(oldcount, 0);
    EXPECT_EQ(oldatoms, nullptr);
    EXPECT_EQ(dictionary_replaceargs(d, gensym("missing"), 2, const_cast<atom *>(args.data()), '#', 0, &oldcount, &oldatoms), 0);
}

// A placeholder in a "string" object becomes a new string; the old atoms show the old text.
TEST_F(DictionaryValues, PlaceholdersInStrings)
{
    const std::vector<atom> args = {sym_atom("x")};
    dictionary_appendstring(d, gensym("s"), "#0.txt");
    long oldcount = 0;
    atom *oldatoms = nullptr;
    EXPECT_EQ(dictionary_replaceargs(d, gensym("s"), 1, const_cast<atom *>(args.data()), '#', 0, &oldcount, &oldatoms), 1);
    EXPECT_TRUE(dictionary_entryisstring(d, gensym("s")));
    const char *text = nullptr;
    dictionary_getstring(d, gensym("s"), &text);
    EXPECT_STREQ(text, "x.txt");
    ASSERT_EQ(oldcount, 1);
    EXPECT_EQ(text_of(std::vector<atom>(oldatoms, oldatoms + 1)), "#0.txt");
    sysmem_freeptr(oldatoms);
}

}  // namespace
}  // namespace vorl::test
