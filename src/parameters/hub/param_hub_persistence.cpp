// param_hub_persistence.cpp: what the hub writes into a saved patcher and gives back when it loads: the
// "parameters" entry (each parameter's names and order under its box path), the stored copy of that
// entry from which re-created boxes claim their names once, and the dictionaries through which
// snapshots and a host store values by long name and the remote-like objects by box path.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "files/json/json_text.h"
#include "kernel/base/method_cast.h"
#include "parameters/hub/param_hub.h"
#include "parameters/symbols/parameter_symbols.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/document/jpatcher_dictwrite.h"
#include "patcher/lifecycle/jpatcher_bangs.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

const auto &syms() { return g_parameter_symbols; }

// The texts here are the keys of saved data, so changing one makes existing saved entries
// unreadable. The last two are different: they name tables that restore_remotelikes looks up on
// the patcher.
struct Keys {
    symbol *parameters = gensym("parameters");
    symbol *parameter_overrides = gensym("parameter_overrides");
    symbol *inherited_shortname = gensym("inherited_shortname");
    symbol *parameter_values = gensym("parameter_values");
    symbol *blob = gensym("blob");
    symbol *remotes = gensym("remotes");
    symbol *modulators = gensym("modulators");
    symbol *index = gensym("index");
    symbol *normalized = gensym("normalized");
    symbol *lastindex = gensym("lastindex");
    symbol *remote_hash = gensym("_remote_hash");
    symbol *modulate_hash = gensym("_modulate_hash");
};

// The static is built on the first call, which puts off the gensym calls until a key is really
// needed.
const Keys &keys()
{
    static const Keys made;
    return made;
}

bool sorts_before(symbol *a, symbol *b) { return jpatcher_string_cmpfn(a->name, b->name) < 0; }

// A copy of the dictionary with its keys in the saved patcher's text order.
_dictionary *sorted_clone(_dictionary *d)
{
    // The copy is new and belongs to the caller. A dictionary without keys gives an empty copy,
    // not null.
    _dictionary *out = dictionary_new();
    long count = 0;
    symbol **names = nullptr;
    if (dictionary_getkeys(d, &count, &names) != 0 || !names)
        return out;
    std::vector<symbol *> order(names, names + count);
    // The key array can go as soon as the vector has its own copy, because the symbols themselves
    // are not freed with it.
    dictionary_freekeys(d, count, names);
    std::stable_sort(order.begin(), order.end(), sorts_before);
    for (symbol *key : order) {
        // dictionary_copyentries takes a list ended by null. Copying one key per call makes the
        // entries arrive in sorted order.
        symbol *one[2] = {key, nullptr};
        dictionary_copyentries(d, out, one);
    }
    return out;
}

bool hosted() { return (vorl_target_flags_get() & VORL_TARGET_HOSTED) != 0; }

// The result still belongs to d and must not be freed. A null d gives null, so lookups can be
// chained without a test between them.
_dictionary *dictionary_under(_dictionary *d, symbol *key)
{
    object *found = nullptr;
    return d && dictionary_getdictionary(d, key, &found) == 0 && found ? reinterpret_cast<_dictionary *>(found)
                                                                       : nullptr;
}

// The "parameters" entry of a saved patcher.
long hub_appendtodictionary(_param_hub *x, _dictionary *patcher_dictionary)
{
    _hashtab *registry = param_hub_registry(x);
    if (!registry || !patcher_dictionary)
        return 0;
    long count = 0;
    symbol **names = nullptr;
    // Hash order is arbitrary, so the records are first collected into vectors and sorted before
    // anything is written.
    hashtab_getkeys(registry, &count, &names);
    struct Entry {
        symbol *path;
        atom atoms[3];
    };
    std::vector<Entry> entries;
    std::vector<std::pair<symbol *, _dictionary *>> overrides;
    for (long i = 0; i < count; ++i) {
        object *found = nullptr;
        if (hashtab_lookup(registry, names[i], &found) != 0 || !found)
            continue;
        auto *r = reinterpret_cast<_param_object *>(found);
        // Without an owner, a valueof object or a box path there is no key to save under, and the
        // record is left out.
        auto *valueof = r->owner ? static_cast<object *>(object_attr_get(r->owner, syms().valueof)) : nullptr;
        if (!valueof)
            continue;
        symbol *path = object_attr_getsym(valueof, syms().parameter_path);
        if (!path)
            continue;
        // Three atoms per box path: long name, short name, order. A parameter might give "Cutoff",
        // "Cut", 0. A null short name is written as the empty symbol so that the order stays in
        // third place.
        Entry e{path, {}};
        atom_setsym(&e.atoms[0], r->parameter_longname);
        atom_setsym(&e.atoms[1], r->parameter_shortname ? r->parameter_shortname : _common_symbols->s_empty);
        atom_setlong(&e.atoms[2], static_cast<long>(r->parameter_order));
        entries.push_back(e);
        if (r->overrides)
            overrides.emplace_back(path, sorted_clone(r->overrides));
        // Saving has a side effect: outside a hosted target, indexed parameters lose their dirty
        // mark.
        if (!hosted() && r->parameter_index >= 0)
            r->parameter_dirty = 0;
    }
    if (names)
        sysmem_freeptr(names);
    // The entries already hold copies of what they need, so gathering can no longer disturb them.
    // It comes before the banks are written, and it runs even when the registry is empty.
    if (!hosted() && !x->plug_device)
        param_hub_gatherandswap(x);
    if (count == 0)
        return 0;
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return sorts_before(a.path, b.path); });
    std::stable_sort(overrides.begin(), overrides.end(),
                     [](const auto &a, const auto &b) { return sorts_before(a.first, b.first); });
    // From here an entry is written even if no record had a box path, because the banks and the
    // marker below still belong in it.
    _dictionary *entry = dictionary_new();
    for (const Entry &e : entries)
        dictionary_appendatoms(entry, e.path, 3, e.atoms);
    dictionary_appenddictionary(entry, syms().parameterbanks, &param_banks_todictionary(&x->ob)->ob);
    if (!overrides.empty()) {
        _dictionary *all = dictionary_new();
        for (const auto &[path, kept] : overrides)
            dictionary_appenddictionary(all, path, reinterpret_cast<object *>(kept));
        dictionary_appenddictionary(entry, keys().parameter_overrides, reinterpret_cast<object *>(all));
    }
    // Marks the entry for with_inherited_shortname, which looks only for the presence of this key
    // and not at its value.
    dictionary_appendlong(entry, keys().inherited_shortname, 1);
    // Ownership passes down the chain: the overrides go to their dictionary, that one to the
    // entry, and the entry to the patcher's dictionary. None of them is freed here.
    dictionary_appenddictionary(patcher_dictionary, keys().parameters, reinterpret_cast<object *>(entry));
    return 0;
}

// Expects the contents of the "parameters" entry, since claim_stored looks up box paths directly
// in it. The hub keeps a clone because claiming deletes from it. A null dictionary just drops the
// stored copy.
long hub_restorefromdictionary(_param_hub *x, _dictionary *d)
{
    if (x->stored_parameters)
        object_free(x->stored_parameters);
    x->stored_parameters = d ? dictionary_clone(d) : nullptr;
    return 0;
}

// If the stored entry carries the marker, the short name is blanked in place: "Cutoff", "Cut", 0
// becomes "Cutoff", empty, 0. An array with fewer than two atoms has no short name and passes
// unchanged.
_atomarray *with_inherited_shortname(_param_hub *x, _atomarray *answer)
{
    long ac = 0;
    atom *av = nullptr;
    atomarray_getatoms(answer, &ac, &av);
    if (ac >= 2 && x->stored_parameters && dictionary_hasentry(x->stored_parameters, keys().inherited_shortname))
        atom_setsym(&av[1], _common_symbols->s_empty);
    return answer;
}

// The stored entry of a box path, handed out once.
_atomarray *claim_stored(_param_hub *x, symbol *path, _dictionary **overrides)
{
    _dictionary *stored = x->stored_parameters;
    if (!stored)
        return nullptr;
    // Overrides are claimed separately from the names, so a path that has only overrides still
    // hands them out. They are cloned before the deletion, which would free them, and the group is
    // removed once its last entry is gone.
    if (overrides) {
        _dictionary *all = dictionary_under(stored, keys().parameter_overrides);
        if (_dictionary *mine = dictionary_under(all, path)) {
            *overrides = dictionary_clone(mine);
            dictionary_deleteentry(all, path);
            if (dictionary_getentrycount(all) == 0)
                dictionary_deleteentry(stored, keys().parameter_overrides);
        }
    }
    long ac = 0;
    atom *av = nullptr;
    if (dictionary_getatoms(stored, path, &ac, &av) != 0 || ac < 1 || !av)
        return nullptr;
    // av points into the stored dictionary, so the atoms must be copied before the entry is
    // deleted. After that a second claim of the same path finds nothing here.
    _atomarray *answer = atomarray_new(ac, av);
    dictionary_deleteentry(stored, path);
    return answer ? with_inherited_shortname(x, answer) : nullptr;
}

// A box made again while its patcher loads, or inside a paste-replace, takes what its placeholder kept.
_atomarray *claim_placeholder(_param_hub *x, symbol *path, _dictionary **overrides)
{
    // Outside these two situations a new box that happens to have a known path must not inherit
    // the placeholder's names.
    static symbol *const pastereplace = gensym("Paste Replace");
    if (!jpatcher_loading_eventcontext() &&
        !jpatchercontroller_transactionnamed(jpatcher_get_controller(x->patcher), pastereplace))
        return nullptr;
    // Only a record with parameter_bogus of 2 or more counts as a placeholder, the same limit
    // holds_placeholder uses. Unlike a stored entry, it is not removed when it answers.
    const auto at = x->placeholders->find(path);
    if (at == x->placeholders->end() || at->second->parameter_bogus < 2)
        return nullptr;
    _param_object *p = at->second;
    atom answer[4];
    atom_setsym(&answer[0], p->parameter_longname);
    atom_setsym(&answer[1], p->parameter_shortname);
    atom_setlong(&answer[2], static_cast<long>(p->parameter_order));
    long count = 3;
    // Values the placeholder kept travel as one nested array in a fourth atom. With none kept, the
    // answer has three atoms like a stored entry.
    if (p->bogus_value_count > 0) {
        atom_setobj(&answer[3], reinterpret_cast<object *>(atomarray_new(p->bogus_value_count, p->bogus_value)));
        count = 4;
    }
    _atomarray *result = atomarray_new(count, answer);
    atomarray_flags(result, 1);
    if (overrides && p->overrides) {
        // claim_stored may have handed out overrides without finding names. The placeholder's copy
        // replaces that one, which is freed so that the caller owns a single dictionary.
        if (*overrides)
            object_free(*overrides);
        *overrides = dictionary_clone(p->overrides);
    }
    return with_inherited_shortname(x, result);
}

// Gives a re-created box its saved names, with the stored entry taking precedence over a
// placeholder. *overrides is set to null first, because claim_placeholder tests it and the caller
// may find nothing. The array and any overrides belong to the caller.
_atomarray *hub_getcachedvalsforboxpath(_param_hub *x, symbol *path, _dictionary **overrides)
{
    if (overrides)
        *overrides = nullptr;
    if (!path || !x->patcher)
        return nullptr;
    if (_atomarray *stored = claim_stored(x, path, overrides))
        return stored;
    return claim_placeholder(x, path, overrides);
}

// Value dictionaries.

long hub_saveparamstodictionary(_param_hub *x, _dictionary *d)
{
    if (!d)
        return -1;
    // Gathers first so that the values come from an up-to-date active list. save_remotelikes does
    // not do this itself.
    param_hub_gatherandswap(x);
    for (int64_t i = 0; x->current && i < x->current->active_count; ++i) {
        _param_object *r = x->current->active[static_cast<size_t>(i)];
        // A record that has lost its owner is still written, with 0.0, so its long name does not
        // vanish from the dictionary.
        if (r)
            dictionary_appendfloat(d, r->parameter_longname, r->owner ? r->parameter_automation_value : 0.0);
    }
    if (_dictionary *blob = param_hub_blob_dictionary(x))
        dictionary_appenddictionary(d, keys().blob, reinterpret_cast<object *>(blob));
    return 0;
}

// Sets the parameters whose long names occur in the dictionary; the others are not touched. It
// works on the current slot without gathering, which hub_setvaluedictionary does beforehand when
// needed.
long hub_restoreparamsfromdictionary(_param_hub *x, _dictionary *d)
{
    if (!d)
        return -1;
    const int64_t count = x->current ? x->current->active_count : 0;
    // The matching end call is below, so nothing in between may return early, or the hub would be
    // left in the middle of a restore.
    param_hub_beginrestore(x);
    for (int64_t i = 0; i < count; ++i) {
        _param_object *r = param_hub_active_at(x, static_cast<long>(i));
        atom value;
        // Only float atoms are accepted, the type the save writes: 1.0 is applied, while an
        // integer 1 is skipped.
        if (!r || dictionary_getatom(d, r->parameter_longname, &value) != 0 || atom_gettype(&value) != AT_FLOAT)
            continue;
        param_hub_set_automation_value_imp(x, static_cast<long>(i), 0, atom_getfloat(&value), 0, 0, 0);
    }
    // The blob is applied inside the same restore, after the single values.
    if (_dictionary *blob = dictionary_under(d, keys().blob))
        param_hub_setblob_dictionary(x, blob);
    param_hub_endrestore(x);
    return 0;
}

// Puts the values one level down, under the key hub_setvaluedictionary reads. On success d takes
// over the new dictionary; on failure it is freed here.
long hub_getvaluedictionary(_param_hub *x, _dictionary *d)
{
    if (!d)
        return -1;
    _dictionary *values = dictionary_new();
    const long result = hub_saveparamstodictionary(x, values);
    if (result == 0)
        dictionary_appenddictionary(d, keys().parameter_values, reinterpret_cast<object *>(values));
    else
        object_free(values);
    return result;
}

bool holds_placeholder(const param_hub_slot *slot)
{
    for (int64_t i = 0; i < slot->active_count; ++i)
        if (const _param_object *r = slot->active[static_cast<size_t>(i)]; r && r->parameter_bogus >= 2)
            return true;
    return false;
}

long hub_setvaluedictionary(_param_hub *x, _dictionary *d)
{
    // Values are restored by position in the active list, so a missing, never filled or
    // placeholder-holding list is rebuilt first. Otherwise the cost of gathering is avoided.
    if (!x->current || !param_hub_has_gathered(x) || holds_placeholder(x->current))
        param_hub_gatherandswap(x);
    // A null d or one without the values key yields null here and the call answers -1.
    _dictionary *values = dictionary_under(d, keys().parameter_values);
    return values ? hub_restoreparamsfromdictionary(x, values) : -1;
}

// JSON text of a dictionary into the caller's handle, which must be empty.
long to_json(_dictionary *d, char ***handle)
{
    // The caller's handle is written only on success, so after a failure it is still empty. On
    // success the caller owns the text.
    char **text = nullptr;
    if (dictionary_serializeblob(d, &text) != 0 || !text)
        return -1;
    *handle = text;
    return 0;
}

// The save function is a template argument so that each instance has a plain signature for the
// method table. A handle that already holds text is refused, and the temporary dictionary is freed
// whatever the result.
template <long (*Save)(_param_hub *, _dictionary *)>
long save_to_json(_param_hub *x, char ***handle)
{
    if (!handle || *handle)
        return -1;
    _dictionary *d = dictionary_new();
    long result = Save(x, d);
    if (result == 0)
        result = to_json(d, handle);
    object_free(d);
    return result;
}

// Null or unparsable text answers -1 before anything in the hub has been changed.
template <long (*Restore)(_param_hub *, _dictionary *)>
long restore_from_json(_param_hub *x, const char *text)
{
    _dictionary *d = text ? dictionary_fromjson(text) : nullptr;
    if (!d)
        return -1;
    const long result = Restore(x, d);
    object_free(d);
    return result;
}

// Remote-like objects (which: the remotes or the modulators of the current slot).

using Kind = std::vector<object *> param_hub_slot::*;

// Writes one small dictionary per object under its box path, for instance index 2 and normalized
// 1. The index is read from the lastindex attribute. Having no current slot is a success with
// nothing written.
long save_remotelikes(_param_hub *x, _dictionary *d, Kind kind)
{
    if (!d)
        return -1;
    if (!x->current)
        return 0;
    for (object *o : x->current->*kind) {
        object *box = nullptr;
        // The box path is the key, so an object without a box cannot be saved.
        if (!o || object_obex_lookup(o, _common_symbols->s_pound_B, &box) != 0 || !box)
            continue;
        _dictionary *entry = dictionary_new();
        dictionary_appendlong(entry, keys().index, object_attr_getlong(o, keys().lastindex));
        dictionary_appendlong(entry, keys().normalized, object_attr_getlong(o, keys().normalized));
        dictionary_appenddictionary(d, jbox_get_boxpath(reinterpret_cast<t_jbox *>(box)), reinterpret_cast<object *>(entry));
    }
    return 0;
}

// The number is cast to pointer size because object_method passes its arguments untyped.
void send_index(object *o, long index) { object_method(o, keys().index, reinterpret_cast<void *>(index)); }

long restore_remotelikes(_param_hub *x, _dictionary *d, Kind kind, symbol *table_key)
{
    if (!d || !x->patcher)
        return -1;
    object *table = nullptr;
    // First all objects in the patcher's table are sent -1, so one that the dictionary does not
    // mention keeps no old index. The callback receives the table entry, hence the step to its
    // value.
    if (object_obex_lookup(x->patcher, table_key, &table) == 0 && table)
        hashtab_funall(reinterpret_cast<_hashtab *>(table), [](void *entry, void *) -> long {
            send_index(static_cast<_hashtab_entry *>(entry)->value, -1);
            return 0;
        }, nullptr);
    long count = 0;
    symbol **paths = nullptr;
    dictionary_getkeys(d, &count, &paths);
    for (long i = 0; i < count; ++i) {
        // A path whose box no longer exists is skipped, which can leave gaps in the restored
        // numbers. The last step closes them.
        object *o = jpatcher_resolveobj_boxpath(reinterpret_cast<_jpatcher *>(x->patcher), paths[i]);
        _dictionary *entry = dictionary_under(d, paths[i]);
        if (!o || !entry)
            continue;
        long value = 0;
        if (dictionary_getlong(entry, keys().index, &value) == 0)
            send_index(o, value);
        // Both keys are optional and read separately, so an entry with only one of them still
        // applies that one.
        if (dictionary_getlong(entry, keys().normalized, &value) == 0)
            object_attr_setlong(o, keys().normalized, value);
    }
    if (paths)
        dictionary_freekeys(d, count, paths);
    if (x->current && !(x->current->*kind).empty()) {
        std::vector<object *> &objects = x->current->*kind;
        // Nulls must go before the sort, since the comparison reads an attribute of both objects.
        std::erase(objects, nullptr);
        std::stable_sort(objects.begin(), objects.end(), [](object *a, object *b) {
            return object_attr_getlong(a, keys().lastindex) < object_attr_getlong(b, keys().lastindex);
        });
        // Renumbers by position, so indices run from 0 without gaps and agree with the order
        // getremoteindex and getmodulateindex report. Objects whose lastindex reads 4, 1 and 7 are
        // sent 1, 0 and 2. The count is then set again because removing nulls may have shortened
        // the list.
        for (size_t i = 0; i < objects.size(); ++i)
            send_index(objects[i], static_cast<long>(i));
        (kind == &param_hub_slot::remotes ? x->current->remote_count : x->current->modulator_count) =
            static_cast<int64_t>(objects.size());
    }
    return 0;
}

long hub_saveremotestodictionary(_param_hub *x, _dictionary *d) { return save_remotelikes(x, d, &param_hub_slot::remotes); }
long hub_savemodulatorstodictionary(_param_hub *x, _dictionary *d)
{
    return save_remotelikes(x, d, &param_hub_slot::modulators);
}
// The list and the table key must name the same kind, here and in the modulator version; a mix
// would reset one kind and renumber the other.
long hub_restoreremotesfromdictionary(_param_hub *x, _dictionary *d)
{
    return restore_remotelikes(x, d, &param_hub_slot::remotes, keys().remote_hash);
}
long hub_restoremodulatorsfromdictionary(_param_hub *x, _dictionary *d)
{
    return restore_remotelikes(x, d, &param_hub_slot::modulators, keys().modulate_hash);
}

long hub_save_params_and_remotelikes_todictionary(_param_hub *x, _dictionary *d)
{
    if (!d)
        return -1;
    // The parameters come first because saving them gathers, and the two saves after it read the
    // slot that this produces.
    const std::pair<symbol *, long (*)(_param_hub *, _dictionary *)> parts[] = {
        {keys().parameters, hub_saveparamstodictionary},
        {keys().remotes, hub_saveremotestodictionary},
        {keys().modulators, hub_savemodulatorstodictionary},
    };
    for (const auto &[key, save] : parts) {
        // Each part gets its own dictionary. One that fails is freed and left out, and the call
        // still answers 0.
        _dictionary *part = dictionary_new();
        if (save(x, part) == 0)
            dictionary_appenddictionary(d, key, reinterpret_cast<object *>(part));
        else
            object_free(part);
    }
    return 0;
}

// Parts that are absent are skipped and the results of the others are not passed on, so 0 does not
// prove that anything was restored.
long hub_restore_params_and_remotelikes_fromdictionary(_param_hub *x, _dictionary *d)
{
    if (_dictionary *part = dictionary_under(d, keys().parameters))
        hub_restoreparamsfromdictionary(x, part);
    if (_dictionary *part = dictionary_under(d, keys().remotes))
        hub_restoreremotesfromdictionary(x, part);
    if (_dictionary *part = dictionary_under(d, keys().modulators))
        hub_restoremodulatorsfromdictionary(x, part);
    return 0;
}

}  // namespace

void param_hub_add_persistence_methods(vorlclass *c)
{
    using vorl::as_method;
    // The JSON messages reuse the dictionary functions through the two templates, so a change to a
    // dictionary function also changes its JSON form.
    const struct {
        method fn;
        const char *name;
    } methods[] = {
        {as_method(hub_appendtodictionary), "appendtodictionary"},
        {as_method(hub_restorefromdictionary), "restorefromdictionary"},
        {as_method(hub_getcachedvalsforboxpath), "getcachedvalsforboxpath"},
        {as_method(hub_getvaluedictionary), "getvaluedictionary"},
        {as_method(hub_setvaluedictionary), "setvaluedictionary"},
        {as_method(hub_saveparamstodictionary), "saveparamstodictionary"},
        {as_method(save_to_json<hub_saveparamstodictionary>), "saveparamstojson"},
        {as_method(hub_restoreparamsfromdictionary), "restoreparamsfromdictionary"},
        {as_method(restore_from_json<hub_restoreparamsfromdictionary>), "restoreparamsfromjson"},
        {as_method(hub_saveremotestodictionary), "saveremotestodictionary"},
        {as_method(hub_savemodulatorstodictionary), "savemodulatorstodictionary"},
        {as_method(save_to_json<hub_saveremotestodictionary>), "saveremotestojson"},
        {as_method(save_to_json<hub_savemodulatorstodictionary>), "savemodulatorstojson"},
        {as_method(hub_restoreremotesfromdictionary), "restoreremotesfromdictionary"},
        {as_method(hub_restoremodulatorsfromdictionary), "restoremodulatorsfromdictionary"},
        {as_method(restore_from_json<hub_restoreremotesfromdictionary>), "restoreremotesfromjson"},
        {as_method(restore_from_json<hub_restoremodulatorsfromdictionary>), "restoremodulatorsfromjson"},
        {as_method(hub_save_params_and_remotelikes_todictionary), "save_params_and_remotelikes_todictionary"},
        {as_method(hub_restore_params_and_remotelikes_fromdictionary), "restore_params_and_remotelikes_fromdictionary"},
    };
    for (const auto &m : methods)
        class_addmethod(c, m.fn, m.name, AT_DIRECT, 0);
}
