// The box "array" made from box text: boxes of one name share one array, fresh names are never
// shared, renaming moves a box to another array, index paths read and edit nested arrays, the cold
// right inlet stores without output, "atoms" sends plain atoms; and the wrapper "arraywrap" parses
// and writes JSON text and answers through its returned atom.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/objects/box_probe.h"
#include "support/objects/value_fixtures.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/namedvalue.h"
#include "vorl/obex.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::BoxCase;
using vorl::test::BoxProbe;
using vorl::test::run_box_case;

// Both helpers ask the box through its attributes on each call, so after a rename they tell about
// the array the box holds at that moment.
long size_of(object *box) { return object_attr_getlong(box, gensym("size")); }
symbol *name_of(object *box) { return object_attr_getsym(box, gensym("name")); }

class ArrayBoxCases : public testing::TestWithParam<BoxCase> {};

TEST_P(ArrayBoxCases, SendsWhatTheCaseExpects) { EXPECT_EQ(run_box_case(GetParam()), GetParam().out); }

// The outlets have fixed roles: 0 sends the array, 1 the plain atoms, 2 the answers to "get",
// which repeat the index as it was written. Negative indices count from the end, so -1 in "a b c"
// is c, and inserting x at -1 into "0 1 2" puts it before the 2. Past the end, "insert" appends
// but "replace" does nothing. Atoms that begin with a symbol leave as a message without the word
// "list", and an empty array sends nothing.
const BoxCase kMessages[] = {
    {"ListAtTheLeftInletSendsTheArray", "array", {{0, "list 1 2 3"}}, {"0: list 1 2 3"}},
    {"ListAtTheRightInletOnlyStores", "array", {{1, "list 1 2 3"}}, {}},
    {"BangSendsWhatTheRightInletStored", "array", {{1, "list a b"}, {0, "bang"}}, {"0: a b"}},
    {"InitialAtoms", "array 4 5", {{0, "bang"}}, {"0: list 4 5"}},
    {"GetCountsFromTheEnd", "array a b c", {{0, "get -1"}}, {"2: get -1 c"}},
    {"GetPastTheEndSendsTheIndexAlone", "array a b c", {{0, "get 7"}}, {"2: get 7"}},
    {"GetByABracketedPath", "array a b c", {{0, "get [1]"}}, {"2: get [1] b"}},
    {"InsertTakesOnlyTheFirstAtom", "array 0 1 2 3", {{0, "insert 2 a b c"}, {0, "atoms"}}, {"1: list 0 1 a 2 3"}},
    {"InsertPastTheEndAppends", "array 0 1", {{0, "insert 99 x"}, {0, "atoms"}}, {"1: list 0 1 x"}},
    {"InsertAtMinusOneGoesBeforeTheLast", "array 0 1 2", {{0, "insert -1 x"}, {0, "atoms"}}, {"1: list 0 1 x 2"}},
    {"ReplaceWritesOver", "array 0 1 2", {{0, "replace 1 x"}, {0, "atoms"}}, {"1: list 0 x 2"}},
    {"ReplacePastTheEndChangesNothing", "array 0 1", {{0, "replace 5 x"}, {0, "atoms"}}, {"1: list 0 1"}},
    {"DeleteRemoves", "array a b c", {{0, "delete 1"}, {0, "atoms"}}, {"1: a c"}},
    {"PrependAndAppend", "array b", {{0, "prepend a"}, {0, "append c d"}, {0, "atoms"}}, {"1: a b c d"}},
    {"ClearEmpties", "array a b", {{0, "clear"}, {0, "atoms"}}, {}},
    {"AtomsOfASymbolFirstIsAMessage", "array foo 1 2", {{0, "atoms"}}, {"1: foo 1 2"}},
    {"AtomsOfOneFloatIsAFloat", "array 2.5", {{0, "atoms"}}, {"1: float 2.5"}},
    {"AtomsOfOneIntIsAnInt", "array 3", {{0, "atoms"}}, {"1: int 3"}},
};

// The case name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Messages, ArrayBoxCases, testing::ValuesIn(kMessages),
                         [](const auto &c) { return std::string(c.param.name); });

// The list goes into one box and the bang into the other, so the second can only know the contents
// through the shared array. Each box still sends through its own outlets: the bang to "two" adds
// nothing to what "one" sent.
TEST(ArrayBox, BoxesOfOneNameShareTheirArray)
{
    BoxProbe one("array @name array_box_test_shared");
    BoxProbe two("array @name array_box_test_shared");
    ASSERT_TRUE(one);
    ASSERT_TRUE(two);
    one.send("list 1 2 3");
    two.send("bang");
    EXPECT_EQ(one.heard(), std::vector<std::string>{"0: list 1 2 3"});
    EXPECT_EQ(two.heard(), std::vector<std::string>{"0: list 1 2 3"});
    EXPECT_EQ(size_of(one.get()), 3);
    EXPECT_EQ(size_of(two.get()), 3);
}

// Equal box texts do not lead to sharing: each box gets a name of its own, and a new list in one
// leaves the other at its single atom.
TEST(ArrayBox, BoxesWithoutANameNeverShare)
{
    BoxProbe one("array 1");
    BoxProbe two("array 1");
    EXPECT_NE(name_of(one.get()), name_of(two.get()));
    one.send("list 1 2");
    EXPECT_EQ(size_of(two.get()), 1);
}

TEST(ArrayBox, RenamingMovesToAnotherArray)
{
    // The keeper holds the named array while the other box is away; that is why the size goes 2, 0
    // and back to 2 instead of ending at 0.
    BoxProbe keeper("array 1 2 @name array_box_test_kept");
    BoxProbe box("array @name array_box_test_kept");
    EXPECT_EQ(size_of(box.get()), 2) << "a box without initial atoms keeps the shared contents";
    object_attr_setsym(box.get(), gensym("name"), gensym("array_box_test_nothing_here"));
    EXPECT_EQ(size_of(box.get()), 0) << "the contents are not carried over";
    object_attr_setsym(box.get(), gensym("name"), gensym("array_box_test_kept"));
    EXPECT_EQ(size_of(box.get()), 2);
}

// Initial atoms win over contents already there, unlike a box made without atoms: the first box
// drops from three atoms to one.
TEST(ArrayBox, InitialAtomsReplaceASharedArray)
{
    BoxProbe first("array 1 2 3 @name array_box_test_replaced");
    BoxProbe second("array 9 @name array_box_test_replaced");
    EXPECT_EQ(size_of(first.get()), 1);
}

// Source and destination are the same array here, so emptying the destination before copying would
// lose a and b.
TEST(ArrayBox, AnArrayMessageNamingItsOwnArrayKeepsTheContents)
{
    BoxProbe box("array a b @name array_box_test_self");
    box.send("array array_box_test_self");
    EXPECT_EQ(box.heard(), std::vector<std::string>{"0: a b"});
}

TEST(ArrayBox, AnArrayMessageCopiesAnotherArray)
{
    BoxProbe source("array 1 2 @name array_box_test_source");
    BoxProbe box("array");
    box.send("array array_box_test_source");
    // Clearing the source after the copy tells a copy from a shared array: "atoms" must still send
    // 1 2.
    source.send("clear");
    box.send("atoms");
    EXPECT_EQ(box.heard(), (std::vector<std::string>{"0: list 1 2", "1: list 1 2"}));
}

// Renames on this thread while another thread (as the scheduler's would) edits, reads, reserves and
// sends the box's value: every message works on an array it holds, since a rename holds the new array
// before it lets the old one go, which the renaming frees, as no other box holds its name.
TEST(ArrayBoxThreads, MessagesOnAnotherThreadSurviveRenames)
{
    // The keeper makes one of the two names lasting, so the loop alternates between an array that
    // survives and one that goes away whenever the box leaves it.
    BoxProbe keeper("array 1 2 3 @name array_box_test_thread_kept");
    BoxProbe box("array @name array_box_test_thread_kept");
    std::atomic<bool> done{false};
    std::thread other([&] {
        const char *const messages[] = {"append 4 5", "reserve 64", "get 0", "delete 0", "insert 1 x",
                                        "atoms",      "bang",       "clear", "list 7 8"};
        // The flag is looked at once per round, so the list of messages is always sent to its end
        // before the thread stops.
        while (!done.load(std::memory_order_acquire))
            for (const char *m : messages)
                box.send(m);
    });
    for (long i = 0; i < 2000; ++i) {
        // Even steps move to the box's own name and odd steps back to the kept one, so the loop
        // ends on the kept array.
        object_attr_setsym(box.get(), gensym("name"), gensym(i % 2 ? "array_box_test_thread_kept" : "array_box_test_thread_own"));
        size_of(box.get());
    }
    done.store(true, std::memory_order_release);
    // The thread uses the box and the flag by reference, so it has to end before either goes out
    // of scope, and before the checks below send to the box.
    other.join();
    object_attr_setsym(box.get(), gensym("name"), gensym("array_box_test_thread_own"));
    // What was sent during the race depends on timing, so it is taken out and dropped; the next
    // call then returns only the answer to the list.
    box.heard();
    box.send("list 1 2");
    EXPECT_EQ(box.heard(), std::vector<std::string>{"0: list 1 2"});
}

// A box holding 1 and, at index 1, the nested array [2 3].
class NestedArray : public testing::Test {
protected:
    void SetUp() override
    {
        // The inner box comes first because "append array" looks its array up by name.
        inner_ = std::make_unique<BoxProbe>("array 2 3 @name array_box_test_inner");
        outer_ = std::make_unique<BoxProbe>("array 1");
        outer_->send("append array array_box_test_inner");
        // Takes out whatever was heard during the setup, so that each test sees only its own
        // output.
        outer_->heard();
    }
    std::unique_ptr<BoxProbe> inner_;
    std::unique_ptr<BoxProbe> outer_;
};

// The inner box is emptied after the append, yet the outer one keeps its two elements and the path
// [1][-1], the last atom of the nested array, still finds 3.
TEST_F(NestedArray, AppendingByNameNestsACopy)
{
    inner_->send("clear");
    EXPECT_EQ(size_of(outer_->get()), 2);
    outer_->send("get [1][-1]");
    EXPECT_EQ(outer_->heard(), std::vector<std::string>{"2: get [1][-1] 3"});
}

// A nested array cannot leave as a plain atom, so the answer carries "obj:array:" and a name. The
// test cuts the name off behind the prefix and looks it up, as a receiver would.
TEST_F(NestedArray, GetOfANestedArraySendsAReferenceThatResolvesWhileItLeaves)
{
    outer_->send("get 1");
    const std::vector<std::string> heard = outer_->heard();
    ASSERT_EQ(heard.size(), 1u);
    const std::string prefix = "2: get 1 obj:array:";
    ASSERT_EQ(heard[0].rfind(prefix, 0), 0u) << heard[0];
    symbol *name = gensym(heard[0].substr(prefix.size()).c_str());
    // The lookup takes a reference that the release at the end gives back. The size check between
    // them does not stop the test when it fails, so the release is still reached.
    object *nested = arrayobj_findregistered_retain(name);
    ASSERT_NE(nested, nullptr) << "the nested array stays registered while its holder holds it";
    EXPECT_EQ(atomarray_getsize(reinterpret_cast<_atomarray *>(nested)), 2);
    arrayobj_release(nested);
}

// Element 0 is the number 1, which has no elements of its own, and index 5 is past the end of the
// nested pair. Both answers are the path alone, the same as for a plain index past the end.
TEST_F(NestedArray, PathsThroughElementsThatAreNoArraysFail)
{
    outer_->send("get [0][0]");
    outer_->send("get 1[5]");
    EXPECT_EQ(outer_->heard(), (std::vector<std::string>{"2: get [0][0]", "2: get 1[5]"}));
}

TEST_F(NestedArray, DeleteInsideANestedArray)
{
    // Removes the 2 from [2 3], so the 3 moves up to index 0. The deletion itself sends nothing.
    outer_->send("delete [1][0]");
    outer_->send("get [1][0]");
    EXPECT_EQ(outer_->heard(), std::vector<std::string>{"2: get [1][0] 3"});
}

// The wrapper made by class name, as a script host makes it.
class ArrayWrap : public vorl::test::WrapperTest {
protected:
    ArrayWrap() : WrapperTest("arraywrap") {}

    // The answer comes back as an object inside the returned atom, and the tests read it without
    // freeing it. EXPECT is used since a failing ASSERT cannot return from a function with a
    // result.
    _atomarray *value()
    {
        atom rv{};
        EXPECT_EQ(call("get", 0, nullptr, &rv), 0);
        return reinterpret_cast<_atomarray *>(atom_getobj(&rv));
    }

    object *wrap_ = nullptr;
};

TEST_F(ArrayWrap, ParseOfAJsonArrayNestsItsArrays)
{
    EXPECT_EQ(parse("[1, [2, 3], \"x\"]"), 0);
    _atomarray *a = value();
    ASSERT_EQ(atomarray_getsize(a), 3);
    EXPECT_TRUE(atomisatomarray(&a->atoms[1]));
    EXPECT_EQ(atom_getsym(&a->atoms[2]), gensym("x"));
}

// A JSON object at the top does not replace the array: it becomes its single element.
TEST_F(ArrayWrap, ParseOfAJsonObjectHoldsOneDictionary)
{
    EXPECT_EQ(parse("{\"a\": 1}"), 0);
    _atomarray *a = value();
    ASSERT_EQ(atomarray_getsize(a), 1);
    EXPECT_TRUE(atomisdictionary(&a->atoms[0]));
}

// The -1 reports that the text was not JSON, but the value changes all the same: it now holds the
// atoms 1, 2 and three.
TEST_F(ArrayWrap, TextThatIsNoJsonIsKeptAsAtoms)
{
    EXPECT_EQ(parse("1 2 three"), -1);
    _atomarray *a = value();
    ASSERT_EQ(atomarray_getsize(a), 3);
    EXPECT_EQ(atom_getsym(&a->atoms[2]), gensym("three"));
}

TEST_F(ArrayWrap, StringifyWritesWhatParseReads)
{
    ASSERT_EQ(parse("[1, [2, 3]]"), 0);
    atom rv{};
    ASSERT_EQ(call("stringify", 0, nullptr, &rv), 0);
    auto *text = reinterpret_cast<_string *>(atom_getobj(&rv));
    ASSERT_NE(text, nullptr);
    // The characters are copied before the string object, which the caller has to free, goes away.
    const std::string json = string_getptr(text);
    object_free(&text->ob);
    ASSERT_EQ(parse(json.c_str()), 0) << json;
    _atomarray *a = value();
    ASSERT_EQ(atomarray_getsize(a), 2) << json;
    EXPECT_TRUE(atomisatomarray(&a->atoms[1])) << json;
}

// Three atoms go in and two remain, so index 1 finds the 6. Unlike "get" on the box, "at" refuses
// -1 instead of counting from the end.
TEST_F(ArrayWrap, AtCountsOnlyForward)
{
    atom args[3];
    atom_setlong(&args[0], 5);
    atom_setsym(&args[1], gensym("<undefined>"));
    atom_setlong(&args[2], 6);
    atom rv{};
    EXPECT_EQ(call("set", 3, args, &rv), 0);
    EXPECT_EQ(atomarray_getsize(value()), 2) << "\"<undefined>\" is dropped";
    atom index;
    atom_setlong(&index, 1);
    EXPECT_EQ(call("at", 1, &index, &rv), 0);
    EXPECT_EQ(atom_getlong(&rv), 6);
    atom_setlong(&index, -1);
    // The atom still holds the 6 from the call before; clearing it makes the type check tell about
    // the refused call alone.
    rv = atom{};
    EXPECT_EQ(call("at", 1, &index, &rv), -1);
    EXPECT_EQ(rv.type, AT_NONE);
}

// The first call gives the array something to lose. The second returns -1 and yet takes effect, so
// that result does not mean the value was left alone.
TEST_F(ArrayWrap, SetWithoutAtomsEmptiesAndAnswersMinusOne)
{
    atom one;
    atom_setlong(&one, 1);
    atom rv{};
    call("set", 1, &one, &rv);
    EXPECT_EQ(call("set", 0, nullptr, &rv), -1);
    EXPECT_EQ(atomarray_getsize(value()), 0);
    EXPECT_EQ(object_attr_getlong(wrap_, gensym("length")), 0);
}

}  // namespace
