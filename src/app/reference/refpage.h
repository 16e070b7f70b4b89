// refpage.h: the class information of object classes (the dictionaries that document a class: its
// digest and description, its inlets, outlets, arguments, messages, attributes and related documents)
// and the one provider object that keeps them. No class documentation is installed with this
// application, so the provider's cache stays empty and every lookup answers null; whatever supplies
// class information keeps it in the provider's cache, which hands it out borrowed and drops it when
// the file database changes or the cache is invalidated.
#pragma once

#include "vorl/dictionary.h"

extern "C" {

// Makes the provider (early start-up) and frees it (shut-down, then the global object hears
// "killjargon").
void object_refpage_init(void);
void object_refpage_free(void);
// Attaches the provider to the file database's listener once the database made it (editor targets).
void classinfo_provider_attach_listener(void);
// The provider, or null before start-up made it and after shut-down.
object *classinfo_provider_get(void);
// Frees every cached class information.
void classinfo_provider_invalidate(object *provider);
// Keeps the class information (which the provider then owns) under the class name, replacing what was
// kept there; a null dictionary forgets the name. Nothing without a provider (the dictionary is freed).
void classinfo_provider_store(symbol *classname, _dictionary *info);

// The class information of a class by name (in the namespace), of an object's class, and an entry of
// the fallback information of an object: borrowed, null when there is none. A caller that keeps it
// beyond the current call retains it.
_dictionary *object_refpage_get_class_info_fromclassname(symbol *classname);
_dictionary *object_refpage_get_class_info_fromclassname_ex(symbol *name_space, symbol *classname);
_dictionary *object_refpage_get_class_info(object *x);
_dictionary *object_refpage_get_fallback_dictionary_item(object *x, symbol *name);

// Whether the description of a method or attribute refers to a group (its "groupreference" is set);
// the first argument is not consulted.
long object_refpage_method_is_groupreference(object *x, object *description);
// Whether the description is left out of documentation: undocumented or obsolete; added by the
// multichannel wrapper (unless flags has 0x200) or a snapshot method (unless flags has 0x400); or
// undocumented for the object's help name.
long object_refpage_method_is_undocumented(object *x, object *description, long flags);

}  // extern "C"
