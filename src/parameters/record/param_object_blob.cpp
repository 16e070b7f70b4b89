// param_object_blob.cpp: the value of a parameter that travels in the host's state blob, kept by the
// record so that the blob is made without asking every owner. Writers on any thread swap the array under
// the blob lock; the old one is freed after the lock is let go.
#include <vector>

#include "parameters/record/param_object.h"
#include "vorl/message.h"
#include "vorl/parameter.h"
#include "vorl/sysmem.h"

namespace {

bool keeps_blob(_param_object *x)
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

void replace(_param_object *x, _atomarray *value)
{
    if (x->blob_lock)
        critical_enter(x->blob_lock);
    _atomarray *old = x->blob_value;
    x->blob_value = value;
    if (x->blob_lock)
        critical_exit(x->blob_lock);
    if (old)
        object_free(old);
}

}  // namespace

long param_object_parameter_setblobval(_param_object *x, long ac, atom *av)
{
    if (!x)
        return -1;
    if (!keeps_blob(x) || ac <= 0 || !av) {
        // No atoms drop the value; so does a type or visibility that keeps none, whose earlier value
        // would otherwise be handed out stale. Only such a value is locked for: every write of an
        // automated number passes here.
        if (x->blob_value)
            replace(x, nullptr);
        return 0;
    }
    std::vector<atom> copy(static_cast<size_t>(ac));
    for (long i = 0; i < ac; ++i)
        param_utils_atom_fix_objects(&av[i], &copy[static_cast<size_t>(i)]);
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
        critical_enter(x->blob_lock);
    long count = 0;
    atom *held = nullptr;
    if (x->blob_value && atomarray_getatoms(x->blob_value, &count, &held) == 0 && count > 0 && held &&
        (*av = static_cast<atom *>(sysmem_newptr(count * static_cast<long>(sizeof(atom)))))) {
        // Clones, so that a writer replacing the value meanwhile frees nothing the caller holds.
        for (long i = 0; i < count; ++i)
            param_utils_atom_fix_objects(&held[i], &(*av)[i]);
        *ac = count;
    }
    if (x->blob_lock)
        critical_exit(x->blob_lock);
}

void param_object_free_blobval(_param_object *x)
{
    replace(x, nullptr);
    if (x->blob_lock)
        critical_free(x->blob_lock);
    x->blob_lock = nullptr;
}
