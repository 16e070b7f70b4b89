// arrayobj_atomcache.cpp: reusable scratch blocks of atoms kept in an object, one per purpose, so that
// converting input and running an operation cost no allocation once the block has grown to the
// largest size met. A block lent out is never waited for: a second user on the same thread (an
// output fed back into the object) gets a fresh block instead.
#include <cstring>

#include "kernel/base/method_cast.h"
#include "objects/array/arrayobj.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace {

struct arrayobj_atomcache {
    object ob;
    systhread_mutex mutex;
    atom *buffer;
    long capacity;
};

void atomcache_free(arrayobj_atomcache *x)
{
    systhread_mutex_free(x->mutex);
    if (x->buffer)
        sysmem_freeptr(x->buffer);
}

vorlclass *atomcache_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("arrayobj_atomcache", nullptr, vorl::as_method(atomcache_free),
                                    sizeof(arrayobj_atomcache), nullptr, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

symbol *key_or_default(symbol *key)
{
    static symbol *const atomcache = gensym("atomcache");
    return key && key != ps_ ? key : atomcache;
}

arrayobj_atomcache *cache_of(object *x, symbol *key)
{
    object *c = nullptr;
    if (!x || object_obex_lookup(x, key_or_default(key), &c) != VORL_ERR_NONE)
        return nullptr;
    return reinterpret_cast<arrayobj_atomcache *>(c);
}

atom *zeroed(long count)
{
    return count > 0 ? static_cast<atom *>(sysmem_newptrclear(sizeof(atom) * static_cast<size_t>(count))) : nullptr;
}

}  // namespace

void arrayobj_atomcache_make(object *x, symbol *key)
{
    auto *c = static_cast<arrayobj_atomcache *>(object_alloc(atomcache_class()));
    if (!c)
        return;
    systhread_mutex_new(&c->mutex, 0);
    c->buffer = nullptr;
    c->capacity = 0;
    object_obex_store(x, key_or_default(key), &c->ob);
}

atom *arrayobj_acquireatomcache_ext(object *x, long count, symbol *key, bool *locked)
{
    *locked = false;
    arrayobj_atomcache *c = cache_of(x, key);
    if (!c)
        return nullptr;
    if (systhread_mutex_trylock(c->mutex) != 0)
        return zeroed(count);
    if (c->capacity < count) {
        long grown = c->capacity > 0 ? c->capacity : count;
        while (grown < count)
            grown *= 2;
        auto *block = static_cast<atom *>(c->buffer ? sysmem_resizeptr(c->buffer, sizeof(atom) * static_cast<size_t>(grown))
                                                    : sysmem_newptr(sizeof(atom) * static_cast<size_t>(grown)));
        if (!block) {
            systhread_mutex_unlock(c->mutex);
            return nullptr;
        }
        if (c->buffer)
            std::memset(block + c->capacity, 0, sizeof(atom) * static_cast<size_t>(grown - c->capacity));
        c->buffer = block;
        c->capacity = grown;
    }
    *locked = true;
    return c->buffer;
}

void arrayobj_releaseatomcache_ext(object *x, atom *block, symbol *key, bool locked)
{
    if (locked) {
        if (arrayobj_atomcache *c = cache_of(x, key))
            systhread_mutex_unlock(c->mutex);
    } else if (block) {
        sysmem_freeptr(block);
    }
}
