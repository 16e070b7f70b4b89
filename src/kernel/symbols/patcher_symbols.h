// patcher_symbols.h: the patcher's symbol pointers, filled once at start-up: the patcher symbol set
// (names of patchers, boxes, views and their messages) and the kernel's further set (key names,
// inspector tabs and others). The variables are listed in the two .inc files.
#pragma once

#include "vorl/symbol.h"

#define VORL_PATCHER_SYMBOL(variable, text) extern symbol *variable;
#include "kernel/symbols/patcher_symbols.inc"
#undef VORL_PATCHER_SYMBOL

#define VORL_KERNEL_PATCHER_SYMBOL(variable, text, translated) extern symbol *variable;
#include "kernel/symbols/kernel_patcher_symbols.inc"
#undef VORL_KERNEL_PATCHER_SYMBOL

// The translated "All", a blank and a small down-pointing triangle.
extern symbol *ps_All;

// Fills the patcher symbol set; calling it again leaves the same symbols.
void jpatcher_syms_init();
// Fills the patcher symbol set, then the kernel's set.
void jpatcher_kernel_syms_init();
