// notify.cpp: sending notifications. A sender tells itself when it asked to hear its own
// notifications, then each client attached to its registration, then the box that holds it. The
// clients are gathered under the registry's mutex and told without it, so that a client may attach
// or detach (itself or others) while it is told, and another thread may do so too: a client that left
// before its turn is not told.
#include <vector>

#include "kernel/containers/hashtab_internal.h"
#include "kernel/object/class_internal.h"
#include "kernel/object/object_internal.h"
#include "kernel/object/registry_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"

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
        const bool to_box = (c->flags & CLASS_FLAG_BOX) && !(c->flags & CLASS_FLAG_UI) && box && box != current;
        current = to_box && vorl::object_isvalid(box) ? box : nullptr;
    }
    return VORL_ERR_NONE;
}
