// atomarray_class.cpp: the class "atomarray": making and freeing arrays, their flags and their
// optional read-write lock.
#include <algorithm>

#include "kernel/containers/atomarray_internal.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace {

using vorl::as_method;

vorlclass *make_atomarray_class()
{
    vorlclass *c = class_new("atomarray", as_method(atomarray_new), as_method(atomarray_free), sizeof(_atomarray),
                             nullptr, AT_DIRECT, 0);
    if (!c)
        return nullptr;
    const struct {
        method fn;
        const char *selector;
    } methods[] = {
        {as_method(atomarray_reserve), "reserve"},
        {as_method(atomarray_shrink), "shrink"},
        {as_method(atomarray_setatoms), "setatoms"},
        {as_method(atomarray_getatoms), "getatoms"},
        {as_method(atomarray_setatoms64), "setatoms64"},
        {as_method(atomarray_getatoms64), "getatoms64"},
        {as_method(atomarray_copyatoms), "copyatoms"},
        {as_method(atomarray_copyatoms), "getvalueof"},
        {as_method(atomarray_setatoms), "setvalueof"},
        {as_method(atomarray_getindex), "getindex"},
        {as_method(atomarray_setindex), "setindex"},
        {as_method(atomarray_duplicate), "duplicate"},
        {as_method(atomarray_getsize), "getsize"},
        {as_method(atomarray_clone), "object_clone"},
        {as_method(atomarray_appendatom), "append"},
        {as_method(atomarray_appendatoms), "appendatoms"},
        {as_method(atomarray_chuckindex), "chuckindex"},
        {as_method(atomarray_clear), "clear"},
        {as_method(atomarray_dispose), "dispose"},
        {as_method(atomarray_funall), "funall"},
    };
    for (const auto &m : methods)
        class_addmethod(c, m.fn, m.selector, AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

vorlclass *atomarray_class()
{
    static vorlclass *const c = make_atomarray_class();
    return c;
}

systhread_rwlock lock_of(_atomarray *x) { return x ? static_cast<systhread_rwlock>(x->lock) : nullptr; }

// The lock to take: only arrays with the lock flag and a lock are ever locked.
systhread_rwlock active_lock(_atomarray *x)
{
    return (x && (x->flags & ATOMARRAY_FLAG_USELOCK)) ? lock_of(x) : nullptr;
}

}  // namespace

void atomarray_init() { atomarray_class(); }

_atomarray *atomarray_new(long count, const atom *atoms)
{
    auto *x = static_cast<_atomarray *>(object_alloc(atomarray_class()));
    if (!x)
        return nullptr;
    if (count <= 0)
        return x;
    x->atoms = static_cast<atom *>(sysmem_newptr(static_cast<size_t>(count) * sizeof(atom)));
    if (!x->atoms)
        return x;
    x->capacity = static_cast<uint64_t>(count);
    x->count = count;
    if (atoms) {
        std::copy_n(atoms, count, x->atoms);
    } else {
        atom fill{};
        atom_setlong(&fill, 0);
        std::fill_n(x->atoms, count, fill);
    }
    return x;
}

_atomarray *atomarray_newflags(long count, const atom *atoms, long flags)
{
    _atomarray *x = atomarray_new(count, atoms);
    atomarray_flags(x, flags);
    return x;
}

void atomarray_flags(_atomarray *x, long flags)
{
    if (!x)
        return;
    x->flags = static_cast<uint64_t>(flags);
    if ((flags & ATOMARRAY_FLAG_USELOCK) && !x->lock) {
        systhread_rwlock lock = nullptr;
        systhread_rwlock_new(&lock, SYSTHREAD_RWLOCK_SYSTEM);
        x->lock = lock;
    } else if (!(flags & ATOMARRAY_FLAG_USELOCK) && x->lock) {
        systhread_rwlock_free(lock_of(x));
        x->lock = nullptr;
    }
}

long atomarray_getflags(_atomarray *x) { return x ? static_cast<long>(x->flags) : 0; }

void atomarray_free(_atomarray *x)
{
    {
        vorl::atomarray::WriteLock hold(x);
        atomarray_dispose_nolock_free(x);
    }
    if (x->lock)
        systhread_rwlock_free(lock_of(x));
    x->lock = nullptr;
}

void *atomarray_rdlock(_atomarray *x) { return vorl::containers::read_lock(active_lock(x)); }

void *atomarray_wrlock(_atomarray *x) { return vorl::containers::write_lock(active_lock(x)); }

void atomarray_rdunlock(_atomarray *x) { vorl::containers::read_unlock(active_lock(x)); }

void atomarray_wrunlock(_atomarray *x) { vorl::containers::write_unlock(active_lock(x)); }

long atomisatomarray(const atom *a)
{
    if (!a || a->type != AT_OBJECT || !a->value.obj)
        return 0;
    return object_classname(a->value.obj) == _common_symbols->s_atomarray;
}
