// interface_jpatcher.cpp: the kernel's own answers about patchers (there are none), the table in use
// and its stubs.
#include "kernel/interface/interface_jpatcher.h"

#include "kernel/interface/installed_table.h"

void interface_jpatcher::jpatcher_error_obtrusive_owner(object *, object *, const char *, object *, long, long) {}
int8_t interface_jpatcher::jpatcher_get_outletsdisabled(object *) { return 0; }
void interface_jpatcher::jpatcher_set_outletsdisabled(object *, int8_t) {}
object *interface_jpatcher::jpatcher_get_toppatcher(object *) { return nullptr; }
void interface_jpatcher::jbox_redraw(object *) {}
object *interface_jpatcher::jbox_get_textfield(object *) { return nullptr; }

namespace {

vorl::installed_table<interface_jpatcher> s_table;

}  // namespace

void set_jpatcher_interface(interface_jpatcher *table) { s_table.set(table); }

void interface_jpatcher_error_obtrusive_owner(object *patcher, object *owner, const char *text, object *listener,
                                              long value, long flags)
{
    s_table.get()->jpatcher_error_obtrusive_owner(patcher, owner, text, listener, value, flags);
}

int8_t interface_jpatcher_get_outletsdisabled(object *patcher)
{
    return s_table.get()->jpatcher_get_outletsdisabled(patcher);
}

void interface_jpatcher_set_outletsdisabled(object *patcher, int8_t disabled)
{
    s_table.get()->jpatcher_set_outletsdisabled(patcher, disabled);
}

object *interface_jpatcher_get_toppatcher(object *patcher) { return s_table.get()->jpatcher_get_toppatcher(patcher); }

void interface_jpatcher_jbox_redraw(object *box) { s_table.get()->jbox_redraw(box); }

object *interface_jpatcher_jbox_get_textfield(object *box) { return s_table.get()->jbox_get_textfield(box); }
