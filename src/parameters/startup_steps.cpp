// startup_steps.cpp: the parameter system's start-up, run once in the patcher layer's early start-up.
#include "parameters/startup_steps.h"

#include "kernel/startup/startup_table.h"
#include "objects/regexp/regexp.h"
#include "parameters/symbols/parameter_symbols.h"
#include "parameters/symbols/parameter_symtab.h"
#include "parameters/utils/param_utils.h"
#include "vorl/symbol.h"

void parameter_init(void)
{
    gensym("earlyarrival");
    parameter_symbol_init();
    parameter_symtab_init();
    parameter_utils_init();
    // The class the parameter system makes by name for note and unit parsing.
    vorlpcre_init();
}

void vorl::parameters::contribute_startup_steps() { vorl::startup::contribute("parameter_init", parameter_init); }
