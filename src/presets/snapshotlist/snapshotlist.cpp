// snapshotlist.cpp: the snapshot list: its making and freeing, and the container methods through which
// the patcher controller performs, undoes and redoes snapshot edits and the file snapshots join and
// leave the list. Containers are named by their "ID"; the list keeps clones of the containers it is
// given, and each change is told to the client's listeners as "snapshotlistchanged".
#include "presets/snapshotlist/snapshotlist.h"

#include <algorithm>

#include "kernel/base/method_cast.h"
#include "kernel/sched/clock.h"
#include "presets/snapshotfile/snapshot_file.h"
#include "presets/snapshotfile/snapshot_writer.h"
#include "presets/snapshotlist/snapshotlist_parts.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::presets {

// This symbol is both the key of the list in its client's extension store and the class name
// passed to object_new, so the two cannot drift apart.
symbol *list_key()
{
    static symbol *const key = gensym("snapshotlist");
    return key;
}

// The one way from a client to its list. Null covers both a null client and a client without a
// list, so callers need a single test.
_snapshotlist *list_of(object *client)
{
    object *list = nullptr;
    return client && object_obex_lookup(client, list_key(), &list) == 0 ? reinterpret_cast<_snapshotlist *>(list)
                                                                         : nullptr;
}

// Gives the dictionary inside the container, not a copy: changes made through it change the listed
// snapshot. Null is passed through, so the result of at can be handed in directly.
_dictionary *snapshot_of(_dictionary *container)
{
    object *snapshot = nullptr;
    return container && dictionary_getdictionary(container, gensym("snapshot"), &snapshot) == 0
               ? reinterpret_cast<_dictionary *>(snapshot)
               : nullptr;
}

// The test for negative indexes lets callers pass -1, the value for "no current snapshot" and for
// "ID not found", and get null back.
_dictionary *at(_snapshotlist *x, long index)
{
    return index >= 0 ? static_cast<_dictionary *>(linklist_getindex(x->containers, index)) : nullptr;
}

// While the file snapshots are gathered the updating flag is set and single changes stay silent,
// so listeners are not told of every step.
void changed(_snapshotlist *x)
{
    static symbol *const message = gensym("snapshotlistchanged");
    if (!x->updating)
        object_notify(x->client, message, nullptr);
}

// The snapshot is cloned before the container is made, so a failed clone leaves nothing to clean
// up. The caller keeps the dictionary it passed in.
_dictionary *new_container(_dictionary *snapshot)
{
    _dictionary *copy = snapshot ? dictionary_clone(snapshot) : nullptr;
    if (!copy)
        return nullptr;
    _dictionary *container = dictionary_new();
    dictionary_appendsym(container, gensym("ID"), symbol_unique());
    dictionary_appenddictionary(container, gensym("snapshot"), &copy->ob);
    return container;
}

// Uses up the writer: it is freed whether or not the build worked. A failed build leaves built
// null, which new_container turns into a null result.
_dictionary *new_container_of_writer(t_snapshotwriter *w)
{
    _dictionary *built = nullptr;
    snapshotwriter_buildtodictionary(w, &built);
    object_free(w);
    _dictionary *container = new_container(built);
    // The container holds its own clone, so the built dictionary is no longer needed.
    if (built)
        object_free(built);
    return container;
}

// Null is the answer both when the client has no such method and when the method itself gives
// null; callers cannot tell the two apart.
void *ask_client(_snapshotlist *x, const char *selector, void *a, void *b, void *c, void *d)
{
    method m = zgetfn(x->client, gensym(selector));
    return m ? m(x->client, a, b, c, d) : nullptr;
}

void set_snapshotvalid(_snapshotlist *x, long valid) { object_attr_setlong(x->client, gensym("snapshotvalid"), valid); }

// The empty symbol stands for a missing container as well as for one without an "ID".
symbol *id_of(_dictionary *container)
{
    symbol *id = nullptr;
    return container && dictionary_getsym(container, gensym("ID"), &id) == 0 && id ? id : _common_symbols->s_empty;
}

void adopt(_snapshotlist *x, _dictionary *container)
{
    _dictionary *snapshot = snapshot_of(container);
    if (!snapshot)
        return;
    // Only a snapshot with a file has an identity to record. Null marks it as not yet seen in the
    // present gathering.
    if (symbol *id = snapshot_getfileid(snapshot); id != _common_symbols->s_empty)
        (*x->fileids)[id] = nullptr;
    snapshot_setembed(snapshot, snapshot_getembed(snapshot) ? 0 : 1);
}

}  // namespace vorl::presets

namespace {

using vorl::as_method;
using namespace vorl::presets;

// Null until snapshotlist_initclass has run; snapshotlist_new refuses to make a list before that.
vorlclass *g_class = nullptr;

symbol *sym(const char *text) { return gensym(text); }

// --- what the client gains

// The client's extension store owns the list: a client freed without freeing its list frees it too (the
// list leaves the store first when it is freed before its client).
void join_client(_snapshotlist *x)
{
    object_obex_storeflags(x->client, list_key(), &x->ob, 0);
    add_client_messages(x);
}

// --- the container methods

// The position of the container with that ID, -1 when none has it.
long position_of(_snapshotlist *x, symbol *id)
{
    static symbol *const key = gensym("ID");
    const long count = size(x);
    for (long i = 0; i < count; ++i) {
        symbol *held = nullptr;
        if (dictionary_getsym(at(x, i), key, &held) == 0 && held == id)
            return i;
    }
    return -1;
}

// Runs a change that may move containers, keeping the current index on the container it named: when
// that container is gone, the first one is current (unless the list is now empty). A list with no
// current snapshot keeps none.
template <typename Change>
void keeping_current(_snapshotlist *x, Change change)
{
    // The container is remembered by its address, because its index may change. After the change
    // the address is only compared with the list's entries, never followed, since the container
    // may have been freed.
    _dictionary *current = at(x, x->current);
    change();
    if (!current)
        return;
    const long now = linklist_objptr2index(x->containers, current);
    if (now >= 0)
        x->current = now;
    else if (size(x) > 0)
        x->current = 0;
}

void *getcontainerid(_snapshotlist *, _dictionary *container) { return id_of(container); }

void *getcontainerbyid(_snapshotlist *x, symbol *id) { return at(x, position_of(x, id)); }

void *getcontainerposition(_snapshotlist *x, symbol *id) { return reinterpret_cast<void *>(position_of(x, id)); }

// Keeps the position in the list but not the old container. The "ID" afterwards is the one held by
// the given container, which need not be the one searched for.
void replacecontainer(_snapshotlist *x, symbol *id, _dictionary *container)
{
    const long index = position_of(x, id);
    _dictionary *clone = index >= 0 && container ? dictionary_clone(container) : nullptr;
    if (!clone)
        return;
    _dictionary *old = at(x, index);
    // The old identity must go before adopt records the new one. If both containers refer to the
    // same file, erasing afterwards would remove the entry just made.
    x->fileids->erase(snapshot_getfileid(snapshot_of(old)));
    adopt(x, clone);
    // The clone takes the old container's place first, so the list never points to a freed
    // container.
    linklist_substitute(x->containers, old, clone);
    object_free(old);
    changed(x);
}

void insertcontainer(_snapshotlist *x, _dictionary *container, long index, long ensure_file)
{
    _dictionary *clone = container ? dictionary_clone(container) : nullptr;
    if (!clone)
        return;
    // This has to come before adopt, which records the file identity the snapshot has at that
    // moment. It works on the clone, so the caller's dictionary is not changed.
    if (ensure_file)
        snapshot_ensurefilesnapshot(snapshot_of(clone));
    adopt(x, clone);
    const long count = size(x);
    // With three containers, an index of 1 inserts before the second one, while -1, 3 or more
    // appends.
    if (index < 0 || index >= count)
        linklist_append(x->containers, clone);
    else
        linklist_insertindex(x->containers, clone, index);
    changed(x);
}

void appendcontainer(_snapshotlist *x, _dictionary *container, long notify)
{
    _dictionary *clone = container ? dictionary_clone(container) : nullptr;
    if (!clone)
        return;
    adopt(x, clone);
    linklist_append(x->containers, clone);
    // A caller that adds several containers can pass 0 and have the listeners told once at the
    // end.
    if (notify)
        changed(x);
}

void deletecontainerandfile(_snapshotlist *x, symbol *id)
{
    const long index = position_of(x, id);
    if (index < 0)
        return;
    // The file is deleted while the container still exists, since the snapshot inside it says
    // which file it is.
    snapshot_deletefile(snapshot_of(at(x, index)));
    delete_container(x, index);
}

void movecontainer(_snapshotlist *x, symbol *id, long to)
{
    const long from = position_of(x, id);
    if (from < 0 || to < 0 || to == from)
        return;
    // The target is the position after the move. In A, B, C, moving A to 2 first leaves B, C; 2 is
    // then not below the size, so A is appended, giving B, C, A. If B was current at index 1, the
    // current index becomes 0.
    keeping_current(x, [&] {
        _dictionary *container = at(x, from);
        linklist_chuckindex(x->containers, from);
        if (to >= size(x))
            linklist_append(x->containers, container);
        else
            linklist_insertindex(x->containers, container, to);
    });
    changed(x);
}

void namecontainer(_snapshotlist *x, symbol *id, symbol *name)
{
    // An unknown ID gives position -1, which passes through at and snapshot_of as null and ends in
    // the test below.
    _dictionary *snapshot = snapshot_of(at(x, position_of(x, id)));
    if (!snapshot || !name)
        return;
    dictionary_appendsym(snapshot, sym("name"), name);
    // The file is written after the new name is in the dictionary, so that it is written with that
    // name.
    snapshot_writefile(snapshot);
    changed(x);
}

}  // namespace

void vorl::presets::delete_container(_snapshotlist *x, long index)
{
    _dictionary *container = at(x, index);
    if (!container)
        return;
    // The identity is read from the snapshot, so it has to be erased before the container leaves
    // the list.
    x->fileids->erase(snapshot_getfileid(snapshot_of(container)));
    keeping_current(x, [&] { linklist_deleteindex(x->containers, index); });
    changed(x);
}

namespace {

// A document being loaded brings its list: the list then holds what it saved.
void readfromdictionary(_snapshotlist *x, _dictionary *d)
{
    // A list that already holds snapshots is left alone, so what the document saved is not added
    // to it a second time.
    if (d && size(x) == 0)
        read_saved(x, d, x->autosave);
}

void list_notify(_snapshotlist *x, symbol *sender_name, symbol *message, object *sender, void *data)
{
    database_notify(x, sender_name, message, sender, data);
}

// --- making and freeing

void *snapshotlist_new(object *client, symbol *, symbol *, long typecount, symbol **types, _dictionary *saved,
                       long autosave)
{
    if (!g_class || !client || typecount < 0 || (typecount > 0 && !types))
        return nullptr;
    auto *x = static_cast<_snapshotlist *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->containers = linklist_new();
    x->fileids = new std::unordered_map<symbol *, symbol *>();
    // The symbol "list" is not counted, so of two types of which one is "list", a single one is
    // kept and typecount becomes 1.
    const long kept = static_cast<long>(
        std::count_if(types, types + typecount, [](symbol *type) { return type != _common_symbols->s_list; }));
    if (kept > 0)
        x->types = static_cast<symbol **>(sysmem_newptr(sizeof(symbol *) * static_cast<size_t>(kept)));
    if (!x->containers || (kept > 0 && !x->types)) {
        // Freeing here runs snapshotlist_free on a half-made list, before the client, clock and
        // deferred gathering are set. That is why the free routine tests those fields before using
        // them.
        object_free(x);
        return nullptr;
    }
    std::copy_if(types, types + typecount, x->types, [](symbol *type) { return type != _common_symbols->s_list; });
    x->client = client;
    x->name = list_key();
    x->origin = object_classname(client);
    x->current = -1;
    x->typecount = kept;
    x->autosave = autosave != 0;
    x->snapshotvalid = 1;
    systhread_mutex_new(&x->valuelock, 0);
    x->gathering = qelem_new(x, as_method(gather_file_snapshots));
    x->rescanclock = clock_new(x, as_method(rescan_tick));
    clock_set_mainthread(x->rescanclock, 1);
    listen_to_database(x);
    // From here on the client's methods can find the list through list_of, so its fields have to
    // be filled before this.
    join_client(x);
    if (saved)
        read_saved(x, saved, autosave);
    return x;
}

void snapshotlist_free(_snapshotlist *x)
{
    // The list is taken out of the store only when the store still holds this very list; otherwise
    // there is nothing of its own to remove.
    if (x->client && list_of(x->client) == x)
        object_obex_chuck(x->client, list_key());
    // The listener, the clock and the deferred gathering can all call back into the list, so they
    // are ended before the data they would use is freed.
    if (x->dblistener)
        object_detach_byptr(&x->ob, x->dblistener);
    if (x->rescanclock)
        clock_free(x->rescanclock);
    if (x->gathering)
        qelem_free(x->gathering);
    object_free(x->containers);
    delete x->fileids;
    if (x->valuecache)
        object_free(x->valuecache);
    // The lock guards the cached value and therefore goes after it.
    if (x->valuelock)
        systhread_mutex_free(x->valuelock);
    sysmem_freeptr(x->types);
}

// Callers reach these methods by name and pass plain arguments such as pointers and longs.
// Changing a parameter list here means changing the callers as well, as nothing checks the two
// against each other.
vorlclass *make_class()
{
    vorlclass *c = class_new("snapshotlist", as_method(snapshotlist_new), as_method(snapshotlist_free),
                             sizeof(_snapshotlist), nullptr, AT_DIRECT, 0);
    class_addmethod(c, as_method(getcontainerid), "getcontainerid", AT_DIRECT, 0);
    class_addmethod(c, as_method(getcontainerbyid), "getcontainerbyid", AT_DIRECT, 0);
    class_addmethod(c, as_method(getcontainerposition), "getcontainerposition", AT_DIRECT, 0);
    class_addmethod(c, as_method(replacecontainer), "replacecontainer", AT_DIRECT, 0);
    class_addmethod(c, as_method(insertcontainer), "insertcontainer", AT_DIRECT, 0);
    class_addmethod(c, as_method(deletecontainerandfile), "deletecontainerandfile", AT_DIRECT, 0);
    class_addmethod(c, as_method(appendcontainer), "appendcontainer", AT_DIRECT, 0);
    class_addmethod(c, as_method(movecontainer), "movecontainer", AT_DIRECT, 0);
    class_addmethod(c, as_method(namecontainer), "namecontainer", AT_DIRECT, 0);
    class_addmethod(c, as_method(snapshotlist_appendtodictionary), "appendtodictionary", AT_DIRECT, 0);
    class_addmethod(c, as_method(snapshotlist_initial_restore), "initial_restore", AT_DIRECT, 0);
    class_addmethod(c, as_method(snapshotlist_devalidate_snapshot), "devalidate_snapshot", AT_DIRECT, 0);
    class_addmethod(c, as_method(snapshotlist_deleteallsnapshots), "deleteallsnapshots", AT_DIRECT, 0);
    class_addmethod(c, as_method(rewrite_origin), "rewriteorigin", AT_DIRECT, 0);
    class_addmethod(c, as_method(snapshotlist_fileusage), "fileusage", AT_DIRECT, 0);
    class_addmethod(c, as_method(list_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(readfromdictionary), "readfromdictionary", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void snapshotlist_initclass()
{
    // The class is made on the first call only; later calls set g_class to the same pointer again.
    static vorlclass *const made = make_class();
    g_class = made;
}

// Goes through object_new by class name, so the arguments must keep the order of
// snapshotlist_new's parameters. The autosave flag is widened to long because that parameter is a
// long.
_snapshotlist *snapshotlist_setup(object *x, symbol *name, symbol *origin, long typecount, symbol **types,
                                  _dictionary *saved, char autosave)
{
    snapshotlist_initclass();
    return reinterpret_cast<_snapshotlist *>(object_new(_common_symbols->s_nobox, list_key(), x, name, origin,
                                                        typecount, types, saved, static_cast<long>(autosave)));
}
