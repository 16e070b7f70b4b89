// object_valueof.h: the accessors of the "valueof" attribute, which carry a value between an object's
// own "getvalueof" and "setvalueof" methods and its parameter record, choosing by the parameter-setting
// context the call runs in.
#pragma once

#include "vorl/atom.h"
#include "vorl/object.h"

extern "C" {
long object_valueof_get(object *x, void *attr, long *ac, atom **av);
long object_valueof_set(object *x, void *attr, long ac, atom *av);
}
