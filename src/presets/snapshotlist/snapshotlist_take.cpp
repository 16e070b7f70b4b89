// snapshotlist_take.cpp: taking snapshots of a list's client: the state its "createsnapshotpayload"
// gives, written to the snapshot's file and kept in the list, replacing the snapshot at an index (its
// file written over) or inserted there, or written to a file the message names; and momentary
// snapshots, which stay out of the list.
#include "kernel/interface/interface_jpatchercontroller.h"
#include "presets/snapshotfile/snapshot_file.h"
#include "presets/snapshotfile/snapshot_writer.h"
#include "presets/snapshotlist/snapshotlist_parts.h"
#include "vorl/commonsyms.h"
#include "vorl/fileformat.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using namespace vorl::presets;

// A writer holding the client's present state, or null when the client gives none. A borrowing writer
// holds the client's payload itself, handed over with the dictionary it extracts; another, a copy.
t_snapshotwriter *state_writer(_snapshotlist *x, symbol *name, char borrowed)
{
    symbol *type = nullptr, *subtype = nullptr, *origin = nullptr;
    _dictionary *payload = nullptr;
    ask_client(x, "createsnapshotpayload", &type, &subtype, &origin, &payload);
    if (!payload)
        return nullptr;
    t_snapshotwriter *w = snapshotwriter_new(name, origin, type ? type->name : "", subtype ? subtype->name : "", 1,
                                             borrowed);
    if (w)
        snapshotwriter_addpayload(w, payload);
    if (!w || !borrowed)
        object_free(payload);
    return w;
}

bool can_snapshot(_snapshotlist *x) { return ask_client(x, "cansnapshot") != nullptr; }

// A file path given to "snapshot" or "addsnapshot", as folder (empty for the snapshot folder) and file
// name; a path without folder is all file name.
struct GivenFile {
    symbol *folder = nullptr;
    symbol *filename = nullptr;
};

GivenFile split_given(symbol *filepath)
{
    if (!filepath || !*filepath->name)
        return {};
    char folder[VORL_PATH_CHARS] = {};
    char name[VORL_PATH_CHARS] = {};
    path_splitnames(filepath->name, folder, name);
    if (!*name)
        return {_common_symbols->s_empty, filepath};
    return {gensym(folder), gensym(name)};
}

// The name of a snapshot taken into a file: the file's name without its suffix.
symbol *name_of_file(symbol *filename)
{
    char suffix[VORL_PATH_CHARS] = {};
    char base[VORL_PATH_CHARS] = {};
    fileformat_divide(filename->name, suffix, base);
    return gensym(base);
}

}  // namespace

namespace vorl::presets {

void take_snapshot(_snapshotlist *x, long index, symbol *name, bool replace, symbol *filepath)
{
    const GivenFile given = split_given(filepath);
    if (!can_snapshot(x))
        return;
    if (given.filename)
        replace = false;  // a snapshot taken into a named file is always a new one
    const long count = size(x);
    // Past the end (or negative) is the end: a snapshot there is appended and current where it landed.
    if (index < 0 || index > count)
        index = count;
    _dictionary *old = replace && index < count ? at(x, index) : nullptr;
    if ((!name || name == _common_symbols->s_empty) && given.filename)
        name = name_of_file(given.filename);
    if (!name || name == _common_symbols->s_empty)
        name = index < count ? snapshot_getname(snapshot_of(at(x, index))) : _common_symbols->s_empty;
    if (name == _common_symbols->s_empty)
        name = static_cast<symbol *>(ask_client(x, "snapshotname"));
    t_snapshotwriter *w = state_writer(x, name ? name : _common_symbols->s_empty, 0);
    if (!w)
        return;
    if (given.filename) {
        snapshotwriter_addfileref(w, given.filename, given.folder, -1);
        // A message may come from any document: it writes snapshot files only.
        if (!snapshot_isfilename(w->filename)) {
            object_error(x->client, "could not write snapshot: %s", filepath->name);
            object_free(w);
            return;
        }
    }
    if (old) {
        // The same file is written over, with the snapshot's own embed flag.
        _dictionary *snapshot = snapshot_of(old);
        snapshotwriter_copyfileref(w, snapshot);
        snapshotwriter_setembed(w, snapshot_getembed(snapshot));
    } else {
        snapshotwriter_setembed(w, 0);
    }
    if (snapshotwriter_writefilesnapshot(w) != VORL_ERR_NONE && given.filename) {
        object_error(x->client, "could not write snapshot: %s", filepath->name);
        object_free(w);
        return;
    }
    _dictionary *container = new_container_of_writer(w);
    if (!container)
        return;
    if (object *controller = undo_controller(x)) {
        // The controller records the edit and makes it with the list's container methods, on copies.
        if (old)
            interface_jpatchercontroller_replacesnapshot(controller, x->client, id_of(old), container);
        else
            interface_jpatchercontroller_addsnapshot(controller, x->client, container, index);
        object_free(container);
    } else if (old) {
        x->fileids->erase(snapshot_getfileid(snapshot_of(old)));
        adopt(x, container);
        linklist_substitute(x->containers, old, container);
        object_free(old);
    } else {
        adopt(x, container);
        if (index >= count)
            linklist_append(x->containers, container);
        else
            linklist_insertindex(x->containers, container, index);
    }
    if (!old || x->current < 0)
        x->current = index;
    set_snapshotvalid(x, 1);
    if (given.filename) {
        // The file may be one the database lists under another list as well.
        x->filesnapshotscurrent = 0;
        defer_gathering(x);
        changed(x);
    }
}

}  // namespace vorl::presets

long snapshotlist_momentary_snapshot(_snapshotlist *x, _dictionary **out)
{
    if (out)
        *out = nullptr;
    if (!x || !out || !can_snapshot(x))
        return -1;
    t_snapshotwriter *w = state_writer(x, static_cast<symbol *>(ask_client(x, "snapshotname")), 1);
    if (!w)
        return -1;
    *out = snapshotwriter_extractdictionary(w);
    object_free(w);
    return *out ? 0 : -1;
}
