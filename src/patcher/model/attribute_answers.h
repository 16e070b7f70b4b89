// attribute_answers.h: filling the atoms an attribute getter answers, shared by the box and cord
// attributes: the array is made (or reused) by atom_alloc_array, never empty, and the count set.
#pragma once

#include "vorl/atom.h"
#include "vorl/commonsyms.h"

namespace vorl::patcher {

inline long out_atoms(long count, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc_array(count > 0 ? count : 1, ac, av, &alloc) != 0)
        return -4;
    *ac = count;
    return 0;
}

inline long out_doubles(const double *values, long count, long *ac, atom **av)
{
    if (long err = out_atoms(count, ac, av))
        return err;
    for (long i = 0; i < count; ++i)
        atom_setfloat(*av + i, values[i]);
    return 0;
}

inline long out_symbol(symbol *s, long *ac, atom **av)
{
    if (long err = out_atoms(1, ac, av))
        return err;
    atom_setsym(*av, s ? s : _common_symbols->s_empty);
    return 0;
}

inline long out_object(object *o, long *ac, atom **av)
{
    if (long err = out_atoms(1, ac, av))
        return err;
    atom_setobj(*av, o);
    return 0;
}

inline long out_long(long value, long *ac, atom **av)
{
    if (long err = out_atoms(1, ac, av))
        return err;
    atom_setlong(*av, value);
    return 0;
}

}  // namespace vorl::patcher
