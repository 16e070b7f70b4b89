// jpatcher_identity.cpp: the patcher's messages about its name, title, namespace and file suffix, and
// the small questions other subsystems ask it: the holding box and its patcher, the associated object,
// the compiled and freed flags, named boxes, the audio chain, the parameter hub, the project and the
// prototypes that its defaults object overrides.
#include "patcher/model/jpatcher_identity.h"

#include <atomic>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "patcher/interface/interface_parameters.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_globalnames.h"
#include "patcher/model/jpatcher_lookup.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

// Answers a patcher's messages mostly from its own fields, and climbs to the holding box's
// patcher, the parent or the top patcher where the answer belongs to the tree. Name and title
// changes end in one shared notification, and the abstraction mark spreads through a traversal.
// The audio chain and the overridden prototypes take more steps: the first is searched for
// outwards, the second made on demand and cached on the patcher. jpatcher_identity_addmethods
// binds the functions to their message names.
std::atomic<bool> g_dontshowsubpatcher{false};

constexpr const char kPatcherSuffix[] = ".vorlpat";

// Both the name and the title setter end here, so a listener for "title" hears of either change.
void announce_title(_jpatcher *p)
{
    static symbol *const title = gensym("title");
    jpatcher_patchernotify(p, title);
}

long set_abstraction(_jpatcher *x, void *on)
{
    x->abstraction = static_cast<char>(*static_cast<bool *>(on) ? 1 : 0);
    return 0;
}

// Boxes' objects that answer the message receive it with the data.
bool bound(const char *name) { return gensym(name)->thing != nullptr; }

}  // namespace

// Names, title and identity.

void jpatcher_setname(_jpatcher *p, symbol *name)
{
    // Null is stored as the empty symbol, the same value set_initial_fields gives, so
    // jpatcher_getname can return the field as it is.
    p->name = name ? name : _common_symbols->s_empty;
    announce_title(p);
}

void jpatcher_settitle(_jpatcher *p, symbol *title)
{
    p->title = title ? title : _common_symbols->s_empty;
    announce_title(p);
}

symbol *jpatcher_getname(_jpatcher *p) { return p->name; }

void jpatcher_setclassnamespace(_jpatcher *p, symbol *name_space) { p->classnamespace = name_space; }

void jpatcher_setclass(_jpatcher *p)
{
    bool on = true;
    jpatcher_traverse(p, set_abstraction, &on, 0);
}

void jpatcher_clearclass(_jpatcher *p)
{
    bool on = false;
    jpatcher_traverse(p, set_abstraction, &on, 0);
}

void jpatcher_extension(_jpatcher *, char *buffer, long size)
{
    // The suffix goes only where it fits with its terminator; a smaller buffer gets the empty text.
    if (!buffer || size < 1)
        return;
    // The size counts the terminator: the suffix has 8 characters, so a buffer of 9 gets it whole
    // and one of 8 gets the empty text.
    if (size >= static_cast<long>(sizeof kPatcherSuffix))
        std::memcpy(buffer, kPatcherSuffix, sizeof kPatcherSuffix);
    else
        buffer[0] = '\0';
}

// Relations and queries.

long jpatcher_getlocked(_jpatcher *) { return 0; }

_jpatcher *jpatcher_getvnewobjparent(_jpatcher *p)
{
    // Null for a patcher that no box holds.
    return p->box ? reinterpret_cast<_jpatcher *>(p->box->patcher) : nullptr;
}

object *jpatcher_getassoc(_jpatcher *p) { return p->assoc; }

void jpatcher_setassoc(_jpatcher *p, object *assoc) { p->assoc = assoc; }

long jpatcher_getcompiledflag(_jpatcher *p) { return p->compiled; }

void jpatcher_setcompiledflag(_jpatcher *p, long flag) { p->compiled = flag ? 1 : 0; }

long jpatcher_getfreed(_jpatcher *p) { return p->freed; }

long jpatcher_getboxnames(_jpatcher *p, long *count, symbol ***names)
{
    if (!count || !names)
        return -1;
    *count = 0;
    *names = nullptr;
    // A patcher without a table of named boxes is no error: the result is 0 with a count of 0 and
    // a null array.
    return p->namedboxes ? hashtab_getkeys(p->namedboxes, count, names) : 0;
}

t_jbox *jpatcher_getnamedbox_message(_jpatcher *p, symbol *name) { return jpatcher_getnamedbox(p, name); }

object *jpatcher_getdspchain(_jpatcher *p)
{
    if (!p)
        return nullptr;
    if (p->dspchain)
        return p->dspchain;
    // A patcher in a box asks the patcher around it before the checks below, so a nested
    // subpatcher climbs to the outermost patcher of its instance first and the search is stopped
    // there.
    if (p->box && p->box->patcher)
        return jpatcher_getdspchain(reinterpret_cast<_jpatcher *>(p->box->patcher));
    // These symbols are bound while such an instance is being made. Without this stop the search
    // would go on to the parent and return a chain from outside the instance.
    if (bound("__poly~__") || bound("__pfft~__"))
        return nullptr;
    static symbol *const ownsdspchain = gensym("ownsdspchain");
    if (p->assoc && object_attr_getlong(p->assoc, ownsdspchain))
        return nullptr;
    // The recursion ends at a patcher without a parent, where the null argument is answered with
    // null.
    return jpatcher_getdspchain(jpatcher_getparentpatcher(p));
}

void jpatcher_setdspchain(_jpatcher *p, object *chain)
{
    // Setting the same chain again would otherwise send it a needless "derefpatcher" and
    // "refpatcher" pair.
    if (chain == p->dspchain)
        return;
    static symbol *const derefpatcher = gensym("derefpatcher");
    static symbol *const refpatcher = gensym("refpatcher");
    if (p->dspchain)
        object_method(p->dspchain, derefpatcher, p);
    if (chain)
        object_method(chain, refpatcher, p);
    // The field changes last, so code run by either message still reads the old chain from it.
    p->dspchain = chain;
}

void *jpatcher_signal_getcpuusage(_jpatcher *p, void *a, void *b)
{
    static symbol *const usage = gensym("getcpuusage_forpatcher");
    // The chain may belong to an outer patcher, so p goes along in the message to say whose usage
    // is wanted.
    object *chain = jpatcher_getdspchain(p);
    return chain ? object_method(chain, usage, p, a, b) : nullptr;
}

object *jpatcher_gethub(_jpatcher *p, long create)
{
    return p ? parameters_interface()->hub(&p->p_ob, create) : nullptr;
}

object *jpatcher_getproject(_jpatcher *p) { return jpatcher_gettoppatcher(p)->project; }

void jpatcher_showproject(_jpatcher *p)
{
    if (object *project = jpatcher_getproject(p))
        object_method(project, _common_symbols->s_vis);
}

long jpatcher_getdontshowsubpatcher() { return g_dontshowsubpatcher.load(std::memory_order_acquire) ? 1 : 0; }

void jpatcher_setdontshowsubpatcher(long on) { g_dontshowsubpatcher.store(on != 0, std::memory_order_release); }

object *jpatcher_getoverriddenprototype(_jpatcher *p, symbol *name)
{
    static symbol *const defaults_key = gensym("defaults");
    static symbol *const table_key = gensym("overriddenprototypes");
    static symbol *const create = gensym("createoverriddenprototype");
    object *defaults = nullptr;
    // Without a defaults object the answer is null before any table is made, so such patchers
    // carry no empty table.
    if (!name || object_obex_lookup(p, defaults_key, &defaults) != 0 || !defaults)
        return nullptr;
    object *stored = nullptr;
    _hashtab *table = nullptr;
    // The table is made at the first request and stored on the patcher, where later calls find it
    // under the same key.
    if (object_obex_lookup(p, table_key, &stored) == 0 && stored) {
        table = reinterpret_cast<_hashtab *>(stored);
    } else {
        table = hashtab_new(0);
        object_obex_store(p, table_key, reinterpret_cast<object *>(table));
    }
    object *prototype = nullptr;
    if (hashtab_lookup(table, name, &prototype) == 0 && prototype)
        return prototype;
    // The defaults object finds the patcher through "#P" while it creates the prototype. The
    // earlier binding is put back afterwards, because this call can come while another patcher is
    // being built that still needs its own.
    symbol *const pound_P = _common_symbols->s_pound_P;
    void *const was = pound_P->thing;
    pound_P->thing = p;
    prototype = static_cast<object *>(object_method(defaults, create, name));
    pound_P->thing = was;
    // Only a prototype that was made is kept; after a null result the next call asks the defaults
    // object again.
    if (prototype)
        hashtab_store(table, name, prototype);
    return prototype;
}

long jpatcher_notifypreview_fun(void *data, object *x)
{
    static symbol *const notifypreview = gensym("notifypreview");
    // The method is looked up first, so objects that do not know the message are passed over.
    if (zgetfn(x, notifypreview))
        object_method(x, notifypreview, data);
    return 0;
}

void jpatcher_notifypreview(_jpatcher *p, void *data)
{
    // The walk from the top patcher descends into the subpatchers, so starting it again from one
    // of them would deliver the message twice.
    if (jpatcher_getparentpatcher(p))
        return;
    jpatcher_iterate(p, jpatcher_notifypreview_fun, data, JPATCHER_ITERATE_DESCEND | JPATCHER_ITERATE_SKIPNOOBJECT);
}

namespace {

// The switch is process-wide; the messages only reach it through a patcher.
long getdontshowsubpatcher_message(_jpatcher *) { return jpatcher_getdontshowsubpatcher(); }
void setdontshowsubpatcher_message(_jpatcher *, long on) { jpatcher_setdontshowsubpatcher(on); }

}  // namespace

void jpatcher_identity_addmethods(vorlclass *c)
{
    using vorl::as_method;
    // This one is registered with a typed symbol argument, unlike the AT_DIRECT messages below.
    class_addmethod(c, as_method(jpatcher_setclassnamespace), "setclassnamespace", AT_SYMBOL, 0);
    // Each pair ties a message name to its function. The cast to method drops the signature, so a
    // sender must pass the arguments the function declares after the patcher.
    for (const auto &[name, m] : std::initializer_list<std::pair<const char *, method>>{
             {"getname", as_method(jpatcher_getname)},
             {"setname", as_method(jpatcher_setname)},
             {"settitle", as_method(jpatcher_settitle)},
             {"getcompiledflag", as_method(jpatcher_getcompiledflag)},
             {"setcompiledflag", as_method(jpatcher_setcompiledflag)},
             {"getdspchain", as_method(jpatcher_getdspchain)},
             {"setdspchain", as_method(jpatcher_setdspchain)},
             {"getfreed", as_method(jpatcher_getfreed)},
             {"getlocked", as_method(jpatcher_getlocked)},
             {"getvnewobjparent", as_method(jpatcher_getvnewobjparent)},
             {"getassoc", as_method(jpatcher_getassoc)},
             {"setassoc", as_method(jpatcher_setassoc)},
             {"extension", as_method(jpatcher_extension)},
             {"getboxnames", as_method(jpatcher_getboxnames)},
             {"getnamedbox", as_method(jpatcher_getnamedbox_message)},
             {"setclass", as_method(jpatcher_setclass)},
             {"clearclass", as_method(jpatcher_clearclass)},
             {"notifypreview", as_method(jpatcher_notifypreview)},
             {"gethub", as_method(jpatcher_gethub)},
             {"showproject", as_method(jpatcher_showproject)},
             {"getproject", as_method(jpatcher_getproject)},
             {"signal_getcpuusage", as_method(jpatcher_signal_getcpuusage)},
             {"getoverriddenprototype", as_method(jpatcher_getoverriddenprototype)},
             {"uniqueglobalpatchername", as_method(jpatcher_uniqueglobalpatchername)}})
        class_addmethod(c, m, name, AT_DIRECT, 0);
    // These two go through wrappers because a method receives the patcher first. Registered
    // directly, jpatcher_setdontshowsubpatcher would take the patcher pointer for its argument and
    // switch on each time.
    class_addmethod(c, as_method(getdontshowsubpatcher_message), "getdontshowsubpatcher", AT_DIRECT, 0);
    class_addmethod(c, as_method(setdontshowsubpatcher_message), "setdontshowsubpatcher", AT_DIRECT, 0);
}
