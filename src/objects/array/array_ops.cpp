// array_ops.cpp: the class making and output filling shared by the "array." family.
#include "objects/array/array_ops.h"

#include "kernel/containers/atomarray_nolock.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"

namespace vorl::arrayobj {

vorlclass *op_class(const OpClass &desc, void (*more)(vorlclass *))
{
    return valueobj::op_class(desc, arrayobj_setupclass, 0, more);
}

void append_output(_atomarray *out, long count, const atom *atoms)
{
    if (!out || count <= 0 || !atoms)
        return;
    arrayobj_retain_atoms(count, atoms);
    atomarray_appendatoms_nolock(out, count, atoms);
}

void set_output(_atomarray *out, long count, const atom *atoms)
{
    if (!out)
        return;
    atomarray_dispose_nolock(out);
    append_output(out, count, atoms);
}

void prepare_held(const _atomarray *in, atom *block)
{
    const long count = static_cast<long>(in->count);
    for (long i = 0; i < count; ++i) {
        object *holder = nullptr;
        arrayobj_prep_atom_for_output(&in->atoms[i], &block[i], &holder, 0);
        if (holder)
            atom_setobj(&block[count + i], holder);
        else
            atom_setlong(&block[count + i], 0);
    }
}

void release_held(atom *block, long count)
{
    for (long i = 0; block && i < count; ++i)
        if (block[count + i].type == AT_OBJECT)
            object_release(block[count + i].value.obj);
}

}  // namespace vorl::arrayobj
