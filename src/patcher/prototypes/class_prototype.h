// class_prototype.h: each box class's prototype dictionary, the default values of its attributes,
// filled when the class is registered; a new box's dictionary is completed from it (or from what the
// patcher being built overrides it with) before the box is made.
#pragma once

#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/dictionary.h"

// Fills the class's prototype dictionary from the attributes that carry "default" (else
// "defaultname"): each gets, under its own name, the value of that attribute attribute.
void class_buildprototype(vorlclass *c);
long class_attr_prototype_cb(_attr *attr, vorlclass *c);
// A new copy of the class's prototype dictionary (an empty one when the class has none), read-only.
_dictionary *class_cloneprototype(vorlclass *c);
// Adds to the box dictionary each default it lacks, from the class's prototype dictionary or, while a
// patcher is being built, from the prototype the patcher answers to "getoverriddenprototype". While a
// dictionary saved before the modern interface is loaded, an attribute's "legacydefault" replaces the
// default. Object values are cloned; one that cannot be is logged and the key gets a null object.
void dictionary_copyunique_defaults(_dictionary *d, vorlclass *c);
struct copyunique_defaults_record {
    _dictionary *d;
    vorlclass *c;
    bool legacy;
};
void dictionary_copyunique_defaults_cb(_dictionary_entry *entry, copyunique_defaults_record *record);
