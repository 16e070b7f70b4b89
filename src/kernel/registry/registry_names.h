// registry_names.h: the registries of named values built on the kernel's (arrays, strings and
// dictionaries): each kind's namespace and class, the six calls every kind makes the same way, and an
// array read as plain atoms into the caller's room.
#pragma once

#include <span>

#include "vorl/atom.h"
#include "vorl/object.h"

namespace vorl::registry {

// The name the object is registered under in that namespace, or null (also when it is registered in
// another one).
symbol *name_in(symbol *name_space, object *x);

// One kind of named value: the namespace it is registered in and the class of its values.
struct ValueKind {
    symbol *name_space;
    symbol *class_name;
};

// Registers x under *name, or under a fresh unique name written back when *name is null or the empty
// symbol: the object the kernel registered (x, or the value already holding the name with one more
// reference), null when a value of another class holds it (x is then freed).
object *register_value(const ValueKind &kind, object *x, symbol **name);
// The value of the kind registered under the name with one reference added, or null.
object *find_value_retain(const ValueKind &kind, symbol *name);
// A deep copy of the value registered under the name, owned by the caller, or null; the value is held
// while it is copied.
object *find_value_clone(const ValueKind &kind, symbol *name);

// arrayobj_toatomlist, into room when the array's atoms fit there: *atoms is then room's block, which
// the caller does not free, so that a send casting a small array to a list allocates nothing; a
// larger array gets a block of its own, which the caller frees.
long array_to_atoms(symbol *name, long *count, atom **atoms, char *found, std::span<atom> room);

}  // namespace vorl::registry
