// patcher_symbols_test.cpp: the patcher's symbol pointers after they are filled.
#include <gtest/gtest.h>

#include "kernel/core/init.h"
#include "kernel/symbols/patcher_symbols.h"
#include "kernel/symbols/symtab.h"
#include "vorl/hashtab.h"
#include "vorl/object.h"

namespace {

TEST(PatcherSymbols, PointersHoldTheirSymbols)
{
    // The pointers are variables that this call fills, so it has to run before they are compared.
    jpatcher_kernel_syms_init();
    // The table holds the addresses of the pointers. A variable's name need not match its text:
    // ps_hashbox stands for "###box###", and ps_All has a space and three more bytes after "All".
    const struct {
        symbol *const *variable;
        const char *text;
    } cases[] = {
        {&ps__set, "set"},
        {&ps_alpha, "alpha"},
        {&ps_jp_position, "position"},
        {&ps_pound_PD, "#PD"},
        {&ps_zorder, "zorder"},
        {&ps_key_backslash, "key_backslash"},
        {&ps_hashbox, "###box###"},
        {&ps_Basic, "Basic"},
        {&ps_Parameter, "Parameter"},
        {&ps_Recent, "Recent"},
        {&ps_jpatcheranimator_end, "jpatcheranimator_end"},
        {&ps_All, "All \xE2\x96\xBE"},
    };
    for (const auto &c : cases) {
        ASSERT_NE(*c.variable, nullptr) << c.text;
        EXPECT_EQ(*c.variable, gensym(c.text)) << c.text;
    }
    EXPECT_EQ(ps__set, ps_set);  // "set" is a static name
}

// Code that kept a symbol from the first filling can go on comparing it by pointer, because
// looking up the same text again gives the same symbol.
TEST(PatcherSymbols, FillingAgainKeepsTheSymbols)
{
    jpatcher_kernel_syms_init();
    symbol *const before[] = {ps__set, ps_jpatcher, ps_x86, ps_All};
    jpatcher_syms_init();
    jpatcher_kernel_syms_init();
    symbol *const after[] = {ps__set, ps_jpatcher, ps_x86, ps_All};
    for (std::size_t i = 0; i < std::size(before); ++i)
        EXPECT_EQ(after[i], before[i]);
}

TEST(PatcherSymbols, TranslatedNamesFollowTheInstalledMap)
{
    obex_init();  // the map is a hash table
    // The map goes from symbol to symbol, with the untranslated name as key.
    _hashtab *map = hashtab_new(0);
    ASSERT_NE(map, nullptr);
    hashtab_storesym(map, gensym("Basic"), gensym("Grundlegend"));
    hashtab_storesym(map, gensym("All"), gensym("Alle"));
    hashtab_storesym(map, gensym("Parameter"), gensym("Parameterwert"));
    hashtab_storesym(map, gensym("Recent"), nullptr);  // no value: left untranslated
    translation_core_map(map);

    const struct {
        const char *text;
        const char *translation;
    } cases[] = {{"Basic", "Grundlegend"}, {"All", "Alle"}, {"Recent", "Recent"}, {"Color", "Color"}};
    // A name whose value is null ("Recent") and one that is not in the map ("Color") both come
    // back as themselves.
    for (const auto &c : cases)
        EXPECT_EQ(gensym_tr(c.text), gensym(c.translation)) << c.text;

    // Installing a map does not touch pointers that are already filled; they take up the
    // translations when they are filled again.
    jpatcher_kernel_syms_init();
    EXPECT_EQ(ps_Basic, gensym("Grundlegend"));
    EXPECT_EQ(ps_Parameter, gensym("Parameter"));  // never translated
    EXPECT_EQ(ps_Recent, gensym("Recent"));
    // The map knows just "All". The word is translated first and the ending added afterwards, so
    // "Alle" keeps the same ending.
    EXPECT_EQ(ps_All, gensym("Alle \xE2\x96\xBE"));

    // The map is taken out before it is freed, so that no lookup reaches a dead table, and the
    // pointers are filled again to drop the translated symbols.
    translation_core_map(nullptr);
    jpatcher_kernel_syms_init();
    EXPECT_EQ(ps_Basic, gensym("Basic"));
    EXPECT_EQ(ps_All, gensym("All \xE2\x96\xBE"));
    object_free(map);
}

}  // namespace
