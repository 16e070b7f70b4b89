// subscription.h: subscriptions to names of the registry: a client may subscribe to a name before
// anything is registered under it, and is attached whenever an object of the class it asks for (any
// class, when it names none) is registered there.
#pragma once

#include "vorl/hashtab.h"
#include "vorl/object.h"

struct reg_object;

// The subscribers of one name of one namespace.
struct reg_object_subscription_entry {
    object ob;
    symbol *name_space;
    symbol *name;
    _hashtab *subscribers;  // by client address, each a reg_object_subscriber owned by the table
};

struct reg_object_subscriber {
    object ob;
    symbol *name_space;
    symbol *name;
    symbol *classname;  // null or empty: any class
    object *client;
};

// The entry of a name: found, found or made, deleted (0, or -1 when there is none).
reg_object_subscription_entry *object_regob_subscription_entry_lookup(symbol *name_space, symbol *name);
reg_object_subscription_entry *object_regob_subscription_entry_get(symbol *name_space, symbol *name);
vorl_err object_regob_subscription_entry_delete(symbol *name_space, symbol *name);

// Attaches the subscriber's client to the registration when its class filter accepts the object.
void reg_object_subscriber_attach(reg_object_subscriber *subscriber, reg_object *r);
// Attaches every subscriber of the entry; false when it has none.
bool reg_object_subscription_attach_all(reg_object_subscription_entry *entry, reg_object *r);

reg_object_subscription_entry *reg_object_subscription_entry_new(symbol *name_space, symbol *name);
void reg_object_subscription_entry_free(reg_object_subscription_entry *entry);
reg_object_subscriber *reg_object_subscriber_new(object *client, symbol *name_space, symbol *name,
                                                 symbol *classname);
void reg_object_subscriber_free(reg_object_subscriber *subscriber);

// Makes the two record classes; reg_object_init calls it.
void reg_object_subscription_classes_init();
