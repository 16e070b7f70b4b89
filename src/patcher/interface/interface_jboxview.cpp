// interface_jboxview.cpp: the patcher layer's own answers for box views (nothing to do), the table in
// use and its stubs.
#include "patcher/interface/interface_jboxview.h"

#include "kernel/interface/installed_table.h"

void interface_jboxview::jboxview_notifybgcolor(object *) {}
void interface_jboxview::jboxview_updatescrollbars(object *) {}

namespace {

vorl::installed_table<interface_jboxview> s_table;

}  // namespace

interface_jboxview *set_jboxview_interface(interface_jboxview *table) { return s_table.set(table); }

void interface_jboxview_notifybgcolor(object *box) { s_table.get()->jboxview_notifybgcolor(box); }
void interface_jboxview_updatescrollbars(object *box) { s_table.get()->jboxview_updatescrollbars(box); }
