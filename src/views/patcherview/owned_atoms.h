// owned_atoms.h: an atom array as the selection and cord queries hand it out (a count and a block the
// receiver frees), freed when it goes out of scope.
#pragma once

#include "vorl/atom.h"
#include "vorl/sysmem.h"

namespace vorl::views {

struct OwnedAtoms {
    long count = 0;
    atom *atoms = nullptr;
    OwnedAtoms() = default;
    OwnedAtoms(const OwnedAtoms &) = delete;
    OwnedAtoms &operator=(const OwnedAtoms &) = delete;
    ~OwnedAtoms() { sysmem_freeptr(atoms); }
    object *at(long i) const { return static_cast<object *>(atom_getobj(atoms + i)); }
};

}  // namespace vorl::views
