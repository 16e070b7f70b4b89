// remotevorlpathsync.cpp: the path-sync objects of the process, a chain hung from the symbol
// "##remotevorlpathsync_instance##" that the search-path list notifies of every top folder it gains or
// is about to lose; each object mirrors the change to its peer and passes it on along the chain.
#include "remote/server/remotevorlpathsync.h"

#include <mutex>

#include "files/path/path_lists.h"
#include "kernel/base/method_cast.h"
#include "logging/vorllog.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/registry.h"
#include "vorl/remote.h"
#include "vorl/symbol.h"

struct _remotevorlpathsync {
    object ob;
    symbol *localobjid;
    symbol *remoteobjid;
    object *proxy;
    long applying;
    int64_t peer;
    _remotevorlpathsync *next;
};

namespace {

vorlclass *g_pathsync_class = nullptr;

std::mutex &chain_lock()
{
    static std::mutex made;
    return made;
}

symbol *chain_head() { return gensym("##remotevorlpathsync_instance##"); }

void *pathsync_new(symbol *, long ac, atom *av)
{
    if (ac < 1 || atom_gettype(av) != AT_LONG) {
        vorllogger_log(nullptr, VORLLOG_ERROR, "remotevorlpathsync: needs at least one long arg!");
        return nullptr;
    }
    auto *x = static_cast<_remotevorlpathsync *>(object_alloc(g_pathsync_class));
    if (!x)
        return nullptr;
    x->peer = atom_getlong(av);
    x->remoteobjid = ac >= 2 && atom_gettype(av + 1) == AT_SYMBOL ? atom_getsym(av + 1) : nullptr;
    x->localobjid = symbol_unique();
    x->localobjid->thing = x;
    std::lock_guard held(chain_lock());
    auto **link = reinterpret_cast<_remotevorlpathsync **>(&chain_head()->thing);
    while (*link)
        link = &(*link)->next;
    *link = x;
    return x;
}

void pathsync_free(_remotevorlpathsync *x)
{
    {
        std::lock_guard held(chain_lock());
        auto **link = reinterpret_cast<_remotevorlpathsync **>(&chain_head()->thing);
        while (*link && *link != x)
            link = &(*link)->next;
        if (*link)
            *link = x->next;
    }
    if (x->localobjid && x->localobjid->thing == x)
        x->localobjid->thing = nullptr;
    if (x->proxy)
        object_free(x->proxy);
}

object *pathsync_proxy(_remotevorlpathsync *x)
{
    if (!x->proxy && x->remoteobjid) {
        symbol *url = vorlserver_getremoteurl(static_cast<long>(x->peer));
        x->proxy = remote_object_get(url->name, x->remoteobjid);
        vorllogger_log(nullptr, VORLLOG_TRACE, "remotevorlpathsync_getremoteobject: got remote object %p for url %s",
                       static_cast<void *>(x->proxy), url->name);
    }
    return x->proxy;
}

// Sends the change of the folder to the peer, then passes the notification on along the chain.
void pathsync_send(_remotevorlpathsync *x, const char *message, symbol *notification, long path, long recursive)
{
    // A change that came from the peer goes no further.
    if (x->applying)
        return;
    char name[VORL_PATH_CHARS];
    if (object *proxy = pathsync_proxy(x); proxy && path_topathname(static_cast<short>(path), "", name) == 0) {
        atom arguments[2];
        atom_setsym(arguments, gensym(name));
        atom_setlong(arguments + 1, recursive);
        remote_object_method_typed(proxy, gensym(message), 2, arguments, nullptr);
    }
    if (x->next)
        object_method(x->next, notification, reinterpret_cast<void *>(path), reinterpret_cast<void *>(recursive));
}

void pathsync_notifypathadded(_remotevorlpathsync *x, long path, long recursive)
{
    pathsync_send(x, "addpath", gensym("notifypathadded"), path, recursive);
}

void pathsync_notifypathwillberemoved(_remotevorlpathsync *x, long path)
{
    pathsync_send(x, "removepath", gensym("notifypathwillberemoved"), path, 0);
}

void pathsync_apply(_remotevorlpathsync *x, bool adding, const atom *pair)
{
    if (atom_gettype(pair) != AT_SYMBOL)
        return;
    x->applying = 1;
    if (adding)
        path_addnamed(1, atom_getsym(pair)->name, static_cast<short>(atom_getlong(pair + 1) != 0));
    else
        path_removenamed(1, atom_getsym(pair)->name);
    x->applying = 0;
}

long pathsync_addpath(_remotevorlpathsync *x, symbol *, long ac, atom *av, atom *)
{
    if (ac < 1)
        return -1;
    atom pair[2];
    pair[0] = av[0];
    atom_setlong(pair + 1, ac >= 2 ? atom_getlong(av + 1) : 0);
    pathsync_apply(x, true, pair);
    return 0;
}

long pathsync_removepath(_remotevorlpathsync *x, symbol *, long ac, atom *av, atom *)
{
    if (ac < 1)
        return -1;
    pathsync_apply(x, false, av);
    return 0;
}

long pathsync_addpaths(_remotevorlpathsync *x, symbol *, long ac, atom *av, atom *)
{
    if (ac < 1)
        return -1;
    for (long i = 0; i + 1 < ac; i += 2)
        pathsync_apply(x, true, av + i);
    return 0;
}

long pathsync_getallpaths(_remotevorlpathsync *, symbol *, long, atom *, atom *rv)
{
    _atomarray *pairs = nullptr;
    char name[VORL_PATH_CHARS];
    for (pathlink *entry = g_path_pathlist_search; entry; entry = entry->next) {
        if (entry->root != entry->folder || path_topathname(entry->folder, "", name) != 0)
            continue;
        if (!pairs)
            pairs = atomarray_new(0, nullptr);
        if (!pairs)
            return -4;
        atom pair[2];
        atom_setsym(pair, gensym(name));
        atom_setlong(pair + 1, entry->recursive);
        atomarray_appendatoms(pairs, 2, pair);
    }
    if (pairs && rv)
        atom_setobj(rv, pairs);
    return 0;
}

vorlclass *make_pathsync_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("remotevorlpathsync", as_method(pathsync_new), as_method(pathsync_free),
                             sizeof(_remotevorlpathsync), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(pathsync_notifypathadded), "notifypathadded", AT_DIRECT, 0);
    class_addmethod(c, as_method(pathsync_notifypathwillberemoved), "notifypathwillberemoved", AT_DIRECT, 0);
    class_addmethod(c, as_method(pathsync_addpath), "addpath", AT_VARARGS_RESULT, 0);
    class_addmethod(c, as_method(pathsync_removepath), "removepath", AT_VARARGS_RESULT, 0);
    class_addmethod(c, as_method(pathsync_getallpaths), "getallpaths", AT_VARARGS_RESULT, 0);
    class_addmethod(c, as_method(pathsync_addpaths), "addpaths", AT_VARARGS_RESULT, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("localobjid", _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                           offsetof(_remotevorlpathsync, localobjid))));
    class_addattr(c, static_cast<object *>(attr_offset_new("remoteobjid", _common_symbols->s_symbol, 0, nullptr,
                                                           nullptr, offsetof(_remotevorlpathsync, remoteobjid))));
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void remotevorlpathsync_initclass()
{
    static vorlclass *const made = make_pathsync_class();
    g_pathsync_class = made;
}
