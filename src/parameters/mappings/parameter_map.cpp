// parameter_map.cpp: the mapping table, its records and their dictionary forms, the direct changes the
// patcher controller performs, undoes and redoes, the undoable edits that go through it, mapping mode
// and the learning focus, and what the table does when its parameters change.
#include "parameters/mappings/parameter_map.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <mutex>
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_jpatchercontroller.h"
#include "kernel/sched/interface_sysmidi.h"
#include "parameters/api/parameter_api.h"
#include "parameters/hub/param_hub.h"
#include "parameters/mappings/parameter_map_internal.h"
#include "parameters/mappings/parameter_map_names.h"
#include "parameters/record/param_object.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using vorl::parameters::map_keys;
using vorl::parameters::MapKeys;
using vorl::parameters::ReadLock;
using vorl::parameters::WriteLock;

namespace {

// Null until make_table_class has run. table_new allocates from it, so parameter_map_init must
// come before the first table.
vorlclass *g_class = nullptr;

// Every table, through which source events are broadcast.
std::recursive_mutex &tables_guard()
{
    // Recursive because map_each_table calls its callback with the guard held, and a callback that
    // makes or frees a table on the same thread takes it again in table_new or table_free.
    static std::recursive_mutex m;
    return m;
}

std::vector<_parameter_map *> &tables()
{
    // Read and changed under tables_guard. table_new adds the table and table_free takes it out;
    // the list owns nothing.
    static std::vector<_parameter_map *> list;
    return list;
}

object *top_of(object *patcher)
{
    // Subpatchers share the table of their top patcher, so a lookup from any depth climbs first. A
    // patcher for which no top is found stands as its own top.
    if (!patcher)
        return nullptr;
    object *top = jpatcher_get_toppatcher(patcher);
    return top ? top : patcher;
}

_parameter_map *table_of(object *patcher)
{
    // The table hangs on the top patcher's obex under map_keys().table, where
    // parameter_map_getormake stores it. Null means that no table has been made yet, or that there
    // is no patcher.
    object *table = nullptr;
    object *top = top_of(patcher);
    return top && object_obex_lookup(top, map_keys().table, &table) == 0 ? reinterpret_cast<_parameter_map *>(table)
                                                                         : nullptr;
}

symbol *sym_at(_dictionary *d, symbol *key)
{
    // An empty symbol counts as a missing key, so a mapping saved with an empty source name is
    // refused by mapinfo_fromdictionary instead of being filed under an empty name.
    symbol *value = nullptr;
    return dictionary_getsym(d, key, &value) == 0 && value && value != _common_symbols->s_empty ? value : nullptr;
}

// A dictionary the table's own lock guards: it takes no lock of its own.
_dictionary *unlocked_dictionary()
{
    _dictionary *d = dictionary_new();
    d->locking = 0;
    return d;
}

bool is_real_patcher(object *patcher)
{
    // Callers cast the object to _jpatcher and traverse it, which is valid for this class alone,
    // so the class name is compared first.
    static symbol *const jpatcher = gensym("jpatcher");
    return patcher && object_classname(patcher) == jpatcher;
}

object *param_object_of(_parameter_map *x, symbol *dstname)
{
    return x->patcher && dstname ? object_parameter_get_param_object(x->patcher, dstname) : nullptr;
}

void attach_to_parameter(_parameter_map *x, symbol *dstname)
{
    // The attachment is what brings the parameter's free, attribute and rename messages to
    // table_notify. A name with no parameter object is passed over, and its mapping is still
    // filed.
    if (object *r = param_object_of(x, dstname))
        object_attach_byptr_register(&x->ob, r, _common_symbols->s_nobox);
}

void detach_from_parameter(_parameter_map *x, symbol *dstname)
{
    if (object *r = param_object_of(x, dstname))
        object_detach_byptr(&x->ob, r);
}

void set_qelem(_parameter_map *x)
{
    if (x->qelem)
        qelem_set(x->qelem);
}

// Files the record, which becomes the table's, replacing the parameter's mapping from the same source
// type. The write lock is held (or taken with lock).
long create_direct_imp(_parameter_map *x, _parameter_mapinfo *r, bool lock);

// Deletes the parameter's mapping from that source type; a per-source dictionary left empty goes, and
// the type dictionary with the last of them. The write lock is held (or taken with lock).
long delete_direct_imp(_parameter_map *x, symbol *srctype, symbol *dstname, symbol *argsrcname, bool lock,
                       bool keep_type = false)
{
    const MapKeys &k = map_keys();
    // With lock false this takes nothing and relies on the caller's write lock, which lets several
    // deletes and creates run as one change.
    WriteLock hold(x, lock);
    _dictionary *type = vorl::parameters::map_dict_at(x->mappings, srctype);
    if (!type)
        return -1;
    long result = -1;
    if (_parameter_mapinfo *stored = vorl::parameters::map_record_at(type, dstname)) {
        // Both names are read out before the entry is deleted: the type dictionary owns the record
        // as a memory block, so stored must not be touched after that.
        symbol *srcname = stored->srcname;
        symbol *name = stored->dstname;
        if (dictionary_deleteentry(type, name) != 0)
            cpost("parameter_map: error deleting MEMORY %s -> %s (%s)\n", argsrcname ? argsrcname->name : "",
                  dstname->name, srctype->name);
        // The same record is also referenced from "##sources##" under its source name. That
        // reference has to go too, or a later lookup by source would reach freed memory.
        _dictionary *sources = vorl::parameters::map_dict_at(type, k.sources);
        _dictionary *source = vorl::parameters::map_dict_at(sources, srcname);
        if (!source || dictionary_deleteentry(source, name) != 0) {
            cpost("parameter_map: error deleting REF %s -> %s (%s)\n", srcname->name, name->name, srctype->name);
        } else {
            detach_from_parameter(x, name);
            // When the last parameter of a source goes, its dictionary is freed. The cache holds a
            // bare pointer to that dictionary, so it is cleared before the entry is deleted.
            if (dictionary_getentrycount(source) == 0) {
                vorl::parameters::map_cache_clear(x, srcname);
                dictionary_deleteentry(sources, srcname);
                // keep_type is set by create_direct_imp, which still holds a pointer to this type
                // dictionary and files the new record in it. Deleting the type here would leave
                // that pointer dangling.
                if (dictionary_getentrycount(sources) == 0 && !keep_type)
                    dictionary_deleteentry(x->mappings, srctype);
            }
            // Success means that both the record and its reference were removed. No mapping for
            // the parameter, or a failure on the reference, leaves -1.
            result = 0;
        }
        vorl::parameters::map_cache_clear(x, srcname);
    }
    if (argsrcname)
        vorl::parameters::map_cache_clear(x, argsrcname);
    return result;
}

long create_direct_imp(_parameter_map *x, _parameter_mapinfo *r, bool lock)
{
    const MapKeys &k = map_keys();
    WriteLock hold(x, lock);
    // The function owns r from the call on: it is filed or it is freed. A caller must not use the
    // pointer after a result of -1.
    if (!x->mappings || !parameter_map_global_verify_srctype(r->srctype)) {
        sysmem_freeptr(r);
        return -1;
    }
    _dictionary *type = vorl::parameters::map_dict_at(x->mappings, r->srctype);
    if (!type) {
        type = unlocked_dictionary();
        dictionary_appenddictionary(x->mappings, r->srctype, &type->ob);
    } else if (vorl::parameters::map_record_at(type, r->dstname)) {
        // A replaced mapping leaves its source type where it stands among the others.
        delete_direct_imp(x, r->srctype, r->dstname, nullptr, false, true);
    }
    // Looked up after the replacement above, since that delete may have freed the dictionary of
    // the old source. Each level is made on demand: type, then "##sources##", then source name,
    // then the reference by parameter name.
    _dictionary *sources = vorl::parameters::map_dict_at(type, k.sources);
    if (!sources) {
        sources = unlocked_dictionary();
        dictionary_appenddictionary(type, k.sources, &sources->ob);
    }
    _dictionary *source = vorl::parameters::map_dict_at(sources, r->srcname);
    if (!source) {
        source = unlocked_dictionary();
        dictionary_appenddictionary(sources, r->srcname, &source->ob);
    }
    r->patcher = x->patcher;
    // Filing a record starts its running state anew, so a copy made for a rename or an update does
    // not carry over the last value of the mapping it replaces.
    r->fresh = 1;
    r->lastvalue = 0;
    // A reference the per-source dictionary never frees, and a memory block it never takes for an object.
    dictionary_appendobject_flags(source, r->dstname, reinterpret_cast<object *>(r),
                                  DICTIONARY_ENTRY_BORROWED | DICTIONARY_ENTRY_MEMORY);
    if (dictionary_appendobject_flags(type, r->dstname, reinterpret_cast<object *>(r), DICTIONARY_ENTRY_MEMORY)) {
        // The reference was filed first, so it is taken out again without freeing its target, and
        // then the block is freed once. The other order would leave the source dictionary pointing
        // at freed memory.
        dictionary_chuckentry(source, r->dstname);
        sysmem_freeptr(r);
        return -1;
    }
    set_qelem(x);
    // Set while the write lock is held, so the cached pointer belongs to the dictionary that now
    // holds the record. It also replaces any entry left from before the change.
    vorl::parameters::map_cache_set(x, r->srctype, r->srcname, source);
    attach_to_parameter(x, r->dstname);
    return 0;
}

_parameter_mapinfo *copy_of(const _parameter_mapinfo *r)
{
    // A separate sysmem block, because the type dictionary frees its records as memory blocks.
    // create_direct_imp takes it over; a record on the stack or owned by a caller must be copied
    // this way first.
    auto *c = static_cast<_parameter_mapinfo *>(sysmem_newptr(sizeof(_parameter_mapinfo)));
    if (c)
        *c = *r;
    return c;
}

// The records of every type dictionary, in key order, skipping "##sources##". The read lock is held.
std::vector<_parameter_mapinfo *> all_records(_parameter_map *x, symbol *onlytype = nullptr)
{
    // The vector is separate from the dictionaries, but its pointers are the table's own records.
    // They hold until the record is deleted or the lock is released; rename_parameter copies the
    // records for that reason.
    std::vector<_parameter_mapinfo *> out;
    long typecount = 0;
    symbol **types = nullptr;
    if (!x->mappings || dictionary_getkeys_ordered(x->mappings, &typecount, &types) != 0)
        return out;
    for (long i = 0; i < typecount; ++i) {
        if (onlytype && types[i] != onlytype)
            continue;
        _dictionary *type = vorl::parameters::map_dict_at(x->mappings, types[i]);
        long count = 0;
        symbol **names = nullptr;
        if (!type || dictionary_getkeys_ordered(type, &count, &names) != 0)
            continue;
        for (long j = 0; j < count; ++j)
            if (names[j] != map_keys().sources)
                if (_parameter_mapinfo *r = vorl::parameters::map_record_at(type, names[j]))
                    out.push_back(r);
        dictionary_freekeys(type, count, names);
    }
    dictionary_freekeys(x->mappings, typecount, types);
    return out;
}

void clear_all(_parameter_map *x)
{
    // Detaching needs the names in the records, so it comes before the clear that frees them. The
    // write lock is held by the caller.
    for (_parameter_mapinfo *r : all_records(x))
        detach_from_parameter(x, r->dstname);
    dictionary_clear(x->mappings);
    // The cleared dictionaries include the one the cache may point at. Dropping the cache under
    // the same write lock keeps a later reader from following it.
    vorl::parameters::map_cache_clear(x);
}

object *controller_of(_parameter_map *x) { return x->patcher ? jpatcher_get_controller(x->patcher) : nullptr; }

// The qelem: windows rebuild their rows, and every view repaints its learning-focus box.
void table_qfn(_parameter_map *x)
{
    // Runs from the queue and not inside the change that set it, so the windows are told after the
    // edit and not in the middle of it.
    if (!x->patcher)
        return;
    static symbol *const updatewindow = gensym("updatewindow");
    static symbol *const repaint = gensym("repaintlearningfocusbox");
    object_notify(x, updatewindow, nullptr);
    vorl::parameters::map_each_view(
        x->patcher, [](object *view, void *) { object_method(view, repaint); }, nullptr);
}

// Rebuilds a mappings window's rows.
void table_updatewindow(_parameter_map *x, object *window)
{
    if (!window)
        return;
    static symbol *const clear = gensym("clear");
    static symbol *const addsomerows = gensym("addsomerows");
    object_method(window, clear);
    // A temporary list that carries the record pointers to the window. The lock covers the
    // gathering and is released before the window is called.
    _linklist *list = linklist_new();
    {
        ReadLock hold(x);
        for (_parameter_mapinfo *r : all_records(x))
            linklist_append(list, r);
    }
    if (linklist_getsize(list) > 0)
        object_method(window, addsomerows, list);
    // Chucked and not freed as an object, because the items are the table's records and must
    // outlive the list.
    linklist_chuck(list);
}

// Removes every mapping of the parameter, as when it is freed or no longer a parameter.
void remove_parameter(_parameter_map *x, object *from)
{
    auto *r = reinterpret_cast<_param_object *>(from);
    // Detaches by the object itself, which works without finding the parameter by name as
    // detach_from_parameter does.
    object_detach_byptr(&x->ob, from);
    long typecount = 0;
    symbol **types = nullptr;
    {
        WriteLock hold(x);
        // The type keys are fetched before the loop because a delete may remove a type that has
        // become empty. The key array is separate from the entries, so types[i] still holds
        // afterwards.
        if (dictionary_getkeys_ordered(x->mappings, &typecount, &types) == 0) {
            // A parameter can have one mapping per source type, so each type is tried. Types that
            // do not map it return -1, which is ignored here.
            for (long i = 0; i < typecount; ++i)
                delete_direct_imp(x, types[i], r->parameter_longname, nullptr, false);
            dictionary_freekeys(x->mappings, typecount, types);
        }
    }
    set_qelem(x);
}

// A narrower range brings the mapping's range inside it, keeping its direction.
void narrow_ranges(_parameter_map *x, _param_object *r)
{
    bool changed = false;
    {
        WriteLock hold(x);
        for (_parameter_mapinfo *m : all_records(x)) {
            if (m->dstname != r->parameter_longname)
                continue;
            // min may be above zaz, which makes the mapping run backwards, so the bounds are
            // picked by size and written back in place. With min 100, zaz 0 and a parameter range
            // of 0 to 50, upper points at min and the result is min 50, zaz 0.
            double *lower = m->min <= m->zaz ? &m->min : &m->zaz;
            double *upper = m->min <= m->zaz ? &m->zaz : &m->min;
            if (*lower < r->parameter_mmin || *upper > r->parameter_mmax) {
                *lower = r->parameter_mmin;
                *upper = r->parameter_mmax;
                changed = true;
            }
        }
    }
    // The redraw is asked for after the lock is released, and not at all when each mapping already
    // fitted the range.
    if (changed)
        set_qelem(x);
}

// A renamed parameter keeps its mappings under its new name.
void rename_parameter(_parameter_map *x, _param_object *r, symbol *old)
{
    // Held by value because the deletes below free the records. All the old entries go before any
    // is filed again, so nothing filed under the new name is met by the loop that deletes.
    std::vector<_parameter_mapinfo> moved;
    {
        WriteLock hold(x);
        for (_parameter_mapinfo *m : all_records(x))
            if (m->dstname == old)
                moved.push_back(*m);
        for (const _parameter_mapinfo &m : moved)
            delete_direct_imp(x, m.srctype, m.dstname, m.srcname, false);
        for (_parameter_mapinfo &m : moved) {
            // The longname already holds the new name when this message arrives; the old one comes
            // in as the message's data. The source type, source name, range and switches go over
            // unchanged.
            m.dstname = r->parameter_longname;
            if (_parameter_mapinfo *c = copy_of(&m))
                create_direct_imp(x, c, false);
        }
    }
    set_qelem(x);
}

long table_notify(_parameter_map *x, symbol *, symbol *message, object *sender, void *data)
{
    static symbol *const param_object = gensym("param_object");
    static symbol *const getfreed = gensym("getfreed");
    static symbol *const rename = gensym("rename");
    static symbol *const parameter_bogus = gensym("parameter_bogus");
    static symbol *const parameter_range = gensym("parameter_range");
    const MapKeys &k = map_keys();
    // Source events are handled before the sender is examined, since they do not come from a
    // param_object and the class check below would drop them.
    if (message == k.event) {
        vorl::parameters::parameter_map_event(x, static_cast<_parameter_map_sourceevent *>(data));
        return 0;
    }
    if (!sender || object_classname(sender) != param_object)
        return 0;
    // A patcher that is being freed takes its parameters down with it. The table just lets go of
    // the sender; the records stay until table_free, instead of being deleted one by one with a
    // redraw each.
    if (x->patcher && zgetfn(x->patcher, getfreed) && object_method(x->patcher, getfreed)) {
        object_detach_byptr(&x->ob, sender);
        return 0;
    }
    auto *r = reinterpret_cast<_param_object *>(sender);
    if (message == _common_symbols->s_free) {
        // With parameter_bogus at 3 the mappings survive the free: the table looks up the object
        // that now bears the same longname and moves its attachment there. Any other value on a
        // free removes the parameter's mappings.
        if (r->parameter_bogus == 3) {
            object *renewed = object_parameter_get_param_object(x->patcher, r->parameter_longname);
            object_detach_byptr(&x->ob, sender);
            if (renewed && renewed != sender)
                object_attach_byptr_register(&x->ob, renewed, _common_symbols->s_nobox);
            return 0;
        }
        remove_parameter(x, sender);
    } else if (message == _common_symbols->s_attr_modified && data) {
        auto *name = static_cast<symbol *>(object_method(data, _common_symbols->s_getname));
        // The state 3 is left out for the same reason as in the free case above. Zero means the
        // parameter stands, so a change back to zero deletes nothing.
        if (name == parameter_bogus && r->parameter_bogus != 0 && r->parameter_bogus != 3)
            remove_parameter(x, sender);
        else if (name == parameter_range)
            narrow_ranges(x, r);
    } else if (message == rename) {
        auto *old = static_cast<symbol *>(data);
        // A parameter named for the first time has an empty old name. There is nothing filed under
        // it, so no rename is needed.
        if (old && old != _common_symbols->s_empty)
            rename_parameter(x, r, old);
    }
    return 0;
}

void *table_new(object *patcher)
{
    auto *x = static_cast<_parameter_map *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->patcher = patcher;
    // The table's own lock protects this dictionary and those nested in it, so access to them goes
    // through ReadLock or WriteLock.
    x->mappings = unlocked_dictionary();
    systhread_rwlock_new(&x->lock, SYSTHREAD_RWLOCK_LITE);
    x->qelem = qelem_new(x, vorl::as_method(table_qfn));
    x->shared = new vorl::parameters::MapShared;
    {
        // Listed after its lock, dictionary and shared block exist, because a source event may
        // reach the table through map_each_table as soon as it is in the list.
        std::lock_guard hold(tables_guard());
        tables().push_back(x);
    }
    static symbol *const global = gensym("##parameter_map_global##");
    // The attachment is made only when an object is bound to the symbol at this moment.
    // parameter_map_getormake calls map_sources_attach just before it makes the table.
    if (static_cast<object *>(global->thing))
        object_attach_byptr_register(&x->ob, static_cast<object *>(global->thing), _common_symbols->s_nobox);
    return x;
}

void table_free(_parameter_map *x)
{
    {
        // Leaves the list first, so that no new walk over the tables picks it up while the rest is
        // torn down. This also waits for a walk running on another thread, which holds the guard
        // to its end.
        std::lock_guard hold(tables_guard());
        auto &list = tables();
        list.erase(std::remove(list.begin(), list.end(), x), list.end());
    }
    static symbol *const global = gensym("##parameter_map_global##");
    if (static_cast<object *>(global->thing))
        object_detach_byptr(&x->ob, static_cast<object *>(global->thing));
    vorl::parameters::map_feedback_free(x);
    {
        // The block ends before systhread_rwlock_free below: the lock has to be released before it
        // can be destroyed.
        WriteLock hold(x);
        for (_parameter_mapinfo *r : all_records(x))
            detach_from_parameter(x, r->dstname);
        object_free(x->mappings);
        // Null tells all_records and create_direct_imp that the table has no store, and they
        // return without touching it.
        x->mappings = nullptr;
    }
    if (x->qelem)
        qelem_free(x->qelem);
    systhread_rwlock_free(x->lock);
    delete x->shared;
}

void make_table_class()
{
    // Makes a second call harmless: registering again would replace g_class while tables of the
    // first class exist.
    if (g_class)
        return;
    using vorl::as_method;
    vorlclass *c = class_new("_parameter_map", as_method(table_new), as_method(table_free), sizeof(_parameter_map),
                             nullptr, AT_OBJECT, 0);
    class_addmethod(c, as_method(table_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(table_updatewindow), "updatewindow", AT_OBJECT, 0);
    class_register(_common_symbols->s_nobox, c);
    g_class = c;
}

// Saving and loading are refused for a subpatcher, so that the shared table is written once, with
// the top patcher.
bool is_top(object *patcher) { return patcher && top_of(patcher) == patcher; }

bool on_main_thread() { return systhread_ismainthread() != 0; }

// Replays a create learned off the main thread as undo records only: the change is made already.
void replay_transaction(_parameter_map *x, symbol *, long argc, atom *argv)
{
    const MapKeys &k = map_keys();
    // The atom carries a dictionary made by parameter_map_docreate on the other thread. This
    // function owns it and frees it at the end, also when there is no controller to take the
    // records.
    auto *t = argc > 0 ? static_cast<_dictionary *>(atom_getobj(argv)) : nullptr;
    if (!t)
        return;
    if (object *controller = controller_of(x)) {
        _dictionary *del = vorl::parameters::map_dict_at(t, k.del);
        _dictionary *create = vorl::parameters::map_dict_at(t, k.create);
        // A replacement has both parts and is wrapped, as on the main thread, so that it is undone
        // as one step. A plain create has no "del" part and needs no wrapper.
        const bool wrap = del && create;
        if (wrap)
            interface_jpatchercontroller_wrapper_begin(controller, k.create_wrapper);
        // The delete comes before the create, in the order the changes were made. The final 0
        // distinguishes this from the calls in parameter_map_docreate, which pass 1 to have the
        // change carried out.
        if (del)
            interface_jpatchercontroller_mapping_delete(controller, del, 0);
        const long result = create ? interface_jpatchercontroller_mapping_create(controller, create, 0) : -1;
        if (wrap)
            interface_jpatchercontroller_wrapper_end(controller, result);
    }
    object_free(t);
}

// Carries a function and its argument through the single data pointer that jpatcher_traverse hands
// on.
struct ViewWalk {
    void (*fn)(object *view, void *arg);
    void *arg;
};

long view_walk(_jpatcher *p, void *data)
{
    auto *w = static_cast<ViewWalk *>(data);
    for (object *view = jpatcher_get_firstview(&p->p_ob); view; view = patcherview_get_nextview(view))
        w->fn(view, w->arg);
    // Zero lets the traversal go on to the next patcher, so the callback reaches the views of
    // subpatchers as well.
    return 0;
}

long learning_walk(_jpatcher *p, void *data)
{
    static symbol *const getlearningfocusbox = gensym("getlearningfocusbox");
    // Only the first view of each patcher is asked. A patcher without a view, or whose view has no
    // learning box, returns 0 and the walk continues.
    object *view = jpatcher_get_firstview(&p->p_ob);
    if (!view)
        return 0;
    auto *box = static_cast<object *>(object_method(view, getlearningfocusbox));
    if (!box)
        return 0;
    *static_cast<object **>(data) = box;
    // Nonzero ends the traversal, so data keeps the first box found.
    return 1;
}

}  // namespace

namespace vorl::parameters {

const MapKeys &map_keys()
{
    // Built on first use and kept for the whole run. Keys are compared by pointer throughout,
    // which works because equal names give the same symbol.
    static const MapKeys k;
    return k;
}

_dictionary *map_dict_at(_dictionary *d, symbol *key)
{
    // Accepts a null dictionary or key, so lookups can be nested: map_dict_at(map_dict_at(type,
    // sources), srcname) gives null when either level is missing. The result is borrowed from its
    // parent.
    object *found = nullptr;
    return d && key && dictionary_getdictionary(d, key, &found) == 0 ? reinterpret_cast<_dictionary *>(found)
                                                                     : nullptr;
}

_parameter_mapinfo *map_record_at(_dictionary *type, symbol *dstname)
{
    object *found = nullptr;
    // "##sources##" lies among the records of a type but is a dictionary. Refusing it here keeps a
    // parameter of that name from having the dictionary read as a record.
    if (!type || !dstname || dstname == map_keys().sources)
        return nullptr;
    return dictionary_getobject(type, dstname, &found) == 0 ? reinterpret_cast<_parameter_mapinfo *>(found) : nullptr;
}

// A new record read from a mapping's dictionary, the source type and parameter name given or read
// from it; null when a key it needs is missing.
_parameter_mapinfo *mapinfo_fromdictionary(object *patcher, symbol *srctype, symbol *dstname, _dictionary *d)
{
    const MapKeys &k = map_keys();
    symbol *srcname = d ? sym_at(d, k.srcname) : nullptr;
    // A value passed in wins over the dictionary. The saved patcher form has no type or parameter
    // name inside, so there they must come from the keys; the full form can be read with both
    // null.
    srctype = srctype ? srctype : d ? sym_at(d, k.srctype) : nullptr;
    dstname = dstname ? dstname : d ? sym_at(d, k.dstname) : nullptr;
    if (!srcname || !srctype || !dstname)
        return nullptr;
    auto *r = static_cast<_parameter_mapinfo *>(sysmem_newptrclear(sizeof(_parameter_mapinfo)));
    if (!r)
        return nullptr;
    *r = _parameter_mapinfo{patcher, srctype, srcname, dstname, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1};
    // What follows overrides the defaults set above only for keys that are present. A dictionary
    // with just a source name gives min 0, zaz 1, scale 1, no steps and an active mapping.
    long n = 0;
    if (dictionary_getlong(d, k.flags, &n) == 0)
        r->flags = static_cast<int32_t>(n);
    dictionary_getfloat(d, k.min, &r->min);
    dictionary_getfloat(d, k.zaz, &r->zaz);
    dictionary_getfloat(d, k.scale, &r->scale);
    if (dictionary_getlong(d, k.steps, &n) == 0)
        r->steps = n;
    if (dictionary_getlong(d, k.active, &n) == 0)
        r->active = static_cast<char>(n & 0xff);
    if (dictionary_getlong(d, k.relative, &n) == 0)
        r->relative = static_cast<int32_t>(n);
    // "toggle" is read only when "trigger" is absent. mapinfo_todictionary writes "trigger" alone,
    // so a dictionary with toggle 1 comes back out as trigger 1.
    if (dictionary_getlong(d, k.trigger, &n) == 0 || dictionary_getlong(d, k.toggle, &n) == 0)
        r->trigger = static_cast<int32_t>(n);
    if (dictionary_getlong(d, k.pickup, &n) == 0)
        r->pickup = static_cast<int32_t>(n);
    return r;
}

// The record as a dictionary: the full form names its source type and parameter, the patcher form
// leaves them to the keys it is filed under. Values at their defaults are left out.
_dictionary *mapinfo_todictionary(const _parameter_mapinfo *r, bool full)
{
    const MapKeys &k = map_keys();
    // The caller owns the result: it frees it with object_free or hands it to a parent through
    // dictionary_appenddictionary. The running state, such as lastvalue and fresh, is not written.
    _dictionary *d = dictionary_new();
    if (full)
        dictionary_appendsym(d, k.srctype, r->srctype);
    dictionary_appendsym(d, k.srcname, r->srcname);
    if (full)
        dictionary_appendsym(d, k.dstname, r->dstname);
    dictionary_appendfloat(d, k.min, r->min);
    dictionary_appendfloat(d, k.zaz, r->zaz);
    // Left out when it is 1 within kMapEpsilon. This matches the default in
    // mapinfo_fromdictionary; changing one default without the other would alter saved mappings on
    // reload.
    if (std::fabs(r->scale - 1) > vorl::parameters::kMapEpsilon)
        dictionary_appendfloat(d, k.scale, r->scale);
    if (r->steps)
        dictionary_appendfloat(d, k.steps, static_cast<double>(r->steps));
    using Entry = std::pair<symbol *, int32_t>;
    for (const auto &[key, value] : std::initializer_list<Entry>{
             {k.flags, r->flags}, {k.relative, r->relative}, {k.trigger, r->trigger}, {k.pickup, r->pickup}})
        if (value)
            dictionary_appendlong(d, key, value);
    // Written only when the mapping is off, since a missing key is read back as active.
    if (!r->active)
        dictionary_appendlong(d, k.active, 0);
    return d;
}

void map_each_table(void (*fn)(_parameter_map *x, void *arg), void *arg)
{
    // Held for the whole walk, so a table cannot be freed by another thread while fn works on it.
    // A callback should therefore not wait for a thread that makes or frees tables.
    std::lock_guard hold(tables_guard());
    // A table made or freed by what an event does is not met halfway: the walk keeps its own copy.
    const std::vector<_parameter_map *> list = tables();
    for (_parameter_map *x : list)
        fn(x, arg);
}

_dictionary *map_source_dict(_parameter_map *x, symbol *srctype, symbol *srcname)
{
    // The cache keeps the last source looked up, which suits a control that sends many values in a
    // row. Two sources that alternate miss each time and take the full lookup. The pointer
    // returned is good only while the table's lock keeps deletes out.
    std::shared_ptr<const MapCache> cached = x->shared->cache.load(std::memory_order_acquire);
    if (cached && cached->srctype == srctype && cached->srcname == srcname)
        return cached->source;
    _dictionary *type = map_dict_at(x->mappings, srctype);
    _dictionary *source = map_dict_at(map_dict_at(type, map_keys().sources), srcname);
    // A miss is not cached, so a mapping created later for that source cannot be hidden by an old
    // null.
    if (source)
        map_cache_set(x, srctype, srcname, source);
    return source;
}

void map_cache_set(_parameter_map *x, symbol *srctype, symbol *srcname, _dictionary *source)
{
    // The three fields are published together as one new constant object, so a reader sees the old
    // set or the new set and not a mix. The shared pointer keeps the triple alive, but not the
    // dictionary it names.
    x->shared->cache.store(std::make_shared<const MapCache>(MapCache{srctype, srcname, source}),
                           std::memory_order_release);
}

void map_cache_clear(_parameter_map *x, symbol *srcname)
{
    std::shared_ptr<const MapCache> cached = x->shared->cache.load(std::memory_order_acquire);
    // Without a name, whatever is cached goes. With one, the source type is not compared, so an
    // entry of the same name under another type may go too; that costs one extra lookup.
    if (cached && (!srcname || cached->srcname == srcname))
        x->shared->cache.store(nullptr, std::memory_order_release);
}

void map_each_view(object *patcher, void (*fn)(object *view, void *arg), void *arg)
{
    if (!is_real_patcher(patcher))
        return;
    // Lives on the stack, which is enough because the traversal has finished when the call
    // returns.
    ViewWalk walk{fn, arg};
    jpatcher_traverse(reinterpret_cast<_jpatcher *>(patcher), view_walk, &walk, 0);
}

}  // namespace vorl::parameters

void parameter_map_init()
{
    // The initialiser of a local static runs once even when threads arrive together, so each later
    // call is just a check.
    static const bool done = [] {
        vorl::parameters::map_keys();
        make_table_class();
        // Static because its address is handed to the hub, which may call through it long after
        // this returns. The same holds for the store below.
        static const param_hub_mapping_calls hub_calls{parameter_map_initpatcher, parameter_map_valueof_set};
        param_hub_set_mapping_calls(&hub_calls);
        static const vorl::parameters::MappingStore store{parameter_map_ismapped_imp, parameter_map_ismapping_imp,
                                                          parameter_map_mappingenabled_imp,
                                                          parameter_map_deletemap_forsource_imp};
        vorl::parameters::set_mapping_store(&store);
        vorl::parameters::map_sources_init();
        vorl::parameters::map_box_init();
        return true;
    }();
    (void)done;
}

_parameter_map *parameter_map_get(object *patcher) { return table_of(patcher); }

_parameter_map *parameter_map_getormake(object *patcher)
{
    // The common path: any patcher of the tree finds the table made earlier, and the
    // initialisation below is skipped.
    if (_parameter_map *x = table_of(patcher))
        return x;
    if (!patcher)
        return nullptr;
    // Must precede table_new, which needs the registered class and the keys.
    parameter_map_init();
    vorl::parameters::map_sources_attach();
    object *top = top_of(patcher);
    auto *x = static_cast<_parameter_map *>(table_new(top));
    // This store is what makes the table visible to table_of. It goes on the top patcher and not
    // on the one passed in, so the whole tree finds it.
    if (x)
        object_obex_store(top, map_keys().table, &x->ob);
    return x;
}

long parameter_map_initpatcher(object *patcher) { return patcher && parameter_map_getormake(patcher) ? 0 : -1; }

long parameter_map_appendtodictionary(object *patcher, _dictionary *d)
{
    // A null dictionary, a subpatcher or a patcher without a table gives -1. Saving does not make
    // a table.
    _parameter_map *x = is_top(patcher) && d ? table_of(patcher) : nullptr;
    if (!x)
        return -1;
    ReadLock hold(x);
    long typecount = 0;
    symbol **types = nullptr;
    // Without mappings the patcher's dictionary gets no section at all, and the result is still 0.
    if (dictionary_getkeys_ordered(x->mappings, &typecount, &types) != 0 || typecount == 0)
        return 0;
    _dictionary *saved = dictionary_new();
    for (long i = 0; i < typecount; ++i) {
        // The saved form nests source type, then parameter name, then the short record. Those two
        // keys stand for the fields the short record omits, and "##sources##" is not saved because
        // creating the records rebuilds it.
        _dictionary *entries = dictionary_new();
        for (_parameter_mapinfo *r : all_records(x, types[i]))
            dictionary_appenddictionary(entries, r->dstname, &vorl::parameters::mapinfo_todictionary(r, false)->ob);
        dictionary_appenddictionary(saved, types[i], &entries->ob);
    }
    dictionary_freekeys(x->mappings, typecount, types);
    dictionary_appenddictionary(d, map_keys().parameter_map, &saved->ob);
    return 0;
}

long parameter_map_fromdictionary_direct(object *patcher, _dictionary *d)
{
    _parameter_map *x = is_top(patcher) ? parameter_map_getormake(patcher) : nullptr;
    if (!x)
        return -1;
    _dictionary *saved = vorl::parameters::map_dict_at(d, map_keys().parameter_map);
    // No section leaves the present mappings alone. A section that is there but empty goes on to
    // clear them.
    if (!saved)
        return 0;
    {
        // One lock spans the clearing and the refilling, so a reader meets either the old set or
        // the new one. create_direct_imp is told not to lock again.
        WriteLock hold(x);
        clear_all(x);
        vorl::parameters::map_each_saved(saved, [x](symbol *type, symbol *name, _dictionary *record) {
            if (_parameter_mapinfo *r = vorl::parameters::mapinfo_fromdictionary(x->patcher, type, name, record))
                create_direct_imp(x, r, false);
        });
    }
    set_qelem(x);
    return 0;
}

long parameter_map_docreate_direct(object *patcher, _dictionary *mapping)
{
    _parameter_map *x = table_of(patcher);
    _parameter_mapinfo *r = x ? vorl::parameters::mapinfo_fromdictionary(x->patcher, nullptr, nullptr, mapping)
                              : nullptr;
    // create_direct_imp locks for itself and owns r, so there is nothing to free here on failure.
    // A mapping that lacks a source, type or parameter name gives -1 before the table is touched.
    return r ? create_direct_imp(x, r, true) : -1;
}

long parameter_map_dodelete_direct(object *patcher, _dictionary *mapping)
{
    _parameter_map *x = table_of(patcher);
    symbol *srctype = mapping ? sym_at(mapping, map_keys().srctype) : nullptr;
    symbol *dstname = mapping ? sym_at(mapping, map_keys().dstname) : nullptr;
    if (!x || !parameter_map_global_verify_srctype(srctype) || !dstname)
        return -1;
    // The type and the parameter name alone decide what is deleted. The source name serves the
    // error text and the clearing of the cache, and may be missing.
    const long result = delete_direct_imp(x, srctype, dstname, sym_at(mapping, map_keys().srcname), true);
    set_qelem(x);
    return result;
}

long parameter_map_doupdate_direct(object *patcher, _dictionary *oldmap, _dictionary *newmap)
{
    _parameter_map *x = table_of(patcher);
    // The keys come from the old mapping, so the new one can change the source and the values, but
    // not the type or the parameter.
    symbol *srctype = x && oldmap ? sym_at(oldmap, map_keys().srctype) : nullptr;
    symbol *dstname = x && oldmap ? sym_at(oldmap, map_keys().dstname) : nullptr;
    if (!srctype || !dstname)
        return -1;
    {
        WriteLock hold(x);
        _parameter_mapinfo *stored =
            vorl::parameters::map_record_at(vorl::parameters::map_dict_at(x->mappings, srctype), dstname);
        _parameter_mapinfo *fresh =
            stored ? vorl::parameters::mapinfo_fromdictionary(x->patcher, srctype, dstname, newmap) : nullptr;
        if (!fresh)
            return -1;
        // Compared before anything is replaced, because the branch below may free stored.
        const bool range_changed =
            std::fabs(fresh->min - stored->min) > vorl::parameters::kMapEpsilon || std::fabs(fresh->zaz - stored->zaz) > vorl::parameters::kMapEpsilon;
        if (fresh->srcname != stored->srcname) {
            // Another source: the record is filed again under it, as a create files it.
            delete_direct_imp(x, srctype, dstname, stored->srcname, false);
            // The create takes fresh over and frees it if it fails, so neither old pointer can be
            // used afterwards. The record is fetched again by its keys, and null means the create
            // did not succeed.
            create_direct_imp(x, fresh, false);
            stored = vorl::parameters::map_record_at(vorl::parameters::map_dict_at(x->mappings, srctype), dstname);
            if (!stored)
                return -1;
        } else {
            *stored = *fresh;
            // In the other branch the values were copied into the record in place, so both
            // dictionaries keep pointing at the same block, and the temporary one is no longer
            // needed.
            sysmem_freeptr(fresh);
        }
        parameter_api_info info{};
        // Bounds that did not change are left as they are, even outside the parameter's range.
        // Changed ones are clamped separately, which keeps the direction: for a range of 0 to 127,
        // min 200 and zaz -5 become 127 and 0.
        if (range_changed && parameter_api_getinfo(x->patcher, dstname, &info) == 0) {
            for (double *bound : {&stored->min, &stored->zaz})
                *bound = *bound <= info.min ? info.min : std::min(*bound, info.zaz);
        }
    }
    set_qelem(x);
    return 0;
}

long parameter_map_docreate(_parameter_map *x, const _parameter_mapinfo *r)
{
    const MapKeys &k = map_keys();
    if (!x || !r)
        return -1;
    _parameter_mapinfo existing{};
    // A parameter has at most one mapping per source type, so an existing one is copied out now.
    // It is needed for the undoable delete, and the table's own record will be freed by then.
    const bool replaces = parameter_map_getmapping(x->patcher, r->srctype, r->dstname, &existing) == 0;
    if (on_main_thread()) {
        object *controller = controller_of(x);
        if (!controller)
            return -1;
        _dictionary *full = vorl::parameters::mapinfo_todictionary(r, true);
        long result;
        if (replaces) {
            // Deleting and creating are put in one wrapper so that a single undo brings the old
            // mapping back.
            _dictionary *old = vorl::parameters::mapinfo_todictionary(&existing, true);
            interface_jpatchercontroller_wrapper_begin(controller, k.create_wrapper);
            interface_jpatchercontroller_mapping_delete(controller, old, 1);
            result = interface_jpatchercontroller_mapping_create(controller, full, 1);
            interface_jpatchercontroller_wrapper_end(controller, result);
            object_free(old);
        } else {
            result = interface_jpatchercontroller_mapping_create(controller, full, 1);
        }
        object_free(full);
        set_qelem(x);
        return result;
    }
    // r belongs to the caller, while create_direct_imp keeps or frees what it is given, so it gets
    // a copy.
    _parameter_mapinfo *c = copy_of(r);
    if (!c)
        return -1;
    // The controller is not called from this thread. The change goes straight into the table so
    // that it works at once, and t keeps what the controller needs for its undo records.
    _dictionary *t = dictionary_new();
    dictionary_appenddictionary(t, k.create, &vorl::parameters::mapinfo_todictionary(r, true)->ob);
    if (replaces) {
        dictionary_appenddictionary(t, k.del, &vorl::parameters::mapinfo_todictionary(&existing, true)->ob);
        delete_direct_imp(x, existing.srctype, existing.dstname, existing.srcname, true);
    }
    const long result = create_direct_imp(x, c, true);
    set_qelem(x);
    atom a;
    atom_setobj(&a, t);
    // Runs replay_transaction later on the main thread, which then owns t. It must not be used or
    // freed here after this call.
    defer_low(x, vorl::as_method(replay_transaction), nullptr, 1, &a);
    return result;
}

long parameter_map_delete(_parameter_map *x, const _parameter_mapinfo *r, long redraw)
{
    if (!x || !r || !parameter_map_global_verify_srctype(r->srctype))
        return -1;
    object *controller = controller_of(x);
    if (!controller)
        return -1;
    _dictionary *full = vorl::parameters::mapinfo_todictionary(r, true);
    // The record goes as a full dictionary, since the controller has to identify it by type and
    // parameter and restore it on undo. The table is not changed directly here.
    const long result = interface_jpatchercontroller_mapping_delete(controller, full, 1);
    object_free(full);
    if (redraw && result == 0)
        set_qelem(x);
    return result;
}

long parameter_map_create(_parameter_map *x, const _parameter_mapinfo *r)
{
    parameter_api_info info{};
    if (!x || !r || !parameter_map_global_verify_srctype(r->srctype) || !r->srcname || !r->dstname ||
        r->srcname == _common_symbols->s_empty || r->dstname == _common_symbols->s_empty ||
        !parameter_api_verify_paramname(x->patcher, r->dstname) ||
        parameter_api_getinfo(x->patcher, r->dstname, &info) != 0)
        return -1;
    // Only the type, the two names and the flags are taken from r. The range starts as the
    // parameter's whole range, so a parameter from 0 to 127 gets min 0 and zaz 127, whatever r
    // held.
    _parameter_mapinfo made{x->patcher, r->srctype, r->srcname, r->dstname, info.min, info.zaz, 1, 0, r->flags,
                            1, 0, 0, 0, 0, 1};
    return parameter_map_docreate(x, &made);
}

long parameter_map_deletemap_forsource_imp(object *patcher, symbol *srctype, symbol *dstname)
{
    _parameter_map *x = table_of(patcher);
    if (!x)
        return -1;
    _parameter_mapinfo existing{};
    // Copied out so that the record passed on does not depend on the table's block, which the
    // delete frees. 255 says there was no such mapping, apart from -1 for no table.
    if (parameter_map_getmapping(patcher, srctype, dstname, &existing) != 0)
        return 255;
    return parameter_map_delete(x, &existing, 1);
}

long parameter_map_deletemaps(object *patcher, _linklist *records)
{
    const MapKeys &k = map_keys();
    _parameter_map *x = table_of(patcher);
    object *controller = x ? controller_of(x) : nullptr;
    if (!controller)
        return -1;
    // One wrapper around all the deletes makes them a single undo step, however many records are
    // listed.
    interface_jpatchercontroller_wrapper_begin(controller, k.delete_wrapper);
    // A list deletes just its members; null means all mappings of the table. An empty list
    // therefore deletes nothing.
    if (records) {
        for (long i = 0, n = linklist_getsize(records); i < n; ++i) {
            auto *r = static_cast<_parameter_mapinfo *>(linklist_getindex(records, i));
            if (r && parameter_map_global_verify_srctype(r->srctype)) {
                // Built before the delete because the list may hold the table's own records, as
                // addsomerows receives them. r is not read after the controller call.
                _dictionary *full = vorl::parameters::mapinfo_todictionary(r, true);
                interface_jpatchercontroller_mapping_delete(controller, full, 1);
                object_free(full);
            }
        }
    } else {
        // A state with an empty mapping section describes a table without mappings, so the whole
        // clearing is handed to the controller as one change instead of one delete per record.
        _dictionary *state = dictionary_new();
        dictionary_appenddictionary(state, k.parameter_map, &dictionary_new()->ob);
        interface_jpatchercontroller_mapping_state(controller, state);
        object_free(state);
        WriteLock hold(x);
        clear_all(x);
    }
    interface_jpatchercontroller_wrapper_end(controller, 0);
    set_qelem(x);
    return 0;
}

long parameter_map_active(object *patcher, _parameter_mapinfo *r, long on)
{
    _parameter_map *x = table_of(patcher);
    if (!x || !r || !parameter_api_verify_paramname(x->patcher, r->dstname))
        return -1;
    {
        // The record is found by its key: a window hands a copy, the table's own may have been replaced.
        WriteLock hold(x);
        _parameter_mapinfo *held =
            vorl::parameters::map_record_at(vorl::parameters::map_dict_at(x->mappings, r->srctype), r->dstname);
        if (!held)
            return -1;
        held->active = on ? 1 : 0;
        // The caller's copy is brought into line with the table, so a window can go on showing it
        // without fetching the record again. This change is made directly and not through the
        // controller.
        r->active = held->active;
    }
    set_qelem(x);
    return 0;
}

long parameter_map_updatesrcdst(object *patcher, _parameter_mapinfo *r, symbol *name, long which,
                                _parameter_mapinfo **out)
{
    const MapKeys &k = map_keys();
    _parameter_map *x = table_of(patcher);
    object *controller = x ? controller_of(x) : nullptr;
    if (!controller || !r || !name)
        return -1;
    // Copied before the delete, since r may be the table's own record and be freed by it. The
    // values and switches move along with the mapping.
    _parameter_mapinfo moved = *r;
    // A nonzero which changes the parameter, and name must then be one the patcher knows. Zero
    // changes the source, and name is the readable form, which is turned into the stored one for
    // this source type.
    if (which) {
        if (!parameter_api_verify_paramname(x->patcher, name))
            return -1;
        moved.dstname = name;
    } else {
        symbol *srcname = parameter_map_srcname_fromreadablesrcname(r->srctype, name);
        if (!srcname)
            return -1;
        moved.srcname = srcname;
    }
    interface_jpatchercontroller_wrapper_begin(controller, k.update_wrapper);
    _dictionary *full = vorl::parameters::mapinfo_todictionary(r, true);
    long result = interface_jpatchercontroller_mapping_delete(controller, full, 1);
    object_free(full);
    // Skipped when the delete failed, so that the mapping does not end up under both names.
    // parameter_map_docreate may open a wrapper of its own inside this one when the new place is
    // already taken.
    if (result == 0)
        result = parameter_map_docreate(x, &moved);
    // The caller gets the table's new record to replace the r it passed, which may no longer
    // exist. The pointer is borrowed and ends with the next delete or replacement.
    if (result == 0 && out) {
        ReadLock hold(x);
        *out = vorl::parameters::map_record_at(vorl::parameters::map_dict_at(x->mappings, moved.srctype),
                                               moved.dstname);
    }
    interface_jpatchercontroller_wrapper_end(controller, result);
    return result;
}

long parameter_map_updatemap(object *patcher, _parameter_mapinfo *r, const _parameter_mapinfo *changed)
{
    _parameter_map *x = table_of(patcher);
    // The two records must name the same mapping; this call changes values alone. A new source or
    // parameter goes through parameter_map_updatesrcdst.
    if (!x || !r || !changed || r->patcher != changed->patcher || r->srctype != changed->srctype ||
        r->srcname != changed->srcname || r->dstname != changed->dstname)
        return -1;
    _dictionary *before = nullptr;
    {
        ReadLock hold(x);
        // An edit that changes none of these values returns -1 and leaves no undo step. Flags and
        // active are not compared, so a difference in those alone does not count as a change.
        if (r->pickup == changed->pickup && r->trigger == changed->trigger && r->relative == changed->relative &&
            r->steps == changed->steps && std::fabs(r->zaz - changed->zaz) <= vorl::parameters::kMapEpsilon &&
            std::fabs(r->scale - changed->scale) <= vorl::parameters::kMapEpsilon && std::fabs(r->min - changed->min) <= vorl::parameters::kMapEpsilon)
            return -1;
        // Taken under the lock so that the old state is consistent. The lock is released before
        // the controller is called, because carrying out the update takes the write lock.
        before = vorl::parameters::mapinfo_todictionary(r, true);
    }
    object *controller = controller_of(x);
    _dictionary *after = vorl::parameters::mapinfo_todictionary(changed, true);
    const long result = controller ? interface_jpatchercontroller_mapping_update(controller, before, after) : -1;
    object_free(before);
    object_free(after);
    return result;
}

long parameter_map_ismapped_imp(object *patcher, symbol *srctype, symbol *dstname)
{
    _parameter_map *x = table_of(patcher);
    if (!x || !srctype || !dstname)
        return 0;
    ReadLock hold(x);
    return vorl::parameters::map_record_at(vorl::parameters::map_dict_at(x->mappings, srctype), dstname) ? 1 : 0;
}

long parameter_map_getmapping(object *patcher, symbol *srctype, symbol *dstname, _parameter_mapinfo *out)
{
    _parameter_map *x = table_of(patcher);
    if (!x || !srctype || !dstname || !out)
        return -1;
    // Copied while the lock is held, so the caller may use the result after the record itself has
    // been replaced or deleted.
    ReadLock hold(x);
    const _parameter_mapinfo *r =
        vorl::parameters::map_record_at(vorl::parameters::map_dict_at(x->mappings, srctype), dstname);
    if (!r)
        return -1;
    *out = *r;
    return 0;
}

long parameter_map_ismapping_imp(object *patcher, symbol **srctype)
{
    _parameter_map *x = table_of(patcher);
    // Both the mode and a type are needed. When mapping is off, the caller's srctype is set to the
    // empty symbol, so it is defined either way.
    const bool on = x && x->mappingmode && x->mappingtype;
    if (srctype)
        *srctype = on ? x->mappingtype : _common_symbols->s_empty;
    return on ? 1 : 0;
}

long parameter_map_mapcount_forsource(object *patcher, symbol *srctype)
{
    _parameter_map *x = table_of(patcher);
    if (!x)
        return 0;
    ReadLock hold(x);
    _dictionary *type = vorl::parameters::map_dict_at(x->mappings, srctype);
    if (!type)
        return 0;
    const long count = dictionary_getentrycount(type);
    // The "##sources##" entry is not a mapping: three mapped parameters make four entries, and the
    // count is 3.
    return dictionary_hasentry(type, map_keys().sources) ? count - 1 : count;
}

long parameter_map_enablemapping(_parameter_map *x, symbol *srctype, long on)
{
    // Turning the mode on needs a known source type. Turning it off accepts anything, null
    // included.
    if (!x || (on && !parameter_map_global_verify_srctype(srctype)))
        return -1;
    x->mappingmode = on ? 1 : 0;
    x->mappingtype = on ? srctype : nullptr;
    // When the mode is being turned off the type is already null here, so the ports are opened
    // only on entering mapping for this source.
    if (x->mappingtype == map_keys().midi)
        interface_sysmidi_openports(nullptr);
    // Bundles what each view must be told into the one argument map_each_view passes on. The
    // colour stays red when the mode goes off or the type has no source object.
    struct Told {
        long on;
        symbol *type;
        t_jrgba colour;
    } told{on, on ? srctype : nullptr, {1, 0, 0, 1}};
    if (on)
        if (_parameter_map_source *source = vorl::parameters::map_source_of(srctype))
            told.colour = {source->color[0], source->color[1], source->color[2], 1};
    static symbol *const mappingenabled = gensym("mappingenabled");
    // The callback is a plain function pointer, so the lambda cannot capture. The static symbol is
    // reachable without it, and the rest travels in told, which outlives the walk.
    vorl::parameters::map_each_view(
        x->patcher,
        [](object *view, void *arg) {
            auto *t = static_cast<Told *>(arg);
            object_method(view, mappingenabled, reinterpret_cast<void *>(t->on), t->type, &t->colour);
        },
        &told);
    static symbol *const updatefilter = gensym("updatefilter");
    if (on)
        object_notify(x, updatefilter, srctype);
    return 0;
}

long parameter_map_mappingenabled_imp(object *patcher, symbol *srctype, long on)
{
    // Makes the table when there is none, so mapping mode can be entered in a patcher that has no
    // mappings yet.
    _parameter_map *x = parameter_map_getormake(patcher);
    return x ? parameter_map_enablemapping(x, srctype, on) : -1;
}

void parameter_map_setlearning_forparameter(object *patcher, symbol *dstname)
{
    _parameter_map *x = table_of(patcher);
    // Outside mapping mode the views keep no learning focus from here, so the call does nothing.
    if (!x || !x->mappingmode)
        return;
    // Null for dstname, or for a parameter without a box, is still passed to the views, and clears
    // the focus that was set before.
    object *box = dstname ? parameter_api_box_fromparamname(x->patcher, dstname) : nullptr;
    static symbol *const setlearningfocusbox = gensym("setlearningfocusbox");
    vorl::parameters::map_each_view(
        x->patcher, [](object *view, void *arg) { object_method(view, setlearningfocusbox, arg); }, box);
}

object *parameter_map_getlearning(_parameter_map *x)
{
    // Stays null when there is no table, no real patcher or no view with a learning box.
    object *box = nullptr;
    if (x && is_real_patcher(x->patcher))
        jpatcher_traverse(reinterpret_cast<_jpatcher *>(x->patcher), learning_walk, &box, 0);
    return box;
}
