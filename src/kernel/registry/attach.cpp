// attach.cpp: clients attached to registered objects, and notifications: a sender tells itself
// when it asked to hear its own notifications, then each client attached to its registration, then the
// box that holds it.
#include <vector>

#include "kernel/class/class_internal.h"
#include "kernel/containers/hashtab_internal.h"
#include "kernel/base/object_valid.h"
#include "kernel/registry/registry_internal.h"
#include "kernel/settings/kernel_settings.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/post.h"

// Clients attached to registered objects. A server's registration keeps its clients in a
// table by address, grown as they become many; each client keeps the servers it is attached to (the
// one server itself, or a list from two on).
namespace {

constexpr long clients_first_slots = 13;

bool debugging() { return vorl::kernel::kernel_settings().debug; }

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

// Sending notifications. A sender tells itself when it asked to hear its own
// notifications, then each client attached to its registration, then the box that holds it. The
// clients are gathered under the registry's mutex and told without it, so that a client may attach
// or detach (itself or others) while it is told, and another thread may do so too: a client that left
// before its turn is not told.
namespace {

using NotifyFn = void *(*)(object *, symbol *, symbol *, object *, void *);

// The object's notify method, looked up once and kept in its record; null when it has none.
method notify_method(object *client, mobex *m)
{
    const auto lookup = [client] {
        method fn = zgetfn(client, _common_symbols->s_notify);
        return fn == vorl::as_method(method_false) ? nullptr : fn;
    };
    if (!m)
        return lookup();
    std::atomic_ref<method> cached(m->notify_method);
    method fn = cached.load(std::memory_order_acquire);
    if (fn == mobex_notify_unknown) {
        fn = lookup();
        cached.store(fn, std::memory_order_release);
    }
    return fn;
}

// The clients gathered for one notification: most senders have few, which need no allocation.
class ClientList {
public:
    void push_back(object *client)
    {
        if (count_ < inline_capacity)
            inline_[count_] = client;
        else
            more_.push_back(client);
        ++count_;
    }
    size_t size() const { return count_; }
    object *operator[](size_t i) const { return i < inline_capacity ? inline_[i] : more_[i - inline_capacity]; }

private:
    static constexpr size_t inline_capacity = 32;
    object *inline_[inline_capacity];
    std::vector<object *> more_;
    size_t count_ = 0;
};

// The clients of the sender's registration in table order, gathered under the registry's mutex;
// null when it has none.
reg_object *gather_clients(mobex *m, ClientList &clients, uint64_t &generation)
{
    vorl::registry::Lock lock;
    reg_object *r = m->regob;
    if (!r || !r->clients)
        return nullptr;
    generation = vorl::registry::generation();
    vorl::hashtab::for_each_slot_list(r->clients, [&clients](int64_t, _linklist *list) {
        for (linklistelem *e = list->head; e; e = e->next)
            if (auto *entry = static_cast<_hashtab_entry *>(e->obj); entry && entry->value)
                clients.push_back(entry->value);
    });
    return r;
}

// Whether the client is still attached to the registration, checked again only when a client left
// (or a registration ended) somewhere since the gathering.
bool still_attached(mobex *m, reg_object *r, object *client, uint64_t generation)
{
    if (vorl::registry::generation() == generation)
        return true;
    vorl::registry::Lock lock;
    return m->regob == r && r->clients && hashtab_hasentry(r->clients, reinterpret_cast<symbol *>(client));
}

void notify_clients(mobex *m, notify_args &args)
{
    ClientList clients;
    uint64_t generation = 0;
    reg_object *r = gather_clients(m, clients, generation);
    for (size_t i = 0; r && i < clients.size(); ++i)
        if (still_attached(m, r, clients[i], generation))
            object_obex_notify_fn(clients[i], &args);
}

}  // namespace

vorl_err object_obex_notify_fn(object *client, notify_args *args)
{
    method fn = notify_method(client, vorl::obex::find_record(client));
    if (!fn)
        return VORL_ERR_NONE;
    return reinterpret_cast<vorl_err>(
        reinterpret_cast<NotifyFn>(fn)(client, args->name, args->message, args->sender, args->data));
}

vorl_err object_notify(void *x, symbol *message, void *data)
{
    auto *sender = static_cast<object *>(x);
    if (!vorl::object_isvalid(sender))
        return VORL_ERR_GENERIC;
    for (object *current = sender; current;) {
        mobex *m = vorl::obex::find_record(current);
        if (!m)
            return VORL_ERR_NONE;
        notify_args args{message, m->reg_name, current, data};
        const uint64_t flags = vorl::obex::flags(m);
        if (flags & MOBEX_SELF_ATTACHED)
            object_obex_notify_fn(current, &args);
        if (flags & MOBEX_HAS_CLIENTS)
            notify_clients(m, args);
        // An ordinary object inside a box passes its notifications on to the box.
        const vorlclass *c = object_class(current);
        object *box = std::atomic_ref(m->box_slot).load(std::memory_order_acquire);
        const bool to_box = (vorl::class_flags(c) & (CLASS_FLAG_BOX | CLASS_FLAG_UI)) == CLASS_FLAG_BOX && box &&
                            box != current;
        current = to_box && vorl::object_isvalid(box) ? box : nullptr;
    }
    return VORL_ERR_NONE;
}
