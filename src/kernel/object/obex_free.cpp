// obex_free.cpp: the end of an object's extension store, and freezing the stores of objects that a
// registered class keeps in its tables.
#include "logging/vorllog.h"
#include "kernel/containers/hashtab_internal.h"
#include "kernel/object/class_internal.h"
#include "kernel/object/obex_internal.h"
#include "kernel/object/object_internal.h"
#include "kernel/post/post.h"
#include "kernel/object/registry_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/registry.h"
#include "vorl/sysmem.h"

namespace {

// Detaches the object from every server it is still attached to. A server that is no longer
// registered cannot be detached by name: it is dropped from the list so that the loop ends.
void detach_from_servers(object *x, mobex *m)
{
    if (g_vorl_debug.load(std::memory_order_relaxed))
        post("warning: object %p was freed but was still attached to %d registered object(s)",
             static_cast<void *>(x), static_cast<int>(m->server_count));
    while (m->server_count > 0) {
        object *server = vorl::registry::first_server(m);
        symbol *name_space = nullptr;
        symbol *name = nullptr;
        const int64_t before = m->server_count;
        if (object_findregisteredbyptr(&name_space, &name, server) == 0)
            object_detach(name_space, name, x);
        if (m->server_count == before)
            object_detach_removeserver(x, server);
    }
}

bool is_table(object *x) { return object_class(x) == vorl::hashtab::table_class(); }

// Makes the table and its slot lists read-only and goes on into its entries.
void freeze(_hashtab *table, void *arg)
{
    hashtab_readonly(table, 1);
    hashtab_funall(table, reinterpret_cast<linklist_item_fn>(obex_recursive_readonly_cb), arg);
}

}  // namespace

void object_obex_free_internal(object *x)
{
    _hashtab *store = vorl::obex::find(x);
    if (!store)
        return;
    if (!vorl::object_isvalid(&store->ob)) {
        vorllogger_log(nullptr, VORLLOG_ERROR, "object_obex_free: %lx: bad obex object",
                       static_cast<unsigned long>(reinterpret_cast<uintptr_t>(store)));
        return;
    }
    mobex *m = vorl::obex::record(store);
    if (m && m->server_count > 0)
        detach_from_servers(x, m);
    for (symbol *key : {_common_symbols->s_dumpout, _common_symbols->s_pound_P, _common_symbols->s_pound_B})
        hashtab_chuckkey(store, key);
    object_obex_set(x, nullptr);
    vorl::obex::discard(store);
}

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
