// snapshotlist_restore.cpp: restoring a list's snapshots into its client (the state from the snapshot
// dictionary or from its file, given to the client's "applysnapshotpayload"), once more at the end of a
// document's load, never from inside a restore; and the current snapshot marked as no longer matching.
#include "presets/snapshotfile/snapshot_reader.h"
#include "presets/snapshotlist/snapshotlist_parts.h"
#include "vorl/core.h"
#include "vorl/parameter.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// The class parameter information "parameter_noblobcache".
constexpr long kNoBlobCacheInfo = 38;

}  // namespace

using namespace vorl::presets;

namespace vorl::presets {

_dictionary *payload_at(_snapshotlist *x, long index)
{
    t_snapshotreader *reader = snapshotreader_from_dictionary(snapshot_of(at(x, index)));
    if (!reader)
        return nullptr;
    _dictionary *payload = nullptr;
    if (snapshotreader_fitstype(reader, x->typecount, x->types, 0))
        snapshotreader_getpayload(reader, &payload);
    object_free(reader);
    return payload;
}

bool restore_snapshot(_snapshotlist *x, long index)
{
    if (x->restoring) {
        object_warn(x->client, "recursive snapshot restore - cancelled");
        return false;
    }
    x->restoring = 1;
    if (index < 0)
        index = x->current;
    _dictionary *payload = payload_at(x, index);
    if (payload) {
        ask_client(x, "applysnapshotpayload", payload);
        object_free(payload);
        x->current = index;
        set_snapshotvalid(x, 1);
        changed(x);
    }
    x->restoring = 0;
    devalidate_parent(x);
    return payload != nullptr;
}

}  // namespace vorl::presets

long snapshotlist_will_restore(_snapshotlist *x)
{
    if (!x)
        return 0;
    defer_gathering(x);
    return at(x, x->current) ? 1 : 0;
}

long snapshotlist_initial_restore(_snapshotlist *x)
{
    if (!x)
        return 0;
    x->filesnapshotscurrent = 0;
    defer_gathering(x);
    return at(x, x->current) && restore_snapshot(x, x->current) ? 1 : 0;
}

void snapshotlist_devalidate_snapshot(_snapshotlist *x)
{
    if (!x)
        return;
    // The hosted edition keeps a client's snapshots current only for classes that cache no state.
    if (vorl_target_flags_get() & VORL_TARGET_HOSTED) {
        long count = 0;
        atom *info = nullptr;
        const bool uncached = class_parameter_getinfo(object_class(x->client), kNoBlobCacheInfo, &count, &info) == 0 &&
                              count > 0 && atom_getlong(info) != 0;
        if (info)
            sysmem_freeptr(info);
        if (!uncached)
            return;
    }
    if (x->snapshotvalid) {
        defer_gathering(x);
        if (at(x, x->current))
            set_snapshotvalid(x, 0);
        else
            x->snapshotvalid = 0;
    }
    devalidate_parent(x);
    invalidate_valuecache(x);
}
