// interface_parameters.cpp: the patcher layer's own answers for the parameters (nothing is found and
// nothing changes) and the table in use.
#include "patcher/interface/interface_parameters.h"

#include "kernel/interface/installed_table.h"

namespace {

// Holds the table through which the patcher layer reaches the parameters, with defaults that let
// callers run without any. A table set through set_parameters_interface overrides what it
// supports, and callers use its members directly through parameters_interface.
vorl::installed_table<interface_parameters> s_table;

}  // namespace

object *interface_parameters::hub(object *, long) { return nullptr; }
object *interface_parameters::param_object(object *, symbol *) { return nullptr; }
long interface_parameters::bankcount(object *) { return 0; }
symbol *interface_parameters::bankname(object *, long) { return nullptr; }
// Answers 0 and leaves names unwritten, so only as many entries as the answer says may be read.
long interface_parameters::bankparamnames(object *, long, long, atom *) { return 0; }
long interface_parameters::newbank(object *, object *, long, symbol *, long, atom *) { return -1; }
long interface_parameters::editbank(object *, object *, long, symbol *, long, atom *) { return -1; }
long interface_parameters::deletebank(object *, object *, long) { return -1; }
long interface_parameters::map_todictionary(object *, _dictionary *) { return -1; }
long interface_parameters::map_fromdictionary(object *, _dictionary *) { return -1; }
long interface_parameters::map_update(object *, _dictionary *, _dictionary *) { return -1; }
long interface_parameters::map_create(object *, _dictionary *) { return -1; }
long interface_parameters::map_delete(object *, _dictionary *) { return -1; }
long interface_parameters::in_host(object *) { return 0; }
// rgba is left as it was on -1, so the caller needs a colour of its own to fall back on.
long interface_parameters::legacy_rgba(symbol *, t_jrgba *) { return -1; }
symbol *interface_parameters::host_colour_name(long) { return nullptr; }

interface_parameters *set_parameters_interface(interface_parameters *table) { return s_table.set(table); }

// Fetch this for each use: a pointer kept across set_parameters_interface still leads to the
// earlier table.
interface_parameters *parameters_interface() { return s_table.get(); }
