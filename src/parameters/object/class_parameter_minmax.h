// class_parameter_minmax.h: how a class ties its own range to its objects' parameters: the hidden
// attributes "##parameter_hasminmax##" and "##parameter_minmax##", the overrides of a minimum and
// maximum attribute or a size attribute that report to the parameter, and the transfer of a new
// parameter range into the object.
#pragma once

#include "vorl/atom.h"
#include "vorl/object.h"
#include "vorl/parameter.h"

extern "C" {
long object_parameter_hasminmax_get(object *x, void *attr, long *ac, atom **av);
long object_parameter_hasminmax_set(object *x, void *attr, long ac, atom *av);
long object_parameter_minmax_get(object *x, void *attr, long *ac, atom **av);
long object_parameter_minmax_set(object *x, void *attr, long ac, atom *av);
long object_parameter_override_minimum_set(object *x, void *attr, long ac, atom *av);
long object_parameter_override_maximum_set(object *x, void *attr, long ac, atom *av);
long object_parameter_override_size_set(object *x, void *attr, long ac, atom *av);
// Passes a new range (min and zaz in and out, or the enum entries) into the object; the entries to use
// come back in out count and out atoms. 0.
long object_parameter_minmax_set_fromrange(object *x, long type, atom *min, atom *zaz, long ac, atom *av,
                                           long *out_ac, atom **out_av);
// The object's current range for the type: 0, -1, -4.
long object_parameter_range_from_minmax(object *x, long type, long *ac, atom **av);
}

namespace vorl::parameters {

// The names of the two hidden attributes.
symbol *sym_hasminmax();
symbol *sym_minmax();
// Declares the range mapping of a class (class_parameter_mappable).
void declare_mapping(vorlclass *c, parameter_mappable_info *info);
// The enum entries the object's class gives (its enum getter): 0 and a new array, -1 without a getter.
long object_enum_entries(object *x, long *ac, atom **av);

}  // namespace vorl::parameters
