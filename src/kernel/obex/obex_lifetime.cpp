// obex_lifetime.cpp: the life of objects through their extension store: reference counts, attribute
// locks and freezing the stores of objects a registered class keeps in its tables.
#include "kernel/base/method_cast.h"
#include "kernel/containers/hashtab_internal.h"
#include "kernel/obex/obex_internal.h"
#include "kernel/base/object_valid.h"
#include "kernel/system/threads.h"
#include "logging/vorllog.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Reference counting of objects and their attribute locks. The count lives in the
// object's extension store: retaining raises it, and every release goes through the freeing routine,
// which lowers it and frees the object when it reaches 0.
namespace {

struct mutex_object {
    object ob;
    systhread_mutex mutex;
};

vorlclass *mutex_object_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("mutex_object", vorl::as_method(mutex_object_new),
                                    vorl::as_method(mutex_object_free), sizeof(mutex_object), nullptr, AT_LONG, 0);
        if (made)
            class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

symbol *attr_lock_key()
{
    static symbol *const key = gensym("attr_lock");
    return key;
}

mutex_object *attr_mutex(void *x)
{
    object *value = nullptr;
    object_obex_lookup(x, attr_lock_key(), &value);
    return reinterpret_cast<mutex_object *>(value);
}

// The object's attribute mutex, made on first use. Its making is serialised, so that two threads
// asking at once lock one mutex.
mutex_object *enforce_attr_mutex(void *x)
{
    if (mutex_object *existing = attr_mutex(x))
        return existing;
    mutex_object_class();
    systhread_mutex_lock(s_systhread_newlock_mutex);
    mutex_object *made = attr_mutex(x);
    if (!made) {
        made = reinterpret_cast<mutex_object *>(mutex_object_new(SYSTHREAD_MUTEX_RECURSIVE));
        if (made && object_obex_store(x, attr_lock_key(), &made->ob) != VORL_ERR_NONE) {
            freeobject(&made->ob);
            made = nullptr;
        }
    }
    systhread_mutex_unlock(s_systhread_newlock_mutex);
    return made;
}

}  // namespace

vorl_err object_retain(object *x)
{
    mobex *m = vorl::obex::record(object_obex_enforce(x));
    if (!m)
        return VORL_ERR_GENERIC;
    auto count = vorl::obex::retain_count(m);
    for (int32_t now = count.load(std::memory_order_acquire); now > 0;)
        if (count.compare_exchange_weak(now, now + 1, std::memory_order_acq_rel))
            return VORL_ERR_NONE;
    return VORL_ERR_GENERIC;
}

vorl_err object_release(object *x)
{
    object_free(x);
    return VORL_ERR_NONE;
}

vorl_err object_attr_lock(void *x)
{
    mutex_object *m = enforce_attr_mutex(x);
    return m ? systhread_mutex_lock(m->mutex) : vorl_err{VORL_ERR_GENERIC};
}

vorl_err object_attr_unlock(void *x)
{
    mutex_object *m = attr_mutex(x);
    return m ? systhread_mutex_unlock(m->mutex) : vorl_err{VORL_ERR_GENERIC};
}

object *mutex_object_new(long flags)
{
    auto *x = static_cast<mutex_object *>(object_alloc(mutex_object_class()));
    if (!x)
        return nullptr;
    // The flags name the kinds of systhread_mutex_new; any other value is a normal mutex.
    const long kind = flags == SYSTHREAD_MUTEX_RECURSIVE || flags == SYSTHREAD_MUTEX_ERRORCHECK ? flags : 0;
    if (systhread_mutex_new(&x->mutex, kind) != 0) {
        freeobject(&x->ob);
        return nullptr;
    }
    return &x->ob;
}

void mutex_object_free(object *x)
{
    auto *m = reinterpret_cast<mutex_object *>(x);
    if (m->mutex)
        systhread_mutex_free(m->mutex);
    m->mutex = nullptr;
}

// Freezing the stores of objects that a registered class keeps in its tables.
namespace {

bool is_table(object *x) { return object_class(x) == vorl::hashtab::table_class(); }

// Makes the table and its slot lists read-only and goes on into its entries.
void freeze(_hashtab *table, void *arg)
{
    hashtab_readonly(table, 1);
    hashtab_funall(table, reinterpret_cast<linklist_item_fn>(obex_recursive_readonly_cb), arg);
}

}  // namespace

long obex_recursive_readonly_cb(_hashtab_entry *entry, void *arg)
{
    if (!vorl::obex::s_complete.load(std::memory_order_acquire) || !entry || entry->flags != 0)
        return 0;
    object *value = entry->value;
    if (!vorl::object_isvalid(value))
        return 0;
    if (_hashtab *store = vorl::obex::find(value))
        freeze(store, arg);
    if (is_table(value))
        freeze(reinterpret_cast<_hashtab *>(value), arg);
    return 0;
}
