// interface_jpatcher.cpp: the kernel's own answers about patchers (there are none, nothing is kept),
// the table in use and its stubs.
#include "kernel/interface/interface_jpatcher.h"

#include "kernel/interface/installed_table.h"

// Forwards what the kernel asks or tells about patchers, boxes, the workspace and dependencies to
// the installed table. By default queries answer zero or null, while notifications and dictionary
// calls do nothing. The stubs keep no state and check no argument: each loads the table from
// s_table, makes one call and hands back its result, so whatever must last between calls, such as
// the disabled mark on outlets, has to be kept by the table.
void interface_jpatcher::error_obtrusive_owner(object *, object *, const char *, object *, long, long) {}
int8_t interface_jpatcher::outletsdisabled(object *) { return 0; }
// The value is not kept: after setting 1 here, outletsdisabled still answers 0.
void interface_jpatcher::set_outletsdisabled(object *, int8_t) {}
// Null even for a valid patcher, so a caller must test the answer before using it.
object *interface_jpatcher::toppatcher(object *) { return nullptr; }
void interface_jpatcher::box_redraw(object *) {}
object *interface_jpatcher::box_textfield(object *) { return nullptr; }
void interface_jpatcher::workspace_kvz_restore(object *, _hashtab *) {}
void interface_jpatcher::workspace_recoveredits(object *, object *) {}
void interface_jpatcher::workspace_add(object *) {}
void interface_jpatcher::workspace_remove(object *) {}
// The dictionary is left as the caller passed it, with no empty entry added to mark that nothing
// was saved.
void interface_jpatcher::toolbarmods_todictionary(object *, _dictionary *) {}
void interface_jpatcher::toolbarmods_fromdictionary(object *, _dictionary *) {}
void interface_jpatcher::cleardependencies(object *) {}
void interface_jpatcher::cleardependencylist(object *) {}
void interface_jpatcher::dependencycache_todictionary(object *, _dictionary *, long) {}
void interface_jpatcher::savedependencies(object *, _dictionary *) {}
void interface_jpatcher::restoredependencies(object *, _dictionary *) {}
void interface_jpatcher::dependency(object *, symbol *, long, atom *) {}

namespace {

// Starts out pointing at its own built-in table and falls back to it when null is set, so get
// never answers null and the stubs call through it without a test.
vorl::installed_table<interface_jpatcher> s_table;

}  // namespace

// The table replaced is not reported to the caller, and it is not deleted either.
void set_jpatcher_interface(interface_jpatcher *table) { s_table.set(table); }

void interface_jpatcher_error_obtrusive_owner(object *patcher, object *owner, const char *text, object *listener,
                                              long value, long flags)
{
    s_table.get()->error_obtrusive_owner(patcher, owner, text, listener, value, flags);
}

int8_t interface_jpatcher_get_outletsdisabled(object *patcher) { return s_table.get()->outletsdisabled(patcher); }

void interface_jpatcher_set_outletsdisabled(object *patcher, int8_t disabled)
{
    s_table.get()->set_outletsdisabled(patcher, disabled);
}

object *interface_jpatcher_get_toppatcher(object *patcher) { return s_table.get()->toppatcher(patcher); }

void interface_jpatcher_jbox_redraw(object *box) { s_table.get()->box_redraw(box); }

object *interface_jpatcher_jbox_get_textfield(object *box) { return s_table.get()->box_textfield(box); }

void interface_jpatcher_workspace_kvz_restore(object *patcher, _hashtab *loadargs)
{
    s_table.get()->workspace_kvz_restore(patcher, loadargs);
}
void interface_jpatcher_workspace_recoveredits(object *patcher, object *box)
{
    s_table.get()->workspace_recoveredits(patcher, box);
}
void interface_jpatcher_workspace_add(object *patcher) { s_table.get()->workspace_add(patcher); }
void interface_jpatcher_workspace_remove(object *patcher) { s_table.get()->workspace_remove(patcher); }
// Reaches the table as toolbarmods_todictionary; a table that overrides it fills the caller's
// dictionary in place, since nothing is returned.
void interface_jpatcher_toolbarmods_appendtodictionary(object *patcher, _dictionary *d)
{
    s_table.get()->toolbarmods_todictionary(patcher, d);
}
void interface_jpatcher_toolbarmods_fromdictionary(object *patcher, _dictionary *d)
{
    s_table.get()->toolbarmods_fromdictionary(patcher, d);
}
void interface_jpatcher_cleardependencies(object *patcher) { s_table.get()->cleardependencies(patcher); }
void interface_jpatcher_cleardependencylist(object *patcher) { s_table.get()->cleardependencylist(patcher); }
// Reaches the table as dependencycache_todictionary, with the flag handed on uninterpreted.
void interface_jpatcher_doappenddependencycachetodictionary(object *patcher, _dictionary *d, long flag)
{
    s_table.get()->dependencycache_todictionary(patcher, d, flag);
}
void interface_jpatcher_savedependencies(object *patcher, _dictionary *d)
{
    s_table.get()->savedependencies(patcher, d);
}
void interface_jpatcher_restoredependencies(object *patcher, _dictionary *d)
{
    s_table.get()->restoredependencies(patcher, d);
}
// The count and the atom pointer go on as they came, unchecked and uncopied, so the atoms must
// stay valid for the length of the call.
void interface_jpatcher_dependency(object *patcher, symbol *s, long argc, atom *argv)
{
    s_table.get()->dependency(patcher, s, argc, argv);
}
