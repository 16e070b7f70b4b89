// registry_register.cpp: registering and unregistering objects. A registration is counted: asking
// again for a name that the object, or another object of its class, already holds shares that object
// and raises both its reference count and the registration's count; the two fall together.
#include <cstring>

#include "logging/vorllog.h"
#include "kernel/class/class_internal.h"
#include "kernel/base/object_valid.h"
#include "kernel/registry/registry_internal.h"
#include "kernel/registry/subscription.h"
#include "kernel/settings/kernel_settings.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::registry {
void release_unique_name(symbol *name);
}

namespace {

using vorl::registry::Lock;

bool debugging() { return vorl::kernel::kernel_settings().debug; }

bool is_single_symbol(const symbol *name) { return std::strncmp(name->name, "obj:", 4) == 0; }

// Class names compared for sharing; an object without class (or none) has the empty name.
symbol *class_name_of(object *x) { return x ? object_classname(x) : ps_; }

// Gives the holder of a name one more reference and its registration one more count; null when the
// holder is being freed on another thread (its last reference gone, its registration not yet), whose
// pointer must not be handed out.
object *share(reg_object *r)
{
    if (object_retain(r->obj) != VORL_ERR_NONE)
        return nullptr;
    ++r->refcount;
    return r->obj;
}

// Makes the registration of a free name; the object is returned unregistered when its record cannot
// be made.
void make_registration(_hashtab *table, symbol *name_space, symbol *name, object *x)
{
    reg_object *r = reg_object_new(x, name);
    if (!r)
        return;
    if (hashtab_store(table, name, &r->ob) != 0) {
        if (mobex *m = vorl::obex::find_record(x))
            m->regob = nullptr;
        freeobject(&r->ob);
        return;
    }
    object_obex_registered_set(x, 1);
    object_obex_regname_set(x, name_space, name);
}

// Ends the registration after its count reached 0: its clients lose the server, the object's record
// forgets it, and its unique name goes back to the pool.
void end_registration(object *x, mobex *m, _hashtab *table, reg_object *r)
{
    symbol *name = r->name;
    if ((vorl::obex::flags(m) & MOBEX_HAS_CLIENTS) && r->clients) {
        long count = 0;
        symbol **clients = nullptr;
        hashtab_getkeys(r->clients, &count, &clients);
        for (long i = 0; i < count; ++i)
            object_detach_removeserver(reinterpret_cast<object *>(clients[i]), x);
        sysmem_freeptr(clients);
    }
    vorl::registry::next_generation();
    object_obex_registered_set(x, 0);
    object_obex_regname_set(x, nullptr, nullptr);
    hashtab_delete(table, name);
    if (symbol_is_unique(name))
        vorl::registry::release_unique_name(name);
}

}  // namespace

object *object_register(symbol *name_space, symbol *name, object *x)
{
    if (!x)
        return nullptr;
    if (!object_obex_enforce(x))
        vorllogger_log(nullptr, VORLLOG_INFO, "trying to register object, but no obex pointer\n");
    if (name == ps_) {
        object_unregister(x);
        return x;
    }
    if (!name)
        name = symbol_unique();
    if (!name_space)
        name_space = _common_symbols->s_nobox;
    if (debugging())
        post("registering: %s in %p", name->name, static_cast<void *>(name_space));
    if (is_single_symbol(name)) {
        object_error(nullptr, "object_register: trying to register object using single symbol registered object syntax %s",
                     name->name);
        return x;
    }
    _hashtab *table = reg_object_namespace_fromsym(name_space);
    mobex *m = vorl::obex::find_record(x);
    if (!table || (m && (vorl::obex::flags(m) & MOBEX_BEING_FREED)))
        return nullptr;

    Lock lock;
    bool stayed_registered = false;
    if (m && m->reg_namespace && m->reg_name) {
        if (m->reg_namespace != name_space) {
            object_error(nullptr, "object_register: object already registered in %s, cannot reregister in %s",
                         name_space->name, m->reg_namespace->name);
            return nullptr;
        }
        if (m->reg_name == name && m->regob)
            return share(m->regob);
        stayed_registered = object_unregister(x) == VORL_ERR_GENERIC;
    }
    if (reg_object *holder = vorl::registry::lookup(table, name)) {
        if (class_name_of(holder->obj) != class_name_of(x)) {
            freeobject(x);
            return nullptr;
        }
        if (holder->obj != x && !stayed_registered)
            freeobject(x);
        return share(holder);
    }
    if (stayed_registered) {
        // The object keeps its old name; a copy of it takes the new one.
        x = static_cast<object *>(object_method(x, _common_symbols->s_newcopy));
        if (!x)
            return nullptr;
        object_obex_enforce(x);
    }
    make_registration(table, name_space, name, x);
    lock.unlock();

    reg_object *r = vorl::registry::registration_of(vorl::obex::find_record(x));
    reg_object_subscription_entry *entry = r ? object_regob_subscription_entry_lookup(name_space, name) : nullptr;
    if (entry && reg_object_subscription_attach_all(entry, r)) {
        static symbol *const subscribe_attach = gensym("subscribe_attach");
        object_notify(x, subscribe_attach, x);
    }
    return x;
}

vorl_err object_unregister(object *x)
{
    if (!vorl::object_isvalid(x))
        return VORL_ERR_NONE;
    mobex *m = vorl::obex::find_record(x);
    const bool dying = !m || vorl::obex::retain_count(m).load(std::memory_order_acquire) <= 0;
    _hashtab *table = m && (vorl::obex::flags(m) & MOBEX_REGISTERED) && m->reg_name
                          ? reg_object_namespace_lookup(m->reg_namespace)
                          : nullptr;
    if (table) {
        Lock lock;
        if (reg_object *r = vorl::registry::lookup(table, m->reg_name)) {
            if (r->refcount < 2)
                --r->refcount;
            else if (vorl::obex::retain_count(m).fetch_sub(1, std::memory_order_acq_rel) - 1 > 0)
                object_decrement_registered(x);
            if (debugging())
                post("unregistering: %s in %p. ref count now %d", r->name->name, static_cast<void *>(m->reg_namespace),
                     static_cast<int>(r->refcount));
            if (r->refcount > 0)
                return VORL_ERR_GENERIC;
            symbol *name = r->name;
            lock.unlock();
            object_notify(x, _common_symbols->s_free, nullptr);
            lock.lock();
            if (vorl::registry::lookup(table, name) == r)
                end_registration(x, m, table, r);
            return VORL_ERR_NONE;
        }
    }
    if (dying && m && (vorl::obex::flags(m) & MOBEX_SELF_ATTACHED))
        object_notify(x, _common_symbols->s_free, nullptr);
    return VORL_ERR_NONE;
}

symbol *object_register_unique(symbol *name_space, symbol *name, object *x)
{
    if (!name || !x)
        return nullptr;
    _hashtab *table = reg_object_namespace_fromsym(name_space ? name_space : _common_symbols->s_nobox);
    if (!table)
        return nullptr;
    // The base leaves room for any number, so that numbered names are never cut into each other.
    char base[234];
    std::snprintf(base, sizeof base, "%s", name->name);
    if (char *bracket = std::strchr(base, '['))
        *bracket = 0;
    symbol *candidate = name;
    for (long n = 1;; ++n) {
        reg_object *holder = vorl::registry::lookup(table, candidate);
        if (!holder || !holder->obj)
            break;
        char numbered[256];
        std::snprintf(numbered, sizeof numbered, "%s[%ld]", base, n);
        candidate = gensym(numbered);
    }
    object_register(name_space, candidate, x);
    return candidate;
}

vorl_err object_decrement_registered(object *x)
{
    mobex *m = vorl::obex::find_record(x);
    reg_object *r = m && (vorl::obex::flags(m) & MOBEX_REGISTERED) ? m->regob : nullptr;
    if (r && r->refcount > 1) {
        --r->refcount;
        if (debugging())
            post("decrementing: %s in %p. ref count now %d", r->name->name, static_cast<void *>(m->reg_namespace),
                 static_cast<int>(r->refcount));
    }
    return VORL_ERR_NONE;
}

void object_obex_registered_set(object *x, long flag)
{
    mobex *m = vorl::obex::find_record(x);
    if (!m)
        return;
    if (flag) {
        vorl::obex::set_flags(m, MOBEX_REGISTERED);
    } else {
        vorl::obex::clear_flags(m, MOBEX_REGISTERED);
        m->regob = nullptr;
    }
}

void object_obex_regname_set(object *x, symbol *name_space, symbol *name)
{
    if (mobex *m = vorl::obex::find_record(x)) {
        m->reg_namespace = name_space;
        m->reg_name = name;
    }
}
