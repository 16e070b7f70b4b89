// atomarray_storage.cpp: an atom array's storage and the replacement of its whole contents. The
// capacity doubles up to 1048576 atoms and then grows by 1048576 at a time, so appends cost amortised
// constant time; only shrinking ever lowers it.
#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "kernel/containers/atomarray_internal.h"
#include "kernel/containers/held_objects.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using namespace vorl::atomarray;

namespace {

constexpr uint64_t doubling_limit = 0x100000;

bool owns_objects(const _atomarray *x) { return x->flags & ATOMARRAY_FLAG_FREECHILDREN; }

void free_owned(_atomarray *x, atom *from, atom *to)
{
    if (!owns_objects(x))
        return;
    for (atom *a = from; a != to; ++a)
        if (holds_freeable(*a))
            vorl::containers::free_held(a->value.obj);
}

// Type AT_NONE and a zero value are all zero bytes: one fill instead of two stores an atom.
void set_empty(atom *from, atom *to)
{
    if (from != to)
        std::memset(static_cast<void *>(from), 0, static_cast<size_t>(to - from) * sizeof(atom));
}

// Drops the used atoms, freeing owned objects.
void drop_contents(_atomarray *x)
{
    if (!x->atoms)
        return;
    free_owned(x, x->atoms, x->atoms + x->count);
    set_empty(x->atoms, x->atoms + x->count);
    x->count = 0;
}

// The owned objects of the old contents that the new contents do not hold again.
std::vector<object *> dropped_objects(const std::vector<object *> &old_objects, const atom *from, const atom *to)
{
    if (old_objects.empty())
        return {};
    std::unordered_set<object *> kept;
    for (const atom *a = from; a != to; ++a)
        if (a->type == AT_OBJECT && a->value.obj)
            kept.insert(a->value.obj);
    std::vector<object *> dropped;
    for (object *o : old_objects)
        if (!kept.contains(o))
            dropped.push_back(o);
    return dropped;
}

}  // namespace

void vorl::atomarray::clone_objects(atom *from, atom *to)
{
    static symbol *const object_clone = gensym("object_clone");
    for (atom *a = from; a != to; ++a) {
        if (a->type != AT_OBJECT || !a->value.obj)
            continue;
        object *original = a->value.obj;
        a->value.obj = static_cast<object *>(object_method(original, object_clone));
        if (!a->value.obj)
            cpost("atomarray_clone: non-clonable entity; class is %s", object_classname(original)->name);
    }
}

bool vorl::atomarray::overlaps(const _atomarray *x, const atom *atoms, long count)
{
    return x->atoms && atoms && count > 0 && atoms < x->atoms + x->capacity && atoms + count > x->atoms;
}

uint64_t vorl::atomarray::grown_capacity(uint64_t capacity, uint64_t n)
{
    if (capacity == 0)
        return n;
    uint64_t c = capacity;
    while (c < n)
        c = c <= doubling_limit ? c * 2 : c + doubling_limit;
    return c;
}

vorl_err atomarray_realloc_nolock(_atomarray *x, long n, long setcount, long keep)
{
    if (x->count && x->atoms && !keep)
        drop_contents(x);
    const auto wanted = static_cast<uint64_t>(std::max<long>(n, 0));
    if (x->capacity < wanted) {
        const uint64_t c = grown_capacity(x->capacity, wanted);
        auto *block = static_cast<atom *>(sysmem_newptr(c * sizeof(atom)));
        if (!block)
            return VORL_ERR_OUT_OF_MEM;
        if (keep && x->atoms)
            std::copy_n(x->atoms, std::min<uint64_t>(x->capacity, c), block);
        sysmem_freeptr(x->atoms);
        x->atoms = block;
        x->capacity = c;
    }
    if (setcount || n < x->count)
        x->count = n;
    return VORL_ERR_NONE;
}

vorl_err atomarray_reserve(_atomarray *x, long n)
{
    if (!x)
        return VORL_ERR_GENERIC;
    WriteLock hold(x);
    return atomarray_realloc_nolock(x, n, 0, 1);
}

vorl_err atomarray_shrink(_atomarray *x)
{
    if (!x)
        return VORL_ERR_GENERIC;
    WriteLock hold(x);
    if (x->capacity == static_cast<uint64_t>(x->count))
        return VORL_ERR_NONE;
    atom *block = nullptr;
    if (x->count) {
        block = static_cast<atom *>(sysmem_newptr(static_cast<size_t>(x->count) * sizeof(atom)));
        if (!block)
            return VORL_ERR_NONE;  // the array keeps its larger storage
        std::copy_n(x->atoms, x->count, block);
    }
    sysmem_freeptr(x->atoms);
    x->atoms = block;
    x->capacity = static_cast<uint64_t>(x->count);
    return VORL_ERR_NONE;
}

vorl_err atomarray_setatoms_impl_nolock(_atomarray *x, symbol *selector, long count, const atom *atoms, long clone)
{
    if (!x)
        return VORL_ERR_GENERIC;
    const long n = atoms ? std::max<long>(count, 0) : 0;
    const long s = selector ? 1 : 0;
    // The new atoms may lie in the array's own storage: they are read from a copy.
    std::vector<atom> source;
    if (overlaps(x, atoms, n)) {
        source.assign(atoms, atoms + n);
        atoms = source.data();
    }
    // Owned objects of the old contents are freed last, and only when the new contents do not hold
    // them again.
    std::vector<object *> old_objects;
    if (owns_objects(x) && x->atoms)
        for (const atom *a = x->atoms; a != x->atoms + x->count; ++a)
            if (holds_freeable(*a))
                old_objects.push_back(a->value.obj);
    const int64_t old_count = x->count;
    if (x->capacity < static_cast<uint64_t>(n + s)) {
        set_empty(x->atoms, x->atoms + x->count);
        x->count = 0;
        if (atomarray_realloc_nolock(x, n + s, 1, 0) != VORL_ERR_NONE) {
            x->count = 0;
            for (object *o : old_objects)
                freeobject(o);
            return VORL_ERR_GENERIC;
        }
    }
    if (selector)
        atom_setsym(&x->atoms[0], selector);
    if (n)
        std::copy_n(atoms, n, x->atoms + s);
    if (clone)
        clone_objects(x->atoms + s, x->atoms + s + n);
    if (old_count > n + s && x->atoms)
        set_empty(x->atoms + n + s, x->atoms + old_count);
    x->count = n + s;
    for (object *o : dropped_objects(old_objects, x->atoms, x->atoms + x->count))
        freeobject(o);
    return VORL_ERR_NONE;
}

vorl_err atomarray_setatoms_nolock(_atomarray *x, long count, const atom *atoms)
{
    return atomarray_setatoms_impl_nolock(x, nullptr, count, atoms, 0);
}

vorl_err atomarray_setatoms(_atomarray *x, long count, const atom *atoms)
{
    WriteLock hold(x);
    return atomarray_setatoms_impl_nolock(x, nullptr, count, atoms, 0);
}

vorl_err atomarray_setatoms64(_atomarray *x, int64_t count, const atom *atoms)
{
    return atomarray_setatoms(x, static_cast<long>(count), atoms);
}

vorl_err atomarray_setatoms_gimme(_atomarray *x, symbol *selector, long count, const atom *atoms)
{
    WriteLock hold(x);
    return atomarray_setatoms_impl_nolock(x, selector, count, atoms, 0);
}

vorl_err atomarray_setatoms_clone(_atomarray *x, long count, const atom *atoms)
{
    WriteLock hold(x);
    return atomarray_setatoms_impl_nolock(x, nullptr, count, atoms, 1);
}

void atomarray_clear(_atomarray *x)
{
    if (!x)
        return;
    WriteLock hold(x);
    if (x->atoms)
        set_empty(x->atoms, x->atoms + x->count);
    x->count = 0;
}

void atomarray_dispose_nolock(_atomarray *x)
{
    if (x)
        drop_contents(x);
}

void atomarray_dispose(_atomarray *x)
{
    WriteLock hold(x);
    atomarray_dispose_nolock(x);
}

void atomarray_dispose_nolock_free(_atomarray *x)
{
    atomarray_dispose_nolock(x);
    sysmem_freeptr(x->atoms);
    x->atoms = nullptr;
    x->capacity = 0;
}
