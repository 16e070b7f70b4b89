// patcher_symbols_test.cpp: the patcher's symbol pointers after they are filled.
#include <gtest/gtest.h>

#include "kernel/symbols/patcher_symbols.h"

namespace {

TEST(PatcherSymbols, PointersHoldTheirSymbols)
{
    jpatcher_kernel_syms_init();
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

}  // namespace
