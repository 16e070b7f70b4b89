// object_valueof.h: the accessors of the "valueof" attribute, which carry a value between an object's
// own "getvalueof" and "setvalueof" methods and its parameter record, choosing by the parameter-setting
// context the call runs in.
#pragma once

#include "vorl/atom.h"
#include "vorl/object.h"

struct _param_object;

extern "C" {
long object_valueof_get(object *x, void *attr, long *ac, atom **av);
long object_valueof_set(object *x, void *attr, long ac, atom *av);
}

namespace vorl::parameters {
// What the getter answers for an object whose record (or none) the caller already holds.
long valueof_get_for(object *x, _param_object *r, long *ac, atom **av);
}  // namespace vorl::parameters
