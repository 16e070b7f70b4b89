// atom_copy.cpp: copying runs of atoms, also between overlapping parts of one array.
#include "vorl/atom.h"
#include "vorl/sysmem.h"

void atom_copy(long ac, const atom *src, atom *dst)
{
    if (ac > 0 && src && dst)
        sysmem_copyptr(src, dst, static_cast<size_t>(ac) * sizeof(atom));
}
