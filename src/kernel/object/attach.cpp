// attach.cpp: clients attached to registered objects. A server's registration keeps its clients in a
// table by address, grown as they become many; each client keeps the servers it is attached to (the
// one server itself, or a list from two on).
#include "kernel/containers/hashtab_internal.h"
#include "kernel/object/class_internal.h"
#include "kernel/object/object_internal.h"
#include "kernel/object/registry_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/post.h"

namespace {

constexpr long clients_first_slots = 13;

bool debugging() { return g_vorl_debug.load(std::memory_order_relaxed); }

symbol *client_key(const object *client) { return reinterpret_cast<symbol *>(const_cast<object *>(client)); }

// Grows the clients table as the count passes 200 and 2000, so that many clients stay cheap.
void grow_clients(reg_object *r)
{
    const int64_t slots = r->clients->slotcount;
    if (slots <= clients_first_slots && r->client_count > 200)
        hashtab_setslotcount(r->clients, 131);
    else if (slots > clients_first_slots && slots <= 131 && r->client_count > 2000)
        hashtab_setslotcount(r->clients, 1381);
}

void set_self_attached(object *x, bool on)
{
    if (mobex *m = vorl::obex::find_record(x))
        on ? vorl::obex::set_flags(m, MOBEX_SELF_ATTACHED) : vorl::obex::clear_flags(m, MOBEX_SELF_ATTACHED);
}

}  // namespace

object *object_attach(symbol *name_space, symbol *name, object *client)
{
    if (!client)
        return nullptr;
    reg_object *r = object_findregistered_regob(name_space, name);
    if (!r)
        return nullptr;
    object *server = r->obj;
    if (server == client) {
        set_self_attached(client, true);
        return server;
    }
    if (mobex *m = vorl::obex::find_record(server))
        vorl::obex::set_flags(m, MOBEX_HAS_CLIENTS);
    vorl::registry::Lock lock;
    if (!r->clients) {
        r->clients = hashtab_new(clients_first_slots);
        if (!r->clients)
            return server;
        hashtab_flags(r->clients, HASHTAB_FLAG_NOT_OWNED | HASHTAB_FLAG_NOT_OBJECT);
    }
    if (hashtab_hasentry(r->clients, client_key(client))) {
        if (debugging())
            post("object_attach: object %p is already attached to object %p", static_cast<void *>(client),
                 static_cast<void *>(server));
        return server;
    }
    grow_clients(r);
    hashtab_store(r->clients, client_key(client), client);
    ++r->client_count;
    object_attach_addserver(client, server);
    return server;
}

vorl_err object_detach(symbol *name_space, symbol *name, object *client)
{
    reg_object *r = client ? object_findregistered_regob(name_space, name) : nullptr;
    if (!r)
        return VORL_ERR_GENERIC;
    object *server = r->obj;
    if (server == client) {
        set_self_attached(client, false);
        return VORL_ERR_NONE;
    }
    mobex *server_record = vorl::obex::find_record(server);
    if (!r->clients) {
        if (server_record)
            vorl::obex::clear_flags(server_record, MOBEX_HAS_CLIENTS);
        return VORL_ERR_GENERIC;
    }
    vorl::registry::Lock lock;
    if (hashtab_chuckkey(r->clients, client_key(client)) != 0) {
        if (debugging())
            post("object_detach: object %p wasn't attached to object %p", static_cast<void *>(client),
                 static_cast<void *>(server));
        return VORL_ERR_NONE;
    }
    vorl::registry::next_generation();
    if (r->client_count > 0 && --r->client_count == 0 && server_record)
        vorl::obex::clear_flags(server_record, MOBEX_HAS_CLIENTS);
    object_detach_removeserver(client, server);
    return VORL_ERR_NONE;
}

vorl_err object_attach_byptr(object *client, object *server)
{
    symbol *name_space = nullptr;
    symbol *name = nullptr;
    if (object_findregisteredbyptr(&name_space, &name, server) != 0) {
        object_error(nullptr, "object_attach_byptr: %s is not registered. trying to attach %s",
                     object_classname(server)->name, object_classname(client)->name);
        return VORL_ERR_GENERIC;
    }
    return object_attach(name_space, name, client) ? vorl_err{VORL_ERR_NONE} : vorl_err{VORL_ERR_GENERIC};
}

vorl_err object_attach_byptr_register(object *client, object *server, symbol *name_space)
{
    symbol *registered_space = nullptr;
    symbol *name = nullptr;
    if (object_findregisteredbyptr(&registered_space, &name, server) != 0 &&
        object_register(name_space, symbol_unique(), server) != server)
        return VORL_ERR_GENERIC;
    return object_attach_byptr(client, server);
}

vorl_err object_detach_byptr(object *client, object *server)
{
    symbol *name_space = nullptr;
    symbol *name = nullptr;
    if (object_findregisteredbyptr(&name_space, &name, server) != 0)
        return VORL_ERR_GENERIC;
    return object_detach(name_space, name, client);
}

void object_attach_addserver(object *client, object *server)
{
    mobex *m = vorl::obex::record(object_obex_enforce(client));
    if (!m)
        return;
    vorl::registry::Lock lock;
    if (m->server_count == 0) {
        m->servers = server;
    } else if (m->server_count == 1) {
        _linklist *list = linklist_new();
        if (!list)
            return;
        linklist_flags(list, HASHTAB_FLAG_NOT_OWNED);  // the servers are not the list's to free
        linklist_append(list, m->servers);
        linklist_append(list, server);
        m->servers = list;
    } else {
        linklist_append(static_cast<_linklist *>(m->servers), server);
    }
    ++m->server_count;
}

void object_detach_removeserver(object *client, object *server)
{
    mobex *m = vorl::obex::find_record(client);
    if (!m)
        return;
    vorl::registry::Lock lock;
    if (m->server_count == 1) {
        if (m->servers == server) {
            m->servers = nullptr;
            m->server_count = 0;
        }
        return;
    }
    if (m->server_count < 2)
        return;
    auto *list = static_cast<_linklist *>(m->servers);
    const long index = linklist_objptr2index(list, server);
    if (index < 0)
        return;
    linklist_chuckindex(list, index);
    if (--m->server_count == 1) {
        m->servers = linklist_getindex(list, 0);
        freeobject(&list->ob);
    }
}

vorl_err object_obex_autostimulate_set(object *x, long flag)
{
    mobex *m = vorl::obex::record(object_obex_enforce(x));
    if (!m)
        return VORL_ERR_GENERIC;
    flag ? vorl::obex::set_flags(m, MOBEX_SELF_ATTACHED) : vorl::obex::clear_flags(m, MOBEX_SELF_ATTACHED);
    return VORL_ERR_NONE;
}

long object_classname_compare(void *x, symbol *name)
{
    if (!name)
        return 0;
    return (x ? object_classname(x) : ps_) == name ? 1 : 0;
}
