// object_parameter.h: the parameter mode of an object: its init info, its parameter record (made and
// seeded from the saved box, the class's declarations and the init info), switching parameter mode on
// and off, and the parts of the object-parameter interface that are not exported.
#pragma once

#include "parameters/record/param_object.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/parameter.h"

// The allocation step of automatically parameterised classes: object_parameter_init_flags(x, -1, 0).
void object_parameter_alloc(object *x);
// The object's parameter record; made and seeded when missing and create is set.
_param_object *object_parameter_lookup(object *x, long create);
// The accessors of "parameter_enable" and "parameter_mappable".
long object_parameter_enable_get(object *x, void *attr, long *ac, atom **av);
long object_parameter_enable_set(object *x, void *attr, long ac, atom *av);
long object_parameter_mappable_get(object *x, void *attr, long *ac, atom **av);
long object_parameter_mappable_set(object *x, void *attr, long ac, atom *av);
// The saved "valueof" properties, taken out of the saved attribute attributes; the caller frees them.
_dictionary *object_parameter_process_obex(object *x);

// The accessors of "param_connect" and the method "param_connect_string" (user-interface classes),
// forwarded to the patcher's "paramconnector" as "connectionforbox", "setconnectionforbox" and
// "connectionstringforbox".
long object_parameter_connect_get(object *x, void *attr, long *ac, atom **av);
long object_parameter_connect_set(object *x, void *attr, long ac, atom *av);
symbol *object_parameter_connect_string(object *x);

namespace vorl::parameters {

// The record kept in the object's extension, or null (no lookup by attribute, no creation).
_param_object *record_of(object *x);

}  // namespace vorl::parameters
