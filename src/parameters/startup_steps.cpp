// startup_steps.cpp: the parameter system's start-up, run once in the patcher layer's early start-up,
// and its shut-down.
#include "parameters/startup_steps.h"

#include "kernel/startup/startup_table.h"
#include "objects/outside/sprintf_box.h"
#include "objects/regexp/regexp.h"
#include "parameters/api/parameter_api.h"
#include "parameters/box/param_boxobj.h"
#include "parameters/clients/param_clients.h"
#include "parameters/colors/param_global.h"
#include "parameters/hub/param_hub.h"
#include "parameters/mappings/parameter_map.h"
#include "parameters/object/attr_param.h"
#include "parameters/osc/paraminfo.h"
#include "parameters/record/param_object.h"
#include "parameters/symbols/parameter_symbols.h"
#include "parameters/symbols/parameter_symtab.h"
#include "parameters/utils/param_utils.h"
#include "vorl/symbol.h"

void parameter_init(void)
{
    param_object_initclass();
    gensym("earlyarrival");
    parameter_symbol_init();
    parameter_symtab_init();
    parameter_utils_init();
    attr_param_init();
    param_global_init();
    param_hub_initclass();
    parameter_api_init();
    param_boxobj_init();
    parameter_info_init();
    parameter_map_init();
    paraminfo_initclass();
    // The classes the parameter system makes by name: note and unit parsing, and custom units.
    vorlpcre_init();
    sprintf_box_initclass();
}

void parameter_free(void) { param_global_free_colors(); }

void vorl::parameters::contribute_startup_steps() { vorl::startup::contribute("parameter_init", parameter_init); }
