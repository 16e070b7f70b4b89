// The array objects that reshape and route one array, run in patchers: "array.wrap", "array.flatten",
// "array.insert" and "array.routepass", with what their "print" boxes post read back; and flattening
// that stops short of nesting too deep to walk.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "support/objects/value_fixtures.h"
#include "kernel/containers/atomarray_lock.h"
#include "vorl/atomarray.h"
#include "vorl/message.h"
#include "vorl/namedvalue.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::ConsoleLine;
using vorl::test::posted;
using MessagesCase = vorl::test::PatcherMessagesCase;

// Sends arrays through the reshaping and routing boxes of nesting.vorlpat and compares the printed
// results. The table covers single boxes, while the flatten test first builds a nested array from
// three named boxes and sends it to several flattens at once. Routing is also checked through the
// outlet help text, which shows a changed match value without any array being sent. The depth test
// builds its array in code, registers it and passes it to the patcher by name.
class ArrayNesting : public vorl::test::PatcherMessages {};

TEST_P(ArrayNesting, PrintWhatTheMessagesCause)
{
    ASSERT_NE(run("objects/array/", GetParam()), nullptr);
    EXPECT_EQ(console(), GetParam().console);
}

// The box "outer" holds 1, the array [2 [3]], 4 and sends it to both flattens.
const std::vector<vorl::test::PatcherSend> kNested = {
    {"three", 1, "int 3"}, {"mid", 1, "int 2"},  {"mid", 0, "append array d7_three"},
    {"outer", 1, "int 1"}, {"outer", 0, "append array d7_mid"}, {"outer", 0, "append 4"},
    {"outer", 0, "bang"},
};

// Insert positions are applied to a b c, which has four gaps. Negative ones count back from the
// end, so -1 is gap 3 and -2 is gap 2, giving a b x c; 10 and -10 are clamped to gaps 3 and 0.
// Routepass compares the first element and sends the array on whole, so b 1 2 keeps its b.
const MessagesCase kShapes[] = {
    {"InsertAfterTheFirst", "nesting.vorlpat", {{"insert", 1, "x"}, {"insert", 0, "list a b c"}},
     {posted("inserted", "a x b c")}},
    {"InsertAtMinusOneAppends", "nesting.vorlpat",
     {{"insert", 1, "x"}, {"insert", 2, "int -1"}, {"insert", 0, "list a b c"}}, {posted("inserted", "a b c x")}},
    {"InsertAtMinusTwoGoesBeforeTheLast", "nesting.vorlpat",
     {{"insert", 1, "x"}, {"insert", 2, "int -2"}, {"insert", 0, "list a b c"}}, {posted("inserted", "a b x c")}},
    {"InsertPastTheEndAppends", "nesting.vorlpat",
     {{"insert", 1, "x"}, {"insert", 2, "int 10"}, {"insert", 0, "list a b c"}}, {posted("inserted", "a b c x")}},
    {"InsertBeforeTheStartPrepends", "nesting.vorlpat",
     {{"insert", 1, "x"}, {"insert", 2, "int -10"}, {"insert", 0, "list a b c"}}, {posted("inserted", "x a b c")}},
    // A position beyond any long saturates rather than wrapping around to a negative one.
    {"APositionBeyondAnyLongAppends", "nesting.vorlpat", {{"insertfar", 1, "x"}, {"insertfar", 0, "list a b c"}},
     {posted("insertedfar", "a b c x")}},
    {"WrapMakesOneNestedArray", "nesting.vorlpat", {{"wrap", 0, "list 1 2"}},
     {posted("wrapped", "1"), posted("unwrapped", "1 2")}},
    {"RoutepassSendsAMatchOutOfItsOutlet", "nesting.vorlpat", {{"route", 0, "list b 1 2"}}, {posted("route1", "b 1 2")}},
    {"RoutepassSendsNoMatchOutOfTheLast", "nesting.vorlpat", {{"route", 0, "c"}}, {posted("route2", "c")}},
    {"RoutepassSendsAnEmptyArrayOutOfTheLast", "nesting.vorlpat", {{"route", 0, "emptyarray"}},
     {posted("route2", "emptyarray")}},
    {"RoutepassTakesANumberAtAMatchInlet", "nesting.vorlpat", {{"route", 1, "int 5"}, {"route", 0, "list 5 6"}},
     {posted("route0", "5 6")}},
};

INSTANTIATE_TEST_SUITE_P(Shapes, ArrayNesting, testing::ValuesIn(kShapes),
                         [](const auto &c) { return std::string(c.param.name); });

// The input is 1, [2, [3]], 4. One level lifted gives 1, 2, [3], 4, and a second pass opens the 3.
TEST_F(ArrayNesting, FlattenLiftsAllOrOneLevelByMode)
{
    ASSERT_NE(run("objects/array/", {"", "nesting.vorlpat", kNested, {}}), nullptr);
    const std::vector<ConsoleLine> lines = console();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], posted("flat", "1 2 3 4"));
    // Mode 1 leaves the innermost array whole, so it prints as its reference; once more lifts it.
    EXPECT_EQ(lines[1], posted("simple_twice", "1 2 3 4"));
    EXPECT_EQ(lines[2].name, "simple");
    // The reference name is generated, so only its prefix is fixed. The pattern allows no space in
    // it, which keeps it to a single element between 2 and 4.
    EXPECT_THAT(lines[2].text, testing::MatchesRegex("1 2 obj:array:[^ ]+ 4"));
}

// The help text of a routepass outlet, which names its match value.
std::string outlet_help(object *route, long index)
{
    // Starts as an empty string, so a method that writes nothing yields empty text rather than
    // garbage.
    char text[512] = "";
    method assist = zgetfn(route, gensym("assist"));
    // The 2 asks about an outlet, and index counts outlets from 0.
    vorl::as_fn<void (*)(object *, void *, long, long, char *)>(assist)(route, nullptr, 2, index, text);
    return text;
}

TEST_F(ArrayNesting, AnEmptyArrayAtAMatchInletMatchesEmptyarray)
{
    object *p = load("objects/array/nesting.vorlpat");
    ASSERT_NE(p, nullptr);
    object *route = named(p, "route");
    EXPECT_EQ(outlet_help(route, 1), "array out if comparison matches 'b'");
    typedmess(named(p, "empty"), gensym("bang"), 0, nullptr);  // its array goes to match inlet 2
    // Match inlet 2 belongs to outlet 1, since inlet 0 takes the array to be routed.
    EXPECT_EQ(outlet_help(route, 1), "array out if comparison matches 'emptyarray'");
    // The last outlet has no match value, so its text stays the same.
    EXPECT_EQ(outlet_help(route, 2), "array out if there are no matches");
}

TEST_F(ArrayNesting, RoutepassWithMoreThanSevenValuesRoutesToEach)
{
    object *p = load("objects/array/routepass_wide.vorlpat");
    ASSERT_NE(p, nullptr);
    // Drops what the load posted, leaving just the three routed lines.
    clear_console();
    for (const char *element : {"v9", "v1", "none"})
        typedmess(named(p, "route"), gensym(element), 0, nullptr);
    // Outlets count from 0, so v9 leaves by route8, and the unmatched symbol by the tenth outlet,
    // route9.
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("route8", "v9"), posted("route0", "v1"),
                                                  posted("route9", "none")}));
}

// An array nested 300 levels deep around the number 7.
_atomarray *deeply_nested()
{
    atom a;
    atom_setlong(&a, 7);
    _atomarray *inner = atomarray_new(1, &a);
    for (int level = 0; level < 300; ++level) {
        // The flag makes each array free the one inside it, so releasing the outermost frees the
        // whole chain.
        _atomarray *outer = atomarray_newflags(0, nullptr, ATOMARRAY_FLAG_FREECHILDREN);
        atom_setobj(&a, inner);
        atomarray_setatoms(outer, 1, &a);
        inner = outer;
    }
    return inner;
}

TEST_F(ArrayNesting, FlatteningStopsShortOfNestingTooDeep)
{
    object *p = load("objects/array/nesting.vorlpat");
    ASSERT_NE(p, nullptr);
    clear_console();
    symbol *name = nullptr;
    // The null name asks for a generated one, which is then used to send the array by reference.
    object *deep = arrayobj_register(&deeply_nested()->ob, &name);
    atom a;
    atom_setsym(&a, name);
    typedmess(named(p, "flatten"), gensym("array"), 1, &a);
    const std::vector<ConsoleLine> lines = console();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].name, "flat");
    // The limit of 256 falls before the 300 levels end, so the 7 is never reached and what prints
    // is a reference.
    EXPECT_EQ(lines[0].text.rfind("obj:array:", 0), 0u) << "the array met at the limit is kept whole";
    EXPECT_EQ(lines[1].kind, 1);
    EXPECT_EQ(lines[1].text, "arrays nested deeper than 256 levels are left unflattened");
    // Gives up the registration made above, and with it the nested arrays.
    arrayobj_release(deep);
}

}  // namespace
