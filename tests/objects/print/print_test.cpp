// The "print" box in loaded patchers: the order of a load bang's prints, the text of every kind of
// message with its float precision and quoting, labels per inlet, timing prefixes and alert levels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/kernel/atom_values.h"
#include "support/objects/builtin_patcher_run.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/typedcall.h"

namespace {

using vorl::test::float_atom;
using vorl::test::sym_atom;

using vorl::test::ConsoleLine;
using vorl::test::posted;
using PrintTest = vorl::test::BuiltinPatcherRun;

TEST_F(PrintTest, ALoadBangReachesItsPrintsRightToLeft)
{
    ASSERT_NE(load("objects/print/order.vorlpat"), nullptr);
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("B", "bang"), posted("C", "bang"), posted("A", "bang")}));
}

struct MessageCase {
    const char *name;
    const char *box;  // scripting name of the print box in formats.vorlpat
    std::function<void(object *)> send;
    const char *text;
};

void send_float(object *x, double f) { object_method_double(x, _common_symbols->s_float, f, nullptr); }

class PrintMessages : public PrintTest, public testing::WithParamInterface<MessageCase> {};

TEST_P(PrintMessages, PrintTheMessageText)
{
    object *patcher = load("objects/print/formats.vorlpat");
    ASSERT_NE(patcher, nullptr);
    object *print = named(patcher, GetParam().box);
    ASSERT_NE(print, nullptr);
    GetParam().send(print);
    ASSERT_EQ(console().size(), 1u);
    EXPECT_EQ(console()[0].text, GetParam().text);
}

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
         atom args[] = {float_atom(2.0)};
         object_method_typed(x, gensym("volume"), 1, args, nullptr);
     },
     "volume 2."},
    {"SelectorAlone", "regular", [](object *x) { object_method_typed(x, gensym("stop"), 0, nullptr, nullptr); },
     "stop"},
    {"SymbolWithBlankQuoted", "regular",
     [](object *x) {
         atom args[] = {sym_atom("a b")};
         object_method_typed(x, gensym("set"), 1, args, nullptr);
     },
     "set \"a b\""},
    {"NumericSymbolPlain", "regular",
     [](object *x) {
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

INSTANTIATE_TEST_SUITE_P(Print, PrintMessages, testing::ValuesIn(kMessages),
                         [](const auto &test) { return std::string(test.param.name); });

TEST_F(PrintTest, EachInletPrintsUnderItsOwnLabel)
{
    object *patcher = load("objects/print/labels.vorlpat");
    ASSERT_NE(patcher, nullptr);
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
    const std::string time = first.substr(0, first.find(" ms"));
    EXPECT_EQ(lines[1].text, time + " ms 0.0 ms - bang");
}

}  // namespace
