// object_valid.h: the one-word test by which every part of the kernel tells a live object from a
// null, freed or foreign pointer before it reads anything else of it, and the object a name is bound
// to, for every path that takes an object by a name it was given.
#pragma once

#include <cstring>

#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl {

// Whether an object carries the validity magic (not null, not freed).
inline bool object_isvalid(const object *x) { return x && x->magic == OBJECT_MAGIC; }

// The class of an object that has a method list, which keeps its class in the word before its first
// entry: what object_class answers, for the paths that ask it of every object they reach.
inline vorlclass *class_of_listed(const object *x) { return reinterpret_cast<vorlclass *>(x->method_ptr[-1].sym); }

// Whether the name is a private one ("##" at both ends). Hooks, flags and values are bound only to such
// names, plain names only to objects: what a private name holds may be smaller than an object's header,
// or no address at all, and is never read as an object.
inline bool symbol_isprivate(const symbol *s)
{
    const size_t length = s ? std::strlen(s->name) : 0;
    return length >= 4 && std::memcmp(s->name, "##", 2) == 0 && std::memcmp(s->name + length - 2, "##", 2) == 0;
}

// The live object bound to the name, or null: nothing bound, a private name, or a thing that is no
// object (a freed one among them).
inline object *symbol_boundobject(const symbol *s)
{
    if (!s || symbol_isprivate(s))
        return nullptr;
    auto *x = static_cast<object *>(s->thing);
    return object_isvalid(x) ? x : nullptr;
}

}  // namespace vorl
