// snapshotlist_edit.cpp: the edits of a list's snapshots by message: deleting, moving, renaming,
// embedding, importing and exporting, and the names proposed for new ones. Made by the user in the
// snapshot window (which opens the snapshot user-action context around them), taking, deleting,
// moving and renaming go through the client's patcher controller as undoable edits; by message they
// apply directly.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "kernel/interface/interface_jpatchercontroller.h"
#include "presets/snapshotfile/snapshot_file.h"
#include "presets/snapshotfile/snapshot_reader.h"
#include "presets/snapshotfile/snapshot_userpath.h"
#include "presets/snapshotfile/snapshot_writer.h"
#include "presets/snapshotlist/snapshotlist_parts.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/jpatcher_api.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using namespace vorl::presets;

// The snapshot user-action context: kind 2 (user interface), value 772, the object edited.
constexpr int64_t kUserInterface = 2;
constexpr int64_t kSnapshotAction = 772;

}  // namespace

namespace vorl::presets {

// Walks the open event contexts from the innermost outward, so a context nested inside the
// snapshot action does not hide it. Kind, value and object must match in the same context, so an
// action opened on another client gives null here and the edit applies directly.
object *undo_controller(_snapshotlist *x)
{
    bool inside = false;
    for (eventcontext *c = eventcontext_get(); c && !inside; c = c->previous)
        inside = c->kind == kUserInterface && c->value == kSnapshotAction && c->object == x->client;
    if (!inside)
        return nullptr;
    // A client that is itself a patcher serves as its own; another is asked for the patcher stored
    // under "#P" in its obex. With neither, the result is null and callers take the direct path.
    object *patcher = nullptr;
    if (object_classname(x->client) == gensym("jpatcher"))
        patcher = x->client;
    else
        object_obex_lookup(x->client, gensym("#P"), &patcher);
    return patcher ? jpatcher_get_controller(patcher) : nullptr;
}

// Both routes name the snapshot by its container's "ID". An index outside the list does nothing,
// and then new_current is not applied either.
void delete_snapshot(_snapshotlist *x, long index, long new_current)
{
    _dictionary *container = at(x, index);
    if (!container)
        return;
    if (object *controller = undo_controller(x)) {
        // The undo record must hold the state, wherever it lives now.
        snapshot_setembed(snapshot_of(container), 2);
        interface_jpatchercontroller_deletesnapshot(controller, x->client, id_of(container), index);
    } else {
        object_method(&x->ob, gensym("deletecontainerandfile"), id_of(container));
    }
    // The size is read after the edit, so new_current is held to the last remaining position: with
    // three snapshots left, 3 becomes 2. Zero or a negative value leaves the current index as the
    // edit left it.
    if (new_current > 0 && size(x) > 0)
        x->current = std::min(new_current, size(x) - 1);
}

void move_snapshot(_snapshotlist *x, long from, long to)
{
    // The target may equal the size but the source may not: with three snapshots, from runs 0 to 2
    // and to runs 0 to 3.
    if (from < 0 || from == to || from >= size(x) || to < 0 || to > size(x))
        return;
    symbol *id = id_of(at(x, from));
    if (object *controller = undo_controller(x))
        interface_jpatchercontroller_movesnapshot(controller, x->client, id, to);
    else
        object_method(&x->ob, gensym("movecontainer"), id, reinterpret_cast<void *>(to));
}

void name_snapshot(_snapshotlist *x, long index, symbol *name)
{
    _dictionary *container = at(x, index);
    if (!container || !name)
        return;
    // The controller gets the old name beside the new one, so it has to be read before the
    // renaming; the direct message carries only the new name.
    if (object *controller = undo_controller(x))
        interface_jpatchercontroller_namesnapshot(controller, x->client, id_of(container),
                                                  snapshot_getname(snapshot_of(container)), name);
    else
        object_method(&x->ob, gensym("namecontainer"), id_of(container), name);
}

void embed_snapshot(_snapshotlist *x, long index, long embed)
{
    if (_dictionary *snapshot = snapshot_of(at(x, index)))
        snapshot_setembed(snapshot, embed ? 0 : 1);
    // Sent even when the index held no snapshot.
    changed(x);
}

long import_snapshot(_snapshotlist *x, symbol *userpath, long index, char ensure_copy)
{
    t_snapshotreader *reader = snapshotreader_from_userpath(userpath, ensure_copy);
    long landed = -1;
    // The type is checked before the list is touched, so a file of another type changes nothing
    // and ends in the same error as an unreadable one.
    if (reader && snapshotreader_fitstype(reader, x->typecount, x->types, 1)) {
        if (index == -1) {
            // The same file read again replaces the snapshot it gave before.
            symbol *id = snapshot_getfileid(reader->dictionary);
            // An empty file identity skips the search, as it would match any snapshot that has
            // none. The loop does not stop at a match, so with matches at 1 and 4 the index
            // becomes 4.
            for (long i = 0; i < size(x) && id != _common_symbols->s_empty; ++i)
                if (snapshot_getfileid(snapshot_of(at(x, i))) == id)
                    index = i;
        }
        landed = parse_reader(x, reader, index);
    }
    if (reader)
        object_free(reader);
    if (landed < 0) {
        if (userpath && *userpath->name)
            object_error(x->client, "could not read snapshot: %s", userpath->name);
        else
            object_error(x->client, "could not read snapshot");
    }
    return landed;
}

void export_snapshot(_snapshotlist *x, long index, symbol *userpath)
{
    _dictionary *snapshot = snapshot_of(at(x, index));
    if (!snapshot) {
        object_error(x->client, "No valid snapshot position given.");
        return;
    }
    char filename[VORL_PATH_CHARS] = {};
    short path = 0;
    if (snapshot_userpathtofilename(userpath, snapshot_getname(snapshot), filename, &path) != 0)
        return;
    char folder[VORL_PATH_CHARS] = {};
    // The empty file name makes this give the folder alone, which the writer takes apart from the
    // file name.
    path_topathname(path, "", folder);
    t_snapshotwriter *w = snapshotwriter_fromsnapshot(snapshot);
    if (!w)
        return;
    // Position -1 stands for a file that is one snapshot, not an entry of a list file, as in
    // add_result.
    snapshotwriter_addfileref(w, gensym(filename), gensym(folder), -1);
    snapshotwriter_writefilesnapshot(w);
    object_free(w);
}

// For a listed snapshot the result is numbered from its name; for a new one the client's own name
// is used bare when it is free.
symbol *propose_name(_snapshotlist *x, long index)
{
    const auto taken = [x](const std::string &name) {
        for (long i = 0; i < size(x); ++i)
            if (name == snapshot_getname(snapshot_of(at(x, i)))->name)
                return true;
        return false;
    };
    std::string base;
    if (index >= 0) {
        base = snapshot_getname(snapshot_of(at(x, index)))->name;
    } else {
        auto *name = static_cast<symbol *>(ask_client(x, "snapshotname"));
        base = name ? name->name : "";
        if (!base.empty() && !taken(base))
            return gensym(base.c_str());
    }
    if (base.empty())
        return _common_symbols->s_empty;
    long long number = 1;
    // A name ending in "[n]" goes on from n.
    static const std::regex numbered(R"(\[(\d.*)\]$)");
    if (std::smatch m; std::regex_search(base, m, numbered)) {
        const std::string digits = m[1].str();
        char *end = nullptr;
        const long long given = std::strtoll(digits.c_str(), &end, 10);
        // The pattern asks only for a leading digit, so the whole text must also parse as a
        // number: "Lead[7]" gives base "Lead" and 7, while "Lead[2b]" stays whole and becomes
        // "Lead[2b][1]".
        if (end && *end == '\0') {
            number = given;
            // The match points into base, so it must not be read after this erase; the digits were
            // copied out before.
            base.erase(static_cast<size_t>(m.position(0)));
        }
    }
    // Counting starts at the number found, not after it: from "Lead[7]" the first try is "Lead[7]"
    // itself, which is taken when that snapshot is in the list, so "Lead[8]" follows.
    for (;; ++number) {
        char candidate[VORL_PATH_CHARS];
        std::snprintf(candidate, sizeof candidate, "%s[%lld]", base.c_str(), number);
        if (!taken(candidate))
            return gensym(candidate);
    }
}

}  // namespace vorl::presets
