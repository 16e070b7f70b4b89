// attribute_threadspecific.cpp: thread-specific attributes (class "attribute_threadspecific"): one
// value per thread under a key unique to the attribute. Each thread keeps its own table from key to
// atom, made on its first use and gone when it ends, so no lock is needed.
#include <atomic>
#include <unordered_map>

#include "kernel/attr/attr_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

// Keys come from one process-wide counter; the first key is 1.
std::atomic<int64_t> threadspecifc_attr_keys{0};

// The table is built the first time a thread calls this. The reference belongs to the calling
// thread and must not be handed to another one, because access to the table is not locked.
std::unordered_map<int64_t, atom> &thread_values()
{
    thread_local std::unordered_map<int64_t, atom> _threadspecific_attr_values = [] {
        std::unordered_map<int64_t, atom> table;
        table.max_load_factor(1.0f);
        return table;
    }();
    return _threadspecific_attr_values;
}

// fetch_add returns the old count, so a counter at 0 gives key 1. Relaxed order is enough because
// only the uniqueness of the number matters; no other data is published through it.
int64_t next_key() { return threadspecifc_attr_keys.fetch_add(1, std::memory_order_relaxed) + 1; }

method default_getter() { return vorl::as_method(attribute_threadspecific_method_get); }
method default_setter() { return vorl::as_method(attribute_threadspecific_method_set); }
method attribute_threadspecific_get_default(_attribute_threadspecific *) { return default_getter(); }
method attribute_threadspecific_set_default(_attribute_threadspecific *) { return default_setter(); }

// The size is fixed at one value per thread, so a request to resize is accepted and has no effect.
long attribute_threadspecific_getsize(_attribute_threadspecific *x) { return x ? 1 : 0; }
long attribute_threadspecific_setsize(_attribute_threadspecific *, long) { return 0; }

// Only the calling thread's entry can be removed here. Entries in other threads' tables stay until
// those threads end, but no later attribute finds them, because the counter does not hand out the
// same key again.
long attribute_threadspecific_free(_attribute_threadspecific *x)
{
    attr_object_delete(&x->a);
    thread_values().erase(x->key);
    return 0;
}

// The clone takes a new key; only the calling thread's value goes with it.
_attribute_threadspecific *attribute_threadspecific_clone(_attribute_threadspecific *x)
{
    auto *clone = static_cast<_attribute_threadspecific *>(object_clone_generic(&x->a.ob));
    if (!clone)
        return nullptr;
    // The key must differ from the source's: with a shared key, setting or freeing either
    // attribute would change the other's value.
    clone->key = next_key();
    attr_object_clone(&x->a, &clone->a);
    auto &values = thread_values();
    // Inserting the new key may rehash the table. That invalidates iterators but not references to
    // the elements, so the source's atom can still be read during the assignment. If this thread
    // has no value, the clone gets none either.
    if (auto found = values.find(x->key); found != values.end())
        values[clone->key] = found->second;
    return clone;
}

}  // namespace

// No value is stored here, so every thread reads an empty atom until it sets one of its own.
void *attribute_threadspecific_new(const char *name, symbol *type, long flags, method getter, method setter)
{
    auto *x = static_cast<_attribute_threadspecific *>(object_alloc(vorl::attr::threadspecific_class()));
    if (!x)
        return nullptr;
    type = vorl::attr::stored_value_type(type);
    vorl::attr::setup_new(&x->a, name, type, flags, getter, setter, default_getter(), default_setter());
    x->key = next_key();
    return x;
}

long attribute_threadspecific_method_get(void *, _attribute_threadspecific *x, long *ac, atom **av)
{
    if (!x)
        return VORL_ERR_INVALID_PTR;
    // An array supplied by the caller is reused and *ac is cut to 1: a caller that offers 8 atoms
    // gets one back. Otherwise an array is allocated, and the caller receives it through av.
    if (!*ac || !*av) {
        char allocated = 0;
        if (atom_alloc(ac, av, &allocated))
            return VORL_ERR_OUT_OF_MEM;
    }
    *ac = 1;
    // Looking up with find keeps a mere read from adding an entry, which operator[] would do.
    const auto &values = thread_values();
    const auto found = values.find(x->key);
    **av = found != values.end() ? found->second : atom{};
    return 0;
}

// Only the first atom is kept, so setting 3 4 stores 3, and it is stored without conversion to the
// declared type. An empty list stores an empty atom and leaves the entry in place.
long attribute_threadspecific_method_set(void *, _attribute_threadspecific *x, long ac, atom *av)
{
    if (!x)
        return VORL_ERR_INVALID_PTR;
    thread_values()[x->key] = ac > 0 && av ? *av : atom{};
    return 0;
}

namespace vorl::attr {

vorlclass *threadspecific_class()
{
    // The static is initialised once, even when several threads arrive together, so all attributes
    // of this kind share one class. Registering the constructor only takes its address, which is
    // why the constructor can in turn call this function.
    static vorlclass *const c =
        attr_class_new("attribute_threadspecific", as_method(attribute_threadspecific_new),
                       as_method(attribute_threadspecific_free), sizeof(_attribute_threadspecific),
                       offsetof(_attribute_threadspecific, obex),
                       {{as_method(attribute_threadspecific_getsize), "getsize"},
                        {as_method(attribute_threadspecific_setsize), "size"},
                        {as_method(attribute_threadspecific_clone), "object_clone"},
                        {as_method(attribute_threadspecific_get_default), "get_default"},
                        {as_method(attribute_threadspecific_set_default), "set_default"}});
    return c;
}

}  // namespace vorl::attr
