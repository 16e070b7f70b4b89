// attr_param.h: the "valueof" attribute of an object in parameter mode (class "attr_param"), whose own
// attributes are the parameter's properties as the user edits and the box saves them, and the twins of
// those properties on the box class, named with a leading underscore, through which messages,
// scripting and the inspector reach them on the object itself.
#pragma once

#include "vorl/attribute.h"
#include "vorl/object.h"

struct _param_object;

struct t_attr_param {
    _attr a;
    void *obex;
    object *owner;  // the object whose "valueof" this is
    // The owner's parameter record, when it was known as the attribute was made: it stays in the owner's
    // extension for the owner's whole life, so every read through the attribute need not look it up.
    _param_object *record;
};

extern "C" {
// Makes and registers the class, once: 0.
long attr_param_init(void);
// A new instance (null when the class is missing or cannot allocate).
t_attr_param *attr_param_new(object *owner, const char *name, symbol *type, long flags, method getter, method setter);
long attr_param_free(t_attr_param *x);
t_attr_param *attr_param_clone(t_attr_param *x);

// The twins of the parameter attributes and "annotation_name" on a box class: 0, or -1 before the class
// "attr_param" exists.
long class_parameter_dummy_attr_init(vorlclass *c);
long class_parameter_add_dummy_attr(vorlclass *c, vorlclass *attr_param_class, symbol *name);
// The twins' accessors: -1 without a "valueof" attribute, else the same property of "valueof".
long object_parameter_dummy_attr_get(object *x, _attr *attr, long *ac, atom **av);
long object_parameter_dummy_attr_set(object *x, _attr *attr, long ac, atom *av);
// Shows the twins that apply to the parameter's type for this object; hides all of them.
void object_parameter_enable_dummy_attrs(object *x);
void object_parameter_disable_dummy_attrs(object *x);
// The parameter's info-view title.
long object_annotation_name_get(object *x, void *attr, long *ac, atom **av);
long object_annotation_name_set(object *x, void *attr, long ac, atom *av);
}

namespace vorl::parameters {

// The "valueof" property a twin attribute stands for ("_parameter_longname": "parameter_longname"),
// or null for a name that is no twin.
symbol *property_of_twin(const symbol *twin);

}  // namespace vorl::parameters
