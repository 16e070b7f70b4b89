// vorlworkspace.cpp: the workspace store: its class, its one instance (kept in a global and in the
// object extension of the global object "vorl" under "workspace") and the operations on its data.
#include "patcher/workspace/vorlworkspace.h"

#include <string>

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/linklist.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

_vorlworkspace *g_workspace = nullptr;

symbol *s_workspace() { static symbol *const s = gensym("workspace"); return s; }

object *global_object()
{
    static symbol *const vorl = gensym("vorl");
    auto *thing = static_cast<object *>(vorl->thing);
    return thing && !object_isnogood(thing) ? thing : nullptr;
}

// The whole key: the prefix, a hyphen and the key text, never cut, so that two keys of devices whose
// paths agree in a long prefix stay apart.
symbol *data_key(symbol *key)
{
    std::string whole = "vorlworkspacedata-";
    whole += key && key->name ? key->name : "";
    return gensym(whole.c_str());
}

void drop_quitcopy(_vorlworkspace *x)
{
    if (x->quitcopy)
        object_free(x->quitcopy);
    x->quitcopy = nullptr;
}

// Freed by the quit task (or a shutdown called directly): the global object's entry goes with it.
void vorlworkspace_free(_vorlworkspace *x)
{
    if (g_workspace == x) {
        g_workspace = nullptr;
        object *held = nullptr;
        if (object *global = global_object();
            global && object_obex_lookup(global, s_workspace(), &held) == 0 && held == &x->ob)
            object_obex_chuck(global, s_workspace());
    }
    drop_quitcopy(x);
    if (x->data)
        object_free(x->data);
    if (x->clients)
        object_free(x->clients);
}

vorlclass *workspace_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("vorlworkspace", nullptr, vorl::as_method(vorlworkspace_free),
                                    sizeof(_vorlworkspace), nullptr, 0);
        // The quit procedure lives below this layer and tells the store by name.
        class_addmethod(made, vorl::as_method(vorlworkspace_notifymightquit), "notifymightquit", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(vorlworkspace_notifywillquit), "notifywillquit", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(vorlworkspace_notifyquitcancelled), "notifyquitcancelled", AT_DIRECT,
                        0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

void *free_at_quit(void *)
{
    vorlworkspace_shutdown();
    return nullptr;
}

}  // namespace

_vorlworkspace *vorlworkspace_getglobal()
{
    if (g_workspace)
        return g_workspace;
    static const bool quit_task = [] {
        quittask_install(free_at_quit, nullptr);
        return true;
    }();
    (void)quit_task;
    auto *x = static_cast<_vorlworkspace *>(object_alloc(workspace_class()));
    if (!x)
        return nullptr;
    x->data = dictionary_new();
    x->clients = linklist_new();
    linklist_flags(x->clients, 1);
    g_workspace = x;
    // The global object shows the store without owning it: the store has one owner, its quit task, so
    // that neither frees it under the other.
    if (object *global = global_object())
        object_obex_storeflags(global, s_workspace(), &x->ob, HASHTAB_FLAG_NOT_OWNED);
    return x;
}

_vorlworkspace *vorlworkspace_init() { return vorlworkspace_getglobal(); }

void vorlworkspace_shutdown()
{
    if (g_workspace)
        object_free(g_workspace);
}

void vorlworkspace_adddata(_vorlworkspace *x, symbol *key, _dictionary *d)
{
    if (!x || !d)
        return;
    symbol *whole = data_key(key);
    if (dictionary_hasentry(x->data, whole))
        dictionary_deleteentry(x->data, whole);
    dictionary_appenddictionary(x->data, whole, reinterpret_cast<object *>(d));
}

long vorlworkspace_getdata(_vorlworkspace *x, symbol *key, _dictionary **d)
{
    if (!d)
        return -1;
    *d = nullptr;
    object *found = nullptr;
    if (x && dictionary_getdictionary(x->data, data_key(key), &found) == 0)
        *d = reinterpret_cast<_dictionary *>(found);
    return 0;
}

void vorlworkspace_removedata(_vorlworkspace *x, symbol *key)
{
    if (x)
        dictionary_deleteentry(x->data, data_key(key));
}

long vorlworkspace_inside_restore(_vorlworkspace *x, char *out)
{
    if (out)
        *out = 0;
    return x && x->restores > 0 ? 1 : 0;
}

void vorlworkspace_set_inside_restore(_vorlworkspace *x, long flag)
{
    if (x)
        x->restores += flag ? 1 : -1;
}

void vorlworkspace_addclient(_vorlworkspace *, object *) {}
void vorlworkspace_removeclient(_vorlworkspace *, object *) {}
void vorlworkspace_removeclient_sync(_vorlworkspace *, object *) {}
void vorlworkspace_notifychange(_vorlworkspace *, object *) {}

long vorlworkspace_hasclient(_vorlworkspace *x, object *patcher)
{
    return x && patcher && linklist_objptr2index(x->clients, patcher) >= 0 ? 1 : 0;
}

void vorlworkspace_notifymightquit(_vorlworkspace *x)
{
    if (!x)
        return;
    x->mightquit = 1;
    drop_quitcopy(x);
    x->quitcopy = dictionary_clone(x->data);
}

void vorlworkspace_notifywillquit(_vorlworkspace *x)
{
    if (!x)
        return;
    x->mightquit = 0;
    drop_quitcopy(x);
}

void vorlworkspace_notifyquitcancelled(_vorlworkspace *x) { vorlworkspace_notifywillquit(x); }
