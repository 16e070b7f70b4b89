// common_symbols_test.cpp: the common-symbol table's layout and contents.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "kernel/symbols/symtab.h"
#include "vorl/commonsyms.h"

namespace {

// Reads the table as a plain array of symbol pointers, counted from its start, with the header in
// slot 0. The copy avoids reading the struct through a pointer of another type. The number is not
// checked against the size of the table.
symbol *slot(const common_symbols_table *table, std::size_t number)
{
    symbol *s;
    std::memcpy(&s, reinterpret_cast<const char *>(table) + number * sizeof(symbol *), sizeof s);
    return s;
}

TEST(CommonSymbols, TableIsMadeOnce)
{
    common_symbols_table *table = common_symbols_gettable();
    ASSERT_NE(table, nullptr);
    // A second call must hand out the same table, so pointers to it and to its symbols stay valid
    // for those who keep them.
    EXPECT_EQ(common_symbols_gettable(), table);
    EXPECT_EQ(_common_symbols, table);
    EXPECT_EQ(table->header, 500);
}

TEST(CommonSymbols, FieldsSitAtTheirSlots)
{
    const struct {
        std::size_t offset;
        std::size_t number;
        const char *text;
    } cases[] = {
        {offsetof(common_symbols_table, s__preset), 1, "_preset"},
        {offsetof(common_symbols_table, s_angle_default), 125, "<default>"},
        {offsetof(common_symbols_table, s_angle_none), 126, "<none>"},
        {offsetof(common_symbols_table, s_comma), 161, ","},
        {offsetof(common_symbols_table, s_hyphen), 162, "-"},
        {offsetof(common_symbols_table, s_semicolon), 163, ";"},
        {offsetof(common_symbols_table, s_space), 164, " "},
        {offsetof(common_symbols_table, s_delete), 269, "delete"},
        {offsetof(common_symbols_table, s_delete_2), 270, "delete"},
        {offsetof(common_symbols_table, s_lines), 569, "lines"},
        {offsetof(common_symbols_table, s_insert), 644, "insert"},
        {offsetof(common_symbols_table, s_insert_2), 646, "insert"},
        {offsetof(common_symbols_table, s_lines_2), 781, "lines"},
        {offsetof(common_symbols_table, s_empty), 921, ""},
        {offsetof(common_symbols_table, s_pound_B), 1043, "#B"},
        {offsetof(common_symbols_table, s_utf_8), 1404, "utf-8"},
        {offsetof(common_symbols_table, s_Sans_Serif), 1454, "Sans Serif"},
    };
    const common_symbols_table *table = common_symbols_gettable();
    for (const auto &c : cases) {
        // Ties the field to its number: with 8-byte pointers, slot 125 must lie at byte 1000. A
        // field added or removed earlier in the struct would shift it.
        EXPECT_EQ(c.offset, c.number * sizeof(symbol *)) << c.text;
        symbol *s = slot(table, c.number);
        ASSERT_NE(s, nullptr) << c.text;
        EXPECT_STREQ(s->name, c.text);
        // Some texts have two slots, such as delete in 269 and 270; both must hold the one symbol
        // that gensym gives.
        EXPECT_EQ(s, gensym(c.text));
    }
}

TEST(CommonSymbols, SlotsHoldTheInternedSymbols)
{
    const common_symbols_table *table = common_symbols_gettable();
    // Starts at 1 because slot 0 is the header, not a symbol.
    for (std::size_t number = 1; number <= 1454; ++number) {
        symbol *s = slot(table, number);
        ASSERT_NE(s, nullptr) << number;
        // Looking up a symbol's own name must lead back to it, so callers can compare symbols by
        // pointer.
        EXPECT_EQ(gensym(s->name), s) << number;
    }
    EXPECT_EQ(table->s_delete, table->s_delete_2);
    EXPECT_EQ(table->s_insert, table->s_insert_2);
    EXPECT_EQ(table->s_lines, table->s_lines_2);
    // The table and the separate global symbols must agree, as code may compare one with the
    // other.
    EXPECT_EQ(table->s_empty, ps_);
    EXPECT_EQ(table->s_bang, ps_bang);
    EXPECT_EQ(table->s_int, ps_int);
}

}  // namespace
