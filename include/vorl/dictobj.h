/* dictobj.h: named dictionaries: dictionaries registered by name in the namespace "dictionary", so
   that boxes and patchers share them by name (a registered dictionary lives while references to it
   are held). */
#ifndef VORL_DICTOBJ_H
#define VORL_DICTOBJ_H

#include "vorl/dictionary.h"

VORL_BEGIN_C

/* Registers the dictionary under *name, or under a fresh unique name stored in *name when that is
   null or the empty symbol. The dictionary now registered under the name (another of that name is
   shared), which the caller keeps; null when refused. */
_dictionary *dictobj_register(_dictionary *d, symbol **name);
/* The dictionary registered under the name with its reference count raised, or null. */
_dictionary *dictobj_findregistered_retain(symbol *name);
/* A deep copy of the dictionary registered under the name, owned by the caller, or null. */
_dictionary *dictobj_findregistered_clone(symbol *name);
/* Lowers the count raised by registration or retaining; at zero the dictionary is unregistered and
   freed. 0, or -1 for a null dictionary. */
vorl_err dictobj_release(_dictionary *d);
/* The name the dictionary is registered under, or null. */
symbol *dictobj_namefromptr(object *x);
/* Drops one registration of the dictionary: -1 while it stays registered, else 0. */
vorl_err dictobj_unregister(object *x);

VORL_END_C

#endif
