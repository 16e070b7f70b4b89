// object_valid.h: the one-word test by which every part of the kernel tells a live object from a
// null, freed or foreign pointer before it reads anything else of it.
#pragma once

#include "vorl/object.h"

namespace vorl {

// Whether an object carries the validity magic (not null, not freed).
inline bool object_isvalid(const object *x) { return x && x->magic == OBJECT_MAGIC; }

// The class of an object that has a method list, which keeps its class in the word before its first
// entry: what object_class answers, for the paths that ask it of every object they reach.
inline vorlclass *class_of_listed(const object *x) { return reinterpret_cast<vorlclass *>(x->method_ptr[-1].sym); }

}  // namespace vorl
