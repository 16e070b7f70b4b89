// value_support.cpp: the parts of the value-object supports that do not depend on the kind of value:
// class setup from a table of typed inputs, class extras, the object's mutex, record lists, the
// arrival inlet, values sent by name and the special empty words.
#include "objects/common/value_support.h"

#include <cstdint>

#include "kernel/base/method_cast.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/proxy.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/systhread.h"

namespace vorl::valueobj {

namespace {

// Keeps the data of value objects under symbol keys: counts and a free function in the class's
// extras, a mutex and record lists in the object's extension. setup_class saves the class's own
// free function and puts a wrapper in its place; free_object, the wrapper's work, finds the saved
// function again, runs it and then releases the mutex. lock_object and unlock_object do nothing
// for an object on which make_mutex has not stored a mutex.
symbol *sym_lock() { static symbol *const s = gensym("lock"); return s; }

void store_extra(vorlclass *c, symbol *key, intptr_t value)
{
    // The value is a plain number or a function address carried as an object pointer, so the flag
    // tells the table not to treat it as an object.
    class_extra_storeflags(c, key, reinterpret_cast<object *>(value), HASHTAB_FLAG_NOT_OBJECT);
}

}  // namespace

void setup_class(vorlclass *c, const ClassKeys &keys, std::span<const TypedInput> inputs, long incount,
                 long outcount, long flags, method free_wrapper)
{
    c->flags |= CLASS_FLAG_BY_REFERENCE;
    // With flags 5, inputs whose bit is 1 or 4 are left out and one with bit 2 is added.
    for (const TypedInput &in : inputs)
        if (!(flags & in.bit))
            class_addmethod(c, in.fn, in.selector, in.type, 0);
    if (incount > 0)
        store_extra(c, keys.incount, incount);
    if (outcount > 0)
        store_extra(c, keys.outcount, outcount);
    // This has to come before the assignment below, which overwrites the only other copy of the
    // pointer.
    if (c->free_fn)
        store_extra(c, keys.freefn, reinterpret_cast<intptr_t>(c->free_fn));
    c->free_fn = free_wrapper;
}

long class_count(object *x, symbol *key)
{
    vorlclass *c = x ? object_class(x) : nullptr;
    return c ? static_cast<long>(reinterpret_cast<intptr_t>(class_extra_lookup(c, key))) : 0;
}

method class_freefn(vorlclass *c, symbol *key) { return reinterpret_cast<method>(class_extra_lookup(c, key)); }

void free_object(object *x, symbol *freefn_key)
{
    // The class's own function runs while the mutex still exists, so it can still lock the object.
    if (method own = class_freefn(object_class(x), freefn_key))
        own(x);
    if (systhread_mutex m = object_mutex(x)) {
        // The entry is taken out before the mutex is freed, so a lookup in between cannot return a
        // dead mutex.
        object_obex_chuck(x, sym_lock());
        systhread_mutex_free(m);
    }
}

void make_mutex(object *x)
{
    systhread_mutex mutex = nullptr;
    systhread_mutex_new(&mutex, 0);
    object_obex_storeflags(x, sym_lock(), reinterpret_cast<object *>(mutex),
                           HASHTAB_FLAG_NOT_OWNED | HASHTAB_FLAG_NOT_OBJECT);
}

systhread_mutex object_mutex(object *x)
{
    object *m = nullptr;
    object_obex_lookup(x, sym_lock(), &m);
    return reinterpret_cast<systhread_mutex>(m);
}

void lock_object(object *x)
{
    if (systhread_mutex m = object_mutex(x))
        systhread_mutex_lock(m);
}

void unlock_object(object *x)
{
    if (systhread_mutex m = object_mutex(x))
        systhread_mutex_unlock(m);
}

long arrival_inlet(object *x)
{
    const long n = static_cast<long>(proxy_getinlet(x));
    return n > 0 ? n : 0;
}

vorlclass *record_class(const char *name, method maker, method freer, long size)
{
    vorlclass *c = class_new(name, maker, freer, size, nullptr, AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

void store_list(object *x, symbol *key, _linklist *list) { object_obex_store(x, key, &list->ob); }

_linklist *record_list(object *x, symbol *key)
{
    object *l = nullptr;
    object_obex_lookup(x, key, &l);
    return reinterpret_cast<_linklist *>(l);
}

void *record_at(object *x, symbol *key, long index) { return linklist_getindex(record_list(x, key), index); }

object *find_named_retain(symbol *name_space, long argc, const atom *argv)
{
    return argc == 1 && argv[0].type == AT_SYMBOL ? object_findregistered_retain(name_space, argv[0].value.sym)
                                                  : nullptr;
}

bool is_word(const atom &a, symbol *word)
{
    // Symbols are unique for their text, so comparing pointers is enough; a string is turned into
    // its symbol below for the same test.
    if (a.type == AT_SYMBOL)
        return a.value.sym == word;
    if (!atomisstring(&a))
        return false;
    const char *text = string_getptr(reinterpret_cast<_string *>(a.value.obj));
    return text && gensym(text) == word;
}

object *shared_empty_string()
{
    static object *const made = &string_new("")->ob;
    return made;
}

symbol *sym_emptystring() { static symbol *const s = gensym("emptystring"); return s; }

}  // namespace vorl::valueobj
