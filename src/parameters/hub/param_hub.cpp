// param_hub.cpp: the hub object: where it is kept and how it is made and freed with its registry, what
// it hears from its patcher, its registry and its parameters, and its small queries (by long name,
// the count and names its patcher's interface asks for, the scheduler and owner).
#include "parameters/hub/param_hub.h"

#include <algorithm>
#include <cstring>

#include "kernel/base/method_cast.h"
#include "parameters/symbols/parameter_symbols.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/registry.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Only the pointer is kept, so the table handed to param_hub_set_mapping_calls has to stay alive
// for as long as hubs are made.
const param_hub_mapping_calls *g_mapping_calls = nullptr;

}  // namespace

void param_hub_set_mapping_calls(const param_hub_mapping_calls *calls) { g_mapping_calls = calls; }

const param_hub_mapping_calls *param_hub_get_mapping_calls() { return g_mapping_calls; }

namespace {

// Null until param_hub_initclass has run; hub_new makes nothing before that.
vorlclass *g_class = nullptr;

const auto &syms() { return g_parameter_symbols; }

// The cast works because ob is the first member of _param_hub, so the object's address is the
// hub's address; ob must stay first.
_param_hub *as_hub(object *x) { return reinterpret_cast<_param_hub *>(x); }
_param_object *as_record(object *x) { return reinterpret_cast<_param_object *>(x); }

bool is_record(void *x) { return x && object_classname(x) == syms().param_object; }
// Values 2 and 3 mark placeholders. A working parameter has 0, so a record with 1 counts neither
// as a placeholder here nor as a working one in each_real.
bool is_placeholder(const _param_object *r) { return r->parameter_bogus == 2 || r->parameter_bogus == 3; }

// The same function names the registry in parameter_get_hub_for_patcher, which is how hub_new and
// delete_registry find what was registered there. It reads x->patcher, so it has to be called
// before hub_notify clears that pointer.
symbol *registry_name(_param_hub *x) { return param_object_patcher_to_hashtab_name(x->patcher); }

// The current list's first parameter with that long name: the registry finds it without a scan (the
// list holds the registry's records, and a renamed record moves within both).
_param_object *current_named(_param_hub *x, symbol *name, bool real_only)
{
    // The answer comes from the registry, but only once a list is current: before the first swap,
    // or when the gather found nothing registered, every name answers null.
    if (!x->current || !x->current->params || !name)
        return nullptr;
    object *found = nullptr;
    if (hashtab_lookup(param_hub_registry(x), name, &found) != 0 || !found)
        return nullptr;
    _param_object *r = as_record(found);
    // With real_only any non-zero parameter_bogus is refused; without it a placeholder is returned
    // like a working parameter.
    return real_only && r->parameter_bogus != 0 ? nullptr : r;
}

// Makes the hub of a patcher whose registry is already registered. Fields not set here, such as
// current, window and deletions, are later tested for null, so the code counts on object_alloc to
// clear them.
void *hub_new(object *patcher)
{
    if (!g_class || !patcher)
        return nullptr;
    auto *x = static_cast<_param_hub *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->patcher = patcher;
    // From here on hub_notify hears the patcher, whose "pupdate" starts a gather and whose free
    // message takes the registry down.
    object_attach_byptr_register(&x->ob, patcher, _common_symbols->s_nobox);
    x->slot_a = new param_hub_slot;
    x->slot_b = new param_hub_slot;
    x->notify_a = new param_notify_buffer;
    x->notify_b = new param_notify_buffer;
    x->notify_current = x->notify_a;
    // Recursive, so that a thread already holding the lock can call another hub function that
    // takes it, such as param_hub_getnamedparameter.
    x->notify_lock = new std::recursive_mutex;
    x->banks = new std::vector<param_bank>;
    x->placeholders = new std::unordered_map<symbol *, _param_object *>;
    x->listed = new std::unordered_set<_param_object *>;
    x->leaving = new std::unordered_map<symbol *, _param_object *>;
    // The work runs when the queue element is serviced, not where the change happens, so
    // plug_device is tested at that time. The unary plus turns the lambda into the plain function
    // pointer that as_method takes.
    x->blobchanged_qelem = qelem_new(x, vorl::as_method(+[](_param_hub *h) {
        static symbol *const blob_changed = gensym("blob_changed");
        if (h->plug_device)
            object_method(h->plug_device, blob_changed);
    }));
    const bool hosted = (vorl_target_flags_get() & VORL_TARGET_HOSTED) != 0;
    // Under the hosted target this element stays null, so whoever uses it has to test it first, as
    // hub_free does.
    if (!hosted)
        x->valuechanged_qelem = qelem_new(x, vorl::as_method(+[](_param_hub *h) {
            // The flag is read and cleared before listeners are told: a visible change made while
            // they run sets it again for the next round, where clearing it afterwards would lose
            // that change. It travels as the data pointer itself, 0 or 1.
            const long visible = h->visible_changed ? 1 : 0;
            h->visible_changed = 0;
            object_notify(h, syms().param_valuechanged, reinterpret_cast<void *>(visible));
        }));
    static symbol *const pluginterface = gensym("##pluginterface##");
    static symbol *const plugdevice = gensym("##plugdevice##");
    static symbol *const plugcontext = gensym("plugcontext");
    object *plug = nullptr;
    // The plug interface counts only when its plugcontext attribute is 1; otherwise both plug
    // pointers stay null and the hub swaps by itself on "pupdate".
    if (object_obex_lookup(patcher, pluginterface, &plug) == 0 && plug && object_attr_getlong(plug, plugcontext) == 1) {
        x->plug_interface = plug;
        object_obex_lookup(patcher, plugdevice, &x->plug_device);
    }
    // Attaching to the registry brings its entry messages to hub_notify, which is how records made
    // later reach the list.
    if (object *registry = object_findregistered(param_registry_namespace(), registry_name(x))) {
        x->registry = reinterpret_cast<_hashtab *>(registry);
        object_attach_byptr(&x->ob, registry);
    }
    // The hosted edition's host maps its parameters itself.
    if (!hosted && param_hub_get_mapping_calls())
        param_hub_get_mapping_calls()->initpatcher(patcher);
    return x;
}

// Empties a slot: its list (with the parameters themselves once the hub owns them) and its arrays.
void free_slot(_param_hub *x, param_hub_slot *slot)
{
    if (slot->params && x->owns_parameters)
        for (_param_object *r : *slot->params) {
            // Detached before it is freed, so that the record's own free message does not come
            // back to a hub that is being taken apart.
            object_detach_byptr(&x->ob, &r->ob);
            r->hub_name = _common_symbols->s_empty;
            object_free(r);
        }
    // The assignment below puts the slot back to its never-gathered state: counts return to -1 and
    // the file table is freed by its deleter.
    delete slot->params;
    *slot = param_hub_slot{};
}

void hub_free(_param_hub *x)
{
    // The windows go first, while the hub is still whole: their free message can reach hub_notify,
    // which detaches them and clears these pointers.
    if (x->window)
        object_free(x->window);
    if (x->banks_window)
        object_free(x->banks_window);
    // Null when the patcher went first, as hub_notify has detached and cleared it by then.
    if (x->patcher)
        object_detach_byptr(&x->ob, x->patcher);
    // Records the hub does not own outlive it, so it has to stop listening to them here.
    if (x->current && x->current->params)
        for (_param_object *r : *x->current->params)
            object_detach_byptr(&x->ob, &r->ob);
    // The spare slot may share parameters with the current one: each is freed once.
    if (x->slot_a->params && x->slot_b->params && x->owns_parameters) {
        // The shared records are dropped from the spare list only. With A, B, C in the current
        // list and B, C, D in the spare, the spare keeps D, and the two free_slot calls below free
        // each of the four once.
        param_hub_slot *spare = x->current == x->slot_a ? x->slot_b : x->slot_a;
        std::erase_if(*spare->params, [&](_param_object *r) {
            param_hub_slot *other = spare == x->slot_a ? x->slot_b : x->slot_a;
            return std::find(other->params->begin(), other->params->end(), r) != other->params->end();
        });
    }
    free_slot(x, x->slot_a);
    free_slot(x, x->slot_b);
    delete x->slot_a;
    delete x->slot_b;
    for (_hashtab *cache : {x->restore_cache, x->applying_cache, x->deletions})
        if (cache)
            object_free(cache);
    for (char *block : {x->blob_copy, x->restore_blob})
        if (block)
            sysmem_freeptr(block);
    if (x->stored_parameters)
        object_free(x->stored_parameters);
    // The queue elements hold the hub as their argument, so they must be gone before the hub's
    // memory is.
    qelem_free(x->blobchanged_qelem);
    if (x->valuechanged_qelem)
        qelem_free(x->valuechanged_qelem);
    {
        // Taking the lock waits for a thread still working in the buffers. The block ends before
        // the mutex is deleted below, because destroying a held mutex is undefined behaviour.
        std::lock_guard<std::recursive_mutex> hold(*x->notify_lock);
        delete x->notify_a;
        delete x->notify_b;
        x->notify_a = x->notify_b = x->notify_current = nullptr;
    }
    delete x->notify_lock;
    delete x->banks;
    delete x->placeholders;
    delete x->listed;
    delete x->leaving;
}

// The patcher goes: the registry and its reverse table go with it. Only the registry is taken out of the
// patcher's store: whatever else its key holds there (the hub itself, when the parameter symbols were
// never made and both keys are null) stays for the store to free.
void delete_registry(_param_hub *x)
{
    symbol *name = registry_name(x);
    object *registry = object_findregistered(param_registry_namespace(), name);
    object *stored = nullptr;
    if (object_obex_lookup(x->patcher, syms().u_parameter_hash, &stored) == 0 && stored == registry)
        object_obex_chuck(x->patcher, syms().u_parameter_hash);
    if (!registry)
        return;
    // Cleared before the table is taken apart, because hub_notify compares senders with this
    // pointer. The records themselves must survive this function: free_slot still reads and frees
    // them when the hub owns them.
    x->registry = nullptr;
    object_detach_byptr(&x->ob, registry);
    object_unregister(registry);
    // The reverse table hangs on the registry name's symbol, where parameter_get_hub_for_patcher
    // put it. Symbols outlive the patcher, so the pointer is cleared before the table goes.
    if (auto *reverse = static_cast<_hashtab *>(name->thing)) {
        name->thing = nullptr;
        hashtab_chuck(reverse);
    }
    hashtab_chuck(reinterpret_cast<_hashtab *>(registry));
}

void drop_focus(_param_hub *x, _param_object *r)
{
    // Does nothing unless this record holds the focus, so callers need not check. Both sides are
    // cleared together: the hub's pointer and the record's flag.
    if (x->focused != &r->ob)
        return;
    x->focused = nullptr;
    r->parameter_focus = 0;
}

// Sorts a record's attribute changes into the work each needs. Value changes end early, and
// whatever reaches the end is announced as "param_modify".
void parameter_attribute_changed(_param_hub *x, _param_object *r, object *attr)
{
    // Without an attribute the name is null, and the change is still announced with null in both
    // fields.
    auto *name = attr ? static_cast<symbol *>(object_method(attr, _common_symbols->s_getname)) : nullptr;
    // A new value updates the value state and the blob, then returns: listeners get no
    // "param_modify" for it.
    if (name == syms().parameter_zarnval) {
        param_hub_update_values_for_param(x, r);
        param_hub_blob_rule(x, r);
        return;
    }
    if (name == syms().parameter_vorlval)
        return;
    if (name == syms().valueof) {
        param_hub_blob_rule(x, r);
    } else if (name == syms().parameter_order) {
        // Only the list is sorted again. The active array and the host indices keep their old
        // order here, since indices are given out at a swap.
        if (x->current && x->current->params)
            std::stable_sort(x->current->params->begin(), x->current->params->end(), param_hub_param_sort_byorder);
    } else if (name == syms().parameter_bogus) {
        drop_focus(x, r);
        // While deletions are logged, any change of parameter_bogus notes the long name, for
        // hub_prunedeletions to prune later.
        if (x->deletions)
            hashtab_storelong(x->deletions, r->parameter_longname, 1);
        param_hub_index_placeholder(x, r);
    }
    // The change lives on this stack frame, so a listener has to copy what it needs before it
    // returns.
    param_modify_change change{&r->ob, name, attr};
    object_notify(x, syms().param_modify, &change);
}

// Receives every message from what the hub is attached to. The branches are tried in order and
// only one runs, so in the free branch the special senders (patcher, windows, records) have to be
// tested before the catch-all.
long hub_notify(_param_hub *x, symbol *, symbol *message, void *sender, void *data)
{
    auto *from = static_cast<object *>(sender);
    if (message == _common_symbols->s_attr_modified && is_record(from)) {
        parameter_attribute_changed(x, as_record(from), static_cast<object *>(data));
    } else if (message == _common_symbols->s_hashtab_entry_new &&
               reinterpret_cast<_hashtab *>(from) == param_hub_registry(x)) {
        // The message carries only the long name; the record is read back from the registry under
        // it.
        object *added = nullptr;
        if (hashtab_lookup(param_hub_registry(x), static_cast<symbol *>(data), &added) == 0 && added)
            param_hub_addparameter(&x->ob, as_record(added));
    } else if (message == _common_symbols->s_hashtab_entry_free &&
               reinterpret_cast<_hashtab *>(from) == param_hub_registry(x)) {
        // The hub stays attached until the record leaves its list or is freed: until then it must hear
        // the record go.
        object *leaving = nullptr;
        auto *key = static_cast<symbol *>(data);
        // This works only while the entry is still in the table, so the message has to come before
        // the removal. A placeholder is remembered under its old name for the newcomer that may
        // take that name.
        if (hashtab_lookup(param_hub_registry(x), key, &leaving) == 0 && leaving) {
            if (is_placeholder(as_record(leaving)))
                (*x->leaving)[key] = as_record(leaving);
            object_notify(x, syms().param_remove, leaving);
        }
    } else if (static symbol *const pupdate = gensym("pupdate"); message == pupdate && from == x->patcher) {
        // With a plug device the gathered slot stays spare and the current list is unchanged until
        // something else asks for the swap.
        param_hub_gather(x, 1);
        if (!x->plug_device)
            param_hub_swap(x);
    } else if (message == syms().bankschanged) {
        param_banks_editbank_direct(&x->ob, nullptr, static_cast<param_bank *>(data));
    } else if (message == _common_symbols->s_free) {
        if (from && from == x->patcher) {
            // A patcher that is its own hub holder leaves its records to the hub, so free_slot
            // will free them; in other cases they are only let go.
            if (object_classname(from) == _common_symbols->s_jpatcher &&
                jpatcher_get_hubholder(reinterpret_cast<_jpatcher *>(from)) == reinterpret_cast<_jpatcher *>(from))
                x->owns_parameters = 1;
            object_detach_byptr(&x->ob, from);
            // Has to run before x->patcher is cleared: it derives the registry's name from the
            // patcher and looks into the patcher's store.
            delete_registry(x);
            x->patcher = nullptr;
        } else if (from && from == x->window) {
            object_detach_byptr(&x->ob, from);
            // Cleared so that hub_free does not free the window a second time.
            x->window = nullptr;
        } else if (from && from == x->banks_window) {
            object_detach_byptr(&x->ob, from);
            x->banks_window = nullptr;
        } else if (is_record(from)) {
            _param_object *r = as_record(from);
            // Forgotten before the announcement, so that a listener that asks the hub for its list
            // no longer meets the record.
            param_hub_forget_parameter(x, r);
            object_notify(x, syms().param_remove, r);
            drop_focus(x, r);
        } else if (from) {
            object_detach_byptr(&x->ob, from);
            // A freed remote or modulator is replaced by null, not erased, so the others keep
            // their positions: with P, Q, R and Q freed, R is still at index 2. Readers of these
            // arrays must expect null entries.
            for (param_hub_slot *slot : {x->slot_a, x->slot_b})
                for (auto *kinds : {&slot->remotes, &slot->modulators})
                    std::replace(kinds->begin(), kinds->end(), from, static_cast<object *>(nullptr));
        }
    }
    return 0;
}

long hub_hasparameters(_param_hub *x)
{
    if (!x->current || !x->current->params)
        return 0;
    // Placeholders do not count: a list holding nothing else answers 0.
    return std::any_of(x->current->params->begin(), x->current->params->end(),
                       [](const _param_object *r) { return r->parameter_bogus == 0; });
}

// Brings the hub up to date in one call. The restore is ended before the gather, so that the list
// swapped in reflects what the restore did.
long hub_quicksetup(_param_hub *x)
{
    if (x->current && x->current->params)
        std::stable_sort(x->current->params->begin(), x->current->params->end(), param_hub_param_sort_byorder);
    param_hub_beginrestore(x);
    param_hub_endrestore(x);
    param_hub_gather(x, 0);
    param_hub_swap(x);
    return 0;
}

long hub_logdeletions(_param_hub *x)
{
    // A second call while logging is on keeps the names already noted.
    if (!x->deletions)
        x->deletions = hashtab_new(0);
    return 0;
}

long hub_prunedeletions(_param_hub *x)
{
    // The table is taken off the hub before pruning, so that parameter_bogus changes caused by the
    // pruning are not logged into the table being read.
    _hashtab *deletions = x->deletions;
    x->deletions = nullptr;
    param_hub_prune_keys(x, deletions);
    if (deletions)
        object_free(deletions);
    return 0;
}

long bogusify_box(void *, object *owner)
{
    object *found = nullptr;
    // The class test guards against something other than a record being stored under this key.
    if (owner && object_obex_lookup(owner, syms().u_parameter, &found) == 0 && is_record(found)) {
        _param_object *r = as_record(found);
        // An unregistered record still belongs to its owner and goes with it.
        if (!r->registered)
            return 0;
        // The record is changed first and then taken out of its owner's store, so that the store
        // does not free it along with the owner and it can live on in the registry.
        param_object_bogusify(r, owner);
        object_obex_chuck(owner, syms().u_parameter);
    }
    return 0;
}

long hub_bogusify(_param_hub *, object *patcher)
{
    if (patcher)
        jpatcher_iterate(reinterpret_cast<_jpatcher *>(patcher), bogusify_box, nullptr,
                         JPATCHER_ITERATE_DESCEND | JPATCHER_ITERATE_SKIPNOOBJECT | JPATCHER_ITERATE_BOXNAMESPACE);
    return 0;
}

long set_learning(void *flag, object *owner)
{
    // Objects without a learning attribute are passed over. The flag arrives as a pointer and is
    // only tested, so any non-zero value sets the attribute to 1.
    if (owner && object_attr_get(owner, syms().learning))
        object_attr_setlong(owner, syms().learning, flag ? 1 : 0);
    return 0;
}

long hub_enablemapping(_param_hub *x, long flag)
{
    static symbol *const iterate = gensym("iterate");
    if (x->patcher)
        object_method(x->patcher, iterate, vorl::as_method(set_learning), reinterpret_cast<void *>(flag),
                      reinterpret_cast<void *>(5), nullptr);
    return 0;
}

// Null once the patcher has been freed; a hub can outlive its patcher for a while.
void *hub_getscheduler(_param_hub *x) { return x->patcher ? scheduler_fromobject(x->patcher) : nullptr; }
void *hub_getowner(_param_hub *x) { return x->patcher; }


// Runs fn on each working parameter in list order, and on nothing before the first swap. fn must
// not add or remove parameters, as that would change the vector being walked.
template <typename Fn>
void each_real(_param_hub *x, Fn fn)
{
    if (x->current && x->current->params)
        for (_param_object *r : *x->current->params)
            if (r->parameter_bogus == 0)
                fn(r);
}

long hub_api_getparamcount(_param_hub *x, long flags)
{
    long count = 0;
    // Only the low four bits ask for parameters: flags 0x1 gives the count, 0x10 gives 0.
    // hub_api_getparamnames tests the same mask, so count and names agree.
    if (flags & 0xF)
        each_real(x, [&](_param_object *) { ++count; });
    return count;
}

_atomarray *hub_api_getparamnames(_param_hub *x, long flags)
{
    // No list gives null, while a list with none of the low four flag bits set gives an empty
    // array. The hub keeps no reference to the array, so it is the caller's to free.
    if (!x->current || !x->current->params)
        return nullptr;
    _atomarray *names = atomarray_new(0, nullptr);
    if (flags & 0xF)
        each_real(x, [&](_param_object *r) {
            atom a;
            atom_setsym(&a, r->parameter_longname);
            atomarray_appendatom(names, &a);
        });
    return names;
}

long hub_api_verify_paramname(_param_hub *x, symbol *name)
{
    _param_object *r = current_named(x, name, true);
    // Types 0 to 2 pass. A blob (3), a file (4), a placeholder or an unknown name answers 0.
    return r && r->parameter_type <= 2 ? 1 : 0;
}

void *hub_api_param_object_fromparamname(_param_hub *x, symbol *name) { return current_named(x, name, false); }

void *hub_api_box_fromparamname(_param_hub *x, symbol *name)
{
    _param_object *r = current_named(x, name, false);
    if (!r || !r->owner)
        return nullptr;
    object *box = nullptr;
    // The owner's store may name the box around it; an owner without one is returned itself. A
    // record without an owner has already answered null.
    return object_obex_lookup(r->owner, _common_symbols->s_pound_B, &box) == 0 && box ? box : r->owner;
}

long hub_api_getinfo(_param_hub *x, symbol *name, parameter_api_info *info)
{
    // Placeholders are refused here. The answer is filled by position, so its values have to
    // follow the field order of parameter_api_info. The last one is 1 for type 2 and 0 for type 3.
    // On -1 info is left untouched.
    _param_object *r = current_named(x, name, true);
    if (!r || !info)
        return -1;
    *info = {r->owner, r->parameter_longname, r->parameter_shortname, r->parameter_type,
             r->parameter_mmin, r->parameter_mmax, static_cast<char>(r->parameter_type < 3 ? 1 : 0)};
    return 0;
}

// The records' view of the hub: it makes a holder's hub, and hears each value change.
void update_from_record(_param_object *r)
{
    if (object *hub = param_object_get_hub(r))
        param_hub_update_values_for_param(as_hub(hub), r);
}

// Filled by position, and static because the records' side is handed its address and uses it after
// param_hub_initclass returns.
const param_hub_services s_services{parameter_get_hub_for_patcher, update_from_record, param_hub_fileref_changed};

}  // namespace

_param_object *param_hub_getnamedparameter(_param_hub *x, symbol *name, object **out)
{
    // The lock covers the lookup and the index check together, so that the active array cannot be
    // exchanged between them by code that takes the same lock.
    std::lock_guard<std::recursive_mutex> hold(*x->notify_lock);
    _param_object *r = current_named(x, name, false);
    // A record counts as active only when its index leads back to it. With active_count 3, index 4
    // is refused, and so is index 1 when active[1] is another record. A count of -1 refuses every
    // index before the array is touched.
    if (r && (r->parameter_index < 0 || r->parameter_index >= x->current->active_count ||
              x->current->active[static_cast<size_t>(r->parameter_index)] != r))
        r = nullptr;
    if (out)
        *out = r ? &r->ob : nullptr;
    return r;
}

void param_hub_initclass()
{
    // A function-local static is initialised once, even with several threads arriving, so later
    // calls only set g_class to the same class again.
    static vorlclass *const made = [] {
        using vorl::as_method;
        vorlclass *c = class_new("param_hub", as_method(hub_new), as_method(hub_free), sizeof(_param_hub), nullptr,
                                 AT_OBJECT, 0);
        class_addmethod(c, as_method(hub_notify), "notify", AT_DIRECT, 0);
        class_addmethod(c, as_method(hub_hasparameters), "hasparameters", AT_DIRECT, 0);
        class_addmethod(c, as_method(hub_quicksetup), "quicksetup", AT_DIRECT, 0);
        class_addmethod(c, as_method(hub_logdeletions), "logdeletions", AT_DIRECT, 0);
        class_addmethod(c, as_method(hub_prunedeletions), "prunedeletions", AT_DIRECT, 0);
        class_addmethod(c, as_method(hub_bogusify), "bogusify", AT_DIRECT, 0);
        class_addmethod(c, as_method(hub_enablemapping), "enablemapping", AT_DIRECT, 0);
        class_addmethod(c, as_method(hub_getscheduler), "getscheduler", AT_DIRECT, 0);
        class_addmethod(c, as_method(hub_getowner), "getowner", AT_DIRECT, 0);
        class_addmethod(c, as_method(param_hub_getnamedparameter), "getnamedparameter", AT_DIRECT, 0);
        class_addmethod(c, as_method(param_hub_automappingindexexists), "automappingindexexists", AT_DIRECT, 0);
        class_addmethod(c, as_method(hub_api_getparamcount), "api_getparamcount", AT_DIRECT, 0);
        class_addmethod(c, as_method(hub_api_getparamnames), "api_getparamnames", AT_DIRECT, 0);
        class_addmethod(c, as_method(hub_api_verify_paramname), "api_verify_paramname", AT_DIRECT, 0);
        class_addmethod(c, as_method(hub_api_param_object_fromparamname), "api_param_object_fromparamname",
                        AT_DIRECT, 0);
        class_addmethod(c, as_method(hub_api_box_fromparamname), "api_box_fromparamname", AT_DIRECT, 0);
        class_addmethod(c, as_method(hub_api_getinfo), "api_getinfo", AT_DIRECT, 0);
        // The attribute reads and writes the field directly through its offset, with no accessors,
        // so the field has to stay a char to match s_char.
        class_addattr(c, static_cast<object *>(attr_offset_new("floatprecision", _common_symbols->s_char, 0, nullptr,
                                                               nullptr, offsetof(_param_hub, floatprecision))));
        param_hub_add_gather_methods(c);
        param_hub_add_restore_methods(c);
        param_hub_add_persistence_methods(c);
        param_hub_add_blob_methods(c);
        param_hub_add_automation_methods(c);
        param_hub_add_bank_methods(c);
        param_hub_add_host_methods(c);
        param_hub_add_host_object_methods(c);
        // Runs after the built-in methods and before class_register, so that registration hooks
        // can still add messages to the class.
        run_class_registration(c);
        class_register(_common_symbols->s_nobox, c);
        param_object_set_hub_services(&s_services);
        return c;
    }();
    g_class = made;
}

object *parameter_get_hub_for_patcher(object *patcher, long create)
{
    if (!patcher)
        return nullptr;
    object *hub = nullptr;
    if (object_obex_lookup(patcher, syms().u_parameter_hub, &hub) == 0 && hub)
        return hub;
    if (!create)
        return nullptr;
    // Needed before hub_new, which returns null without its class.
    param_hub_initclass();
    symbol *name = param_object_patcher_to_hashtab_name(patcher);
    // The registry has to exist before the hub is made, since hub_new looks it up once and
    // attaches to it. One already registered under the name is reused.
    if (!object_findregistered(param_registry_namespace(), name)) {
        // A holder may hold thousands of parameters: the tables are made wide, or every lookup by long
        // name walks a long slot list.
        constexpr long registry_slots = 521;
        _hashtab *registry = hashtab_new(registry_slots);
        object_register(param_registry_namespace(), name, &registry->ob);
        object_obex_storeflags(patcher, syms().u_parameter_hash, &registry->ob, 2);
        // The reverse table is kept on the name's symbol; delete_registry takes it down again.
        name->thing = reinterpret_cast<object *>(hashtab_new(registry_slots));
    }
    hub = static_cast<object *>(hub_new(patcher));
    if (!hub)
        return nullptr;
    // Stored before the announcement below, so that a listener asking for the patcher's hub gets
    // this one and does not make another.
    object_obex_store(patcher, syms().u_parameter_hub, hub);
    // The patcher hears its hub's notifications: a changed value marks its snapshot no longer current.
    object_attach_byptr_register(patcher, hub, _common_symbols->s_nobox);
    static symbol *const added = gensym("parameter_hub_added");
    // Sent last, when the patcher is already attached and can hear it too.
    object_notify(hub, added, patcher);
    return hub;
}

object *object_parameter_get_hub(object *x)
{
    static symbol *const param = gensym("param");
    if (!x)
        return nullptr;
    object *patcher = nullptr;
    if (jpatcher_is_patcher(x))
        patcher = x;
    else
        object_obex_lookup(x, _common_symbols->s_pound_P, &patcher);
    // An object outside any patcher may hold a hub itself.
    if (!patcher)
        return parameter_get_hub_for_patcher(x, 0);
    _jpatcher *holder =
        jpatcher_get_hubholder_ext(reinterpret_cast<_jpatcher *>(patcher), object_classname(x) == param ? 1 : 0);
    // Without a holder the patcher itself is asked.
    return parameter_get_hub_for_patcher(holder ? &holder->p_ob : patcher, 0);
}

object *object_parameter_get_param_object(object *x, symbol *longname)
{
    auto *hub = as_hub(object_parameter_get_hub(x));
    _param_object *r = hub ? current_named(hub, longname, false) : nullptr;
    return r ? &r->ob : nullptr;
}

object *object_parameter_getparameter(object *x)
{
    object *r = nullptr;
    return x && object_obex_lookup(x, syms().u_parameter, &r) == 0 ? r : nullptr;
}

long object_parameter_is_parameter(object *x)
{
    // Both are required: an object with parameter_enable set but no record stored yet answers 0.
    return x && object_attr_getlong(x, syms().parameter_enable) != 0 && object_parameter_getparameter(x) ? 1 : 0;
}

long param_hub_get_param_index(object *hub, symbol *longname)
{
    _param_object *r = hub ? current_named(as_hub(hub), longname, false) : nullptr;
    // A blob or file parameter answers -1 even when it is listed, as does any record whose index
    // is negative.
    return r && r->parameter_type <= 2 && r->parameter_index >= 0 ? static_cast<long>(r->parameter_index) : -1;
}

_hashtab *param_hub_registry(_param_hub *x) { return x ? x->registry : nullptr; }

void param_hub_index_placeholder(_param_hub *x, _param_object *r)
{
    // Only placeholders with a non-empty path are indexed. try_emplace keeps the first one under a
    // path; a second with the same path is left out.
    if (is_placeholder(r) && r->bogus_boxpath && r->bogus_boxpath->name[0])
        x->placeholders->try_emplace(r->bogus_boxpath, r);
}

void param_hub_unindex_placeholder(_param_hub *x, _param_object *r)
{
    if (!r->bogus_boxpath)
        return;
    // The entry goes only when it is this record's own: if A is indexed under a path and B shares
    // that path, unindexing B leaves A findable. The path must not have changed since indexing, or
    // the entry is missed.
    if (auto at = x->placeholders->find(r->bogus_boxpath); at != x->placeholders->end() && at->second == r)
        x->placeholders->erase(at);
}
