// param_object_blob.cpp: the value a parameter keeps as atoms: blob and file parameters, and numbers
// that are stored without being automated. The record copies the atoms with every object atom cloned,
// so that the value outlives what the owner held, and swaps the copy in under its blob lock.
#include <vector>

#include "parameters/record/param_object.h"
#include "vorl/atomarray.h"
#include "vorl/object.h"
#include "vorl/parameter.h"
#include "vorl/systhread.h"

long param_object_atomlist_fix_objects(_param_object *x, long count, atom *source, atom *destination, long)
{
    if (!x || (count > 0 && (!source || !destination)))
        return -1;
    // The kernel marks no class as taking object atoms or not: every owner gets the clones of arrays,
    // strings and dictionaries that such classes expect.
    for (long i = 0; i < count; ++i)
        param_utils_atom_fix_objects(&source[i], &destination[i]);
    return 0;
}

void param_object_parameter_setblobval(_param_object *x, long count, atom *atoms)
{
    if (!x || x->parameter_invisible == 2)
        return;
    const bool kept = x->parameter_type == 3 ||
                      (x->parameter_type == 4 && !(x->owner && object_parameter_is_in_Zarn(x->owner))) ||
                      (vorl::parameters::numeric(x) && x->parameter_invisible == 1);
    if (!kept)
        return;
    std::vector<atom> copy(static_cast<size_t>(count > 0 ? count : 0));
    if (count > 0 && param_object_atomlist_fix_objects(x, count, atoms, copy.data(), 0) != 0)
        return;
    _atomarray *fresh = atomarray_new(0, nullptr);
    if (!fresh)
        return;
    atomarray_flags(fresh, ATOMARRAY_FLAG_FREECHILDREN);
    atomarray_setatoms(fresh, static_cast<long>(copy.size()), copy.data());
    systhread_mutex_lock(x->blob_lock);
    _atomarray *old = x->blob_value;
    x->blob_value = fresh;
    systhread_mutex_unlock(x->blob_lock);
    if (old)
        object_free(old);
}
