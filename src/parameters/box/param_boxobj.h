// param_boxobj.h: the box class "param" and its event horizon: the "param" boxes of a patcher that
// another object hosts show as float attributes of that object, one per long name.
#pragma once

#include "vorl/atom.h"
#include "vorl/object.h"

// Registers the class "param" in "box", once.
void param_boxobj_init();
// The object on which the box shows its horizon attribute: the object bound to "__poly~__" while such
// a host builds its instances, else the object hosting the box's hub holder (none at the top).
object *param_boxobj_getassoc(object *box);
// The box joins (at creation) and leaves (at destruction) the horizon list of its long name.
void param_boxobj_register(object *box);
void param_boxobj_unregister(object *box);
// The accessors of a horizon attribute: the first box's value, and the value given to every box.
long param_boxobj_eventhorizon_get(object *owner, void *attr, long *ac, atom **av);
long param_boxobj_eventhorizon_set(object *owner, void *attr, long ac, atom *av);
