// patcher_symbols.cpp: filling the patcher's symbol pointers.
#include "kernel/symbols/patcher_symbols.h"

#include <string>

#define VORL_PATCHER_SYMBOL(variable, text) symbol *variable = nullptr;
#include "kernel/symbols/patcher_symbols.inc"
#undef VORL_PATCHER_SYMBOL

#define VORL_KERNEL_PATCHER_SYMBOL(variable, text, translated) symbol *variable = nullptr;
#include "kernel/symbols/kernel_patcher_symbols.inc"
#undef VORL_KERNEL_PATCHER_SYMBOL

symbol *ps_All = nullptr;

namespace {

struct patcher_symbol {
    symbol **variable;
    const char *text;
    bool translated;
};

constexpr patcher_symbol patcher_set[] = {
#define VORL_PATCHER_SYMBOL(variable, text) {&variable, text, false},
#include "kernel/symbols/patcher_symbols.inc"
#undef VORL_PATCHER_SYMBOL
};

constexpr patcher_symbol kernel_set[] = {
#define VORL_KERNEL_PATCHER_SYMBOL(variable, text, translated) {&variable, text, translated},
#include "kernel/symbols/kernel_patcher_symbols.inc"
#undef VORL_KERNEL_PATCHER_SYMBOL
};

// Other threads may already read the pointers when a set is filled again, so a pointer is written
// only when it changes.
void fill(symbol *&variable, symbol *s)
{
    if (variable != s)
        variable = s;
}

template <std::size_t N>
void fill_set(const patcher_symbol (&set)[N])
{
    for (const patcher_symbol &p : set)
        fill(*p.variable, p.translated ? gensym_tr(p.text) : gensym(p.text));
}

}  // namespace

void jpatcher_syms_init() { fill_set(patcher_set); }

void jpatcher_kernel_syms_init()
{
    jpatcher_syms_init();
    fill_set(kernel_set);
    // Built in a string, so a translation of any length fits.
    const std::string all = std::string(gensym_tr("All")->name) + " \xE2\x96\xBE";
    fill(ps_All, gensym(all.c_str()));
}
