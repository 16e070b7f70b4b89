// registry_state.cpp: the registry's state and records: its recursive mutex, the table of namespaces
// (each a table from name to registration) and the record classes; a registration's count is its
// attribute "refcount".
#include <cstddef>
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "kernel/containers/hashtab_internal.h"
#include "kernel/registry/registry_internal.h"
#include "kernel/registry/subscription.h"
#include "vorl/class.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

// Holds the shared state that registration works on and hands out the table of a namespace, making
// it when first needed. reg_object_tables_init runs first, since it makes the mutex and the outer
// table; reg_object_init then makes the class that reg_object_new allocates from. Finding a
// namespace reads the outer table through an atomic pointer without the lock, which is taken to
// add a namespace or to drop a registration's client table.
systhread_mutex s_reg_object_mutex = nullptr;
std::atomic<_hashtab *> s_reg_object_namespace{nullptr};

// Bumped with release and read with acquire, so a thread that sees a new number also sees what was
// written before the bump.
std::atomic<uint64_t> s_generation{0};

vorlclass *s_reg_object_class = nullptr;

// Namespaces that hold many objects get big tables, so that lookups stay short without resizing.
long namespace_slots(symbol *name_space)
{
    if (name_space == _common_symbols->s_box || name_space == _common_symbols->s_nobox)
        return 10007;
    static symbol *const pallox = gensym("pallox");
    if (name_space == pallox || name_space == _common_symbols->s_dictionary)
        return 1999;
    return 257;
}

// Takes over attr: the class keeps it or it is freed here, so the caller has nothing left to free.
// A class that refuses the attribute is still registered and returned without it.
vorlclass *record_class(const char *name, method new_fn, method free_fn, long size, object *attr = nullptr)
{
    vorlclass *c = class_new(name, new_fn, free_fn, size, nullptr, 0);
    if (attr && (!c || class_addattr(c, attr) != 0))
        object_free(attr);
    if (c)
        class_register(_common_symbols->s_nobox, c);
    return c;
}

// A registration's count, readable and writable by code only.
object *refcount_attribute()
{
    return static_cast<object *>(attr_offset_new("refcount", _common_symbols->s_long, ATTR_NOGET_USER | ATTR_NOSET_USER,
                                                 nullptr, nullptr, offsetof(reg_object, refcount)));
}

}  // namespace

namespace vorl::registry {

systhread_mutex mutex() { return s_reg_object_mutex; }

uint64_t generation() { return s_generation.load(std::memory_order_acquire); }

void next_generation() { s_generation.fetch_add(1, std::memory_order_acq_rel); }

reg_object *lookup(_hashtab *table, symbol *name)
{
    object *value = nullptr;
    hashtab_lookup(table, name, &value);
    return reinterpret_cast<reg_object *>(value);
}

// The servers field has two shapes. With a count of 1 it is the server itself; with a count of 3
// it is a linked list, and item 0 is returned. Code that moves the count between 1 and 2 must
// convert the field too.
object *first_server(const mobex *m)
{
    if (!m || m->server_count <= 0)
        return nullptr;
    if (m->server_count == 1)
        return static_cast<object *>(m->servers);
    return static_cast<object *>(linklist_getindex(static_cast<_linklist *>(m->servers), 0));
}

bool is_registration(const object *x) { return x && object_class(const_cast<object *>(x)) == s_reg_object_class; }

}  // namespace vorl::registry

bool reg_object_tables_init()
{
    if (!s_reg_object_mutex)
        systhread_mutex_new(&s_reg_object_mutex, SYSTHREAD_MUTEX_RECURSIVE);
    if (!s_reg_object_namespace.load(std::memory_order_acquire)) {
        _hashtab *spaces = hashtab_new(0);
        if (!spaces)
            return false;
        s_reg_object_namespace.store(spaces, std::memory_order_release);
    }
    return true;
}

void reg_object_init()
{
    if (s_reg_object_class)
        return;
    s_reg_object_class = record_class("reg_object", vorl::as_method(reg_object_new), vorl::as_method(reg_object_free),
                                      sizeof(reg_object), refcount_attribute());
    reg_object_subscription_classes_init();
    gensym("subscribe_attach");
    gensym("subscribe_detach");
}

_hashtab *reg_object_namespace_lookup(symbol *name_space)
{
    if (!name_space || name_space == ps_)
        return nullptr;
    object *table = nullptr;
    hashtab_lookup(s_reg_object_namespace.load(std::memory_order_acquire), name_space, &table);
    return reinterpret_cast<_hashtab *>(table);
}

_hashtab *reg_object_namespace_fromsym(symbol *name_space)
{
    if (_hashtab *table = reg_object_namespace_lookup(name_space))
        return table;
    if (!name_space || name_space == ps_ || !s_reg_object_mutex)
        return nullptr;
    vorl::registry::Lock lock;
    // Asked again under the lock: two threads may both miss above, and the one that waited must
    // find the table the other stored rather than make a second one for the same namespace.
    if (_hashtab *table = reg_object_namespace_lookup(name_space))
        return table;
    return vorl::hashtab::store_new_table(s_reg_object_namespace.load(std::memory_order_acquire), name_space,
                                          namespace_slots(name_space));
}

// The count starts at 1, and the object's record is pointed back at the registration. An object
// without a record still gets a registration; the back link is missing and a message is posted.
reg_object *reg_object_new(object *x, symbol *name)
{
    auto *r = static_cast<reg_object *>(object_alloc(s_reg_object_class));
    if (!r)
        return nullptr;
    r->name = name;
    r->obj = x;
    r->refcount = 1;
    if (mobex *m = vorl::obex::find_record(x))
        m->regob = r;
    else
        object_post(nullptr, "reg_object_new: no mobex for %s", name ? name->name : "");
    return r;
}

void reg_object_free(reg_object *r)
{
    if (!r->clients)
        return;
    // Held over both steps, so that no other thread holding the lock finds the client table half
    // emptied.
    vorl::registry::Lock lock;
    // The clients are not the table's to free.
    vorl::hashtab::null_all_values(r->clients);
    freeobject(&r->clients->ob);
    r->clients = nullptr;
}

