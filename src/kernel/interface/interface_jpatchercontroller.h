// interface_jpatchercontroller.h: what the kernel asks of a patcher's controller, which the patcher
// layer keeps: its snapshots added, replaced, deleted, moved, renamed and autosaved, whether a
// transaction is open, wrapping changes into one transaction, the MIDI and key mappings changed, and
// parameter banks made, deleted and edited, each undoable. With nothing above the kernel there is no
// controller: nothing changes, changes answer -1 and no transaction is open.
#pragma once

#include "vorl/object.h"

typedef struct _dictionary _dictionary;

class interface_jpatchercontroller {
public:
    virtual ~interface_jpatchercontroller() = default;
    virtual long addsnapshot(object *controller, object *obj, _dictionary *d, long index);
    virtual long replacesnapshot(object *controller, object *obj, symbol *id, _dictionary *d);
    virtual long deletesnapshot(object *controller, object *obj, symbol *id, long index);
    virtual long movesnapshot(object *controller, object *obj, symbol *id, long position);
    virtual long namesnapshot(object *controller, object *obj, symbol *id, symbol *oldname, symbol *newname);
    virtual long autosavesnapshot(object *controller, object *obj, long flag);
    virtual long insidetransaction(object *controller);
    virtual void wrapper_begin(object *controller, symbol *selector);
    virtual void wrapper_end(object *controller, long discard);
    virtual long mapping_state(object *controller, _dictionary *mappings);
    virtual long mapping_update(object *controller, _dictionary *oldmap, _dictionary *newmap);
    virtual long mapping_delete(object *controller, _dictionary *mapping, long perform);
    virtual long mapping_create(object *controller, _dictionary *mapping, long perform);
    virtual long parameterbanks_newbank(object *controller, object *caller, long index, symbol *name, long count,
                                        atom *parameters);
    virtual long parameterbanks_deletebank(object *controller, object *caller, long index);
    virtual long parameterbanks_editbank(object *controller, object *caller, long index, symbol *name, long count,
                                         atom *parameters);
};

// Installs the table; null puts the kernel's own answers back. Answers the table it replaces, null for
// the kernel's own.
interface_jpatchercontroller *set_jpatchercontroller_interface(interface_jpatchercontroller *table);

long interface_jpatchercontroller_addsnapshot(object *controller, object *obj, _dictionary *d, long index);
long interface_jpatchercontroller_replacesnapshot(object *controller, object *obj, symbol *id, _dictionary *d);
long interface_jpatchercontroller_deletesnapshot(object *controller, object *obj, symbol *id, long index);
long interface_jpatchercontroller_movesnapshot(object *controller, object *obj, symbol *id, long position);
long interface_jpatchercontroller_namesnapshot(object *controller, object *obj, symbol *id, symbol *oldname,
                                               symbol *newname);
long interface_jpatchercontroller_autosavesnapshot(object *controller, object *obj, long flag);
long interface_jpatchercontroller_insidetransaction(object *controller);
void interface_jpatchercontroller_wrapper_begin(object *controller, symbol *selector);
void interface_jpatchercontroller_wrapper_end(object *controller, long discard);
long interface_jpatchercontroller_mapping_state(object *controller, _dictionary *mappings);
long interface_jpatchercontroller_mapping_update(object *controller, _dictionary *oldmap, _dictionary *newmap);
long interface_jpatchercontroller_mapping_delete(object *controller, _dictionary *mapping, long perform);
long interface_jpatchercontroller_mapping_create(object *controller, _dictionary *mapping, long perform);
long interface_jpatchercontroller_parameterbanks_newbank(object *controller, object *caller, long index, symbol *name,
                                                         long count, atom *parameters);
long interface_jpatchercontroller_parameterbanks_deletebank(object *controller, object *caller, long index);
long interface_jpatchercontroller_parameterbanks_editbank(object *controller, object *caller, long index,
                                                          symbol *name, long count, atom *parameters);
