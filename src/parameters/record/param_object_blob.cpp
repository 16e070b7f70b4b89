// param_object_blob.cpp: the value a parameter keeps as atoms, the one its host's state blob carries:
// blob parameters, file parameters outside the partner host's device, and numbers that are stored without
// being automated. The record keeps a copy with every object atom cloned, so that the value outlives what
// the owner held and the blob is made without asking every owner. Writers on any thread swap the array
// under the blob lock; the old one is freed after the lock is let go.
#include <atomic>
#include <vector>

#include "parameters/record/param_object.h"
#include "vorl/atomarray.h"
#include "vorl/object.h"
#include "vorl/parameter.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace {

// The array is only swapped under the lock, but whether there is one to drop is looked at without it:
// every write of an automated number passes here, and takes no lock while the record keeps nothing.
std::atomic_ref<_atomarray *> held_value(_param_object *x) { return std::atomic_ref<_atomarray *>(x->blob_value); }

void replace(_param_object *x, _atomarray *value)
{
    if (x->blob_lock)
        systhread_mutex_lock(x->blob_lock);
    _atomarray *old = held_value(x).exchange(value, std::memory_order_relaxed);
    if (x->blob_lock)
        systhread_mutex_unlock(x->blob_lock);
    if (old)
        object_free(old);
}

}  // namespace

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

bool param_object_keeps_blob(const _param_object *x)
{
    if (x->parameter_invisible == 2)
        return false;
    switch (x->parameter_type) {
    case 3:
        return true;
    case 4:
        return !(x->owner && object_parameter_is_in_Zarn(x->owner));
    default:
        return x->parameter_invisible == 1;
    }
}

long param_object_parameter_setblobval(_param_object *x, long ac, atom *av)
{
    if (!x)
        return -1;
    if (!param_object_keeps_blob(x) || ac <= 0 || !av) {
        // No atoms drop the value; so does a type or visibility that keeps none, whose earlier value
        // would otherwise be handed out stale when the record keeps one again.
        if (held_value(x).load(std::memory_order_relaxed))
            replace(x, nullptr);
        return 0;
    }
    std::vector<atom> copy(static_cast<size_t>(ac));
    param_object_atomlist_fix_objects(x, ac, av, copy.data(), 0);
    _atomarray *value = atomarray_new(ac, copy.data());
    if (!value)
        return -4;
    atomarray_flags(value, ATOMARRAY_FLAG_FREECHILDREN);
    replace(x, value);
    return 0;
}

void param_object_parameter_getblobval(_param_object *x, long *ac, atom **av)
{
    *ac = 0;
    *av = nullptr;
    if (!x)
        return;
    if (x->blob_lock)
        systhread_mutex_lock(x->blob_lock);
    long count = 0;
    atom *held = nullptr;
    if (x->blob_value && atomarray_getatoms(x->blob_value, &count, &held) == 0 && count > 0 && held &&
        (*av = static_cast<atom *>(sysmem_newptr(count * static_cast<long>(sizeof(atom)))))) {
        // Clones, so that a writer replacing the value meanwhile frees nothing the caller holds.
        param_object_atomlist_fix_objects(x, count, held, *av, 0);
        *ac = count;
    }
    if (x->blob_lock)
        systhread_mutex_unlock(x->blob_lock);
}

void param_object_free_blobval(_param_object *x)
{
    replace(x, nullptr);
    if (x->blob_lock)
        systhread_mutex_free(x->blob_lock);
    x->blob_lock = nullptr;
}
