// jpatcher_snapshots.cpp: the patcher as a snapshot owner. An outermost patcher gets the snapshot
// methods as methods of its own and makes its snapshot list, by class name since the presets layer sits
// above this one, keeping it in its obex under "jpatcher_snapshotlist"; the hosted edition has neither.
// A payload is the dictionary of parameter values the patcher's hub gives, with the snapshots of
// objects inside it under "childsnapshots" when it is given back.
#include "patcher/services/jpatcher_snapshots.h"

#include "patcher/lifecycle/jpatcher_bangs.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_identity.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/owned.h"
#include "patcher/services/jpatcher_osc.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

symbol *sym(const char *text) { return gensym(text); }

// The same symbol serves for storing the list in the obex and for removing it, so both go through
// this function.
symbol *snapshotlist_key()
{
    static symbol *const s = gensym("jpatcher_snapshotlist");
    return s;
}

// The methods are attached to the one object instead of the class, so only a patcher that has gone
// through jpatcher_init_snapshotlist answers them.
void add_snapshot_methods(_jpatcher *p)
{
    object_addmethod(p, as_method(jpatcher_cansnapshot), "cansnapshot", AT_DIRECT, 0);
    object_addmethod(p, as_method(jpatcher_snapshotname), "snapshotname", AT_DIRECT, 0);
    object_addmethod(p, as_method(jpatcher_createsnapshotpayload), "createsnapshotpayload", AT_DIRECT, 0);
    object_addmethod(p, as_method(jpatcher_applysnapshotpayload), "applysnapshotpayload", AT_DIRECT, 0);
    object_addmethod(p, as_method(jpatcher_getsearchdata), "getsearchdata", AT_DIRECT, 0);
    object_addmethod(p, as_method(jpatcher_get_snapshotlist), "getsnapshotlist", AT_DIRECT, 0);
}

// Each child snapshot goes to the object its box path names, in key order; the others go nowhere.
void apply_child_snapshots(_jpatcher *p, _dictionary *children)
{
    static symbol *const boxpath = gensym("boxpath");
    long count = 0;
    symbol **keys = nullptr;
    // The key array comes from this call and goes back through dictionary_freekeys at the end,
    // which is why the loop skips bad entries with continue and never returns early.
    if (dictionary_getkeys(children, &count, &keys) != 0)
        return;
    for (long i = 0; i < count; ++i) {
        object *child = nullptr;
        symbol *path = nullptr;
        // The tests run in order: the entry is cast and read only once it is known to be a
        // non-null dictionary. An entry without a box path is passed over and the ones after it
        // are still applied.
        if (dictionary_getdictionary(children, keys[i], &child) != 0 || !child ||
            dictionary_getsym(reinterpret_cast<_dictionary *>(child), boxpath, &path) != 0 || !path)
            continue;
        // The path is resolved from p, and the target gets the whole child dictionary, "boxpath"
        // included. A path that resolves to nothing drops that snapshot silently.
        if (object *target = jpatcher_resolveobj_boxpath(p, path))
            object_method(target, sym("applysnapshot"), child);
    }
    dictionary_freekeys(children, count, keys);
}

// The unused parameters give the function the shape defer_low calls.
void mark_snapshot_valid(_jpatcher *p, symbol *, long, atom *) { object_attr_setlong(p, sym("snapshotvalid"), 1); }

}  // namespace

void *jpatcher_cansnapshot(_jpatcher *p)
{
    object *hub = jpatcher_gethub(p, 0);
    return hub ? object_method(hub, sym("hasparameters")) : nullptr;
}

symbol *jpatcher_snapshotname(_jpatcher *p) { return p->name; }

void jpatcher_createsnapshotpayload(_jpatcher *p, symbol **type, symbol **subtype, symbol **name,
                                    _dictionary **payload)
{
    object *hub = jpatcher_gethub(p, 0);
    // The other three outputs keep whatever the caller had in them here, so a caller should look
    // at the payload before it reads them.
    if (!hub) {
        if (payload)
            *payload = nullptr;
        return;
    }
    if (type)
        *type = _common_symbols->s_patcher;
    if (subtype)
        *subtype = sym("Undefined");
    if (name)
        *name = p->name;
    // A caller that only wants the type and names can pass no payload, and the hub is then not
    // asked for its values.
    if (!payload)
        return;
    // The hub fills the value dictionary before it is put into the payload. Nothing here frees it
    // afterwards, since it is reached through the payload from then on.
    _dictionary *values = dictionary_new();
    object_method(hub, sym("getvaluedictionary"), values);
    *payload = dictionary_new();
    dictionary_appenddictionary(*payload, sym("valuedictionary"), reinterpret_cast<object *>(values));
}

void jpatcher_applysnapshotpayload(_jpatcher *p, _dictionary *payload)
{
    // A null payload restores nothing, but the notifications below still go out.
    if (payload) {
        object *values = nullptr;
        object *hub = jpatcher_gethub(p, 0);
        if (hub && dictionary_getdictionary(payload, sym("valuedictionary"), &values) == 0 && values)
            object_method(hub, sym("setvaluedictionary"), values);
        // Child snapshots are applied after the hub's values, so where both touch the same object
        // the child snapshot has the last word.
        object *children = nullptr;
        if (dictionary_getdictionary(payload, sym("childsnapshots"), &children) == 0 && children)
            apply_child_snapshots(p, reinterpret_cast<_dictionary *>(children));
    }
    static symbol *const restored = gensym("aftersnapshotrestore");
    // Clients and boxes are told only when values and children are both in place, so what they
    // read in answer is the restored state.
    object_notify(p, restored, nullptr);
    for (void *box : jpatcher_listitems(p->boxes))
        if (box)
            jpatcher_aftersnapshotrestorefun(static_cast<t_jbox *>(box));
    // The flag is queued instead of set here, so that it becomes 1 after the notification and the
    // steps of the boxes above.
    defer_low(p, as_method(mark_snapshot_valid), nullptr, 0, nullptr);
}

// Either output may be null when the caller does not need it, but p must be a patcher.
void jpatcher_getsearchdata(_jpatcher *p, void *, symbol **name, symbol **type)
{
    if (name)
        *name = p->name;
    if (type)
        *type = _common_symbols->s_patcher;
}

object *jpatcher_get_snapshotlist(_jpatcher *p) { return p ? p->snapshots : nullptr; }

// This can be called for any patcher, as one without a snapshot list leaves the dictionary as it
// is.
void jpatcher_snapshot_appendtodictionary(_jpatcher *p, _dictionary *d)
{
    if (p && p->snapshots && d)
        object_method(p->snapshots, _common_symbols->s_appendtodictionary, d);
}

// The list has to exist already: snapshot data in the dictionary is ignored when
// jpatcher_init_snapshotlist has not made one.
void jpatcher_snapshot_fromdictionary(_jpatcher *p, _dictionary *d)
{
    if (p && p->snapshots && d)
        object_method(p->snapshots, sym("readfromdictionary"), d);
}

void *jpatcher_backtodefault(_jpatcher *p, symbol *)
{
    object *hub = jpatcher_gethub(p, 0);
    return hub ? object_method(hub, sym("backtodefault")) : nullptr;
}

void jpatcher_register_snapshotlist(vorlclass *c)
{
    // Being a class method, it needs no snapshot list, only a hub. The message may carry a symbol
    // or not, and the symbol is ignored.
    class_addmethod(c, as_method(jpatcher_backtodefault), "backtodefault", AT_SYMBOL_OPT, 0);
}

void jpatcher_init_snapshotlist(_jpatcher *p, _dictionary *d)
{
    // A second call with a list in place changes nothing: no methods are added again and the first
    // list stays.
    if (!p || p->snapshots || (vorl_target_flags_get() & VORL_TARGET_HOSTED))
        return;
    // The methods come before the list and stay even if making it fails; "getsnapshotlist" then
    // answers null.
    add_snapshot_methods(p);
    static symbol *const snapshotlist = gensym("snapshotlist");
    static symbol *types[] = {gensym("patcher"), gensym("list")};
    // This is the length of the types array and has to change along with it.
    const long typecount = 2;
    const long flags = 0;
    p->snapshots = static_cast<object *>(object_new(_common_symbols->s_nobox, snapshotlist, &p->p_ob, snapshotlist,
                                                    object_classname(p), typecount, types, d, flags));
    // The field p->snapshots is the owner and the obex only refers to the list. Without the flag
    // the obex would free it too, besides jpatcher_free_snapshotlist.
    if (p->snapshots)
        object_obex_storeflags(p, snapshotlist_key(), p->snapshots, HASHTAB_FLAG_NOT_OWNED);
}

void jpatcher_free_snapshotlist(_jpatcher *p)
{
    if (!p || !p->snapshots)
        return;
    // The obex entry goes first, so that no lookup under the key can find a list that is being
    // freed.
    object_obex_chuck(p, snapshotlist_key());
    vorl::patcher::free_owned(p->snapshots);
}
