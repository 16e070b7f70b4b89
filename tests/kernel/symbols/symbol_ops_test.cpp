// symbol_ops_test.cpp: ordering symbols by text and stripping surrounding quotes.
#include <gtest/gtest.h>

#include "kernel/symbols/symtab.h"

namespace {

// The result is 1 when the first text sorts before or equals the second, and 0 otherwise, not a
// three-way answer. Bytes compare unsigned here: 0xe9 sorts after "z".
TEST(SymbolCompare, OrdersBytewise)
{
    const struct {
        const char *a;
        const char *b;
        long result;
    } cases[] = {
        {"a", "b", 1}, {"b", "a", 0}, {"a", "a", 1},  {"a", "ab", 1},       {"ab", "a", 0},
        {"", "a", 1},  {"a", "", 0},  {"B", "a", 1},  {"\xe9", "z", 0},     {"z", "\xe9", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(symbol_compare(gensym(c.a), gensym(c.b)), c.result) << c.a << " / " << c.b;
}

// Both ends must carry a quote, and one pair is removed: "a"b" in quotes keeps its inner quote. A
// lone quote counts as both ends and leaves the empty text.
TEST(SymbolStripQuotes, TakesTheTextBetweenQuotes)
{
    const struct {
        const char *text;
        const char *result;
    } cases[] = {
        {"\"abc\"", "abc"}, {"abc", "abc"}, {"\"abc", "\"abc"}, {"abc\"", "abc\""},
        {"\"", ""},         {"\"\"", ""},   {"", ""},           {"\"a\"b\"", "a\"b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(symbol_stripquotes(gensym(c.text)), gensym(c.result)) << c.text;
}

}  // namespace
