// parameter_windows.cpp: the parameter windows' start-up steps.
#include "views/parameters/parameter_windows.h"

#include "kernel/startup/startup_table.h"
#include "views/parameters/param_banks_window.h"
#include "views/parameters/param_hub_window.h"

// Passes the class-registration functions of both windows to the start-up table, each under its
// function's own name, without calling them here.
void vorl::views::parameters::contribute_startup_steps()
{
    vorl::startup::contribute("param_hub_window_initclass", param_hub_window_initclass);
    vorl::startup::contribute("param_banks_window_initclass", param_banks_window_initclass);
}
