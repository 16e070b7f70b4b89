// filewatchermanager.cpp: one watch of a file shared by many owners. A "filewatchermanager" per path and
// name owns the "filewatcher" and lists its "filewatcherclient" objects; it lives while it has clients.
// The instance table finds the manager of a path and name by its key "%ld-%s".
#include <algorithm>
#include <string>
#include <unordered_map>

#include "files/filewatch/filewatcher_record.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

// Lets many owners share one watcher per path and name. filewatcherclient_new finds or makes the
// manager for the key and adds the client to it; the manager is itself the owner of its watcher,
// so the watcher's "filechanged" reaches filewatchermanager_notify, which passes it on to each
// client's owner. Owners may make and free clients during such a round, so additions wait in a
// pending list and an emptied manager is freed only at the end. Outside a round, freeing the last
// client frees the manager.
vorlclass *s_manager_class = nullptr;
vorlclass *s_client_class = nullptr;
// Keyed by symbol pointer; it does not own the managers, which take themselves out in
// filewatchermanager_free.
std::unordered_map<symbol *, _filewatchermanager *> s_instances;

symbol *filechanged_symbol()
{
    static symbol *const s = gensym("filechanged");
    return s;
}

// Compares addresses and does not look inside the client, so it can be asked about one that has
// already been freed.
bool is_listed(const std::vector<t_filewatcherclient *> &list, const t_filewatcherclient *client)
{
    return std::find(list.begin(), list.end(), client) != list.end();
}

}  // namespace

void filewatchermanager_free(_filewatchermanager *x)
{
    delete x->clients;
    x->clients = nullptr;
    if (x->watcher) {
        if (x->started)
            filewatcher_stop(x->watcher);
        object_free(x->watcher);
        x->watcher = nullptr;
    }
    // Only the manager's own entry is erased. One given up by filewatchermanager_new, because its
    // watcher could not be made, was not entered yet.
    if (const auto found = s_instances.find(x->key); found != s_instances.end() && found->second == x)
        s_instances.erase(found);
}

void *filewatchermanager_filechanged(_filewatchermanager *x, char *, short)
{
    filewatchermanager_notify(x);
    return nullptr;
}

void filewatcherclient_filechanged(t_filewatcherclient *x)
{
    if (!x->quiet)
        object_method(x->owner, filechanged_symbol());
}

// A client made during a round goes to the pending list, so it is not told of a change that came
// before it.
void filewatcherclient_appendclient(t_filewatcherclient *x)
{
    _filewatchermanager *manager = x->manager;
    (manager->pending ? manager->pending : manager->clients)->push_back(x);
}

void filewatcherclient_free(t_filewatcherclient *x)
{
    _filewatchermanager *manager = x->manager;
    if (!manager)
        return;
    for (auto *list : {manager->clients, manager->pending})
        if (list)
            std::erase(*list, x);
    // While pending is set, filewatchermanager_notify is still using the manager and frees it
    // itself if no client is left.
    if (manager->clients->empty() && !manager->pending)
        object_free(manager);
}

// Runs inside the call_once of filewatcher_initclasses, so it must not call that function: it
// would wait on the flag already being held.
void filewatchermanager_initclasses()
{
    vorlclass *manager = class_new("filewatchermanager", nullptr, as_method(filewatchermanager_free),
                                   sizeof(_filewatchermanager), nullptr, 0);
    class_addmethod(manager, as_method(filewatchermanager_filechanged), "filechanged", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, manager);
    s_manager_class = manager;

    vorlclass *client = class_new("filewatcherclient", nullptr, as_method(filewatcherclient_free),
                                  sizeof(t_filewatcherclient), nullptr, 0);
    class_addmethod(client, as_method(filewatcherclient_filechanged), "filechanged", 0);
    class_addmethod(client, as_method(filewatcherclient_start), "start", 0);
    class_addmethod(client, as_method(filewatcherclient_stop), "stop", 0);
    class_addmethod(client, as_method(filewatcherclient_notifyotherclients), "notifyotherclients", 0);
    class_addmethod(client, as_method(filewatcherclient_matchkeyforpath), "matchkeyforpath", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, client);
    s_client_class = client;
}

// Path -5 with "a.txt" gives "-5-a.txt"; a null name counts as empty and gives "-5-". Because
// gensym returns one symbol per string, keys can be compared as pointers.
symbol *filewatchermanager_key(short path, const char *name)
{
    return gensym((std::to_string(static_cast<long>(path)) + "-" + (name ? name : "")).c_str());
}

_filewatchermanager *filewatchermanager_find(symbol *key)
{
    const auto found = s_instances.find(key);
    return found == s_instances.end() ? nullptr : found->second;
}

_filewatchermanager *filewatchermanager_new(short path, const char *name)
{
    filewatcher_initclasses();
    auto *x = static_cast<_filewatchermanager *>(object_alloc(s_manager_class));
    if (!x)
        return nullptr;
    // The list and the key are set before the watcher is made, because a failure there runs
    // filewatchermanager_free, which uses both. The table entry comes last, so a half-made manager
    // cannot be found.
    x->clients = new std::vector<t_filewatcherclient *>;
    x->key = filewatchermanager_key(path, name);
    x->watcher = filewatcher_new(&x->ob, path, name);
    if (!x->watcher) {
        object_free(x);
        return nullptr;
    }
    s_instances[x->key] = x;
    return x;
}

void filewatchermanager_notify(_filewatchermanager *x)
{
    std::vector<t_filewatcherclient *> pending;
    // The list lives on this stack frame, so x->pending must be null again before the function
    // returns. With clients A, B and C, if A's owner frees C and makes D, then A and B are told, C
    // is skipped and the list ends as A, B, D.
    x->pending = &pending;
    // A client freed by an owner during the round leaves the list: only those still listed are told.
    const std::vector<t_filewatcherclient *> round = *x->clients;
    for (t_filewatcherclient *client : round)
        if (is_listed(*x->clients, client))
            filewatcherclient_filechanged(client);
    // The quiet flag of a client that asked for this round is cleared here rather than by that client
    // afterwards: another owner may have freed it during the round.
    for (t_filewatcherclient *client : *x->clients)
        client->quiet = 0;
    x->clients->insert(x->clients->end(), pending.begin(), pending.end());
    x->pending = nullptr;
    // Reached with an empty list when the owners freed their clients during the round. The callers
    // do not touch the manager after this.
    if (x->clients->empty())
        object_free(x);
}

t_filewatcherclient *filewatcherclient_new(object *owner, short path, const char *name)
{
    filewatcher_initclasses();
    _filewatchermanager *manager = filewatchermanager_find(filewatchermanager_key(path, name));
    if (!manager && !(manager = filewatchermanager_new(path, name)))
        return nullptr;
    auto *x = static_cast<t_filewatcherclient *>(object_alloc(s_client_class));
    if (!x) {
        // A manager made just above has no clients and would otherwise stay behind with nobody to
        // free it; one that already serves others is kept.
        if (manager->clients->empty() && !manager->pending)
            object_free(manager);
        return nullptr;
    }
    x->manager = manager;
    x->owner = owner;
    filewatcherclient_appendclient(x);
    return x;
}

// The first successful start serves all clients of the manager. After a failure started stays 0,
// so a later call tries again.
void filewatcherclient_start(t_filewatcherclient *x)
{
    _filewatchermanager *manager = x->manager;
    if (!manager->started && filewatcher_start_result(manager->watcher) == VORL_ERR_NONE)
        manager->started = 1;
}

// The flag belongs to the manager and starts are not counted, so one client's stop ends the watch
// for all of its clients.
void filewatcherclient_stop(t_filewatcherclient *x)
{
    _filewatchermanager *manager = x->manager;
    if (manager->started) {
        filewatcher_stop(manager->watcher);
        manager->started = 0;
    }
}

// Starts a round at once, without the clock or a look at the file's time. The client may be gone
// when the round returns, so nothing here uses it afterwards.
void filewatcherclient_notifyotherclients(t_filewatcherclient *x)
{
    x->quiet = 1;
    filewatchermanager_notify(x->manager);
}

long filewatcherclient_matchkeyforpath(t_filewatcherclient *x, short path, const char *name)
{
    return x->manager && x->manager->key == filewatchermanager_key(path, name) ? 1 : 0;
}
