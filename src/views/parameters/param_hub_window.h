// param_hub_window.h: the parameters window, class "param_hub_window" in "nobox": a locked patcher of
// its own with a separator line and the parameters table, one window per hub, its place and its
// columns remembered in "parameter_window.json" in the preferences folder, a search by name, and the
// snapshot, back-to-default and float-precision commands of its toolbar.
#pragma once

#include <array>

#include "views/parameters/param_hub_windata.h"
#include "vorl/object.h"

struct t_param_hub_window {
    object ob;
    object *patcher;            // owned: the window's own patcher
    object *view;
    t_param_hub_windata *table;
    object *hub;
    object *owner;              // the patcher that holds the hub
    object *line;
    char saved;                 // the state was written as the view went
};

// Registers "param_hub_window" and "param_hub_windata", once.
void param_hub_window_initclass();
// The hub's "show_window": opens the hub's window or brings it to the front. Added to "param_hub" by its
// class-registration hook, param_hub_register_window.
void param_hub_show_window(object *hub);
void param_hub_register_window(vorlclass *c);
// Fills the table with the parameters (Filling).
void param_hub_window_addsomerows(t_param_hub_window *x, long count, _param_object *const *parameters);
// Writes the state file.
void param_hub_window_savestate(t_param_hub_window *x);

namespace vorl::views::parameters {

// The rectangle the next parameters window opens at (x, y, width, height).
std::array<double, 4> param_hub_window_rect();

}  // namespace vorl::views::parameters
