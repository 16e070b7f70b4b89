// Key paths resolved from a root dictionary: nested dictionaries walked (or made), indexes read in
// three bases, errors posted unless the calling thread silenced them, and the type names of atoms.
#include <thread>

#include "dictobj_fixture.h"
#include "objects/dictobj/dictobj_internal.h"
#include "support/kernel/atom_values.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// One path and what it should resolve to. The last three fields are compared only when the
// expected result is 0.
struct KeyCase {
    const char *name;
    const char *key;
    bool create;
    // When false, a null index pointer is passed, and brackets then stay part of the key.
    bool want_index;
    vorl_err result;
    const char *reached;  // a key the dictionary reached holds, "" for the root itself
    const char *last;
    long index;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase;
// without it a failing case would be printed as raw bytes.
void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

class KeyPath : public DictobjTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyPath, ResolvesToTheDictionaryAndKey)
{
    const KeyCase &c = GetParam();
    // Element 0 of the list is a dictionary and can be walked into; element 1 is the number 5 and
    // cannot.
    _dictionary *root = json(R"({"list": [{"name": 1}, 5], "here": {"x": 1}})");
    const atom key = sym_atom(c.key);
    _dictionary *reached = nullptr;
    symbol *last = nullptr;
    // Starts at -1, the value the cases without an index expect, so the resolver must not put
    // another number there for them.
    long index = -1;
    EXPECT_EQ(dictobj_key_parse(nullptr, root, &key, c.create, &reached, &last, c.want_index ? &index : nullptr),
              c.result);
    // After a failure the dictionary and the key are not looked at: last may still be null.
    if (c.result != 0)
        return;
    EXPECT_STREQ(last->name, c.last);
    EXPECT_EQ(index, c.index);
    if (std::string(c.reached).empty())
        EXPECT_EQ(reached, root);
    else
        EXPECT_TRUE(dictionary_hasentry(reached, gensym(c.reached))) << "reached the dictionary holding " << c.reached;
}

// An index is read as a C literal: [2] is 2, [010] is octal 8 and [0x10] is 16. The last part of a
// path need not exist, so "values[2]" succeeds on a root without "values", while "food::lunch"
// fails because "food" has to be walked through. An element that is no dictionary is no failure:
// "list[1]::here" meets the 5, stays at the root and ends with the key "here".
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyPath,
    ::testing::Values(KeyCase{"plain", "a", false, true, 0, "", "a", -1},
                      KeyCase{"decimal", "values[2]", false, true, 0, "", "values", 2},
                      KeyCase{"octal", "values[010]", false, true, 0, "", "values", 8},
                      KeyCase{"hexadecimal", "values[0x10]", false, true, 0, "", "values", 16},
                      KeyCase{"no_open_bracket", "values]", false, true, 0, "", "values]", -1},
                      KeyCase{"brackets_kept_without_index", "values[2]", false, false, 0, "", "values[2]", -1},
                      KeyCase{"nested", "here::x", false, true, 0, "x", "x", -1},
                      KeyCase{"element_dictionary", "list[0]::name", false, true, 0, "name", "name", -1},
                      KeyCase{"element_number_stays_at_root", "list[1]::here", false, true, 0, "", "here", -1},
                      KeyCase{"missing", "food::lunch", false, true, -1, "", "", -1}),
    [](const auto &c) { return std::string(c.param.name); });

TEST_F(DictobjTest, CreateMakesTheMissingDictionaries)
{
    _dictionary *root = json("{}");
    const atom key = sym_atom("food::lunch::special");
    _dictionary *reached = nullptr;
    symbol *last = nullptr;
    // Makes "food" and "lunch" but not "special", which is handed back as the key for the caller
    // to use. The walk from the root below proves that the dictionary reached is the one stored
    // there and not a loose copy.
    ASSERT_EQ(dictobj_key_parse(nullptr, root, &key, 1, &reached, &last, nullptr), 0);
    EXPECT_STREQ(last->name, "special");
    object *food = nullptr;
    object *lunch = nullptr;
    ASSERT_EQ(dictionary_getdictionary(root, gensym("food"), &food), 0);
    ASSERT_EQ(dictionary_getdictionary(reinterpret_cast<_dictionary *>(food), gensym("lunch"), &lunch), 0);
    EXPECT_EQ(reinterpret_cast<_dictionary *>(lunch), reached);
}

// A path sent again and again is read once; each resolution must still follow the dictionaries as they
// are now and the index asked for this time.
TEST_F(DictobjTest, APathResolvedAgainFollowsTheDictionariesOfNow)
{
    // The two roots have the same path but different contents, x in one and y in the other, so a
    // dictionary remembered from the first resolution would be noticed in the second.
    _dictionary *first = json(R"({"here": {"x": 1}})");
    _dictionary *second = json(R"({"here": {"y": 2}})");
    const atom nested = sym_atom("here::values[2]");
    _dictionary *reached = nullptr;
    symbol *last = nullptr;
    long index = -1;
    ASSERT_EQ(dictobj_key_parse(nullptr, first, &nested, 0, &reached, &last, &index), 0);
    EXPECT_TRUE(dictionary_hasentry(reached, gensym("x")));
    EXPECT_STREQ(last->name, "values");
    EXPECT_EQ(index, 2);
    // Reset so that the 2 of the first resolution cannot pass for an answer of a later one.
    index = -1;
    ASSERT_EQ(dictobj_key_parse(nullptr, second, &nested, 0, &reached, &last, nullptr), 0);
    EXPECT_TRUE(dictionary_hasentry(reached, gensym("y"))) << "the walk is made afresh in the other root";
    EXPECT_STREQ(last->name, "values[2]") << "without an index the brackets stay in the key";
    // From here reached may point to a deleted dictionary, so it is not read again until a
    // successful resolution has replaced it.
    dictionary_deleteentry(second, gensym("here"));
    EXPECT_EQ(dictobj_key_parse(nullptr, second, &nested, 0, &reached, &last, &index), -1);
    EXPECT_EQ(index, -1);
    // The same path succeeds once creation is asked for, so the failure just before has not been
    // remembered either.
    ASSERT_EQ(dictobj_key_parse(nullptr, second, &nested, 1, &reached, &last, &index), 0);
    EXPECT_NE(reached, second) << "the missing dictionary is made again";
    EXPECT_EQ(index, 2);
}

TEST_F(DictobjTest, AMissingDictionaryIsPostedUnlessQuiet)
{
    _dictionary *root = json("{}");
    const atom key = sym_atom("food::lunch::special");
    _dictionary *reached = nullptr;
    symbol *last = nullptr;
    EXPECT_EQ(dictobj_key_parse(nullptr, root, &key, 0, &reached, &last, nullptr), -1);
    // One line for the whole path, naming the first missing dictionary: "lunch" is not reported,
    // since the walk stops at "food".
    EXPECT_EQ(posted(), std::vector<std::string>{"no dictionary named food, cannot access values"});
    // Empties the console, so that the check for silence below sees only what the quiet call
    // posts.
    core_double().clear();
    {
        // Silence lasts until the closing brace. It hides the message only: the call still answers
        // -1.
        vorl::dictobj::QuietScope quiet(1);
        EXPECT_EQ(dictobj_key_parse(nullptr, root, &key, 0, &reached, &last, nullptr), -1);
    }
    EXPECT_TRUE(posted().empty());
    EXPECT_FALSE(dictionary_hasentry(root, gensym("food"))) << "nothing is made without create";
}

TEST_F(DictobjTest, QuietIsPerThread)
{
    vorl::dictobj::QuietScope quiet(1);
    // Starts as the wrong answer, so the test passes only if the other thread really wrote false.
    bool other_thread_quiet = true;
    // Joined at once: the result is read only after the thread has ended, and destroying a thread
    // that is still joinable would terminate the program.
    std::thread([&] { other_thread_quiet = vorl::dictobj::quiet(); }).join();
    EXPECT_TRUE(vorl::dictobj::quiet());
    EXPECT_FALSE(other_thread_quiet) << "silencing one thread leaves the others' errors";
}

TEST_F(DictobjTest, KeysComeFromSymbolsLongsAndStrings)
{
    _dictionary *root = json("{}");
    _dictionary *reached = nullptr;
    symbol *last = nullptr;
    // A long is turned into its decimal text, so 42 becomes the key "42".
    const atom number = long_atom(42);
    ASSERT_EQ(dictobj_key_parse(nullptr, root, &number, 0, &reached, &last, nullptr), 0);
    EXPECT_STREQ(last->name, "42");
    const atom real = float_atom(1.5);
    // Fails with the same -1 as a missing dictionary but posts nothing, even though this thread is
    // not silenced.
    EXPECT_EQ(dictobj_key_parse(nullptr, root, &real, 0, &reached, &last, nullptr), -1);
    EXPECT_TRUE(posted().empty()) << "a key atom of another type fails silently";
}

TEST_F(DictobjTest, TypeNamesOfStoredAtoms)
{
    // One value of each kind. The JSON string "x" is expected back as a symbol, and the list of
    // two as an array.
    _dictionary *d = json(R"({"i": 1, "f": 1.5, "s": "x", "d": {"a": 1}, "l": [1, 2]})");
    atom none{};
    none.type = AT_NONE;
    EXPECT_STREQ(dictobj_atomtotype(&none)->name, "null");
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"i", "int"}, {"f", "float"}, {"s", "symbol"}, {"d", "dictionary"}, {"l", "array"}};
    for (const auto &[key, type] : cases) {
        atom a;
        // Stops the test on failure, because the atom would otherwise be read without having been
        // set.
        ASSERT_EQ(dictionary_getatom(d, gensym(key), &a), 0) << key;
        EXPECT_STREQ(dictobj_atomtotype(&a)->name, type) << key;
    }
}

}  // namespace
}  // namespace vorl::test
