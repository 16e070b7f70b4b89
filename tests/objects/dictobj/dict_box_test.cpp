// The box "dict" made from box text: storing and fetching by key path, arrays and their elements,
// appending, the sharing of one dictionary by name, cloning, the key and name lists, sizes and types,
// "parse", its state, the legacy and quiet attributes and retyping.
#include <string>
#include <thread>
#include <vector>

#include "dictobj_fixture.h"
#include "vorl/attribute.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using Lines = std::vector<std::string>;

// A box case: messages to inlet 0 in order, then what left the outlets and what was posted.
struct DictCase {
    const char *name;
    const char *box;
    std::vector<const char *> messages;
    Lines out;
    // Compared in full like the output, so an empty list means that nothing may be posted.
    Lines posts;
};

void PrintTo(const DictCase &c, std::ostream *os) { *os << c.name; }

// The messages of a case run on one box, so later ones see what earlier ones stored. Output and
// posts are collected over the whole case and compared once at the end.
class DictMessages : public DictobjTest, public ::testing::WithParamInterface<DictCase> {};

TEST_P(DictMessages, AnswerAndPost)
{
    const DictCase &c = GetParam();
    BoxProbe box(c.box);
    ASSERT_TRUE(box);
    for (const char *message : c.messages)
        box.send(message);
    EXPECT_EQ(box.heard(), c.out);
    EXPECT_EQ(posted(), c.posts);
}

// Outlet 1 carries values, sizes and types; outlet 2 carries key lists and "contains". An index
// starts at 0 and -1 is the last element, so "list[3]" is out of range for three values. "set"
// needs the dictionaries along a path to exist, while "replace" creates them. "getkeys" on an
// empty dictionary and "gettype" of an element out of range stay silent. A "parse" that fails
// leaves the old content: after "parse { a: 1 }" the key is still "old".
INSTANTIATE_TEST_SUITE_P(
    Cases, DictMessages,
    ::testing::Values(
        DictCase{"set_and_get", "dict", {"set a 1", "get a", "set b 1 2.5 x", "get b"}, {"1: a 1", "1: b 1 2.5 x"}, {}},
        DictCase{"key_alone_stores_empty_symbol", "dict", {"set a", "gettype a"}, {"1: a symbol"}, {}},
        DictCase{"array_element",
                 "dict",
                 {"set list 1 2 3", "set list[1] 9", "get list", "set list[3] 9", "set list[1] 9 9", "get list",
                  "get list[2]", "get list[-1]"},
                 {"1: list 1 9 3", "1: list 1 9 3", "1: list[2] 3", "1: list[-1] 3"},
                 {"index out of range for key list", "wrong number of values for setting array member list[1]"}},
        DictCase{"append", "dict", {"set a 1", "append a 4", "get a", "append a 5 6", "get a", "append b 7", "get b"},
                 {"1: a 1 4", "1: a 1 4 5 6", "1: b 7"}, {}},
        DictCase{"missing_path",
                 "dict",
                 {"set food::lunch::special waffles", "get food::lunch::special", "contains food::lunch"},
                 {"2: int 0"},
                 {"no dictionary named food, cannot access values", "no dictionary named food, cannot get value"}},
        DictCase{"replace_creates",
                 "dict",
                 {"replace food::lunch::special waffles", "get food::lunch::special", "contains food::lunch::special",
                  "getsize food::lunch"},
                 {"1: food::lunch::special waffles", "2: int 1", "1: food::lunch 1"},
                 {}},
        DictCase{"quiet", "dict @quiet 1", {"set food::lunch::x 1", "get nothing", "set list 1", "set list[4] 2"}, {}, {}},
        DictCase{"missing_key", "dict", {"get nothing"}, {}, {"could not retrieve key nothing"}},
        DictCase{"remove", "dict", {"set a 1 2 3", "remove a[0]", "get a", "remove a", "contains a", "remove a"},
                 {"1: a 2 3", "2: int 0"}, {"failed to remove key named 'a'"}},
        DictCase{"keys", "dict", {"set b 1", "set a 2", "set c 3", "getkeys", "getkeys 1"}, {"2: b a c", "2: a b c"}, {}},
        DictCase{"no_keys", "dict", {"getkeys"}, {}, {}},
        DictCase{"sizes_and_types",
                 "dict",
                 {"set a 1 2 3", "set b x", "set c 1.5", "replace d::e 1", "getsize a", "gettype a", "gettype b",
                  "gettype c", "gettype d", "gettype a[1]", "gettype a[7]"},
                 {"1: a 3", "1: a array", "1: b symbol", "1: c float", "1: d dictionary", "1: a[1] int"},
                 {}},
        DictCase{"parse", "dict", {"set old 1", "parse a: 1 b: { c: x }", "getkeys", "get b::c"}, {"2: a b", "1: b::c x"}, {}},
        DictCase{"parse_of_a_lone_brace_fails", "dict", {"set old 1", "parse { a: 1 }", "getkeys"}, {"2: old"}, {}},
        DictCase{"setparse", "dict", {"setparse a b: 2", "get a::b"}, {"1: a::b 2"}, {}},
        DictCase{"clear", "dict", {"set a 1", "clear", "getkeys", "contains a"}, {"2: int 0"}, {}}),
    [](const auto &c) { return std::string(c.param.name); });

TEST_F(DictobjTest, BoxesOfOneNameShareTheDictionary)
{
    BoxProbe a("dict shared-box");
    BoxProbe b("dict shared-box");
    a.send("set a 1");
    b.send("get a");
    // heard() hands over the lines since it was last called, so each check in these tests sees
    // only the output of the messages just before it.
    EXPECT_EQ(b.heard(), Lines{"1: a 1"});
    BoxProbe other("dict");
    other.send("clone shared-box");
    other.send("get a");
    EXPECT_EQ(other.heard(), Lines{"1: a 1"}) << "a clone is a copy";
    // Changes the clone to 2. The named boxes still answer 1, which shows that cloning did not
    // join them.
    other.send("set a 2");
    b.send("get a");
    EXPECT_EQ(b.heard(), Lines{"1: a 1"});
    // Setting the name attribute drops the box's own dictionary, where "a" was 2, and takes the
    // shared one, where it is 1.
    object_attr_setsym(other.get(), gensym("name"), gensym("shared-box"));
    other.send("get a");
    EXPECT_EQ(other.heard(), Lines{"1: a 1"}) << "renaming shares the name's dictionary at once";
    // The content does not move along with the box: under a name without a dictionary it starts
    // empty, and "getkeys" sends nothing.
    object_attr_setsym(other.get(), gensym("name"), gensym("shared-box-fresh"));
    other.send("getkeys");
    EXPECT_TRUE(other.heard().empty()) << "a name nobody holds gives an empty dictionary";
}

TEST_F(DictobjTest, BoxesOfOneNameComeAndGoOnSeveralThreads)
{
    // This box holds the name for the whole test, so the shared dictionary survives while the
    // others come and go, and the stored value can be read at the end.
    BoxProbe watched("dict mt-shared");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i) {
                // Each round makes and frees a box of the same name, 800 in all over the four
                // threads, so registering, sharing and releasing overlap.
                BoxProbe box("dict mt-shared");
                box.send("set a 1");
            }
        });
    // All threads must have ended before the value is read, and destroying a thread that is still
    // joinable would end the process.
    for (std::thread &t : threads)
        t.join();
    watched.send("get a");
    EXPECT_EQ(watched.heard(), Lines{"1: a 1"});
}

TEST_F(DictobjTest, ANestedValueLeavesAsItsKindAndAUniqueName)
{
    BoxProbe box("dict");
    box.send("set a 1");
    box.send("replace n::x 1");
    box.send("get n");
    const Lines heard = box.heard();
    ASSERT_EQ(heard.size(), 1u);
    // The prefix ends with the "u" that starts the unique name. Cutting the line at the prefix
    // size minus 1 keeps that letter, so the rest of the line is the full name.
    const std::string prefix = "1: n dictionary u";
    ASSERT_EQ(heard[0].substr(0, prefix.size()), prefix);
    EXPECT_TRUE(symbol_is_unique(gensym(heard[0].substr(prefix.size() - 1).c_str())));
}

TEST_F(DictobjTest, ReferencesForOutputAreDroppedAfterIt)
{
    BoxProbe source("dict refs-src");
    source.send("set x 1");
    // With legacy on, an array of dictionaries leaves as one reference for each element, which the
    // test needs to pick out the first. The box stores two separate copies of the source.
    BoxProbe box("dict @legacy 1");
    box.send("set list dictionary refs-src dictionary refs-src");
    box.send("get list");
    const Lines heard = box.heard();
    ASSERT_EQ(heard.size(), 1u);
    // "1: list obj:dictionary:uNNN obj:dictionary:uMMM": the copies were named for the output.
    const std::string first = heard[0].substr(std::string("1: list ").size(), std::string("obj:dictionary:").size() + 10);
    object *copy = nullptr;
    // While the array exists, the reference must resolve to the copy. This also shows that the
    // cut-out text is a complete name, without which the failure expected after "clear" would
    // prove nothing.
    ASSERT_EQ(reg_object_singlesym_split_resolve(gensym(first.c_str()), nullptr, nullptr, &copy), 0) << heard[0];
    box.send("clear");
    EXPECT_NE(reg_object_singlesym_split_resolve(gensym(first.c_str()), nullptr, nullptr, &copy), 0)
        << "the copy went with its array: the output kept no reference";
}

TEST_F(DictobjTest, DictionaryMessageCopiesAndSendsAtTheLeftInletOnly)
{
    BoxProbe source("dict dm-source");
    source.send("set a 1");
    BoxProbe box("dict dm-box");
    // The left inlet copies the source into the box's own dictionary and sends the box's name, not
    // the name of the source.
    box.send("dictionary dm-source");
    EXPECT_EQ(box.heard(), Lines{"0: dictionary dm-box"});
    // The right inlet makes the same copy but sends nothing.
    box.send("dictionary dm-source", 1);
    EXPECT_TRUE(box.heard().empty());
    box.send("get a");
    EXPECT_EQ(box.heard(), Lines{"1: a 1"});
    // Cloning a dictionary to itself is refused with a post, but the left inlet still sends the
    // name and the content is untouched.
    box.send("dictionary dm-box");
    EXPECT_EQ(box.heard(), Lines{"0: dictionary dm-box"}) << "still sent after the refusal";
    EXPECT_EQ(posted(), Lines{"cannot clone dictionary 'dm-box' to itself."});
    box.send("dictionary dm-box", 1);
    EXPECT_TRUE(box.heard().empty());
    box.send("bang");
    EXPECT_EQ(box.heard(), Lines{"0: dictionary dm-box"});
}

TEST_F(DictobjTest, GetnamesHidesUniqueNamesUnlessAsked)
{
    BoxProbe named("dict gn-a-named");
    BoxProbe unnamed("dict");
    // A box made without a name registers its dictionary under a unique one, which can be read
    // back from the attribute.
    symbol *unique = object_attr_getsym(unnamed.get(), gensym("name"));
    ASSERT_TRUE(symbol_is_unique(unique));
    named.send("getnames");
    Lines heard = named.heard();
    ASSERT_EQ(heard.size(), 1u);
    // The list can hold names of other dictionaries too, so the test searches the line instead of
    // comparing all of it.
    EXPECT_NE(heard[0].find("gn-a-named"), std::string::npos);
    EXPECT_EQ(heard[0].find(unique->name), std::string::npos);
    named.send("getnames 1");
    heard = named.heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].find(unique->name), std::string::npos);
}

TEST_F(DictobjTest, ANewBoxHasNoLegacyOutput)
{
    BoxProbe box("dict");
    EXPECT_EQ(object_attr_getlong(box.get(), gensym("legacy")), 0);
    BoxProbe typed("dict @legacy 1");
    EXPECT_EQ(object_attr_getlong(typed.get(), gensym("legacy")), 1);
}

TEST_F(DictobjTest, ArraysOfValuesLeaveAsOneArrayUnlessLegacy)
{
    BoxProbe source("dict arr-src");
    BoxProbe box("dict");
    // The two copies form an array of objects. Without legacy it leaves as a single reference to
    // an array; only the start is compared because the unique name is not known beforehand.
    box.send("set list dictionary arr-src dictionary arr-src");
    box.send("get list");
    const Lines heard = box.heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].substr(0, std::string("1: list obj:array:u").size()), "1: list obj:array:u");
}

TEST_F(DictobjTest, RetypingRenamesAndDropsAttributesNoLongerTyped)
{
    BoxProbe box("dict rt-first @embed 1 @legacy 1");
    // An attribute typed in the box text is reported as disabled, because the text decides its
    // value.
    EXPECT_EQ(object_attr_getdisabled(box.get(), gensym("embed")), 1) << "the box text wins over the inspector";
    box.send("set a 1");
    // A message with the box's own class name acts as retyping its text. "embed" and "legacy" are
    // not in the new text, so both fall back to 0, and "embed" is no longer disabled.
    box.send("dict rt-second");
    EXPECT_EQ(object_attr_getsym(box.get(), gensym("name")), gensym("rt-second"));
    EXPECT_EQ(object_attr_getlong(box.get(), gensym("embed")), 0);
    EXPECT_EQ(object_attr_getlong(box.get(), gensym("legacy")), 0);
    EXPECT_EQ(object_attr_getdisabled(box.get(), gensym("embed")), 0);
    // Without a name the box gives up "rt-second" for a new unique one. Retyping once more keeps
    // that one, so a box that is already unnamed does not change its dictionary's name.
    box.send("dict");
    EXPECT_TRUE(symbol_is_unique(object_attr_getsym(box.get(), gensym("name")))) << "no name: a fresh unique one";
    symbol *unique = object_attr_getsym(box.get(), gensym("name"));
    box.send("dict");
    EXPECT_EQ(object_attr_getsym(box.get(), gensym("name")), unique) << "a unique name is kept";
}

TEST_F(DictobjTest, StateIsTheDictionary)
{
    BoxProbe box("dict state-box");
    box.send("set a 1");
    long count = 0;
    atom *atoms = nullptr;
    ASSERT_EQ(object_getvalueof(box.get(), &count, &atoms), 0);
    ASSERT_EQ(count, 1);
    ASSERT_TRUE(atomisdictionary(atoms));
    // The state is a single atom holding a dictionary. It is cloned so that the test has one of
    // its own to give to the other box, and the atom array is freed separately.
    _dictionary *copy = keep(dictionary_clone(reinterpret_cast<_dictionary *>(atoms[0].value.obj)));
    sysmem_freeptr(atoms);
    BoxProbe other("dict state-other");
    atom a;
    atom_setobj(&a, copy);
    // Setting the state stores the content and also sends the box's name from the left outlet, as
    // a bang would.
    ASSERT_EQ(object_setvalueof(other.get(), 1, &a), 0);
    EXPECT_EQ(other.heard(), Lines{"0: dictionary state-other"});
    other.send("get a");
    EXPECT_EQ(other.heard(), Lines{"1: a 1"});
    atom text;
    // A symbol is accepted as state too and read as key-colon text, so "b: 2" stores 2 under "b".
    atom_setsym(&text, gensym("b: 2"));
    object_setvalueof(other.get(), 1, &text);
    other.send("get b");
    // The first line comes from setting the state and the second from "get", as heard() was not
    // called in between.
    EXPECT_EQ(other.heard(), (Lines{"0: dictionary state-other", "1: b 2"}));
}

TEST_F(DictobjTest, TheRightInletIsCold)
{
    BoxProbe box("dict");
    char cold = 0;
    // The inlet number travels in a pointer-sized argument, and the answer is written to the char.
    // That starts at 0, so the 1 must come from the box.
    object_method(box.get(), gensym("inletinfo"), nullptr, reinterpret_cast<void *>(1L), &cold);
    EXPECT_EQ(cold, 1);
}

TEST_F(DictobjTest, HelpTexts)
{
    // The columns are the box text, 1 for an inlet or 2 for an outlet, the index counted from 0,
    // and the exact text expected.
    expect_assist_texts({{"dict", 1, 0, "dictionary input clones and sends, bang sends"},
                         {"dict", 1, 1, "dictionary input clones but does not send"},
                         {"dict", 2, 0, "dictionary"},
                         {"dict", 2, 1, "value for an invidual key in response to the 'get' message"},
                         {"dict", 2, 4, "file operation success/failure notifications"}});
}

}  // namespace
}  // namespace vorl::test
