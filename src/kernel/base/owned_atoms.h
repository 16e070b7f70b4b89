// owned_atoms.h: a list of atoms built for one call, in a block that is freed when the list goes.
#pragma once

#include "vorl/atom.h"
#include "vorl/sysmem.h"

namespace vorl {

// A list of atoms built for one call and freed after it.
struct owned_atoms {
    long ac = 0;
    atom *av = nullptr;
    owned_atoms() = default;
    owned_atoms(const owned_atoms &) = delete;
    owned_atoms &operator=(const owned_atoms &) = delete;
    ~owned_atoms() { sysmem_freeptr(av); }
    // The object of atom i.
    object *object_at(long i) const { return static_cast<object *>(atom_getobj(av + i)); }
};

}  // namespace vorl
