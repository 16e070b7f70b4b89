// interface_jpatchercontroller.cpp: the kernel's own controller (none), the table in use and its stubs.
#include "kernel/interface/interface_jpatchercontroller.h"

#include "kernel/interface/installed_table.h"

using controller_table = interface_jpatchercontroller;

// Gives each controller operation a body that changes nothing, so the class can be created as it
// stands and a table deriving from it overrides only what it implements. The free functions
// further down hold no logic of their own: each fetches the table in use and passes its arguments
// on unchanged. The bodies here ignore those arguments, so they neither keep nor free a dictionary
// handed to them.
long controller_table::addsnapshot(object *, object *, _dictionary *, long) { return -1; }
long controller_table::replacesnapshot(object *, object *, symbol *, _dictionary *) { return -1; }
long controller_table::deletesnapshot(object *, object *, symbol *, long) { return -1; }
long controller_table::movesnapshot(object *, object *, symbol *, long) { return -1; }
long controller_table::namesnapshot(object *, object *, symbol *, symbol *, symbol *) { return -1; }
long controller_table::autosavesnapshot(object *, object *, long) { return -1; }
// Answers 0 and not the -1 of its neighbours, because a caller testing for non-zero would take -1
// to mean that a transaction is open.
long controller_table::insidetransaction(object *) { return 0; }
void controller_table::wrapper_begin(object *, symbol *) {}
void controller_table::wrapper_end(object *, long) {}
long controller_table::mapping_state(object *, _dictionary *) { return -1; }
long controller_table::mapping_update(object *, _dictionary *, _dictionary *) { return -1; }
long controller_table::mapping_delete(object *, _dictionary *, long) { return -1; }
long controller_table::mapping_create(object *, _dictionary *, long) { return -1; }
long controller_table::parameterbanks_newbank(object *, object *, long, symbol *, long, atom *) { return -1; }
long controller_table::parameterbanks_deletebank(object *, object *, long) { return -1; }
long controller_table::parameterbanks_editbank(object *, object *, long, symbol *, long, atom *) { return -1; }

namespace {

vorl::installed_table<controller_table> s_table;

// Looked up on each call and not cached, so a newly installed table serves the next call. The
// stubs dereference the result without a test, so it must not be null even when nothing is
// installed.
controller_table *table() { return s_table.get(); }

}  // namespace

// The answer lets a caller put the former table back later: installing A first answers null,
// installing B then answers A, and null after that answers B.
controller_table *set_jpatchercontroller_interface(controller_table *t) { return s_table.set(t); }

long interface_jpatchercontroller_addsnapshot(object *controller, object *obj, _dictionary *d, long index)
{
    return table()->addsnapshot(controller, obj, d, index);
}
long interface_jpatchercontroller_replacesnapshot(object *controller, object *obj, symbol *id, _dictionary *d)
{
    return table()->replacesnapshot(controller, obj, id, d);
}
long interface_jpatchercontroller_deletesnapshot(object *controller, object *obj, symbol *id, long index)
{
    return table()->deletesnapshot(controller, obj, id, index);
}
long interface_jpatchercontroller_movesnapshot(object *controller, object *obj, symbol *id, long position)
{
    return table()->movesnapshot(controller, obj, id, position);
}
long interface_jpatchercontroller_namesnapshot(object *controller, object *obj, symbol *id, symbol *oldname,
                                               symbol *newname)
{
    return table()->namesnapshot(controller, obj, id, oldname, newname);
}
long interface_jpatchercontroller_autosavesnapshot(object *controller, object *obj, long flag)
{
    return table()->autosavesnapshot(controller, obj, flag);
}
long interface_jpatchercontroller_insidetransaction(object *controller)
{
    return table()->insidetransaction(controller);
}
// Begin and end each look the table up separately, so the same table must stay installed between
// them for the end to reach the one that saw the begin.
void interface_jpatchercontroller_wrapper_begin(object *controller, symbol *selector)
{
    table()->wrapper_begin(controller, selector);
}
void interface_jpatchercontroller_wrapper_end(object *controller, long discard)
{
    table()->wrapper_end(controller, discard);
}
long interface_jpatchercontroller_mapping_state(object *controller, _dictionary *mappings)
{
    return table()->mapping_state(controller, mappings);
}
long interface_jpatchercontroller_mapping_update(object *controller, _dictionary *oldmap, _dictionary *newmap)
{
    return table()->mapping_update(controller, oldmap, newmap);
}
// The perform flag goes through uninterpreted. The kernel's own body ignores it, so 0 and 1 both
// answer -1 there.
long interface_jpatchercontroller_mapping_delete(object *controller, _dictionary *mapping, long perform)
{
    return table()->mapping_delete(controller, mapping, perform);
}
long interface_jpatchercontroller_mapping_create(object *controller, _dictionary *mapping, long perform)
{
    return table()->mapping_create(controller, mapping, perform);
}
// The count must match the atoms behind the pointer; neither is checked or copied on the way
// through.
long interface_jpatchercontroller_parameterbanks_newbank(object *controller, object *caller, long index, symbol *name,
                                                         long count, atom *parameters)
{
    return table()->parameterbanks_newbank(controller, caller, index, name, count, parameters);
}
long interface_jpatchercontroller_parameterbanks_deletebank(object *controller, object *caller, long index)
{
    return table()->parameterbanks_deletebank(controller, caller, index);
}
long interface_jpatchercontroller_parameterbanks_editbank(object *controller, object *caller, long index,
                                                          symbol *name, long count, atom *parameters)
{
    return table()->parameterbanks_editbank(controller, caller, index, name, count, parameters);
}
