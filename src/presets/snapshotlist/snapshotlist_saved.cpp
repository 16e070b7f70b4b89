// snapshotlist_saved.cpp: a snapshot list in its client's document: "autosave" and, unless the list is
// empty, the list snapshot under "snapshot" (name "snapshotlist", the client's class name as origin,
// type "list", the current snapshot's state, every snapshot with its file reference, the current
// index), read back when the list is made (with the client's own "embedsnapshot", when it declares
// one); and snapshots parsed into the list.
#include "presets/snapshotfile/snapshot_file.h"
#include "presets/snapshotfile/snapshot_reader.h"
#include "presets/snapshotfile/snapshot_writer.h"
#include "presets/snapshotlist/snapshotlist_parts.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/symbol.h"

namespace {

using namespace vorl::presets;

// The patcher opens an event context of this kind around saving its document.
constexpr int64_t kSavingContext = 13;

bool saving() { return eventcontext_insideclass(kSavingContext) != 0; }

// Autosave: the current snapshot is taken again (the first one when none is current), or the first
// snapshot is taken when there is none.
void autosave(_snapshotlist *x)
{
    if (size(x) == 0)
        take_snapshot(x, -1, nullptr, false);
    else
        take_snapshot(x, x->current < 0 ? 0 : x->current, nullptr, true);
}

_dictionary *list_form(_snapshotlist *x)
{
    _atomarray *entries = atomarray_new(0, nullptr);
    atomarray_flags(entries, ATOMARRAY_FLAG_FREECHILDREN);
    const long count = size(x);
    for (long i = 0; i < count; ++i)
        if (_dictionary *snapshot = snapshot_of(at(x, i))) {
            atom a;
            atom_setobj(&a, dictionary_clone(snapshot));
            atomarray_appendatom(entries, &a);
        }
    _dictionary *list = dictionary_new();
    dictionary_appendatomarray(list, gensym("entries"), &entries->ob);
    dictionary_appendlong(list, gensym("current_snapshot"), x->current);
    return list;
}

}  // namespace

void snapshotlist_appendtodictionary(_snapshotlist *x, _dictionary *d)
{
    if (!x || !d)
        return;
    if (x->autosave && saving())
        autosave(x);
    dictionary_appendlong(d, gensym("autosave"), x->autosave);
    if (size(x) == 0)
        return;
    t_snapshotwriter *w = snapshotwriter_new(x->name, x->origin, "list", "Undefined", 1, 0);
    if (!w)
        return;
    if (t_snapshotreader *current = snapshotreader_from_dictionary(snapshot_of(at(x, x->current)))) {
        _dictionary *payload = nullptr;
        if (snapshotreader_getpayload(current, &payload) == VORL_ERR_NONE) {
            snapshotwriter_addpayload(w, payload);
            object_free(payload);
        }
        object_free(current);
    }
    _dictionary *list = list_form(x);
    snapshotwriter_addlist(w, list);
    object_free(list);
    if (_dictionary *snapshot = snapshotwriter_extractdictionary(w))
        dictionary_appenddictionary(d, gensym("snapshot"), &snapshot->ob);
    object_free(w);
}

namespace vorl::presets {

long parse_reader(_snapshotlist *x, t_snapshotreader *reader, long index, _dictionary **momentary)
{
    if (momentary)
        *momentary = nullptr;
    if (!reader)
        return -1;
    if (reader->list) {
        linklist_clear(x->containers);
        x->fileids->clear();
        object *entries = nullptr;
        long count = 0;
        atom *items = nullptr;
        if (dictionary_getatomarray(reader->list, gensym("entries"), &entries) == VORL_ERR_NONE && entries)
            atomarray_getatoms(reinterpret_cast<_atomarray *>(entries), &count, &items);
        for (long i = 0; i < count; ++i) {
            object *entry = atom_gettype(items + i) == AT_OBJECT ? static_cast<object *>(atom_getobj(items + i)) : nullptr;
            if (entry && object_classname(entry) == gensym("dictionary"))
                if (_dictionary *container = new_container(reinterpret_cast<_dictionary *>(entry))) {
                    adopt(x, container);
                    linklist_append(x->containers, container);
                }
        }
        long current = 0;
        dictionary_getlong(reader->list, gensym("current_snapshot"), &current);
        if (momentary)
            if (_dictionary *held = snapshot_dictionaryvalue(reader->list, gensym("momentary_snapshot")))
                *momentary = dictionary_clone(held);
        changed(x);
        return current;
    }
    if (!reader->payload)
        return -1;
    _dictionary *container = new_container(reader->dictionary);
    if (!container)
        return -1;
    const long count = size(x);
    adopt(x, container);
    if (index < 0 || index >= count) {
        linklist_append(x->containers, container);
        changed(x);
        return count;
    }
    _dictionary *old = at(x, index);
    if (symbol *id = snapshot_getfileid(snapshot_of(old)); id != snapshot_getfileid(snapshot_of(container)))
        x->fileids->erase(id);
    linklist_substitute(x->containers, old, container);
    object_free(old);
    return index;
}

void read_saved(_snapshotlist *x, _dictionary *saved, long autosave_default)
{
    // A client that declares "embedsnapshot" takes the document's value (else its class's default).
    static symbol *const embedsnapshot = gensym("embedsnapshot");
    if (object_attr_get(x->client, embedsnapshot))
        dictionary_getattribute(saved, embedsnapshot, embedsnapshot, x->client);
    long autosave = autosave_default;
    dictionary_getlong(saved, gensym("autosave"), &autosave);
    x->autosave = autosave != 0;
    _dictionary *snapshot = snapshot_dictionaryvalue(saved, gensym("snapshot"));
    t_snapshotreader *reader = snapshot ? snapshotreader_from_dictionary(snapshot) : nullptr;
    if (reader && snapshotreader_fitstype(reader, x->typecount, x->types, 1)) {
        // A document's list names only snapshots of types the client takes.
        const long current = parse_reader(x, reader, -1);
        x->current = current < size(x) ? current : -1;
    }
    if (reader)
        object_free(reader);
}

}  // namespace vorl::presets
