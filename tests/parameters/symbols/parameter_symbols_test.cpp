// The parameter symbol table and the info numbers: the symbols are the names they stand for, the
// display names are the translated ones, and the numbers map to their attributes and back, with the
// unassigned numbers and unknown symbols answered as such.
#include <gtest/gtest.h>

#include "parameters/symbols/parameter_symbols.h"
#include "parameters/symbols/parameter_symtab.h"
#include "support/parameters/parameter_start.h"
#include "vorl/symbol.h"

namespace {

TEST(ParameterSymbols, TableHoldsTheNamesAndTheDisplayNames)
{
    vorl::test::start_parameters();
    parameter_symbol_init();
    const auto &s = g_parameter_symbols;
    EXPECT_EQ(s.valueof, gensym("valueof"));
    EXPECT_EQ(s.zarn_remote, gensym("zarn.remote~"));
    EXPECT_EQ(s.hh_parameter_minmax, gensym("##parameter_minmax##"));
    EXPECT_EQ(s.u_parameter_osc_valuemode, gensym("_parameter_osc_valuemode"));
    EXPECT_EQ(sizeof(parameter_symbols), 160 * sizeof(symbol *));
    const struct {
        symbol *name;
        const char *text;
    } names[] = {
        {parameter_unitstyle_name(10), "Native (Type)"}, {parameter_unitstyle_name(0), "Int"},
        {parameter_unitstyle_name(2), "Time (ms)"},      {parameter_unitstyle_name(9), "Custom"},
        {parameter_type_name(3), "Blob"},                {parameter_modmode_name(4), "Absolute"},
        {parameter_visibility_name(1), "Stored Only"},
    };
    for (const auto &n : names)
        EXPECT_EQ(n.name, gensym_tr(n.text)) << n.text;
    EXPECT_EQ(parameter_unitstyle_name(11), nullptr);
    EXPECT_EQ(parameter_type_name(-1), nullptr);
}

TEST(ParameterSymtab, NumbersAndAttributesMapBothWays)
{
    parameter_symtab_init();
    parameter_symtab_init();  // a second call changes nothing
    const struct {
        long number;
        const char *name;
    } cases[] = {
        {0, "parameter_vorlval"},  {4, "parameter_longname"}, {18, "parameter_speedlim"},
        {20, "parameter_units"},   {35, "devicestatechanged"}, {39, "parameter_range"},
        {45, "parameter_osc_valuemode"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(object_parameter_type2symbol(c.number), gensym(c.name));
        EXPECT_EQ(object_parameter_symbol2type(gensym(c.name)), c.number);
    }
    for (long unassigned : {19L, 40L, 41L, 42L, 46L, -2L})
        EXPECT_EQ(object_parameter_type2symbol(unassigned), gensym("")) << unassigned;
    EXPECT_EQ(object_parameter_symbol2type(gensym("")), -1);
    EXPECT_EQ(object_parameter_symbol2type(gensym("not_a_parameter_attribute")), -1);
    EXPECT_EQ(object_parameter_symbol2type(nullptr), -1);
}

}  // namespace
