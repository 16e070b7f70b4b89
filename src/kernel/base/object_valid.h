// object_valid.h: the one-word test by which every part of the kernel tells a live object from a
// null, freed or foreign pointer before it reads anything else of it.
#pragma once

#include "vorl/object.h"

namespace vorl {

// Whether an object carries the validity magic (not null, not freed).
inline bool object_isvalid(const object *x) { return x && x->magic == OBJECT_MAGIC; }

}  // namespace vorl
