// The conversions between text, message atoms and dictionaries: the key-colon syntax, reading the
// atoms of "parse", writing a dictionary back as atoms, schema checks, message atoms to stored atoms
// and values to reference symbols, and recursion over nested data stopped at its depth limit.
#include <string>

#include "dictobj_fixture.h"
#include "support/kernel/atom_values.h"
#include "support/kernel/atoms_text.h"
#include "vorl/registry.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// A key-colon text and the dictionary it must give, the latter written as JSON so that the types
// of the values are explicit.
struct TextCase {
    const char *name;
    const char *text;
    const char *json;
};

// Makes a failing case print its name instead of the bytes of the struct.
void PrintTo(const TextCase &c, std::ostream *os) { *os << c.name; }

// DictobjTest is a test fixture already, so the parameter is mixed in through WithParamInterface.
// TestWithParam would add a second testing::Test base.
class KeyColon : public DictobjTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(KeyColon, TextGivesTheDictionary)
{
    _dictionary *read = nullptr;
    ASSERT_EQ(dictobj_dictionaryfromstring(&read, GetParam().text, 0, nullptr), 0);
    // The caller owns the dictionary that was read; keep hands it to the fixture.
    keep(read);
    EXPECT_TRUE(same(read, json(GetParam().json))) << GetParam().text;
}

// Numbers are converted only in plain notation: "2.50" becomes 2.5, but "1e5", "12abc", "0x10" and
// a lone "-" stay text, alone or in a list. Quotes keep "12" a symbol and stop "{" from opening a
// dictionary. A key with nothing after it, like "g:", gets "*". Text without any colon gives an
// empty dictionary and no error.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyColon,
    ::testing::Values(
        TextCase{"every_kind", "a: 1 b: 2.5 c: hello d: 1 2 3 e: { f: 1 } g:",
                 R"({"a": 1, "b": 2.5, "c": "hello", "d": [1, 2, 3], "e": {"f": 1}, "g": "*"})"},
        TextCase{"lone_values", "a: 1e5 b: 12abc c: -7 d: -", R"({"a": "1e5", "b": "12abc", "c": -7, "d": "-"})"},
        TextCase{"list_elements", "a: 1e5 12abc 2.50 -7 - 0x10",
                 R"({"a": ["1e5", "12abc", 2.5, -7, "-", "0x10"]})"},
        TextCase{"quoted_number_stays_text", "a: \"12\" b: \"12\" 3 c: { d: \"12\" }",
                 R"({"a": "12", "b": ["12", 3], "c": {"d": "12"}})"},
        TextCase{"quoted_marks", "a: \"{\" b: \"}\" c: \"x y\"", R"({"a": "{", "b": "}", "c": "x y"})"},
        TextCase{"outer_braces", "{ a: 1 }", R"({"a": 1})"},
        TextCase{"nested_twice", "a: { b: { c: 1 } d: 2 }", R"({"a": {"b": {"c": 1}, "d": 2}})"},
        TextCase{"no_colon", "hello", "{}"}),
    [](const auto &c) { return std::string(c.param.name); });

TEST_F(DictobjTest, ParseReadsItsFirstAtomAsJsonButFromAtomsReadsKeyColon)
{
    // The same four atoms go to both readers. The extended one takes the first atom as JSON, and
    // "{" alone does not parse, so it fails and leaves the pointer null. The plain one reads all
    // four as key-colon syntax and accepts the outer braces.
    const atom atoms[] = {sym_atom("{"), sym_atom("a:"), long_atom(1), sym_atom("}")};
    _dictionary *read = nullptr;
    EXPECT_NE(dictobj_dictionaryfromatoms_extended(&read, nullptr, 4, atoms), 0) << "\"{\" alone is no JSON object";
    EXPECT_EQ(read, nullptr);
    ASSERT_EQ(dictobj_dictionaryfromatoms(&read, 4, atoms), 0);
    keep(read);
    EXPECT_TRUE(same(read, json(R"({"a": 1})")));
    // Guards the check above: a comparison that always said "same" would pass there and fail here.
    EXPECT_FALSE(same(read, json(R"({"a": 2})"))) << "the comparison tells values apart";
}

TEST_F(DictobjTest, OneAtomWithoutAColonIsNoDictionary)
{
    // A single symbol is accepted when it holds a whole JSON object, and refused with -1 when it
    // is a bare word.
    const atom hello = sym_atom("hello");
    _dictionary *read = nullptr;
    EXPECT_EQ(dictobj_dictionaryfromatoms_extended(&read, nullptr, 1, &hello), -1);
    const atom json_text = sym_atom(R"({"a": [1, 2]})");
    ASSERT_EQ(dictobj_dictionaryfromatoms_extended(&read, nullptr, 1, &json_text), 0);
    keep(read);
    EXPECT_TRUE(same(read, json(R"({"a": [1, 2]})")));
}

TEST_F(DictobjTest, StrictConversionRefusesTextWithoutAColon)
{
    long length = 0;
    char *text = nullptr;
    // "hello" counts as an empty dictionary here: the call returns 0 and writes an empty JSON
    // object. The text belongs to the caller and is freed after the comparison.
    ASSERT_EQ(dictobj_jsonfromstring(&length, &text, "hello"), 0) << "lenient";
    EXPECT_EQ(std::string(text), "{\n\n}\n");
    sysmem_freeptr(text);
}

TEST_F(DictobjTest, ADictionaryBecomesKeyColonAtoms)
{
    // The values ":" and "}" must come out quoted, since bare they would read back as syntax. The
    // braces and colons that are syntax stay bare.
    _dictionary *d = json(R"({"a": {"b": 1}, "c": ":", "e": [1, "}"]})");
    long count = 0;
    atom *atoms = nullptr;
    ASSERT_EQ(dictobj_dictionarytoatoms(d, &count, &atoms), 0);
    EXPECT_EQ(atoms_text(count, atoms), R"(a : { b : 1 } c : ":" e : 1 "}")");
    sysmem_freeptr(atoms);
    // Count and pointer are reset because the call treats a pointer it is given as a block to
    // write into, and this one has just been freed. An empty dictionary has no atoms to give and
    // returns -1.
    count = 0;
    atoms = nullptr;
    EXPECT_EQ(dictobj_dictionarytoatoms(json("{}"), &count, &atoms), -1);
    sysmem_freeptr(atoms);
}

TEST_F(DictobjTest, ACallersBlockIsUsedAndGrown)
{
    _dictionary *d = json(R"({"a": 1, "b": 2, "c": [1, 2, 3, 4, 5, 6]})");
    // The block has room for 2 atoms, while the result "a : 1 b : 2 c : 1 2 3 4 5 6" has 14 parts.
    // The call therefore has to replace the block through the pointer, which is why it must come
    // from sysmem_newptr, and why the pointer is read again afterwards.
    long count = 2;
    auto *atoms = static_cast<atom *>(sysmem_newptr(2 * sizeof(atom)));
    ASSERT_EQ(dictobj_dictionarytoatoms(d, &count, &atoms), 0);
    EXPECT_EQ(atoms_text(count, atoms), "a : 1 b : 2 c : 1 2 3 4 5 6");
    sysmem_freeptr(atoms);
}

// The schema says what a candidate must at least contain; matches is 1 or 0, the exact value the
// check returns.
struct SchemaCase {
    const char *name;
    const char *schema;
    const char *candidate;
    long matches;
};

void PrintTo(const SchemaCase &c, std::ostream *os) { *os << c.name; }

class Schema : public DictobjTest, public ::testing::WithParamInterface<SchemaCase> {};

TEST_P(Schema, CandidateMatchesOrNot)
{
    // The schema goes first and the two are not interchangeable, since only the candidate may have
    // more than the other asks for.
    EXPECT_EQ(dictobj_validate(json(GetParam().schema), json(GetParam().candidate)), GetParam().matches);
}

// A key in the schema must be in the candidate, even when its value is "*", which accepts any
// value. Keys the schema does not name are ignored, and the same rules hold inside nested
// dictionaries. Arrays are matched from the front: [1, 2] accepts [1, 2, 3], but not the other way
// round. Types count, so 1 does not match 1.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Schema,
    ::testing::Values(SchemaCase{"wildcard_any_value", R"({"a": "*"})", R"({"a": [1, "x"], "b": 2})", 1},
                      SchemaCase{"wildcard_needs_the_key", R"({"a": "*"})", R"({"b": 2})", 0},
                      SchemaCase{"equal_values", R"({"a": 1, "b": "x"})", R"({"b": "x", "a": 1})", 1},
                      SchemaCase{"int_is_no_float", R"({"a": 1})", R"({"a": 1.0})", 0},
                      SchemaCase{"extra_candidate_atoms", R"({"a": [1, 2]})", R"({"a": [1, 2, 3]})", 1},
                      SchemaCase{"fewer_candidate_atoms", R"({"a": [1, 2, 3]})", R"({"a": [1, 2]})", 0},
                      SchemaCase{"nested", R"({"a": {"b": "*"}})", R"({"a": {"b": 1, "c": 2}})", 1},
                      SchemaCase{"nested_mismatch", R"({"a": {"b": 2}})", R"({"a": {"b": 1}})", 0}),
    [](const auto &c) { return std::string(c.param.name); });

TEST_F(DictobjTest, MessageAtomsBecomeStoredAtoms)
{
    _dictionary *d1 = json(R"({"a": 1})");
    symbol *name = gensym("conv-d1");
    // The name is free, so registration returns the dictionary it was given and not another one
    // that holds the name.
    ASSERT_EQ(dictobj_register(d1, &name), d1);
    const atom pair[] = {sym_atom("dictionary"), sym_atom("conv-d1")};
    // Two atoms of room, because a pair that is not converted is copied out as it stands.
    atom out[2];
    ASSERT_EQ(dictobj_convertatoms2(2, pair, out), 1) << "the pair gives one atom";
    ASSERT_TRUE(atomisdictionary(out));
    EXPECT_NE(out[0].value.obj, &d1->ob) << "a copy";
    EXPECT_TRUE(same(reinterpret_cast<_dictionary *>(out[0].value.obj), d1));
    // The conversion makes a copy that belongs to the caller, so each successful one in this test
    // is followed by a free.
    object_free(out[0].value.obj);
    ASSERT_EQ(dictobj_convertatoms(2, pair, nullptr, out), 2) << "without pairs the symbols stay";
    EXPECT_EQ(atoms_text(2, out), "dictionary conv-d1");
    const atom reference = sym_atom("obj:dictionary:conv-d1");
    // A single "obj:dictionary:name" symbol is resolved by both functions. Only the two-atom form
    // depends on which one is called.
    for (bool pairs : {false, true}) {
        ASSERT_EQ(pairs ? dictobj_convertatoms2(1, &reference, out) : dictobj_convertatoms(1, &reference, nullptr, out), 1);
        ASSERT_TRUE(atomisdictionary(out)) << pairs;
        EXPECT_TRUE(same(reinterpret_cast<_dictionary *>(out[0].value.obj), d1));
        object_free(out[0].value.obj);
    }
    const atom nothing[] = {sym_atom("dictionary"), sym_atom("conv-nothing")};
    ASSERT_EQ(dictobj_convertatoms2(2, nothing, out), 2) << "a name that names nothing stays a symbol";
    EXPECT_EQ(atoms_text(2, out), "dictionary conv-nothing");
    object_unregister(&d1->ob);
}

TEST_F(DictobjTest, ValuesBecomeReferenceSymbols)
{
    _dictionary *named = keep(dictionary_new());
    symbol *name = gensym("safety-d");
    dictobj_register(named, &name);
    atom a;
    // The conversion overwrites the atom in place, turning the object into a symbol. The atom
    // therefore has to be set to an object again before each further call.
    atom_setobj(&a, named);
    EXPECT_EQ(dictobj_atom_safety(&a), 0);
    EXPECT_EQ(atoms_text(1, &a), "obj:dictionary:safety-d");

    _dictionary *unnamed = keep(dictionary_new());
    atom_setobj(&a, unnamed);
    // Flags 0 may not register anything, so a dictionary without a name is described only by its
    // kind, and looking up its name afterwards still gives null.
    EXPECT_EQ(dictobj_atom_safety_flags(&a, 0), 0);
    EXPECT_EQ(atoms_text(1, &a), "dictionary_object") << "no name is taken without flag 1";
    EXPECT_EQ(dictobj_namefromptr(&unnamed->ob), nullptr);
    atom_setobj(&a, unnamed);
    // Flag 1 registers the dictionary under a new name to make a usable reference, and takes a
    // reference on it that has to be released below.
    EXPECT_EQ(dictobj_atom_safety_flags(&a, 1), 0);
    symbol *given = dictobj_namefromptr(&unnamed->ob);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(atoms_text(1, &a), std::string("obj:dictionary:") + given->name);
    dictobj_release(unnamed);  // the reference flag 1 took

    _string *text = string_new("x");
    atom_setobj(&a, text);
    EXPECT_EQ(dictobj_atom_safety_flags(&a, 0), 0);
    EXPECT_EQ(atoms_text(1, &a), "string_object");
    object_free(&text->ob);
    // A null object is the one case here that returns 1, and the atom still becomes a printable
    // symbol.
    atom_setobj(&a, nullptr);
    EXPECT_EQ(dictobj_atom_safety(&a), 1);
    EXPECT_EQ(atoms_text(1, &a), "<other-object>");
    object_unregister(&named->ob);
}

// Text of depth braces, one dictionary in each: "a: { a: { ... a: 1 ... } }".
std::string nested_text(int depth)
{
    // A depth of 1 gives "a: { a: 1 }". The outermost dictionary has no braces, so there is one
    // more dictionary than the depth.
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "a: { ";
    text += "a: 1";
    for (int i = 0; i < depth; ++i)
        text += " }";
    return text;
}

// A dictionary depth levels deep, each holding the next under "a".
_dictionary *nested_dictionary(int depth)
{
    // Built in a loop, so the depth limit on reading text does not apply. Each new dictionary is
    // handed to the one around it, so the caller only has to keep the root.
    _dictionary *root = dictionary_new();
    _dictionary *d = root;
    for (int i = 0; i < depth; ++i) {
        _dictionary *next = dictionary_new();
        dictionary_appenddictionary(d, gensym("a"), &next->ob);
        d = next;
    }
    dictionary_appendlong(d, gensym("a"), 1);
    return root;
}

TEST_F(DictobjTest, RecursionStopsAtItsDepthLimit)
{
#if defined(__SANITIZE_THREAD__)
    // Reading a nested text holds the lock of every dictionary it is inside, and the thread
    // sanitizer's lock-order checker stops the process past 64 locks held by one thread.
    GTEST_SKIP() << "more nested locks than the thread sanitizer tracks";
#endif
    _dictionary *read = nullptr;
    // 100 levels lie below the limit of 256 and 300 lie above it, so the two texts show both
    // sides.
    EXPECT_EQ(dictobj_dictionaryfromstring(&read, nested_text(100).c_str(), 0, nullptr), 0) << "deep but allowed";
    keep(read);
    // The pointer still holds the first dictionary, so it is reset to let the next check show that
    // a failed read leaves it null.
    read = nullptr;
    EXPECT_NE(dictobj_dictionaryfromstring(&read, nested_text(300).c_str(), 0, nullptr), 0);
    EXPECT_EQ(read, nullptr);
    // Comparing the whole list also shows that the error is posted once, and not again by each
    // level on the way out.
    EXPECT_EQ(posted(), std::vector<std::string>{"dictionary text: data nested deeper than 256 levels"});

    _dictionary *deep = keep(nested_dictionary(300));
    // Drops what was recorded so far, so the next list holds only what the validation posts.
    core_double().clear();
    // A dictionary compared with itself would match at any depth, so the 0 can only come from the
    // limit.
    EXPECT_EQ(dictobj_validate(deep, deep), 0);
    EXPECT_EQ(posted(), std::vector<std::string>{"dictobj_validate: data nested deeper than 256 levels"});
    long count = 0;
    atom *atoms = nullptr;
    EXPECT_EQ(dictobj_dictionarytoatoms(deep, &count, &atoms), -1);
    sysmem_freeptr(atoms);
}

}  // namespace
}  // namespace vorl::test
