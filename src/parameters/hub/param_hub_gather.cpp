// param_hub_gather.cpp: the hub's parameter lists. Gathering fills the spare slot with the registry's
// parameters, sorted, with fresh gather indices and change buffers; swapping gives the active ones
// their host indices and makes the spare slot current, so that a host reads the old indices until it
// swaps. Between swaps the current list follows parameters that register, take a placeholder's place
// or are freed; placeholders stay until a gather prunes them.
#include <algorithm>
#include <cstring>

#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "parameters/hub/param_hub.h"
#include "parameters/symbols/parameter_symbols.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"

namespace {

const auto &syms() { return g_parameter_symbols; }

// The values 2 and 3 mark the records that param_hub_prunename may free. A record with the value 1
// is neither a placeholder nor active, so it survives a prune but gets no host index.
bool is_placeholder(const _param_object *r) { return r->parameter_bogus == 2 || r->parameter_bogus == 3; }

// Gathering counts with this test and swapping fills the active array with it, so both must use
// the same one. Types above 2, such as the file parameters of type 4, fail it and are never given
// a host index.
bool is_active(const _param_object *r)
{
    return r->owner && r->parameter_type <= 2 && r->parameter_bogus == 0 && r->parameter_invisible == 0;
}

// While no slot is current this yields slot_a, so a first gather fills slot_a. Once
// param_hub_addparameter has made slot_a current, it yields slot_b.
param_hub_slot *spare_of(_param_hub *x) { return x->current == x->slot_a ? x->slot_b : x->slot_a; }

object *patcher_of(object *owner)
{
    object *patcher = nullptr;
    return owner && object_obex_lookup(owner, _common_symbols->s_pound_P, &patcher) == 0 ? patcher : nullptr;
}

// Appends the parameters a table holds to the list, in the table's own order.
void append_values(_hashtab *table, std::vector<_param_object *> &list)
{
    hashtab_funall(
        table,
        [](void *entry, void *out) -> long {
            auto *e = static_cast<_hashtab_entry *>(entry);
            // The table stores each record as an object pointer. The cast back relies on the
            // object header standing at the very start of the record.
            static_cast<std::vector<_param_object *> *>(out)->push_back(reinterpret_cast<_param_object *>(e->value));
            return 0;
        },
        &list);
}

// The registry's parameters as a new list.
std::vector<_param_object *> *registry_list(_param_hub *x)
{
    // A missing registry and an empty one both give null. The caller owns the list and must handle
    // the null: gathering treats it as size 0, substituting puts an empty list in its place.
    _hashtab *registry = param_hub_registry(x);
    if (!registry || hashtab_getsize(registry) == 0)
        return nullptr;
    auto *list = new std::vector<_param_object *>;
    append_values(registry, *list);
    return list;
}

// The remote-like objects of one kind ("_remote_hash" or "_modulate_hash" of the patcher), sorted by
// their "lastindex"; in refresh mode those directly in the hub's patcher keep their current order first.
std::vector<object *> gather_remotelikes(_param_hub *x, symbol *table_key, std::vector<object *> param_hub_slot::*kind,
                                         long mode)
{
    std::vector<object *> candidates;
    object *table = nullptr;
    if (x->patcher)
        object_obex_lookup(x->patcher, table_key, &table);
    std::vector<object *> all;
    if (table)
        hashtab_funall(reinterpret_cast<_hashtab *>(table), [](void *entry, void *out) -> long {
            static_cast<std::vector<object *> *>(out)->push_back(static_cast<_hashtab_entry *>(entry)->value);
            return 0;
        }, &all);
    // Refresh mode needs a current list of this kind; with an empty one all candidates come from
    // the table. Otherwise the objects directly in the patcher come from the current list and the
    // table adds those that live elsewhere, so no object is taken from both sources.
    if (mode == 1 && x->current && (x->current->*kind).size()) {
        for (object *o : x->current->*kind)
            if (o && patcher_of(o) == x->patcher)
                candidates.push_back(o);
        for (object *o : all)
            if (patcher_of(o) != x->patcher)
                candidates.push_back(o);
    } else {
        candidates = all;
    }
    static symbol *const lastindex = gensym("lastindex");
    // The sort is stable because equal "lastindex" values must keep the candidate order built
    // above. With values 2, 0, 2 the second object moves to the front and the two with 2 stay in
    // their relative order.
    std::stable_sort(candidates.begin(), candidates.end(), [](object *a, object *b) {
        return object_attr_getlong(a, lastindex) < object_attr_getlong(b, lastindex);
    });
    return candidates;
}

void attach_slot(_param_hub *x, param_hub_slot *slot)
{
    // The flag makes attaching and detaching a pair: a second call does nothing, and detach_slot
    // acts on a slot only after this function has run for it.
    if (slot->attached)
        return;
    if (slot->params)
        for (_param_object *r : *slot->params)
            object_attach_byptr_register(&x->ob, &r->ob, _common_symbols->s_nobox);
    static symbol *const index = gensym("index");
    for (auto *kind : {&slot->remotes, &slot->modulators})
        for (size_t i = 0; i < kind->size(); ++i)
            if (object *o = (*kind)[i]) {
                object_attach_byptr_register(&x->ob, o, _common_symbols->s_nobox);
                // Each remote-like object is told its position in its own list, counted from 0
                // separately for remotes and modulators. A null entry is skipped but still uses up
                // a position.
                object_method(o, index, reinterpret_cast<void *>(static_cast<intptr_t>(i)));
            }
    slot->attached = 1;
}

void detach_slot(_param_hub *x, param_hub_slot *slot)
{
    if (!slot->attached)
        return;
    if (slot->params)
        for (_param_object *r : *slot->params)
            if (vorl::object_isvalid(&r->ob))
                object_detach_byptr(&x->ob, &r->ob);
    for (auto *kind : {&slot->remotes, &slot->modulators})
        for (object *o : *kind)
            if (vorl::object_isvalid(o))
                object_detach_byptr(&x->ob, o);
    slot->attached = 0;
}

// Frees a slot's contents; once the hub owns its parameters, those the other slot does not hold go too.
void release_slot(_param_hub *x, param_hub_slot *slot, const param_hub_slot *keep)
{
    // Both slots can list the same record, so one that the other slot still holds must not be
    // freed here. With {A, B} in this slot and {B, C} in the kept one, A is freed and B lives on.
    // A null keep, or one without a list, protects nothing.
    if (slot->params && x->owns_parameters)
        for (_param_object *r : *slot->params)
            if (!keep || !keep->params ||
                std::find(keep->params->begin(), keep->params->end(), r) == keep->params->end())
                object_free(r);
    // The list is a raw pointer owned by the slot, so it has to be deleted before the slot is
    // overwritten with a fresh one. The other members clean up after themselves in that
    // assignment.
    delete slot->params;
    *slot = param_hub_slot{};
}

// The file parameters of a gathered list, found by long name when a host opens or clears one; a host
// reads them by position in the table's own order.
void gather_filerefs(param_hub_slot *slot, size_t size)
{
    slot->fileref_count = 0;
    for (size_t i = 0; i < size; ++i) {
        _param_object *r = (*slot->params)[i];
        if (r->parameter_type != 4 || r->parameter_bogus != 0)
            continue;
        // The table is created at the first file parameter found, so a slot without any keeps a
        // null table and an empty list.
        if (!slot->filerefs) {
            slot->filerefs.reset(hashtab_new(0));
            hashtab_flags(slot->filerefs.get(), HASHTAB_FLAG_NOT_OWNED | HASHTAB_FLAG_SILENT);
        }
        hashtab_store(slot->filerefs.get(), r->parameter_longname, &r->ob);
        ++slot->fileref_count;
    }
    if (slot->filerefs)
        append_values(slot->filerefs.get(), slot->fileref_list);
}

// The table's entry of a file parameter, under whatever long name it had when it was gathered.
void forget_fileref(_hashtab *filerefs, _param_object *r)
{
    struct Search {
        _param_object *r;
        symbol *key;
    } search{r, nullptr};
    // The search goes by value because the long name may have changed since the entry was stored.
    // The walk only notes the key, and the entry is removed afterwards, so the table does not
    // change while it is being walked.
    hashtab_funall(
        filerefs,
        [](void *entry, void *arg) -> long {
            auto *e = static_cast<_hashtab_entry *>(entry);
            auto *s = static_cast<Search *>(arg);
            if (e->value == &s->r->ob)
                s->key = e->key;
            return 0;
        },
        &search);
    if (search.key)
        hashtab_chuckkey(filerefs, search.key);
}

// The automation states the plug device keeps, read on the main thread after a swap.
void gather_automation_states(_param_hub *x)
{
    // This runs deferred, so the hub may have been freed, or its current slot replaced, between
    // the swap and this call. Nothing is carried over from the swap: validity is tested first and
    // the slot is read anew.
    if (!vorl::object_isvalid(&x->ob))
        return;
    param_hub_slot *slot = x->current;
    if (!slot || slot->active_count <= 0)
        return;
    _param_object *first = slot->active[0];
    object *device = first && first->owner ? object_parameter_getplugdevice(first->owner) : nullptr;
    if (!device)
        return;
    for (int64_t i = 0; i < slot->active_count; ++i) {
        _param_object *r = slot->active[static_cast<size_t>(i)];
        // param_hub_forget_parameter leaves null holes in the active array. The walk ends at the
        // first hole or invalid record, and the records after it keep the state they had.
        if (!r || !vorl::object_isvalid(&r->ob))
            return;
        atom index;
        atom answer;
        atom_setlong(&index, i);
        // The answer starts as the integer 0, so a device that leaves it untouched yields state 0,
        // as does an answer of another type.
        atom_setlong(&answer, 0);
        object_method_typed(device, syms().getparameterstate, 1, &index, &answer);
        r->parameter_automation_state = atom_gettype(&answer) == AT_LONG ? atom_getlong(&answer) : 0;
    }
}

long hub_gather_message(_param_hub *x, long mode) { return param_hub_gather(x, mode); }
long hub_swap_message(_param_hub *x) { return param_hub_swap(x); }
long hub_gatherandswap_message(_param_hub *x) { return param_hub_gatherandswap(x); }
long hub_has_gathered_message(_param_hub *x) { return param_hub_has_gathered(x); }
long hub_substitute_message(_param_hub *x, _param_object *old_parameter, _param_object *new_parameter)
{
    return param_hub_substitute_curdata(x, old_parameter, new_parameter);
}

}  // namespace

bool param_hub_param_sort_byorder(const _param_object *a, const _param_object *b)
{
    // The order number decides first and the name only breaks ties: "Zoom" with order 0 comes
    // before "Attack" with order 1. Both long names must be non-null when the orders are equal.
    if (a->parameter_order != b->parameter_order)
        return a->parameter_order < b->parameter_order;
    // strcmp compares as unsigned bytes: "B..." sorts before "a...".
    return std::strcmp(a->parameter_longname->name, b->parameter_longname->name) < 0;
}

void param_hub_addparameter(object *hub, _param_object *r)
{
    auto *x = reinterpret_cast<_param_hub *>(hub);
    if (!x || !r)
        return;
    // Parameters can register before anything was gathered. Making slot_a current gives them a
    // list to go into, but does not by itself count as a gather.
    if (!x->current)
        x->current = x->slot_a;
    param_hub_slot *slot = x->current;
    if (!slot->params)
        slot->params = new std::vector<_param_object *>;
    auto &list = *slot->params;
    // The record that left the registry under this name is the one the newcomer replaces in the list.
    _param_object *old = nullptr;
    if (auto at = x->leaving->find(r->parameter_longname); at != x->leaving->end()) {
        old = at->second;
        x->leaving->erase(at);
    }
    // A record that returns under its own name is not its own replacement, hence the test against
    // r. If it is still listed, neither branch runs and its place stays as it was.
    if (old && old != r && x->listed->count(old)) {
        if (!is_placeholder(old))
            object_error(&x->ob, "attempting to replace a non-bogus object in param_hub_add_parameter!");
        std::lock_guard<std::recursive_mutex> hold(*x->notify_lock);
        std::replace(list.begin(), list.end(), old, r);
        // The newcomer inherits the host index, so a host that addresses this position reaches the
        // new record without a swap. If the old one was third in the active array, the new one
        // gets index 2.
        for (size_t i = 0; i < slot->active.size() && static_cast<int64_t>(i) < slot->active_count; ++i)
            if (slot->active[i] == old) {
                slot->active[i] = r;
                r->parameter_index = static_cast<int64_t>(i);
            }
        // The newcomer also takes the old one's change-buffer entry.
        r->gather_index = old->gather_index;
        x->listed->erase(old);
        x->listed->insert(r);
    } else if (!x->listed->count(r)) {
        // The newcomer goes before the first record whose order is not lower. With orders 0, 1, 1,
        // 3 a new 1 lands at position 1, ahead of its equals; names are not compared until the
        // next gather sorts. The active array is left alone here.
        auto at = std::find_if(list.begin(), list.end(),
                               [r](const _param_object *p) { return p->parameter_order >= r->parameter_order; });
        list.insert(at, r);
        x->listed->insert(r);
        // No change-buffer entry is its own until the next gather.
        std::lock_guard<std::recursive_mutex> hold(*x->notify_lock);
        r->gather_index = -1;
    }
    object_attach_byptr_register(&x->ob, &r->ob, _common_symbols->s_nobox);
    object_notify(x, syms().param_add, r);
}

// Removes every reference the hub's slots, change buffers, name map and focus hold to the record.
// It must run before the record is freed, because all of these are plain pointers. It neither
// detaches nor frees the record itself.
void param_hub_forget_parameter(_param_hub *x, _param_object *r)
{
    param_hub_unindex_placeholder(x, r);
    x->listed->erase(r);
    std::erase_if(*x->leaving, [r](const auto &entry) { return entry.second == r; });
    std::lock_guard<std::recursive_mutex> hold(*x->notify_lock);
    for (param_hub_slot *slot : {x->slot_a, x->slot_b}) {
        if (slot->params)
            std::erase(*slot->params, r);
        // The entry is nulled, not erased, so the others keep their host indices. Forgetting B in
        // {A, B, C} leaves C at index 2, and param_hub_active_at then returns null for index 1.
        std::replace(slot->active.begin(), slot->active.end(), r, static_cast<_param_object *>(nullptr));
        if (std::erase(slot->fileref_list, r)) {
            --slot->fileref_count;
            forget_fileref(slot->filerefs.get(), r);
        }
    }
    for (param_notify_buffer *buffer : {x->notify_a, x->notify_b}) {
        // Entries are addressed by gather index, so a match is emptied in place. The overflow part
        // has no fixed positions and is compacted instead. The count drops by one for each change
        // removed from either.
        for (param_notify_entry &e : buffer->entries)
            if (e.parameter == r) {
                e.parameter = nullptr;
                --buffer->count;
            }
        buffer->count -= std::erase_if(buffer->overflow, [r](const param_notify_entry &e) { return e.parameter == r; });
    }
    if (x->focused == &r->ob)
        x->focused = nullptr;
}

void param_hub_prunename(_param_hub *x, symbol *longname)
{
    _hashtab *registry = param_hub_registry(x);
    if (!registry)
        return;
    // A null or empty name means every name in the registry: param_hub_prune_keys then calls back
    // here once for each key.
    if (!longname || !longname->name[0]) {
        param_hub_prune_keys(x, registry);
        return;
    }
    object *held = nullptr;
    if (hashtab_lookup(registry, longname, &held) != 0 || !held)
        return;
    auto *r = reinterpret_cast<_param_object *>(held);
    if (!is_placeholder(r))
        return;
    // The entry goes first, so that freeing the record finds nothing of it in the tables.
    hashtab_chuckkey(registry, longname);
    // The second table hangs on the hub's name symbol and is keyed by the record's address, not by
    // a name, hence the cast to a symbol.
    if (auto *reverse = static_cast<_hashtab *>(r->hub_name->thing))
        hashtab_chuckkey(reverse, reinterpret_cast<symbol *>(r));
    r->hub_name = _common_symbols->s_empty;
    param_hub_forget_parameter(x, r);
    object_detach_byptr(&x->ob, &r->ob);
    object_free(r);
}

void param_hub_prune_keys(_param_hub *x, _hashtab *names_table)
{
    long count = 0;
    symbol **names = nullptr;
    // The keys are copied out first because pruning removes entries from the same table. The
    // copied array belongs to this function and is freed at the end.
    hashtab_getkeys(names_table, &count, &names);
    for (long i = 0; i < count; ++i)
        param_hub_prunename(x, names[i]);
    sysmem_freeptr(names);
}

// Prepares the spare slot and leaves the current one in use, so host indices do not change here.
// Gather indices and change buffers, however, are replaced at once. Mode 1 is the refresh mode.
long param_hub_gather(_param_hub *x, long mode)
{
    param_hub_prunename(x, nullptr);
    param_hub_slot *spare = spare_of(x);
    if (spare->params || spare->active_count >= 0) {
        detach_slot(x, spare);
        release_slot(x, spare, x->current);
    }
    spare->params = registry_list(x);
    if (spare->params)
        std::stable_sort(spare->params->begin(), spare->params->end(), param_hub_param_sort_byorder);
    const size_t size = spare->params ? spare->params->size() : 0;
    // The buffers are allocated and sized before the lock is taken, and the old ones are deleted
    // after it is released, which keeps the time host threads may wait short.
    auto *a = new param_notify_buffer;
    auto *b = new param_notify_buffer;
    a->capacity = b->capacity = static_cast<int64_t>(size);
    a->entries.assign(size, param_notify_entry{nullptr, 0});
    b->entries.assign(size, param_notify_entry{nullptr, 0});
    int64_t active = 0;
    param_notify_buffer *old_a = nullptr;
    param_notify_buffer *old_b = nullptr;
    {
        // Host threads queue by gather index into the buffers: both change together.
        std::lock_guard<std::recursive_mutex> hold(*x->notify_lock);
        for (size_t i = 0; i < size; ++i) {
            _param_object *r = (*spare->params)[i];
            // Every record gets a gather index, active or not, equal to its position in the sorted
            // list. That is why each buffer has exactly as many entries as the list.
            r->gather_index = static_cast<int64_t>(i);
            if (!is_active(r))
                continue;
            if (mode == 1 && r->parameter_index == -1 && patcher_of(r->owner) == x->patcher)
                continue;
            ++active;
        }
        old_a = x->notify_a;
        old_b = x->notify_b;
        x->notify_a = a;
        x->notify_b = b;
        // The current pointer must move along with the other two, or it would still refer to a
        // buffer that is deleted just below.
        x->notify_current = a;
    }
    delete old_a;
    delete old_b;
    // With no active parameters this is 0, not a negative number. param_hub_has_gathered thus
    // still reports a gather after the swap, and the next gather knows the slot has contents to
    // release.
    spare->active_count = active;
    spare->remotes = gather_remotelikes(x, syms().u_remote_hash, &param_hub_slot::remotes, mode);
    spare->remote_count = static_cast<int64_t>(spare->remotes.size());
    spare->modulators = gather_remotelikes(x, syms().u_modulate_hash, &param_hub_slot::modulators, mode);
    spare->modulator_count = static_cast<int64_t>(spare->modulators.size());
    gather_filerefs(spare, size);
    return 0;
}

// Takes what param_hub_gather left in the spare slot. The old slot is emptied at the end, so each
// swap needs a gather before it.
long param_hub_swap(_param_hub *x)
{
    param_hub_slot *spare = spare_of(x);
    param_hub_slot *old = x->current;
    // The old slot is detached before the new one is attached. Both usually share records, and
    // detaching afterwards would remove the attachments just made.
    if (old)
        detach_slot(x, old);
    {
        // Host threads read the indices and the active array while they set and tick.
        std::lock_guard<std::recursive_mutex> hold(*x->notify_lock);
        spare->active.clear();
        if (spare->active_count >= 1 && spare->params) {
            spare->active.reserve(static_cast<size_t>(spare->active_count));
            for (_param_object *r : *spare->params) {
                if (static_cast<int64_t>(spare->active.size()) >= spare->active_count)
                    break;
                if (is_active(r)) {
                    // Host indices number the active records alone. For a list of A active, B
                    // inactive, C active, A gets 0, C gets 1, and B is set to -1 in the loop
                    // below.
                    r->parameter_index = static_cast<int64_t>(spare->active.size());
                    spare->active.push_back(r);
                }
            }
        }
        // Whatever cannot be automated has no host index, wherever it stands in the list.
        if (spare->params)
            for (_param_object *r : *spare->params)
                if (!is_active(r))
                    r->parameter_index = -1;
        x->current = spare;
    }
    // This set mirrors the current list so that param_hub_addparameter can test membership without
    // a search. It has to be rebuilt whenever the list is replaced.
    x->listed->clear();
    if (spare->params)
        x->listed->insert(spare->params->begin(), spare->params->end());
    attach_slot(x, spare);
    if (old) {
        std::lock_guard<std::recursive_mutex> hold(*x->notify_lock);
        // The new slot is passed as the one to keep, so records present in both lists survive even
        // when the hub owns its parameters.
        release_slot(x, old, spare);
    }
    if (x->plug_device)
        defer_low(x, vorl::as_method(gather_automation_states), nullptr, 0, nullptr);
    return 0;
}

long param_hub_gatherandswap(_param_hub *x)
{
    param_hub_gather(x, 0);
    return param_hub_swap(x);
}

// A current slot alone is not enough, since param_hub_addparameter can set one without a gather.
// The count tells the difference.
long param_hub_has_gathered(_param_hub *x) { return x->current && x->current->active_count >= 0 ? 1 : 0; }

void param_hub_ensure_gathered(_param_hub *x)
{
    if (!param_hub_has_gathered(x))
        param_hub_gatherandswap(x);
}

long param_hub_substitute_curdata(_param_hub *x, _param_object *old_parameter, _param_object *new_parameter)
{
    if (!x->current)
        return 0;
    std::lock_guard<std::recursive_mutex> hold(*x->notify_lock);
    if (param_hub_registry(x) && x->current->params) {
        // The list is rebuilt from the registry in the table's own order and stays unsorted until
        // the next gather. An empty registry gives an empty list, never a null one.
        std::vector<_param_object *> *list = registry_list(x);
        delete x->current->params;
        x->current->params = list ? list : new std::vector<_param_object *>;
        x->listed->clear();
        x->listed->insert(x->current->params->begin(), x->current->params->end());
    }
    auto &active = x->current->active;
    if (auto at = std::find(active.begin(), active.end(), old_parameter); at != active.end()) {
        *at = new_parameter;
        // The new record takes over the old one's host index, and below also its change-buffer
        // entry. Both pointers must be non-null here, as they are dereferenced.
        new_parameter->parameter_index = at - active.begin();
    }
    new_parameter->gather_index = old_parameter->gather_index;
    return 0;
}

_param_object *param_hub_active_at(_param_hub *x, long index)
{
    // A swap on another thread renumbers under the lock: the index is checked against the count it set.
    std::lock_guard<std::recursive_mutex> hold(*x->notify_lock);
    param_hub_slot *slot = x->current;
    // A valid index must pass both limits, the gathered count and the real length of the array,
    // because the two are set at different moments: the count by a gather, the array by a swap.
    if (!slot || index < 0 || index >= slot->active_count || static_cast<size_t>(index) >= slot->active.size())
        return nullptr;
    _param_object *r = slot->active[static_cast<size_t>(index)];
    // The lock ends when this returns. A caller that goes on using the record can hold notify_lock
    // around the call, which works because the mutex is recursive.
    return r && vorl::object_isvalid(&r->ob) ? r : nullptr;
}

void param_hub_add_gather_methods(vorlclass *c)
{
    using vorl::as_method;
    // The wrappers take different arguments, so as_method brings them to one common type. Senders
    // must match the wrapper's own parameters: a mode for "gather", the old and then the new
    // record for "substitute_curdata".
    class_addmethod(c, as_method(hub_gather_message), "gather", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_swap_message), "swap", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_gatherandswap_message), "gatherandswap", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_has_gathered_message), "has_gathered", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_substitute_message), "substitute_curdata", AT_DIRECT, 0);
}
