// subscription.cpp: subscriptions to registered names. The table of subscriptions maps a namespace to
// a table from name to the entry of that name's subscribers; registration attaches them (notify.h).
#include <atomic>

#include "kernel/base/method_cast.h"
#include "kernel/containers/hashtab_internal.h"
#include "kernel/registry/registry_internal.h"
#include "kernel/registry/subscription.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

// Remembers which clients want a name, so that they can be attached whenever something is
// registered under it. object_subscribe files a subscriber record in the name's entry and then
// tries to attach at once; if nothing is registered yet, the record waits.
// reg_object_subscription_attach_all later walks the entry with a new registration and attaches
// the clients whose class filter accepts it. object_unsubscribe takes the record out, detaches the
// client and drops the entry once it is empty.
constexpr long subscribers_slots = 13;

std::atomic<_hashtab *> s_reg_object_subscription{nullptr};
vorlclass *s_entry_class = nullptr;
vorlclass *s_subscriber_class = nullptr;

// The client's address stands in for a symbol as the key, so a client can have one record per
// entry.
symbol *client_key(const object *client) { return reinterpret_cast<symbol *>(const_cast<object *>(client)); }

// The table of subscriptions, made on first use (under the registry's mutex, which callers hold).
_hashtab *subscriptions(bool make)
{
    _hashtab *table = s_reg_object_subscription.load(std::memory_order_acquire);
    if (!table && make) {
        table = hashtab_new(0);
        s_reg_object_subscription.store(table, std::memory_order_release);
    }
    return table;
}

// A namespace's table of entries, made when asked and missing. A null namespace is "nobox", as for
// registration.
_hashtab *namespace_entries(symbol *name_space, bool make)
{
    if (!name_space)
        name_space = _common_symbols->s_nobox;
    _hashtab *table = subscriptions(make);
    object *entries = nullptr;
    // A hit returns the table found, and a miss without make returns the null that entries started
    // with. Only a miss with make goes on to store a new table.
    if (hashtab_lookup(table, name_space, &entries) == 0 || !make)
        return reinterpret_cast<_hashtab *>(entries);
    return vorl::hashtab::store_new_table(table, name_space, 0);
}

reg_object_subscriber *subscriber_of(reg_object_subscription_entry *entry, object *client)
{
    object *value = nullptr;
    hashtab_lookup(entry->subscribers, client_key(client), &value);
    return reinterpret_cast<reg_object_subscriber *>(value);
}

}  // namespace

void reg_object_subscription_classes_init()
{
    s_entry_class = class_new("reg_object_subscription_entry", vorl::as_method(reg_object_subscription_entry_new),
                              vorl::as_method(reg_object_subscription_entry_free),
                              sizeof(reg_object_subscription_entry), nullptr, 0);
    s_subscriber_class =
        class_new("reg_object_subscriber", vorl::as_method(reg_object_subscriber_new),
                  vorl::as_method(reg_object_subscriber_free), sizeof(reg_object_subscriber), nullptr, 0);
    class_register(_common_symbols->s_nobox, s_entry_class);
    class_register(_common_symbols->s_nobox, s_subscriber_class);
}

reg_object_subscription_entry *reg_object_subscription_entry_new(symbol *name_space, symbol *name)
{
    auto *entry = static_cast<reg_object_subscription_entry *>(object_alloc(s_entry_class));
    if (!entry)
        return nullptr;
    // Kept as the caller gave it: for a null namespace the entry is filed under "nobox", yet this
    // field stays null.
    entry->name_space = name_space;
    entry->name = name;
    entry->subscribers = hashtab_new(subscribers_slots);
    if (!entry->subscribers) {
        // Runs the entry's free function, which therefore has to accept an entry whose subscribers
        // table is still null.
        freeobject(&entry->ob);
        return nullptr;
    }
    return entry;
}

void reg_object_subscription_entry_free(reg_object_subscription_entry *entry)
{
    if (entry->subscribers)
        freeobject(&entry->subscribers->ob);
    entry->subscribers = nullptr;
}

reg_object_subscriber *reg_object_subscriber_new(object *client, symbol *name_space, symbol *name, symbol *classname)
{
    auto *subscriber = static_cast<reg_object_subscriber *>(object_alloc(s_subscriber_class));
    if (subscriber) {
        subscriber->client = client;
        subscriber->name_space = name_space;
        subscriber->name = name;
        subscriber->classname = classname;
    }
    return subscriber;
}

// Nothing to release: the record only points at its client and does not own it, so freeing a table
// of subscribers leaves the clients alive.
void reg_object_subscriber_free(reg_object_subscriber *) {}

reg_object_subscription_entry *object_regob_subscription_entry_lookup(symbol *name_space, symbol *name)
{
    object *entry = nullptr;
    hashtab_lookup(namespace_entries(name_space, false), name, &entry);
    return reinterpret_cast<reg_object_subscription_entry *>(entry);
}

reg_object_subscription_entry *object_regob_subscription_entry_get(symbol *name_space, symbol *name)
{
    // Held from the lookup to the store, so that two threads asking for the same new name cannot
    // both make an entry.
    vorl::registry::Lock lock;
    if (reg_object_subscription_entry *entry = object_regob_subscription_entry_lookup(name_space, name))
        return entry;
    _hashtab *entries = namespace_entries(name_space, true);
    reg_object_subscription_entry *entry = entries ? reg_object_subscription_entry_new(name_space, name) : nullptr;
    // An entry that could not be stored has no owner yet, so it is freed here and the caller gets
    // null.
    if (entry && hashtab_store(entries, name, &entry->ob) != 0) {
        freeobject(&entry->ob);
        entry = nullptr;
    }
    return entry;
}

vorl_err object_regob_subscription_entry_delete(symbol *name_space, symbol *name)
{
    vorl::registry::Lock lock;
    _hashtab *entries = namespace_entries(name_space, false);
    return entries ? hashtab_delete(entries, name) : vorl_err{VORL_ERR_GENERIC};
}

// The registration serves only the filter; the attachment itself goes by the subscriber's own
// namespace and name. With the filter "dictionary", an object of another class is passed over,
// while a null or empty filter lets any object through.
void reg_object_subscriber_attach(reg_object_subscriber *subscriber, reg_object *r)
{
    symbol *filter = subscriber->classname;
    if (filter && filter != ps_ && !object_classname_compare(r->obj, filter))
        return;
    object_attach(subscriber->name_space, subscriber->name, subscriber->client);
}

// True means that the entry had subscribers, not that one was attached: with two subscribers whose
// filters both refuse the object, the result is still true.
bool reg_object_subscription_attach_all(reg_object_subscription_entry *entry, reg_object *r)
{
    if (hashtab_getsize(entry->subscribers) == 0)
        return false;
    hashtab_funall(
        entry->subscribers,
        [](void *item, void *registration) -> long {
            auto *subscriber = reinterpret_cast<reg_object_subscriber *>(static_cast<_hashtab_entry *>(item)->value);
            if (subscriber)
                reg_object_subscriber_attach(subscriber, static_cast<reg_object *>(registration));
            return 0;
        },
        r);
    return true;
}

// Null does not always mean failure: it also comes back when the subscription was stored but
// nothing is registered under the name yet. A client already subscribed to the name is refused
// with null, even if it asks for another class, so it must unsubscribe first to change its filter.
object *object_subscribe(symbol *name_space, symbol *name, symbol *class_name, object *client)
{
    if (!client)
        return nullptr;
    reg_object_subscription_entry *entry = object_regob_subscription_entry_get(name_space, name);
    if (!entry || subscriber_of(entry, client))
        return nullptr;
    reg_object_subscriber *subscriber = reg_object_subscriber_new(client, name_space, name, class_name);
    if (!subscriber)
        return nullptr;
    // Stored before attaching, so that a registration arriving in between already finds the
    // subscriber. If storing fails, the client has not been attached and only the record needs
    // freeing.
    if (hashtab_store(entry->subscribers, client_key(client), &subscriber->ob) != 0) {
        freeobject(&subscriber->ob);
        return nullptr;
    }
    object *server = object_attach(name_space, name, client);
    mobex *m = server ? vorl::obex::find_record(server) : nullptr;
    // Only the new client is notified, and only when the server has a record to take the
    // registered name from.
    if (m) {
        static symbol *const subscribe_attach = gensym("subscribe_attach");
        notify_args args{subscribe_attach, m->reg_name, server, server};
        object_obex_notify_fn(client, &args);
    }
    return server;
}

// The class argument is ignored, since the client's address alone identifies its one record under
// the name.
vorl_err object_unsubscribe(symbol *name_space, symbol *name, symbol *, object *client)
{
    if (!client)
        return VORL_ERR_GENERIC;
    reg_object_subscription_entry *entry = object_regob_subscription_entry_get(name_space, name);
    if (!entry || !subscriber_of(entry, client))
        return VORL_ERR_GENERIC;
    hashtab_delete(entry->subscribers, client_key(client));
    object_detach(name_space, name, client);
    // With two subscribers, the first to leave brings the size to 1 and the entry stays; the
    // second brings it to 0 and the entry goes. The entry pointer must not be used after that.
    if (hashtab_getsize(entry->subscribers) == 0)
        object_regob_subscription_entry_delete(name_space, name);
    return VORL_ERR_NONE;
}
