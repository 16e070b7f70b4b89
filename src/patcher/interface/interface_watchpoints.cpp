// interface_watchpoints.cpp: the patcher layer's own answers for the Watchpoints window (no window,
// nothing to do), the table in use and its stubs.
#include "patcher/interface/interface_watchpoints.h"

#include "kernel/interface/installed_table.h"

void interface_watchpoints::addwiretap(object *) {}
void interface_watchpoints::redraw_taps() {}

namespace {

vorl::installed_table<interface_watchpoints> s_table;

}  // namespace

interface_watchpoints *set_watchpoints_interface(interface_watchpoints *table) { return s_table.set(table); }

void interface_tapviewer_addwiretap(object *tap) { s_table.get()->addwiretap(tap); }
void interface_tapviewer_redraw() { s_table.get()->redraw_taps(); }
