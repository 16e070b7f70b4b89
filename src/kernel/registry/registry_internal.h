// registry_internal.h: the kernel's side of the registry, global symbols and weak pointers.
#pragma once

#include <atomic>
#include <cstdint>

#include "kernel/obex/obex_internal.h"
#include "kernel/registry/registry_names.h"
#include "vorl/globalsymbol.h"
#include "vorl/object.h"
#include "vorl/registry.h"
#include "vorl/systhread.h"

// The records of the object registry and the state that registration, attach
// and notify share: the registry's recursive mutex and the namespaces of registered objects. Where an
// object is registered is kept in its own store's record (mobex), so no map from objects is needed.
// One registration: a name in a namespace, the object under it and the clients attached to it.
struct reg_object {
    object ob;
    symbol *name;
    object *obj;
    int64_t refcount;
    _hashtab *clients;  // clients by address, or null
    int64_t client_count;
};

namespace vorl::registry {

// Every change of the registry happens under this recursive mutex, made by reg_object_init.
systhread_mutex mutex();

// Holds the registry's mutex for a scope; unlock() and lock() let notifications run without it.
class Lock {
public:
    Lock() { lock(); }
    ~Lock()
    {
        if (held_)
            unlock();
    }
    Lock(const Lock &) = delete;
    Lock &operator=(const Lock &) = delete;
    void lock()
    {
        systhread_mutex_lock(mutex());
        held_ = true;
    }
    void unlock()
    {
        systhread_mutex_unlock(mutex());
        held_ = false;
    }

private:
    bool held_ = false;
};

// The registration under the name in the namespace's table, or null.
reg_object *lookup(_hashtab *table, symbol *name);

// The object's registration as its record names it, or null.
inline reg_object *registration_of(const mobex *m) { return m ? m->regob : nullptr; }

// The first server of a client's list, or null.
object *first_server(const mobex *m);

// The registration record's class, for the registry's own checks.
bool is_registration(const object *x);

// A count raised whenever a client leaves a registration or a registration ends, so that a
// notification running meanwhile checks again that its next client is still attached; and raising it.
uint64_t generation();
void next_generation();

}  // namespace vorl::registry

// Makes the registry's mutex and its namespace table: false when the table cannot be made. obex_init calls it before any object is registered.
bool reg_object_tables_init();
// Makes the registry's record classes and symbols.
void reg_object_init();

// The records' constructors and free functions. reg_object_new also hangs the record in the object's
// store ("reg_object_new: no mobex for %s" when it has none).
reg_object *reg_object_new(object *x, symbol *name);
void reg_object_free(reg_object *r);

// The start-up of global symbols and weak pointers, which the kernel's
// initialisation runs in its own steps, and the global-symbol records the kernel makes itself.
// Makes the class "globalsymbol", the table of global symbols, its lock and the notification
// symbols; later calls do nothing.
void globalsymbol_initclass();
// Makes and registers the class "weakptr"; later calls do nothing.
void weakptr_initclass();
// The weak pointer's free function, which detaches it from a target still registered under the name it
// remembered, and its "notify", which forgets the target when the target is freed.
void weakptr_free(weakptr *x);
long weakptr_notify(weakptr *x, symbol *s, symbol *message, object *sender, void *data);
// The deletion watcher's free function, which detaches it from an object not freed yet, and its
// "notify", which notes any "free".
void objectdeletionwatcher_free(objectdeletionwatcher *x);
long objectdeletionwatcher_notify(objectdeletionwatcher *x, symbol *s, symbol *message, object *sender, void *data);

// The record of one (name, kind) pair: registered in "nobox" under a unique name, so that referrers
// can attach to it, and kept in the table under "name_kind".
struct globalsymbol;
// A new record bound to thing (null for none) with no references, registered and kept in the table
// (replacing any record of its key there); null when it cannot be made.
globalsymbol *globalsymbol_new(symbol *name, symbol *kind, object *thing);
// The class's free function: takes the record out of the table when it is the one kept there.
void globalsymbol_free(globalsymbol *x);
symbol *globalsymbol_getname(globalsymbol *x);
