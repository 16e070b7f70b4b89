// snapshotlist_value.cpp: a list's client state as one value: handed out as a snapshot dictionary (the
// list caches the last one while the state stays the same) and taken back, snapshots applied from
// outside the list, all snapshots with their state in one dictionary, deleting every snapshot with its
// file, and a change passed up to the patcher whose hub holds the client.
#include "parameters/hub/param_hub.h"
#include "patcher/model/jpatcher_lookup.h"
#include "presets/snapshotfile/snapshot_file.h"
#include "presets/snapshotfile/snapshot_reader.h"
#include "presets/snapshotlist/snapshotlist_parts.h"
#include "vorl/atomarray.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

using namespace vorl::presets;

// Holds the list's value lock for its life.
class ValueLock {
public:
    explicit ValueLock(_snapshotlist *x) : x_(x) { systhread_mutex_lock(x_->valuelock); }
    ~ValueLock() { systhread_mutex_unlock(x_->valuelock); }
    ValueLock(const ValueLock &) = delete;
    ValueLock &operator=(const ValueLock &) = delete;

private:
    _snapshotlist *x_;
};

// The state of a snapshot dictionary (from its file when it holds none), a new dictionary, or null.
_dictionary *state_of(_dictionary *snapshot)
{
    t_snapshotreader *reader = snapshotreader_from_dictionary(snapshot);
    _dictionary *payload = nullptr;
    if (reader) {
        snapshotreader_getpayload(reader, &payload);
        object_free(reader);
    }
    return payload;
}

// The client's patcher: the client itself when it is a patcher, else the one its obex names.
object *patcher_of_client(_snapshotlist *x)
{
    if (object_classname(x->client) == _common_symbols->s_jpatcher)
        return x->client;
    object *patcher = nullptr;
    object_obex_lookup(x->client, gensym("#P"), &patcher);
    return patcher;
}

}  // namespace

namespace vorl::presets {

void invalidate_valuecache(_snapshotlist *x)
{
    ValueLock lock(x);
    x->valuecachevalid = 0;
}

void devalidate_parent(_snapshotlist *x)
{
    if (x->restoring || !object_parameter_is_parameter(x->client))
        return;
    object *patcher = patcher_of_client(x);
    if (!patcher || patcher == x->client)
        return;
    _jpatcher *holder = jpatcher_get_hubholder(reinterpret_cast<_jpatcher *>(patcher));
    if (holder && &holder->p_ob != x->client)
        object_method(&holder->p_ob, gensym("devalidatesnapshot"));
}

void apply_snapshot(_snapshotlist *x, _dictionary *snapshot)
{
    t_snapshotreader *reader = snapshot ? snapshotreader_from_dictionary(snapshot) : nullptr;
    _dictionary *payload = nullptr;
    if (reader && snapshotreader_fitstype(reader, x->typecount, x->types, 1)) {
        if (reader->list) {
            _dictionary *momentary = nullptr;
            const long current = parse_reader(x, reader, -1, &momentary);
            if (momentary) {
                payload = state_of(momentary);
                object_free(momentary);
                x->current = -1;
            } else {
                x->current = current;
                payload = payload_at(x, current);
            }
        } else {
            snapshotreader_getpayload(reader, &payload);
            x->current = -1;
        }
    }
    if (reader)
        object_free(reader);
    if (payload) {
        ask_client(x, "applysnapshotpayload", payload);
        object_free(payload);
    }
    set_snapshotvalid(x, 1);
    changed(x);
}

vorl_err serialize(_snapshotlist *x, _dictionary **out)
{
    if (!out)
        return VORL_ERR_GENERIC;
    *out = nullptr;
    _atomarray *snapshots = atomarray_new(0, nullptr);
    if (!snapshots)
        return VORL_ERR_OUT_OF_MEM;
    atomarray_flags(snapshots, ATOMARRAY_FLAG_FREECHILDREN);
    const long count = size(x);
    for (long i = 0; i < count; ++i) {
        _dictionary *snapshot = snapshot_of(at(x, i));
        _dictionary *payload = state_of(snapshot);
        if (!payload) {
            object_free(snapshots);
            return VORL_ERR_GENERIC;
        }
        _dictionary *entry = dictionary_new();
        dictionary_appendsym(entry, gensym("name"), snapshot_getname(snapshot));
        dictionary_appenddictionary(entry, gensym("payload"), &payload->ob);
        atom a;
        atom_setobj(&a, entry);
        atomarray_appendatom(snapshots, &a);
    }
    *out = dictionary_new();
    dictionary_appendatomarray(*out, gensym("snapshots"), &snapshots->ob);
    return VORL_ERR_NONE;
}

}  // namespace vorl::presets

long snapshotlist_getvalueof(_snapshotlist *x, long *ac, atom **av)
{
    if (!x || !ac || !av)
        return VORL_ERR_GENERIC;
    ValueLock lock(x);
    if (!x->valuecache || !x->valuecachevalid) {
        if (x->valuecache)
            object_free(x->valuecache);
        x->valuecache = nullptr;
        snapshotlist_momentary_snapshot(x, &x->valuecache);
        x->valuecachevalid = 1;
    }
    if (!x->valuecache) {
        *ac = 0;
        return VORL_ERR_NONE;
    }
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != VORL_ERR_NONE)
        return VORL_ERR_OUT_OF_MEM;
    atom_setobj(*av, dictionary_clone(x->valuecache));
    return VORL_ERR_NONE;
}

long snapshotlist_setvalueof(_snapshotlist *x, long ac, atom *av)
{
    if (!x || ac < 1 || !av || atom_gettype(av) != AT_OBJECT)
        return VORL_ERR_NONE;
    auto *given = static_cast<object *>(atom_getobj(av));
    if (!given || object_classname(given) != _common_symbols->s_dictionary)
        return VORL_ERR_NONE;
    auto *snapshot = reinterpret_cast<_dictionary *>(given);
    // The snapshot is applied first; the lock is held only to keep it.
    apply_snapshot(x, snapshot);
    _dictionary *copy = dictionary_clone(snapshot);
    ValueLock lock(x);
    if (x->valuecache)
        object_free(x->valuecache);
    x->valuecache = copy;
    x->valuecachevalid = 1;
    return VORL_ERR_NONE;
}

void snapshotlist_deleteallsnapshots(_snapshotlist *x)
{
    if (!x)
        return;
    while (size(x) > 0) {
        snapshot_deletefile(snapshot_of(at(x, 0)));
        delete_container(x, 0);
    }
}
