// param_object_register.cpp: a parameter record registers with the hub of its hub holder when its
// patcher has loaded and again after every rename: it takes a unique long name in the hub's registry
// (an indexed name base[i] when another parameter holds it), takes over the placeholder a deleted box
// left under that name (all its settings while an undo or redo re-creates the box), restores cached
// names, order, overrides and value, and applies its initial value.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "kernel/containers/hashtab_slots.h"
#include "parameters/record/param_object.h"
#include "parameters/symbols/parameter_symbols.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/lifecycle/jpatcher_bangs.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/registry.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"

using vorl::parameters::box_of;
using vorl::parameters::round_half_away;
using vorl::parameters::syms;

namespace {

symbol *empty() { return _common_symbols->s_empty; }

_param_object *as_record(object *x) { return reinterpret_cast<_param_object *>(x); }

// Kind 2 hands over its settings in take_over while an undo or redo runs; kind 3 makes apply_value
// restore the cached value. Either kind gives up its name to a record that registers.
bool is_placeholder(const _param_object *r) { return r->parameter_bogus == 2 || r->parameter_bogus == 3; }

// A null object and a failed lookup both come back as null, so callers need a single test.
object *obex_object(object *x, symbol *key)
{
    object *found = nullptr;
    return x && object_obex_lookup(x, key, &found) == 0 ? found : nullptr;
}

// What a registration works with: the two tables, the hub, and what it found on the way.
struct Registration {
    _param_object *x;
    object *holder = nullptr;
    object *hub = nullptr;
    _hashtab *registry = nullptr;
    _hashtab *reverse = nullptr;
    symbol *desired_long = nullptr;
    symbol *desired_short = nullptr;
    // Negative means that the hub gave no order; rename_to then leaves the record's own order
    // alone.
    long cached_order = -1;
    // A clone owned by the registration: param_object_loadfn frees it whether or not the
    // registration goes through.
    _atomarray *cached_value = nullptr;
    // Owned here until apply_overrides moves it into the record; when choose_name ends the
    // registration early, param_object_loadfn frees it.
    _dictionary *overrides = nullptr;
    // Already out of both tables when it is set here. It has to live until the hub has substituted
    // the new record for it and apply_value has read its kind.
    _param_object *placeholder = nullptr;
    bool longname_changed = false;
    bool shortname_changed = false;
};

// Without a registry every name counts as free, so choose_name goes on with the desired name
// unchanged.
_param_object *registered_under(const Registration &g, symbol *name)
{
    object *held = nullptr;
    return g.registry && hashtab_lookup(g.registry, name, &held) == 0 ? as_record(held) : nullptr;
}

// The record's earlier entry (found through the reverse table) leaves both tables.
void leave_previous_entry(Registration &g)
{
    symbol *previous = nullptr;
    // The reverse table maps a record to its long name; the record's address, cast to a symbol,
    // serves as the key.
    auto *key = reinterpret_cast<symbol *>(g.x);
    if (!g.reverse || hashtab_lookupsym(g.reverse, key, &previous) != 0 || !previous)
        return;
    // The registry entry goes only while it still points to this record: if another record holds
    // the name by now, its entry has to stay.
    if (registered_under(g, previous) == g.x)
        hashtab_chuckkey(g.registry, previous);
    hashtab_chuckkey(g.reverse, key);
}

// A placeholder leaves the tables and forgets them, so that freeing it later touches neither.
void release_placeholder(Registration &g, _param_object *p, symbol *name)
{
    if (g.registry)
        hashtab_chuckkey(g.registry, name);
    if (g.reverse)
        hashtab_chuckkey(g.reverse, reinterpret_cast<symbol *>(p));
    p->hub_name = empty();
    g.placeholder = p;
}

// While an undo or redo re-creates the deleted box, the new record is the old one again.
void copy_settings(_param_object *x, _param_object *p)
{
    x->parameter_longname = p->parameter_longname;
    x->parameter_shortname = p->parameter_shortname;
    x->parameter_order = p->parameter_order;
    x->parameter_index = p->parameter_index;
    x->parameter_automation_state = p->parameter_automation_state;
    x->parameter_dirty = p->parameter_dirty;
    x->parameter_mapping_index = p->parameter_mapping_index;
    x->in_abstraction = p->in_abstraction;
    x->parameter_type = p->parameter_type;
    x->parameter_type_enable = p->parameter_type_enable;
    x->parameter_mmin = p->parameter_mmin;
    x->parameter_mmax = p->parameter_mmax;
    // The record's own array is freed first, then pointer and count are cleared, so that copyatoms
    // starts from an empty destination and not from freed memory. The icons below follow the same
    // order.
    if (x->enum_items)
        sysmem_freeptr(x->enum_items);
    x->enum_items = nullptr;
    x->enum_count = 0;
    copyatoms(p->enum_count, p->enum_items, &x->enum_count, &x->enum_items);
    if (x->enum_icons)
        sysmem_freeptr(x->enum_icons);
    x->enum_icons = nullptr;
    x->enum_icon_count = 0;
    copyatoms(p->enum_icon_count, p->enum_icons, &x->enum_icon_count, &x->enum_icons);
    x->parameter_lmin = p->parameter_lmin;
    x->parameter_lmax = p->parameter_lmax;
    x->parameter_modmode = p->parameter_modmode;
    x->parameter_modmin = p->parameter_modmin;
    x->parameter_modmax = p->parameter_modmax;
    x->parameter_initial_enable = p->parameter_initial_enable;
    // Atom arrays and dictionaries are cloned, not shared, because param_object_loadfn frees the
    // placeholder at the end of the registration.
    if (x->initial_value)
        object_free(x->initial_value);
    x->initial_value = p->initial_value ? atomarray_clone(p->initial_value) : nullptr;
    x->parameter_unitstyle = p->parameter_unitstyle;
    x->parameter_exponent = p->parameter_exponent;
    x->parameter_steps = p->parameter_steps;
    x->parameter_speedlim = p->parameter_speedlim;
    x->parameter_defer = p->parameter_defer;
    x->parameter_units = p->parameter_units;
    x->parameter_info = p->parameter_info;
    x->parameter_annotation_name = p->parameter_annotation_name;
    x->parameter_invisible = p->parameter_invisible;
    // The getter fills a buffer that belongs to this function, so it is freed once the setter has
    // been given the contents.
    long blob_count = 0;
    atom *blob = nullptr;
    param_object_parameter_getblobval(p, &blob_count, &blob);
    param_object_parameter_setblobval(x, blob_count, blob);
    sysmem_freeptr(blob);
    if (x->overrides)
        object_free(x->overrides);
    x->overrides = p->overrides ? dictionary_clone(p->overrides) : nullptr;
    x->parameter_osc_enabled = p->parameter_osc_enabled;
    x->parameter_osc_name = p->parameter_osc_name;
    x->parameter_osc_valuemode = p->parameter_osc_valuemode;
    x->notify_on_change = 1;
    x->registered = 1;
}

bool undo_or_redo_running(const _param_object *x)
{
    object *patcher = obex_object(x->owner, _common_symbols->s_pound_P);
    return patcher && jpatchercontroller_replaying(jpatcher_get_controller(patcher));
}

// Taking over the placeholder P registered under name N.
void take_over(Registration &g, _param_object *p, symbol *name)
{
    // Outside an undo or redo the placeholder yields its name but none of its settings, as a kind
    // 3 placeholder does in both cases.
    const bool replaying = undo_or_redo_running(g.x);
    leave_previous_entry(g);
    if (p->parameter_bogus == 2 && replaying) {
        copy_settings(g.x, p);
        // Without this, rename_to would put the short name from the hub's cache back over the one
        // just copied.
        g.desired_short = g.x->parameter_shortname;
    }
    // The record now stands for a real parameter; the early test in param_object_loadfn turns away
    // a bogus record that is not registered.
    g.x->parameter_bogus = 0;
    release_placeholder(g, p, name);
    if (g.x->owner)
        object_obex_storeflags(g.x->owner, syms().u_parameter, &g.x->ob, 2);
}

std::string base_of(symbol *name)
{
    std::string base(name->name, std::min<size_t>(std::strlen(name->name), 255));
    // Cutting at the first bracket keeps indexes from piling up: "gain[3]" gives "gain", so the
    // next candidate is "gain[4]" and not "gain[3][1]".
    if (const size_t bracket = base.find('['); bracket != std::string::npos)
        base.resize(bracket);
    return base;
}

// The indexed-name search: a binary search for a free base[i], assuming the taken indexes run on from
// 1. Answers the name to go on with, or null when the record already holds an indexed name.
symbol *search_indexed(Registration &g, symbol *name)
{
    const std::string base = base_of(name);
    long lo = 1;
    const long count = g.registry ? hashtab_getsize(g.registry) : 0;
    // With count entries in the registry at most count indexes can be taken, so one of base[1] to
    // base[count + 1] is free. An empty or missing registry starts with 1 to 2.
    long hi = count > 0 ? count + 1 : 2;
    for (;;) {
        // The midpoint rounds up. With "gain", "gain[1]" and "gain[2]" registered, lo is 1 and hi
        // is 4: u = 3 is free, so hi becomes 2; u = 2 is taken, so lo becomes 3; u = 3 again, lo
        // has reached it, and "gain[3]" is the answer.
        const long u = static_cast<long>(std::trunc((static_cast<double>(lo) + static_cast<double>(hi)) / 2.0 + 0.5));
        char text[256];
        std::snprintf(text, sizeof text, "%s[%ld]", base.c_str(), u);
        symbol *candidate = gensym(text);
        _param_object *held = registered_under(g, candidate);
        // The probe met the record itself, so it keeps the indexed name it holds. Null tells
        // choose_name that nothing is left to register; the tables stay as they are.
        if (held == g.x) {
            if (g.x->parameter_longname != candidate) {
                g.x->parameter_longname = candidate;
                object_attr_touch(g.x, syms().parameter_longname);
            }
            g.x->registered = 1;
            return nullptr;
        }
        // An indexed name held by a placeholder counts as free. Unlike take_over, this copies no
        // settings, even during an undo or redo.
        if (held && is_placeholder(held)) {
            release_placeholder(g, held, candidate);
            leave_previous_entry(g);
            return candidate;
        }
        if (held) {
            // Indexes above u are tried next. lo may pass hi here; the midpoint then rounds up to
            // lo, and raising hi lets the search climb past its first upper bound when the taken
            // indexes have gaps.
            hi = std::max(hi, lo + 1);
            lo = u + 1;
            continue;
        }
        // The candidate is free and no lower index is left in the range, so the search ends.
        if (lo >= u) {
            leave_previous_entry(g);
            return candidate;
        }
        // u is free, but a lower index may be too. If those below turn out to be taken, lo climbs
        // back to u and the search settles on it.
        hi = u - 1;
    }
}

// Step 6: the names, order, value and overrides the hub keeps for the owner's box.
void take_cached_values(Registration &g)
{
    // The record's own names stand unless the hub's answer replaces them below.
    g.desired_long = g.x->parameter_longname;
    g.desired_short = g.x->parameter_shortname;
    if (!g.hub)
        return;
    object *box = box_of(g.x->owner);
    symbol *path = box ? jbox_get_boxpath(reinterpret_cast<t_jbox *>(box)) : nullptr;
    static symbol *const getcached = gensym("getcachedvalsforboxpath");
    // The hub can hand back overrides through the last argument; a dictionary at the end of the
    // answer is used when it did not.
    auto *answer = static_cast<_atomarray *>(object_method(g.hub, getcached, path ? path : empty(), &g.overrides));
    if (!answer)
        return;
    long n = 0;
    atom *av = nullptr;
    atomarray_getatoms(answer, &n, &av);
    if (n >= 1 && !g.overrides && atom_gettype(&av[n - 1]) == AT_OBJECT &&
        object_classname(atom_getobj(&av[n - 1])) == _common_symbols->s_dictionary) {
        g.overrides = dictionary_clone(static_cast<_dictionary *>(atom_getobj(&av[n - 1])));
        // The dictionary is taken off the count, so that the tests below see just names, order and
        // value.
        --n;
    }
    const auto name_at = [&](long i) {
        atom fixed;
        // An element that is still no symbol after the fixing counts as an empty name.
        param_utils_atom_fix_objects(&av[i], &fixed);
        return atom_gettype(&fixed) == AT_SYMBOL ? atom_getsym(&fixed) : empty();
    };
    // The length decides what the answer holds: one element is the long name, two add the short
    // name, three the order, four the value. From a longer answer the long name alone is taken.
    if (n >= 1)
        g.desired_long = name_at(0);
    if (n >= 2 && n <= 4)
        g.desired_short = name_at(1);
    if (n >= 3 && n <= 4)
        g.cached_order = atom_getlong(&av[2]);
    // The value is cloned because the answer that holds it is freed just below.
    if (n == 4 && atom_gettype(&av[3]) == AT_OBJECT)
        g.cached_value = atomarray_clone(static_cast<_atomarray *>(atom_getobj(&av[3])));
    object_free(answer);
}

// Step 12: whether a patcher loaded from a file lies between the owner and the hub holder.
bool inside_abstraction(const _param_object *x)
{
    auto *p = reinterpret_cast<_jpatcher *>(obex_object(x->owner, _common_symbols->s_pound_P));
    if (!p)
        return false;
    static symbol *const param = gensym("param");
    _jpatcher *holder = jpatcher_get_hubholder_ext(p, object_classname(x->owner) == param ? 1 : 0);
    // The climb stops before the holder, so the file path of the holder itself does not count.
    // Without a holder it runs up to the outermost patcher.
    for (; p && p != holder; p = jpatcher_getparentpatcher(p)) {
        symbol *path = object_attr_getsym(p, gensym("filepath"));
        if (path && path->name[0])
            return true;
    }
    return false;
}

void clamp_linear(_param_object *x)
{
    // Types above 2 have no number to clip. Type 0 keeps its fraction, while types 1 and 2 are
    // rounded after clipping, with halves going away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    if (x->parameter_type > 2)
        return;
    double v = param_object_clip_and_step(x, x->parameter_zarnval);
    if (x->parameter_type != 0)
        v = round_half_away(v);
    x->parameter_zarnval = v;
}

void write_owner_value(_param_object *x, long ac, atom *av)
{
    // The two calls bracket the write and must stay paired, with no return between them.
    param_begin_setting_state(x, 0, 1);
    object_attr_setvalueof(x, syms().parameter_vorlval, ac, av);
    param_end_setting_state(x);
}

bool inside_plugin_device(const _param_object *x)
{
    static symbol *const device_class = gensym("vorltilde_plugdevice");
    object *device = x->owner ? object_parameter_getplugdevice(x->owner) : nullptr;
    return device && object_classname(device) == device_class;
}

// Step 17: the cached value of a re-created box, else the early value and the initial value.
void apply_value(Registration &g)
{
    _param_object *x = g.x;
    // Both conditions are needed: a cached value without a kind 3 placeholder is ignored. The
    // return keeps the initial value from overwriting the restored one.
    if (g.cached_value && g.placeholder && g.placeholder->parameter_bogus == 3) {
        clamp_linear(x);
        long ac = 0;
        atom *av = nullptr;
        atomarray_getatoms(g.cached_value, &ac, &av);
        write_owner_value(x, ac, av);
        return;
    }
    // An enabled initial value wins over an early one, which is then not even read.
    const bool initial = x->initial_value && x->parameter_initial_enable;
    static symbol *const earlyarrival = gensym("earlyarrival");
    if (!initial && x->owner)
        if (auto *early = reinterpret_cast<_atomarray *>(obex_object(x->owner, earlyarrival))) {
            long ac = 0;
            atom *av = nullptr;
            atomarray_getatoms(early, &ac, &av);
            if (ac >= 1) {
                x->early_state = 2;
                x->early_value = atom_getfloat(av);
            }
            // The array leaves the owner before it is freed, so the owner keeps no pointer to
            // freed memory and a later registration does not apply it twice.
            object_obex_chuck(x->owner, earlyarrival);
            object_free(early);
        }
    clamp_linear(x);
    if (!initial)
        return;
    auto *holder = reinterpret_cast<_jpatcher *>(g.holder);
    static symbol *const has_gathered = gensym("has_gathered");
    // During a top-level load or inside a plug-in device the initial value is held back here until
    // the hub answers that it has gathered; without a hub it is not written in that case.
    const bool waiting = jpatcher_in_toplevel_load(holder) || inside_plugin_device(x);
    if (!waiting || (g.hub && object_method(g.hub, has_gathered))) {
        long ac = 0;
        atom *av = nullptr;
        atomarray_getatoms(x->initial_value, &ac, &av);
        write_owner_value(x, ac, av);
    }
}

void read_automation_state(_param_object *x)
{
    if (!x->owner || x->parameter_index < 0)
        return;
    // The lookup is made once and a null result is remembered too, so an owner without a device is
    // not searched again.
    if (!x->plug_device_cached) {
        x->plug_device = object_parameter_getplugdevice(x->owner);
        x->plug_device_cached = 1;
    }
    if (!x->plug_device)
        return;
    atom index;
    atom answer;
    atom_setlong(&index, x->parameter_index);
    // Preset to 0, so that a device that leaves the answer alone gives state 0; an answer of
    // another type than long gives 0 as well.
    atom_setlong(&answer, 0);
    object_method_typed(x->plug_device, syms().getparameterstate, 1, &index, &answer);
    x->parameter_automation_state = atom_gettype(&answer) == AT_LONG ? atom_getlong(&answer) : 0;
}

void make_speedlim_clock(Registration &g)
{
    // A record can register more than once, for instance after its holder changes, so the earlier
    // clock is freed before a new one is made on the current hub's scheduler.
    if (g.x->speedlim_clock)
        object_free(g.x->speedlim_clock);
    static symbol *const getscheduler = gensym("getscheduler");
    auto *s = g.hub ? static_cast<scheduler *>(object_method(g.hub, getscheduler)) : nullptr;
    g.x->speedlim_clock = param_dataclock_new(&g.x->ob, param_object_speedlim_cfn, s);
}

// Steps 8 to 11: the long name to register under; false when the registration is complete already.
bool choose_name(Registration &g, symbol **chosen)
{
    // In each case that goes on to register, the record's earlier entry has been dropped: by
    // take_over, directly for a free name, or by search_indexed. The caller can therefore store
    // the new name without leaving a second entry behind.
    symbol *n = g.desired_long;
    _param_object *held = registered_under(g, n);
    if (held == g.x) {
        g.x->registered = 1;
        return false;
    }
    if (held && is_placeholder(held)) {
        take_over(g, held, n);
    } else if (!held) {
        leave_previous_entry(g);
    } else if (!(n = search_indexed(g, n))) {
        return false;
    }
    *chosen = n;
    return true;
}

void rename_to(Registration &g, symbol *n)
{
    _param_object *x = g.x;
    if (n != x->parameter_longname) {
        symbol *old = nullptr;
        // The first replaced name is kept on the record until announce uses it, and a further
        // rename before that does not overwrite it. If the tables still list the record under that
        // old name, the entries go.
        if (object_obex_lookupsym(x, syms().old_longname, &old) != 0)
            object_obex_storesym(x, syms().old_longname, x->parameter_longname);
        else if (old && old->name[0] && registered_under(g, old) == x) {
            hashtab_chuckkey(g.registry, old);
            if (g.reverse)
                hashtab_chuckkey(g.reverse, reinterpret_cast<symbol *>(x));
        }
        x->parameter_longname = n;
        g.longname_changed = true;
    }
    // The cached or copied short name comes first, then the record's own, then the long name: with
    // both short names empty, a parameter registered as "gain[1]" also shows "gain[1]".
    symbol *shortname = g.desired_short && g.desired_short->name[0] ? g.desired_short
                        : x->parameter_shortname->name[0]            ? x->parameter_shortname
                                                                     : n;
    if (shortname != x->parameter_shortname) {
        x->parameter_shortname = shortname;
        g.shortname_changed = true;
    }
    if (g.cached_order >= 0 && g.cached_order != x->parameter_order)
        x->parameter_order = g.cached_order;
}

void apply_overrides(Registration &g)
{
    if (!g.overrides)
        return;
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys(g.overrides, &count, &keys);
    for (long i = 0; i < count; ++i) {
        // Name and order are settled by now. Setting the long name here would replace the unique
        // name under which the tables already hold the record.
        if (keys[i] == syms().parameter_longname || keys[i] == syms().parameter_order)
            continue;
        long ac = 0;
        atom *av = nullptr;
        if (dictionary_getatoms(g.overrides, keys[i], &ac, &av) == 0 && ac > 0)
            object_attr_setvalueof(g.x, keys[i], ac, av);
    }
    dictionary_freekeys(g.overrides, count, keys);
    if (g.x->overrides)
        object_free(g.x->overrides);
    // Ownership passes to the record, and clearing the registration's pointer keeps a single
    // owner.
    g.x->overrides = g.overrides;
    g.overrides = nullptr;
}

// Steps 22 and 23: the name attributes are touched, and a rename is announced with the old name.
void announce(Registration &g)
{
    _param_object *x = g.x;
    // This runs last, so clients that are notified find the record stored, its value applied and
    // its automation state read.
    if (g.longname_changed)
        object_attr_touch(x, syms().parameter_longname);
    // The setter keeps the name it replaced: the rename is announced with it once the new one holds.
    symbol *old = nullptr;
    if (object_obex_lookupsym(x, syms().old_longname, &old) == 0 && old && old->name[0] &&
        old != x->parameter_longname) {
        // The old name is removed before the notification, so one rename is announced once, and
        // the next one can store its own old name.
        object_obex_chuck(x, syms().old_longname);
        static symbol *const rename = gensym("rename");
        object_notify(x, rename, old);
    }
    if (g.shortname_changed)
        object_attr_touch(x, syms().parameter_shortname);
}

// The hub's tables are asked by long name at every host query and bank check: grown with their
// parameters (four to a slot at most), their slot lists stay short in a patcher of thousands.
void keep_lookups_short(_hashtab *table)
{
    // A table of 10 slots stays as it is at 40 entries and grows to 40 slots at the 41st.
    if (table && hashtab_getsize(table) > 4 * table->slotcount)
        hashtab_setslotcount(table, static_cast<long>(4 * table->slotcount));
}

}  // namespace

symbol *param_registry_namespace()
{
    static symbol *const s = gensym("\"parameter\"");
    return s;
}

symbol *param_object_patcher_to_hashtab_name(object *patcher)
{
    if (!patcher)
        return empty();
    // The name is built from the patcher's address, so the same patcher gives the same symbol each
    // time and two live patchers cannot share one.
    char text[64];
    std::snprintf(text, sizeof text, "__parameter_%p", static_cast<void *>(patcher));
    return gensym(text);
}

object *param_object_toplevelpatcher(_param_object *x)
{
    auto *p = reinterpret_cast<_jpatcher *>(obex_object(x->owner, _common_symbols->s_pound_P));
    if (!p)
        return nullptr;
    static symbol *const param = gensym("param");
    _jpatcher *holder = jpatcher_get_hubholder_ext(p, object_classname(x->owner) == param ? 1 : 0);
    // Filled in just when empty; param_object_loadfn sets the name anew after the holder has
    // changed.
    if (holder && (!x->hub_name || !x->hub_name->name[0]))
        x->hub_name = param_object_patcher_to_hashtab_name(&holder->p_ob);
    return holder ? &holder->p_ob : nullptr;
}

void param_object_loadfn(_param_object *x)
{
    Registration g{x};
    g.holder = param_object_toplevelpatcher(x);
    if (!g.holder || (x->parameter_bogus && !x->registered))
        return;
    // The record stays attached to its current holder. It has to be detached from the former one
    // first, or it would go on receiving that patcher's notifications.
    if (g.holder != x->patcher) {
        if (x->patcher)
            object_detach_byptr(&x->ob, x->patcher);
        object_attach_byptr_register(&x->ob, g.holder, _common_symbols->s_nobox);
        x->patcher = g.holder;
    } else if (x->registered) {
        // A registered record under the same holder has nothing to do, so a repeated call is
        // harmless; to register again under a new name, its registered flag has to be 0 by now.
        return;
    }
    g.hub = param_object_hub_for_patcher(g.holder, 1);
    // A missing hub or table is posted but does not stop the registration: the steps below test
    // each pointer before they use it.
    if (!g.hub)
        cpost("missing phub in loadfn\n");
    make_speedlim_clock(g);
    x->hub_name = param_object_patcher_to_hashtab_name(g.holder);
    g.registry = reinterpret_cast<_hashtab *>(object_findregistered(param_registry_namespace(), x->hub_name));
    // The reverse table hangs on the hub name's symbol, while the registry is found by that same
    // name in the parameter namespace.
    g.reverse = static_cast<_hashtab *>(x->hub_name->thing);
    if (!g.registry)
        cpost("missing htab in loadfn\n");
    if (!g.reverse)
        cpost("missing rtab in loadfn\n");
    take_cached_values(g);
    // A record without a long name takes its box's scripting name, or a unique one made from the
    // owner's class. This comes after take_cached_values because it also replaces the desired name
    // set there.
    if (x->parameter_longname == empty()) {
        object *box = box_of(x->owner);
        symbol *varname = box ? jbox_get_varname(reinterpret_cast<t_jbox *>(box)) : nullptr;
        if (!varname || !varname->name[0])
            varname = jpatcher_uniqueboxname(reinterpret_cast<_jpatcher *>(g.holder),
                                             x->owner ? object_classname(x->owner)->name : "parameter");
        x->parameter_longname = varname;
        g.desired_long = varname;
        g.longname_changed = true;
    }
    symbol *name = nullptr;
    // Nothing new is to be stored, so whatever the registration gathered is freed here.
    if (!choose_name(g, &name)) {
        if (g.cached_value)
            object_free(g.cached_value);
        if (g.overrides)
            object_free(g.overrides);
        if (g.placeholder)
            object_free(g.placeholder);
        return;
    }
    rename_to(g, name);
    x->in_abstraction = inside_abstraction(x) ? 1 : 0;
    if (g.registry) {
        hashtab_store(g.registry, name, &x->ob);
        keep_lookups_short(g.registry);
    }
    if (g.reverse) {
        // The stored value is a symbol cast to an object, so the flag keeps the table from
        // treating it as one.
        hashtab_storeflags(g.reverse, reinterpret_cast<symbol *>(x), reinterpret_cast<object *>(name),
                           HASHTAB_FLAG_NOT_OBJECT);
        keep_lookups_short(g.reverse);
    }
    // From now on the hub's tables own the record: the owner's extension only refers to it.
    if (x->owner && g.registry)
        object_obex_storeflags(x->owner, syms().u_parameter, &x->ob, 2);
    static symbol *const substitute = gensym("substitute_curdata");
    // The hub must swap the placeholder for the new record while the placeholder still exists; it
    // is freed further down.
    if (g.placeholder && g.hub)
        object_method(g.hub, substitute, g.placeholder, x);
    // Overrides come before the value, so that an overridden type or range already holds when
    // apply_value clips.
    apply_overrides(g);
    x->registered = 1;
    apply_value(g);
    if (g.cached_value)
        object_free(g.cached_value);
    // Copied after apply_value, so that the automation value starts from the clipped or restored
    // value.
    x->parameter_automation_value = x->parameter_zarnval;
    if (g.placeholder)
        object_free(g.placeholder);
    read_automation_state(x);
    announce(g);
}
