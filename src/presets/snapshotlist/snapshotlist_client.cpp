// snapshotlist_client.cpp: what a snapshot list adds to its client: the attributes "autosave" and
// "snapshotvalid", the messages that take and restore snapshots (deferred to the main thread) and the
// methods through which code asks about the list, applies a snapshot from elsewhere and has the file
// snapshots gathered again.
#include <string>

#include "kernel/base/method_cast.h"
#include "presets/snapshotfile/snapshot_file.h"
#include "presets/snapshotlist/snapshotlist_parts.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/localize.h"
#include "vorl/obex.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
using namespace vorl::presets;

// Shared by both attribute getters. A failure to get room for the answer is the only error they
// report.
long answer_char(long *ac, atom **av, long value)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != VORL_ERR_NONE)
        return VORL_ERR_OUT_OF_MEM;
    atom_setlong(*av, value);
    return VORL_ERR_NONE;
}

long get_autosave(object *client, void *, long *ac, atom **av)
{
    _snapshotlist *x = list_of(client);
    return answer_char(ac, av, x ? x->autosave : 0);
}

long set_autosave(object *client, void *, long ac, atom *av)
{
    // Any number other than 0 counts as on, so 5 is stored as 1. A call without a value changes
    // nothing and still reports success.
    if (_snapshotlist *x = list_of(client); x && ac > 0 && av)
        x->autosave = atom_getlong(av) != 0;
    return VORL_ERR_NONE;
}

// The hosted edition keeps no snapshot state of its own: its snapshots are always valid.
bool hosted() { return (vorl_target_flags_get() & VORL_TARGET_HOSTED) != 0; }

// A client without a list counts as valid too, so code that asks before a list exists sees no
// unsaved change.
long get_snapshotvalid(object *client, void *, long *ac, atom **av)
{
    _snapshotlist *x = list_of(client);
    return answer_char(ac, av, hosted() ? 1 : (x ? x->snapshotvalid : 1));
}

long set_snapshotvalid_attr(object *client, void *, long ac, atom *av)
{
    // In the hosted edition a set is ignored without an error, in keeping with the getter, which
    // answers 1 there.
    if (_snapshotlist *x = list_of(client); x && !hosted() && ac > 0 && av)
        x->snapshotvalid = atom_getlong(av) != 0;
    return VORL_ERR_NONE;
}

// An attribute the client already has under this name is left as it is, and none of the settings
// below are applied to it.
void add_char_attribute(object *client, const char *name, method getter, method setter)
{
    if (object_attr_get(client, gensym(name)))
        return;
    object_addattr(client, static_cast<object *>(attribute_new(name, _common_symbols->s_char, 0, getter, setter)));
    object_attr_addattr_parse(client, name, "default", _common_symbols->s_symbol, 0, "1");
    object_attr_addattr_parse(client, name, "snapshot", _common_symbols->s_long, 0, "1");
}

// The first atom of the type, from the position on; the position moves past it. Null when there is none
// of that type there: an argument of another type is left for the next one.
const atom *take(long ac, atom *av, long &at, long type)
{
    if (at < ac && atom_gettype(av + at) == type)
        return av + at++;
    return nullptr;
}

// "snapshot" and "addsnapshot": [file path] [index] [name].
void take_message(object *client, symbol *selector, long ac, atom *av)
{
    _snapshotlist *x = list_of(client);
    if (!x)
        return;
    const bool replace = selector == gensym("snapshot");
    long at = 0;
    const atom *path = take(ac, av, at, AT_SYMBOL);
    const atom *index = take(ac, av, at, AT_LONG);
    const atom *name = take(ac, av, at, AT_SYMBOL);
    // Without an index "snapshot" aims at the current snapshot and "addsnapshot" at the end of the
    // list. The current index may be -1, which is passed on as it is.
    long where = index ? atom_getlong(index) : (replace ? x->current : size(x));
    // An added snapshot with an index outside the list goes to the end: with three snapshots, 7
    // and -2 both become 3.
    if (!replace && (where < 0 || where > size(x)))
        where = size(x);
    take_snapshot(x, where, name ? atom_getsym(name) : _common_symbols->s_empty, replace,
                  path ? atom_getsym(path) : nullptr);
    // Listeners are told after every such message, whatever take_snapshot did.
    changed(x);
}

// The selector is passed along because "snapshot" and "addsnapshot" share this method, and
// take_message tells them apart by it.
void snapshot_deferred(object *client, symbol *s, long ac, atom *av)
{
    defer(client, as_method(take_message), s, static_cast<short>(ac), av);
}

// "restore" [index] [file path]: the snapshot at the index, the current one without an index or with -1;
// with a file path, the snapshot read from that file.
void restore_message(object *client, symbol *, long ac, atom *av)
{
    _snapshotlist *x = list_of(client);
    if (!x)
        return;
    // Arguments are read in order, and one of an unexpected type stops the reading: after a
    // leading float neither the index nor the path is found, and the current snapshot is restored.
    long at = 0;
    const atom *index = take(ac, av, at, AT_LONG);
    long where = index ? atom_getlong(index) : -1;
    // The test of the restoring flag comes before the import, so a message that arrives during a
    // restore cannot change the list.
    if (const atom *path = take(ac, av, at, AT_SYMBOL)) {
        // The file itself joins the list (no copy), where the same file's snapshot was or at the end.
        if (x->restoring) {
            restore_snapshot(x, where);  // says why nothing happens
            return;
        }
        where = import_snapshot(x, atom_getsym(path), where, 0);
        // A failed import ends here, with the current index as it was and nothing restored.
        if (where < 0)
            return;
        // The imported snapshot becomes the current one before the restore runs, and where is the
        // position import_snapshot gave back, not the one asked for.
        x->current = where;
    }
    restore_snapshot(x, where);
}

// The list is looked up again when the deferred call runs, so a list freed in the meantime is
// simply not found.
void restore_deferred(object *client, symbol *s, long ac, atom *av)
{
    defer(client, as_method(restore_message), s, static_cast<short>(ac), av);
}

// "deletesnapshot" index [new current], "importsnapshot" [index] [file path], "exportsnapshot" index
// [file path], run on the main thread.
void edit_message(object *client, symbol *selector, long ac, atom *av)
{
    _snapshotlist *x = list_of(client);
    if (!x)
        return;
    long at = 0;
    const atom *first = take(ac, av, at, AT_LONG);
    if (selector == gensym("deletesnapshot")) {
        const atom *current = take(ac, av, at, AT_LONG);
        // Without an index nothing is deleted. Without a second number, 0 is passed as the new
        // current index.
        if (first)
            delete_snapshot(x, atom_getlong(first), current ? atom_getlong(current) : 0);
    } else if (selector == gensym("importsnapshot")) {
        const atom *path = take(ac, av, at, AT_SYMBOL);
        // "importsnapshot" alone passes no path and -1 as the index. The last argument is 1 here
        // and 0 in restore_message, where the file itself joins the list instead of a copy.
        import_snapshot(x, path ? atom_getsym(path) : nullptr, first ? atom_getlong(first) : -1, 1);
    } else {
        // This branch takes every selector other than the two above. Only "exportsnapshot" reaches
        // it now; a further message registered with edit_deferred needs a branch of its own before
        // it.
        const atom *path = take(ac, av, at, AT_SYMBOL);
        export_snapshot(x, first ? atom_getlong(first) : -1, path ? atom_getsym(path) : nullptr);
    }
}

void edit_deferred(object *client, symbol *s, long ac, atom *av)
{
    defer(client, as_method(edit_message), s, static_cast<short>(ac), av);
}

// Called with typed arguments and not deferred, unlike the messages above: the change is made in
// the caller's thread, before the call returns.
void setsnapshotname(object *client, long index, symbol *name)
{
    if (_snapshotlist *x = list_of(client))
        name_snapshot(x, index, name);
}

void movesnapshot(object *client, long from, long to)
{
    if (_snapshotlist *x = list_of(client))
        move_snapshot(x, from, to);
}

void setembedsnapshot(object *client, long index, long embed)
{
    if (_snapshotlist *x = list_of(client))
        embed_snapshot(x, index, embed);
}

// Without a list the answer is the empty symbol, not null, so the caller can read its name.
void *proposename(object *client, long index)
{
    _snapshotlist *x = list_of(client);
    return x ? propose_name(x, index) : _common_symbols->s_empty;
}

// A query brings the file snapshots up to date soon after the list was looked at.
_snapshotlist *queried(object *client)
{
    // The gathering is only asked for here and runs later, so the answer to the present query
    // still shows the list as it was.
    _snapshotlist *x = list_of(client);
    if (x)
        defer_gathering(x);
    return x;
}

void *getsnapshotname(object *client, long index)
{
    _snapshotlist *x = queried(client);
    return x ? snapshot_getname(snapshot_of(at(x, index))) : _common_symbols->s_empty;
}

// Asks for no gathering, unlike getsnapshotname; the same holds for getfileinfo and the plain
// access to the list.
void *getembedsnapshot(object *client, long index)
{
    _snapshotlist *x = list_of(client);
    return reinterpret_cast<void *>(static_cast<long>(x ? snapshot_getembed(snapshot_of(at(x, index))) : 0));
}

void *getfileinfo(object *client, long index, symbol **filename, short *path)
{
    _snapshotlist *x = list_of(client);
    _dictionary *snapshot = x ? snapshot_of(at(x, index)) : nullptr;
    // -1 means that the client has no list or that there is no snapshot at the index. In that case
    // filename and path are left untouched.
    return reinterpret_cast<void *>(snapshot ? snapshot_getfilenameandvol(snapshot, filename, path) : -1L);
}

void *client_snapshotlist(object *client) { return list_of(client); }

void *getcurrentsnapshot(object *client)
{
    // The index travels in a pointer-sized result, as methods called by name return a pointer; the
    // caller turns it back into a long. Without a list it is -1, the same as for a list with no
    // current snapshot.
    _snapshotlist *x = queried(client);
    return reinterpret_cast<void *>(x ? x->current : -1);
}

void setcurrentsnapshot(object *client, long index)
{
    // Only the index changes: nothing is restored and no listener is told.
    if (_snapshotlist *x = list_of(client))
        x->current = index;
}

void *getnumsnapshots(object *client)
{
    _snapshotlist *x = queried(client);
    return reinterpret_cast<void *>(x ? size(x) : 0);
}

void *restoreenabled(object *client)
{
    _snapshotlist *x = queried(client);
    // True only when the current index leads to a container, so an empty list and a current index
    // of -1 both give 0.
    return reinterpret_cast<void *>(x && at(x, x->current) ? 1L : 0L);
}

void devalidatesnapshot(object *client)
{
    if (_snapshotlist *x = list_of(client))
        snapshotlist_devalidate_snapshot(x);
}

void applysnapshot(object *client, _dictionary *snapshot)
{
    if (_snapshotlist *x = list_of(client))
        apply_snapshot(x, snapshot);
}

// The result of serialize is passed back as a number inside the pointer.
void *snapshotserialize(object *client, _dictionary **out)
{
    _snapshotlist *x = queried(client);
    if (!x) {
        // The caller may pass null for out. When it does not, the value is cleared, so that no old
        // pointer is taken for an answer.
        if (out)
            *out = nullptr;
        return reinterpret_cast<void *>(static_cast<long>(VORL_ERR_GENERIC));
    }
    return reinterpret_cast<void *>(static_cast<long>(serialize(x, out)));
}

// Has the same effect as a query, for code that knows the files have changed but wants no answer.
void updatefilesnapshots(object *client)
{
    if (_snapshotlist *x = list_of(client))
        defer_gathering(x);
}

// A method the client already has under this name wins over the list's. A second type of 0 ends
// the list of argument types after the first one.
void add_method(object *client, method fn, const char *selector, long type, long second = 0)
{
    if (zgetfn(client, gensym(selector)))
        return;
    object_addmethod(client, fn, selector, type, second, 0);
}

}  // namespace

namespace vorl::presets {

// Called from join_client once the list is in the client's store, since every method added here
// finds the list through that store.
void add_client_messages(_snapshotlist *x)
{
    object *client = x->client;
    add_char_attribute(client, "autosave", as_method(get_autosave), as_method(set_autosave));
    // The label, category and the other settings belong to an attribute that must already exist,
    // so they follow the call that adds it.
    object_attr_addattr_format(client, "autosave", "label", _common_symbols->s_symbol, 0, "s",
                               gensym_tr("Autosave Snapshot"));
    object_attr_addattr_format(client, "autosave", "category", _common_symbols->s_symbol, 0, "s",
                               gensym(str_tr("Snapshot")));
    object_attr_addattr_parse(client, "autosave", "style", _common_symbols->s_symbol, 0, "onoff");
    object_attr_addattr_parse(client, "autosave", "save", _common_symbols->s_long, 0, "1");
    add_char_attribute(client, "snapshotvalid", as_method(get_snapshotvalid), as_method(set_snapshotvalid_attr));
    // "snapshotvalid" gets no "save" setting, unlike "autosave": it describes the present state of
    // the client and is no choice of the user.
    object_attr_addattr_parse(client, "snapshotvalid", "invisible", _common_symbols->s_long, 0, "1");
    // The messages (not the code's methods) are marked as the list's, as its attributes are.
    static symbol *const marker = gensym("snapshot");
    // From here until the clear below, each method added gets the marker. A new user message
    // belongs between the two calls.
    object_sticky(client, _common_symbols->s_sticky_method, marker,
                  static_cast<object *>(attribute_new_long("snapshot", _common_symbols->s_long, 0, 1)));
    add_method(client, as_method(snapshot_deferred), "snapshot", AT_VARARGS);
    add_method(client, as_method(snapshot_deferred), "addsnapshot", AT_VARARGS);
    add_method(client, as_method(restore_deferred), "restore", AT_VARARGS);
    // The three selectors share one deferred method, and edit_message tells them apart by the
    // selector.
    for (const char *selector : {"deletesnapshot", "importsnapshot", "exportsnapshot"})
        add_method(client, as_method(edit_deferred), selector, AT_VARARGS);
    add_method(client, as_method(setsnapshotname), "setsnapshotname", AT_LONG, AT_SYMBOL);
    add_method(client, as_method(movesnapshot), "movesnapshot", AT_LONG, AT_LONG);
    add_method(client, as_method(setembedsnapshot), "setembedsnapshot", AT_LONG, AT_LONG);
    // The marking ends before the methods meant for code are added; moving this call down would
    // mark those as messages too.
    object_sticky_clear(client, _common_symbols->s_sticky_method, marker);
    add_method(client, as_method(proposename), "proposename", AT_DIRECT);
    add_method(client, as_method(getsnapshotname), "getsnapshotname", AT_DIRECT);
    add_method(client, as_method(getembedsnapshot), "getembedsnapshot", AT_DIRECT);
    add_method(client, as_method(getfileinfo), "getfileinfo", AT_DIRECT);
    add_method(client, as_method(client_snapshotlist), "snapshotlist", AT_DIRECT);
    add_method(client, as_method(getcurrentsnapshot), "getcurrentsnapshot", AT_DIRECT);
    add_method(client, as_method(setcurrentsnapshot), "setcurrentsnapshot", AT_DIRECT);
    add_method(client, as_method(getnumsnapshots), "getnumsnapshots", AT_DIRECT);
    add_method(client, as_method(restoreenabled), "restoreenabled", AT_DIRECT);
    add_method(client, as_method(devalidatesnapshot), "devalidatesnapshot", AT_DIRECT);
    add_method(client, as_method(applysnapshot), "applysnapshot", AT_DIRECT);
    add_method(client, as_method(snapshotserialize), "snapshotserialize", AT_DIRECT);
    add_method(client, as_method(updatefilesnapshots), "updatefilesnapshots", AT_DIRECT);
}

}  // namespace vorl::presets
