/* dictobj.h: named dictionaries: dictionaries registered by name in the namespace "dictionary", so
   that boxes and patchers share them by name (a registered dictionary lives while references to it
   are held), and the conversions between patcher messages, text and dictionary values.
   Implemented by the objects layer. */
#ifndef VORL_DICTOBJ_H
#define VORL_DICTOBJ_H

#include "vorl/dictionary.h"
#include "vorl/outlet.h"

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

/* The change notice of a "dict" box after its dictionary, or the dictionary changed (nested in it),
   was changed: "modified" to both and to every box of its name. Nothing for another object. */
void dictobj_modify(object *box, _dictionary *changed);

/* Conversions between patcher messages and dictionary values, shared by the dictionary boxes and
   plug-ins. They run on the caller's thread. */

/* Resolves the key atom (a symbol, a long as its decimal text, or a string object's text) as a key
   path "a::b::c" from root: 0 with the dictionary reached and the last segment as the key, or -1 (a
   missing dictionary on the path is posted on owner unless errors are silenced; create makes the
   missing ones instead). With index given, a key "name[i]" gives the key name and the index i
   (decimal, 0x hexadecimal or 0 octal); index is left alone otherwise. */
vorl_err dictobj_key_parse(object *owner, _dictionary *root, const atom *key, long create, _dictionary **reached,
                           symbol **key_out, long *index);
/* Message atoms to stored atoms: objects and reference symbols "obj:namespace:name" of dictionaries,
   arrays and strings become clones, other atoms are copied; convertatoms2 also reads the pairs
   "dictionary" / "array" / "string" followed by a registered name. The number of atoms written into
   out, which holds count atoms. */
long dictobj_convertatoms(long count, const atom *in, long *ignored, atom *out);
long dictobj_convertatoms2(long count, const atom *in, atom *out);
/* Sends a value fetched from a dictionary: a dictionary, array or string as its namespace and a
   registered name, several atoms holding objects as reference symbols (legacy) or as one array's
   reference symbol, anything else as it is. */
void *dictobj_outlet_atoms(outlet *x, long count, atom *atoms);
void *dictobj_outlet_atoms_prefix(outlet *x, symbol *selector, long count, atom *atoms);
void *dictobj_outlet_atoms_prefix_ext(outlet *x, symbol *selector, long count, atom *atoms, long legacy);
/* Replaces an atom holding a dictionary, array or string by its reference symbol (flag 1: the value
   is registered when it is not, and retained), or by "<classname>_object" when it is unregistered and
   flag is not 1; any other object becomes "<other-object>" and the answer is 1. Else 0. */
long dictobj_atom_safety(atom *a);
long dictobj_atom_safety_flags(atom *a, long flags);
/* Drops one reference of the dictionary or atom array the atom holds. */
void dictobj_atom_release(atom *a);
/* The dictionary the atoms describe in the key-colon syntax ("a: 1 b: { c: 2 }"), new and owned by
   the caller: 0, or non-zero. */
vorl_err dictobj_dictionaryfromatoms(_dictionary **out, long count, const atom *atoms);
/* As the message "parse" reads its atoms (JSON, compressed JSON or key-colon text), but only a
   dictionary counts: 0 and the dictionary, else -1. */
vorl_err dictobj_dictionaryfromatoms_extended(_dictionary **out, symbol *ignored, long count, const atom *atoms);
/* The dictionary of a key-colon text (or of JSON when already_json is non-zero): 0, -2 without out,
   else -1; a parse error is written into error (a symbol atom) when given, else logged. */
vorl_err dictobj_dictionaryfromstring(_dictionary **out, const char *text, long already_json, atom *error);
/* Key-colon text as JSON text, a new block the caller frees with sysmem_freeptr: 0, or -1. */
vorl_err dictobj_jsonfromstring(long *length, char **json, const char *text);
/* The dictionary as key-colon atoms ("key : value ... key : { ... }"), into the caller's block when
   *count and *atoms are given (it grows when needed), else a new one: 0, or -1 when nothing was
   written. */
vorl_err dictobj_dictionarytoatoms(_dictionary *d, long *count, atom **atoms);
/* 1 when the candidate has, under every key of the schema, the schema's atoms (the symbol "*" matches
   anything, nested dictionaries compare the same way), else 0. */
long dictobj_validate(_dictionary *schema, _dictionary *candidate);
/* The type name of a stored atom: "null", "int", "float", "symbol", the class of an object ("array"
   for an atom array), else the empty symbol. */
symbol *dictobj_atomtotype(const atom *a);

/* Sends the atoms with the selector; without one, a registered dictionary, array or string as its
   namespace and name and other atoms in their natural form. */
void *outlet_atoms_prefix(outlet *x, symbol *selector, long count, atom *atoms);
/* Sends the array's atoms: a first symbol as the selector, else as a list. */
void *outlet_atomarray(outlet *x, _atomarray *array);

VORL_END_C

#endif
