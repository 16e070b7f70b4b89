// routing.h: the boxes that dispatch a message to one of several outlets by comparing it with their
// arguments ("route" and "routepass", "messfilt", "select"), and what they share: how the rest of a
// matched message leaves an outlet, and the text of an argument in assistance.
#pragma once

#include <string>

#include "vorl/atom.h"
#include "vorl/outlet.h"

// Registers "route" (alias "routepass"), "messfilt" and "select" (alias "sel").
void route_initclass();
void messfilt_initclass();
void select_initclass();

namespace vorl::objects {

// Sends what is left of a matched message: bang for no atoms; one number as that number; several atoms
// led by a number as a list; atoms led by a symbol as a message with that symbol as selector.
void output_rest(outlet *out, long argc, atom *argv);

// Sends a message as it came: numbers, lists and bang by their own sends, anything else by selector.
void output_unchanged(outlet *out, symbol *s, long argc, atom *argv);

// The text of one atom, as the assistance of these boxes shows an argument.
std::string atom_text(const atom *a);

}  // namespace vorl::objects
