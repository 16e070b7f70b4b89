// interface_jpatcher.cpp: the kernel's own answers about patchers (there are none, nothing is kept),
// the table in use and its stubs.
#include "kernel/interface/interface_jpatcher.h"

#include "kernel/interface/installed_table.h"

void interface_jpatcher::jpatcher_error_obtrusive_owner(object *, object *, const char *, object *, long, long) {}
int8_t interface_jpatcher::jpatcher_get_outletsdisabled(object *) { return 0; }
void interface_jpatcher::jpatcher_set_outletsdisabled(object *, int8_t) {}
object *interface_jpatcher::jpatcher_get_toppatcher(object *) { return nullptr; }
void interface_jpatcher::jbox_redraw(object *) {}
object *interface_jpatcher::jbox_get_textfield(object *) { return nullptr; }
void interface_jpatcher::jpatcher_workspace_kvz_restore(object *, _hashtab *) {}
void interface_jpatcher::jpatcher_workspace_recoveredits(object *, object *) {}
void interface_jpatcher::jpatcher_workspace_add(object *) {}
void interface_jpatcher::jpatcher_workspace_remove(object *) {}
void interface_jpatcher::jpatcher_toolbarmods_appendtodictionary(object *, _dictionary *) {}
void interface_jpatcher::jpatcher_toolbarmods_fromdictionary(object *, _dictionary *) {}
void interface_jpatcher::jpatcher_cleardependencies(object *) {}
void interface_jpatcher::jpatcher_cleardependencylist(object *) {}
void interface_jpatcher::jpatcher_doappenddependencycachetodictionary(object *, _dictionary *, long) {}
void interface_jpatcher::jpatcher_savedependencies(object *, _dictionary *) {}
void interface_jpatcher::jpatcher_restoredependencies(object *, _dictionary *) {}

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

void interface_jpatcher_workspace_kvz_restore(object *patcher, _hashtab *loadargs)
{
    s_table.get()->jpatcher_workspace_kvz_restore(patcher, loadargs);
}
void interface_jpatcher_workspace_recoveredits(object *patcher, object *box)
{
    s_table.get()->jpatcher_workspace_recoveredits(patcher, box);
}
void interface_jpatcher_workspace_add(object *patcher) { s_table.get()->jpatcher_workspace_add(patcher); }
void interface_jpatcher_workspace_remove(object *patcher) { s_table.get()->jpatcher_workspace_remove(patcher); }
void interface_jpatcher_toolbarmods_appendtodictionary(object *patcher, _dictionary *d)
{
    s_table.get()->jpatcher_toolbarmods_appendtodictionary(patcher, d);
}
void interface_jpatcher_toolbarmods_fromdictionary(object *patcher, _dictionary *d)
{
    s_table.get()->jpatcher_toolbarmods_fromdictionary(patcher, d);
}
void interface_jpatcher_cleardependencies(object *patcher) { s_table.get()->jpatcher_cleardependencies(patcher); }
void interface_jpatcher_cleardependencylist(object *patcher) { s_table.get()->jpatcher_cleardependencylist(patcher); }
void interface_jpatcher_doappenddependencycachetodictionary(object *patcher, _dictionary *d, long flag)
{
    s_table.get()->jpatcher_doappenddependencycachetodictionary(patcher, d, flag);
}
void interface_jpatcher_savedependencies(object *patcher, _dictionary *d)
{
    s_table.get()->jpatcher_savedependencies(patcher, d);
}
void interface_jpatcher_restoredependencies(object *patcher, _dictionary *d)
{
    s_table.get()->jpatcher_restoredependencies(patcher, d);
}
