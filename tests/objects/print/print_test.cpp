// The "print" box in loaded patchers: the order of a load bang's prints, the text of every kind of
// message with its float precision and quoting, labels per inlet, timing prefixes and alert levels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/kernel/atom_values.h"
#include "support/objects/builtin_patcher_run.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/atomformat.h"
#include "vorl/commonsyms.h"
#include "vorl/dictobj.h"
#include "vorl/dictionary.h"
#include "vorl/jsonwriter.h"
#include "vorl/message.h"
#include "vorl/namedvalue.h"
#include "vorl/string_object.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"
#include "vorl/typedcall.h"

namespace {

using vorl::test::float_atom;
using vorl::test::sym_atom;

using vorl::test::ConsoleLine;
using vorl::test::posted;
using PrintTest = vorl::test::BuiltinPatcherRun;

// Loads small patchers, sends messages to their print boxes by scripting name and compares the
// lines that reach the console. The tables kMessages and kNamed feed two parameterised suites, one
// message and one expected line per row, while the plain tests compare several lines at a time for
// order, label, kind or time. PrintNamedValues adds registered values that live from SetUp to
// TearDown, so that a printed name has something to refer to. The console is compared in full or
// by its size, so an extra line fails a test too.
TEST_F(PrintTest, ALoadBangReachesItsPrintsRightToLeft)
{
    ASSERT_NE(load("objects/print/order.vorlpat"), nullptr);
    // Each expected entry is a label and a text. The letters come out as B, C, A because position
    // in the patcher decides the order, not the label.
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("B", "bang"), posted("C", "bang"), posted("A", "bang")}));
}

struct MessageCase {
    const char *name;
    const char *box;  // scripting name of the print box in formats.vorlpat
    // A function rather than a message text, because the rows need different calls: a double, a
    // 64-bit integer, a bare bang or a typed list of atoms.
    std::function<void(object *)> send;
    const char *text;
};

// A double is not passed like a pointer-sized word, so floats go through the call made for them.
void send_float(object *x, double f) { object_method_double(x, _common_symbols->s_float, f, nullptr); }

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in Test a second time.
class PrintMessages : public PrintTest, public testing::WithParamInterface<MessageCase> {};

TEST_P(PrintMessages, PrintTheMessageText)
{
    object *patcher = load("objects/print/formats.vorlpat");
    ASSERT_NE(patcher, nullptr);
    object *print = named(patcher, GetParam().box);
    ASSERT_NE(print, nullptr);
    GetParam().send(print);
    // Exactly one line also shows that loading the patcher printed nothing by itself, and it
    // guards the index below.
    ASSERT_EQ(console().size(), 1u);
    EXPECT_EQ(console()[0].text, GetParam().text);
}

// The box named in a row selects the settings under test: one third prints as 0.333333, 0.33 or
// 0.333333333333 depending on it. The integer -9007199254740993 lies one beyond 2^53 in size,
// which a double cannot hold, so a detour through floating point would change its last digit.
const MessageCase kMessages[] = {
    {"OneThirdSixDecimals", "regular", [](object *x) { send_float(x, 1.0 / 3.0); }, "0.333333"},
    {"OneThirdLowPrecision", "low", [](object *x) { send_float(x, 1.0 / 3.0); }, "0.33"},
    {"OneThirdHighPrecision", "high", [](object *x) { send_float(x, 1.0 / 3.0); }, "0.333333333333"},
    {"OneKeepsItsPoint", "regular", [](object *x) { send_float(x, 1.0); }, "1."},
    {"Bang", "regular", [](object *x) { object_method(x, _common_symbols->s_bang); }, "bang"},
    {"IntInDecimal", "regular", [](object *x) { object_method(x, _common_symbols->s_int, int64_t{-9007199254740993}); },
     "-9007199254740993"},
    {"ListWithoutSelector", "regular",
     [](object *x) {
         atom list[] = {float_atom(1.5), sym_atom("two")};
         object_method_typed(x, _common_symbols->s_list, 2, list, nullptr);
     },
     "1.5 two"},
    {"AnythingWithSelector", "regular",
     [](object *x) {
         // The float 2.0 prints as "2.": the zeros go but the point stays, so it cannot be taken
         // for the integer 2.
         atom args[] = {float_atom(2.0)};
         object_method_typed(x, gensym("volume"), 1, args, nullptr);
     },
     "volume 2."},
    {"SelectorAlone", "regular", [](object *x) { object_method_typed(x, gensym("stop"), 0, nullptr, nullptr); },
     "stop"},
    {"SymbolWithBlankQuoted", "regular",
     [](object *x) {
         // The quotes keep the symbol in one piece; without them the text would look like two
         // atoms, a and b.
         atom args[] = {sym_atom("a b")};
         object_method_typed(x, gensym("set"), 1, args, nullptr);
     },
     "set \"a b\""},
    {"NumericSymbolPlain", "regular",
     [](object *x) {
         // Printed plainly, this symbol looks just like the integer 12. The "clearer" box in the
         // next row is the one that tells them apart.
         atom args[] = {sym_atom("12")};
         object_method_typed(x, gensym("set"), 1, args, nullptr);
     },
     "set 12"},
    {"NumericSymbolQuotedWhenClearer", "clearer",
     [](object *x) {
         atom args[] = {sym_atom("12")};
         object_method_typed(x, gensym("set"), 1, args, nullptr);
     },
     "set \"12\""},
};

// gtest wants unique test names made of letters and digits, so the name of each row has to keep to
// that.
INSTANTIATE_TEST_SUITE_P(Print, PrintMessages, testing::ValuesIn(kMessages),
                         [](const auto &test) { return std::string(test.param.name); });

TEST_F(PrintTest, EachInletPrintsUnderItsOwnLabel)
{
    object *patcher = load("objects/print/labels.vorlpat");
    ASSERT_NE(patcher, nullptr);
    // The lines come from loading alone, with no message sent by the test.
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("2", "bang"), posted("bar", "bang"), posted("foo", "bang")}));
}

TEST_F(PrintTest, TheAlertLevelPicksTheLineKind)
{
    object *patcher = load("objects/print/formats.vorlpat");
    ASSERT_NE(patcher, nullptr);
    for (const char *box : {"regular", "warn", "error", "bug"})
        object_method(named(patcher, box), _common_symbols->s_bang);
    std::vector<long> kinds;
    for (const ConsoleLine &line : console())
        kinds.push_back(line.kind);
    // The kinds stand in the order the boxes were banged: regular gives 0, warn 2, error 1 and bug
    // 3.
    EXPECT_EQ(kinds, (std::vector<long>{0, 2, 1, 3}));
}

TEST_F(PrintTest, TwoMessagesInOneLogicalMillisecondShowTheSameTimeAndNoDelta)
{
    object *patcher = load("objects/print/formats.vorlpat");
    ASSERT_NE(patcher, nullptr);
    object *timed = named(patcher, "timed");
    object_method(timed, _common_symbols->s_bang);
    object_method(timed, _common_symbols->s_bang);
    const std::vector<ConsoleLine> lines = console();
    ASSERT_EQ(lines.size(), 2u);
    const std::string first = lines[0].text;
    // The clock's value is not known beforehand, so it is taken from the first line. If that began
    // with "5.0 ms", time would be "5.0" and the second line would have to read "5.0 ms 0.0 ms -
    // bang".
    const std::string time = first.substr(0, first.find(" ms"));
    EXPECT_EQ(lines[1].text, time + " ms 0.0 ms - bang");
}

// Values registered under names for one test: the string "hello", the array 1 2 x and a dictionary
// of one key, each under the name foo, and a string under a reference symbol's name.
class PrintNamedValues : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        jsonwriter_initclass();  // an array is posted with the text the writer makes
        symbol *name = gensym("foo");
        // The same name is given to a string, an array and a dictionary, so a message's selector
        // has to decide which of the three is printed. The returned objects are kept because
        // TearDown releases them.
        string_ = stringobj_register(&string_new("hello")->ob, &name);
        atom elements[] = {vorl::test::long_atom(1), vorl::test::long_atom(2), sym_atom("x")};
        array_ = arrayobj_register(&atomarray_new(3, elements)->ob, &name);
        _dictionary *d = dictionary_new();
        dictionary_appendlong(d, gensym("a"), 1);
        dictionary_ = dictobj_register(d, &name);
    }
    void TearDown() override
    {
        // The values are released before the base fixture is torn down, the reverse of the order
        // in which they were set up.
        stringobj_release(string_);
        arrayobj_release(array_);
        dictobj_release(dictionary_);
        PrintTest::TearDown();
    }
    object *string_ = nullptr;
    object *array_ = nullptr;
    _dictionary *dictionary_ = nullptr;
};

struct NamedCase {
    const char *name;
    const char *message;  // its first word the selector
    const char *text;     // the one line printed
};

class PrintNamedValue : public PrintNamedValues, public testing::WithParamInterface<NamedCase> {};

TEST_P(PrintNamedValue, PrintsTheValueOrTheMessage)
{
    object *patcher = load("objects/print/formats.vorlpat");
    ASSERT_NE(patcher, nullptr);
    long ac = 0;
    atom *av = nullptr;
    ASSERT_EQ(atom_setparse(&ac, &av, GetParam().message), 0);
    // The parsed count includes the selector. "string foo" gives two atoms, so string is sent with
    // one argument, starting at av + 1.
    object_method_typed(named(patcher, "regular"), atom_getsym(av), ac - 1, av + 1, nullptr);
    // The arguments point into the parsed atoms, so these can be freed only after the message has
    // been sent.
    sysmem_freeptr(av);
    ASSERT_EQ(console().size(), 1u);
    EXPECT_EQ(console()[0].name, "print");
    EXPECT_EQ(console()[0].text, GetParam().text);
}

// A value is printed only when a single symbol follows the selector and names something held.
// Otherwise the message is printed as it came, except that a reference followed by more atoms
// takes the selector's place: "string obj:string:foo 7" prints "obj:string:foo 7".
const NamedCase kNamed[] = {
    {"AStringPrintsItsValue", "string foo", "string foo = \"hello\""},
    {"AnArrayPrintsItsValue", "array foo", "array foo = [ 1, 2, \"x\" ]"},
    {"ADictionaryPrintsItsText", "dictionary foo", "a: 1"},
    {"AReferenceSymbolPrintsTheValueItNames", "string obj:string:foo", "string foo = \"hello\""},
    {"ANameNothingHoldsPrintsTheMessage", "string nothing", "string nothing"},
    {"TwoAtomsPrintTheMessage", "string foo bar", "string foo bar"},
    {"ANumberPrintsTheMessage", "array 3", "array 3"},
    {"AReferenceWithMoreAtomsPrintsThemUnderItsName", "string obj:string:foo 7", "obj:string:foo 7"},
};

INSTANTIATE_TEST_SUITE_P(Print, PrintNamedValue, testing::ValuesIn(kNamed),
                         [](const auto &test) { return std::string(test.param.name); });

}  // namespace
