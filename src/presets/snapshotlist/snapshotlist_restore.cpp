// snapshotlist_restore.cpp: restoring a list's snapshots into its client (the state from the snapshot
// dictionary or from its file, given to the client's "applysnapshotpayload"), once more at the end of a
// document's load, never from inside a restore; and the current snapshot marked as no longer matching.
#include "presets/snapshotfile/snapshot_reader.h"
#include "presets/snapshotlist/snapshotlist_parts.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using namespace vorl::presets;

// The state of the snapshot at the index, when it reads as a snapshot of one of the list's types; null
// otherwise.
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

}  // namespace

namespace vorl::presets {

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
    return payload != nullptr;
}

}  // namespace vorl::presets

long snapshotlist_will_restore(_snapshotlist *x) { return x && at(x, x->current) ? 1 : 0; }

long snapshotlist_initial_restore(_snapshotlist *x)
{
    return x && at(x, x->current) && restore_snapshot(x, x->current) ? 1 : 0;
}

void snapshotlist_devalidate_snapshot(_snapshotlist *x)
{
    if (!x || !x->snapshotvalid)
        return;
    if (at(x, x->current))
        set_snapshotvalid(x, 0);
    else
        x->snapshotvalid = 0;
}
