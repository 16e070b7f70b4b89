// interface_preferences.cpp: the patcher layer's own answer for the preferences (the system font is
// "Arial"), the table in use and its stub.
#include "patcher/interface/interface_preferences.h"

#include "kernel/interface/installed_table.h"
#include "vorl/symbol.h"

symbol *interface_preferences::preferences_getsystemfontname() { return gensym("Arial"); }

namespace {

vorl::installed_table<interface_preferences> s_table;

}  // namespace

interface_preferences *set_preferences_interface(interface_preferences *table) { return s_table.set(table); }

symbol *interface_preferences_getsystemfontname() { return s_table.get()->preferences_getsystemfontname(); }
