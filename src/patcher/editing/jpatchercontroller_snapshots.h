// jpatchercontroller_snapshots.h: the controller's undoable edits of an object's snapshot list, each one
// step: the messages "replacesnapshot", "addsnapshot", "deletesnapshot", "movesnapshot", "namesnapshot"
// and "autosavesnapshot" (the object's moniker first), and the functions that build them from plain
// arguments. An object without a snapshot list makes no edit; all answer 0.
#pragma once

#include "vorl/object.h"

struct _dictionary;

long jpatchercontroller_replacesnapshot(object *controller, object *obj, symbol *id, _dictionary *d);
long jpatchercontroller_addsnapshot(object *controller, object *obj, _dictionary *d, long index);
long jpatchercontroller_deletesnapshot(object *controller, object *obj, symbol *id, long index);
long jpatchercontroller_movesnapshot(object *controller, object *obj, symbol *id, long position);
long jpatchercontroller_namesnapshot(object *controller, object *obj, symbol *id, symbol *oldname, symbol *newname);
long jpatchercontroller_autosavesnapshot(object *controller, object *obj, long flag);
