// param_banks_list.h: the hub's bank list as the bank messages and the controller's callbacks share
// it: made on first need, records built from atoms and checked against the hub's parameters, banks
// added, stored, deleted, edited from message arguments, and the change broadcast queued.
#pragma once

#include <vector>

#include "parameters/hub/param_hub.h"

namespace vorl::parameters::banks {

inline constexpr long kSlots = 8;

symbol *dash();
// The list, made first when it was not: from the saved banks, else from the mapping indices.
std::vector<param_bank> &list(object *hub);
param_bank *find(object *hub, long index);
// A new bank from arguments (Adding a bank): 0, or -1 without a name or for a negative index given
// in the bank's own place.
long add(object *hub, object *caller, long index, symbol *name, long count, const atom *params);
// Deletes the bank of that index, renumbering the later ones: 0, or -1 (reported) without it.
long remove(object *hub, object *caller, long index);
// Checks the slots against the hub's parameters (bad slots become "-", reported in the caller's name):
// false only for a negative index.
bool verify(object *hub, object *caller, param_bank &b);
// The edit's arguments onto a copy of the bank (the first bad argument is reported and ends them).
void parse_edit(param_bank &b, long index, symbol *name, long count, const atom *params);
// Edits the bank of that index: a copy parsed, checked and stored over it. 0, or -1 without the bank
// (silently) or for a record that fails the check.
long edit(object *hub, object *caller, long index, symbol *name, long count, const atom *params);
// The bank over the one of its index, or appended (sorted, gaps filled) when there is none.
void store(object *hub, const param_bank &b);
// Queues the change broadcast (the plug device hears "bankschanged") on the main thread.
void schedule_broadcast(object *hub);

}  // namespace vorl::parameters::banks
