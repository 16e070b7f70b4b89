// path_test.cpp: key paths through nested dictionaries and lists, with their error texts, removing
// one element of a list, and the plain-text form.
#include "dictionary_fixture.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::test;

// a holds a dictionary whose b holds 1 2 3; list holds two dictionaries with k 10 and k 20, then 5.
class DictionaryPath : public DictionaryTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the lines below already store into d.
        DictionaryTest::SetUp();
        _dictionary *a = dictionary_new();
        const atom b[] = {long_atom(1), long_atom(2), long_atom(3)};
        dictionary_appendatoms(a, gensym("b"), 3, b);
        // From here a belongs to d, which is why nothing in these tests frees it.
        dictionary_appenddictionary(d, gensym("a"), &a->ob);
        _dictionary *first = dictionary_new();
        _dictionary *second = dictionary_new();
        dictionary_appendlong(first, gensym("k"), 10);
        dictionary_appendlong(second, gensym("k"), 20);
        // The elements differ in kind on purpose: a path can go on through index 0 or 1, must fail
        // at index 2 because a long is no dictionary, and index 3 is the first one past the end.
        const atom list[] = {object_atom(first), object_atom(second), long_atom(5)};
        dictionary_appendatoms(d, gensym("list"), 3, list);
    }
};

struct PathCase {
    const char *name;
    const char *path;
    // An index in the path picks a single element whether this is 1 or 0.
    long expand;
    // When true, the atoms read belong to the caller, who must free them; otherwise they must not
    // be freed.
    bool copy;
    vorl_err result;
    std::vector<long> values;  // the longs read; empty for no atoms
    const char *error;         // the error text, or "" for none
};

class Paths : public DictionaryPath, public ::testing::WithParamInterface<PathCase> {};

TEST_P(Paths, ReadTheValueOrExplainWhyNot)
{
    const PathCase &c = GetParam();
    long count = 0;
    atom *atoms = nullptr;
    // The buffer starts empty so that a call that writes no text still compares equal to "".
    char error[DICTIONARY_PATH_ERROR_SIZE] = "";
    EXPECT_EQ(dictionary_getatoms_direct(d, gensym(c.path), &count, &atoms, error, c.expand, c.copy), c.result);
    EXPECT_STREQ(error, c.error);
    std::vector<long> values;
    // An atom of another type turns into -1000, which no case expects, so it fails the comparison
    // instead of being read as a long.
    for (long i = 0; i < count; ++i)
        values.push_back(atoms[i].type == AT_LONG ? atoms[i].value.longval : -1000);
    EXPECT_EQ(values, c.values);
    // Having no atoms must also mean a null pointer, both on failure and for a read such as
    // a::b[5], which succeeds with nothing.
    if (c.values.empty()) {
        EXPECT_EQ(atoms, nullptr);
    }
    if (c.copy)
        sysmem_freeptr(atoms);
}

// Negative indexes count from the end: with 1 2 3 stored, [-1] reads 3 and [-2] reads 2. An index
// past the end is no error on the last key, but in the middle of a path it fails with a text. A
// missing last key fails without one.
const PathCase path_cases[] = {
    {"Whole", "a::b", 1, false, 0, {1, 2, 3}, ""},
    {"Index", "a::b[1]", 1, false, 0, {2}, ""},
    {"FromTheEnd", "a::b[-1]", 1, false, 0, {3}, ""},
    {"PastTheEnd", "a::b[5]", 1, false, 0, {}, ""},
    {"MissingLastKey", "a::c", 1, false, -1, {}, ""},
    {"MissingDictionary", "x::b", 1, false, -1, {}, "no dictionary named x, cannot get value"},
    {"IndexedDictionary", "list[1]::k", 1, false, 0, {20}, ""},
    {"IndexOutOfRange", "list[3]::k", 1, false, -1, {}, "index 3 out of range for dictionary named list"},
    {"NotADictionary", "list[2]::k", 1, false, -1, {}, "index 2 for dictionary named list is not itself a dictionary"},
    {"UnexpandedIndex", "a::b[0]", 0, false, 0, {1}, ""},
    {"CopiedIndex", "a::b[-2]", 1, true, 0, {2}, ""},
    {"CopiedUnexpandedIndex", "a::b[2]", 0, true, 0, {3}, ""},
    {"CopiedThroughList", "list[0]::k", 1, true, 0, {10}, ""},
    {"BracketWithoutOpening", "x]", 1, false, -1, {}, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, Paths, ::testing::ValuesIn(path_cases), CaseName());

TEST_F(DictionaryPath, UnexpandedReadGivesTheArrayAsOneAtom)
{
    long count = 0;
    atom *atoms = nullptr;
    ASSERT_EQ(dictionary_get_ex(d, gensym("a::b"), &count, &atoms, nullptr), 0);
    // The three longs under b come back as one array atom, so the count is 1 and not 3.
    ASSERT_EQ(count, 1);
    EXPECT_TRUE(atomisatomarray(&atoms[0]));
}

TEST_F(DictionaryPath, LongComponentsKeepTheErrorTextInsideItsBound)
{
    // The expected text is 20 + 2040 + 18 = 2078 characters long and must arrive uncut. The index
    // 7 plays no part in it, since the name is already missing.
    const std::string name(2040, 'z');
    const std::string path = name + "[7]::k";
    // The call is given no buffer size, so 64 spare bytes filled with '#' follow the bound; the
    // first of them must still be '#' afterwards.
    std::vector<char> error(DICTIONARY_PATH_ERROR_SIZE + 64, '#');
    long count = 0;
    atom *atoms = nullptr;
    EXPECT_EQ(dictionary_get_ex(d, gensym(path.c_str()), &count, &atoms, error.data()), -1);
    EXPECT_EQ(std::string(error.data()), "no dictionary named " + name + ", cannot get value");
    EXPECT_EQ(error[DICTIONARY_PATH_ERROR_SIZE], '#');
}

TEST_F(DictionaryPath, DeletingOneElementOrTheWholeEntry)
{
    _dictionary *a = nullptr;
    dictionary_getdictionary(d, gensym("a"), reinterpret_cast<object **>(&a));
    // A failed removal must leave the list whole: the count of 2 further down allows for just one
    // element gone.
    EXPECT_EQ(dictionary_deleteentry_ex(a, gensym("b"), 5), -1);
    ASSERT_EQ(dictionary_deleteentry_ex(a, gensym("b"), 1), 0);
    long count = 0;
    atom *atoms = nullptr;
    dictionary_getatoms(a, gensym("b"), &count, &atoms);
    ASSERT_EQ(count, 2);
    // Taking index 1 out of 1 2 3 leaves 1 3, so the elements behind the gap move up.
    EXPECT_EQ(atoms[1].value.longval, 3);
    const atom one = long_atom(1);
    dictionary_appendatoms(a, gensym("single"), 1, &one);
    // Removing the only element takes the key away too, rather than leaving an empty list.
    ASSERT_EQ(dictionary_deleteentry_ex(a, gensym("single"), 0), 0);
    EXPECT_EQ(dictionary_hasentry(a, gensym("single")), 0);
}

TEST_F(DictionaryPath, PlainTextIndentsNestedDictionaries)
{
    _dictionary *x = dictionary_new();
    _dictionary *nested = dictionary_new();
    const atom xy[] = {sym_atom("x"), sym_atom("y")};
    dictionary_appendatoms(nested, gensym("c"), 2, xy);
    dictionary_appendlong(x, gensym("a"), 1);
    dictionary_appenddictionary(x, gensym("b"), &nested->ob);
    char *text = nullptr;
    ASSERT_EQ(dictionary_stringify(x, &text), 0);
    // A nested dictionary starts on the line after its key, indented by three spaces; the space
    // after "b:" stays, and no line break ends the text.
    EXPECT_STREQ(text, "a: 1\nb: \n   c: x y");
    sysmem_freeptr(text);
    // Freeing x is enough, as it owns nested.
    object_free(x);
}

}  // namespace
