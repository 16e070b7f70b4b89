// snapshot_metatag.cpp: the record the file database keeps of a snapshot file: the snapshot's name,
// origin, type and subtype, the identity of the file (and of each entry of a list file) and the
// version, read by the rules every snapshot reading follows.
#include "presets/snapshotfile/snapshot_metatag.h"

#include "presets/snapshotfile/snapshot_file.h"
#include "presets/snapshotfile/snapshot_reader.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"

namespace {

_dictionary *record_of(_dictionary *snapshot, const char *filename, short path, long position)
{
    t_snapshotreader *reader = snapshotreader_from_dictionary(snapshot);
    if (!reader)
        return nullptr;
    symbol *id = snapshot_createfileid(filename, path, reader->origin, position);
    _dictionary *record = dictionary_new();
    dictionary_appendstring(record, gensym("name"), reader->name->name);
    dictionary_appendstring(record, gensym("origin"), reader->origin->name);
    dictionary_appendstring(record, gensym("type"), reader->type->name);
    dictionary_appendstring(record, gensym("subtype"), reader->subtype->name);
    dictionary_appendstring(record, gensym("snapshotfileid"), id ? id->name : "");
    dictionary_appendlong(record, gensym("version"), static_cast<long>(reader->version));
    dictionary_appendlong(record, gensym("minorversion"), static_cast<long>(reader->minorversion));
    object_free(reader);
    return record;
}

}  // namespace

void snapshotlist_createmetatag(_dictionary *snapshot, _dictionary **metadata, const char *filename, short path,
                                long position)
{
    if (!metadata)
        return;
    *metadata = record_of(snapshot, filename, path, position);
    if (!*metadata)
        return;
    object *list = nullptr;
    object *entries = nullptr;
    if (dictionary_getdictionary(snapshot, gensym("snapshotlist"), &list) != VORL_ERR_NONE || !list ||
        dictionary_getatomarray(reinterpret_cast<_dictionary *>(list), gensym("entries"), &entries) != VORL_ERR_NONE ||
        !entries)
        return;
    long count = 0;
    atom *items = nullptr;
    atomarray_getatoms(reinterpret_cast<_atomarray *>(entries), &count, &items);
    // The array owns the entries' records, so that they go with the metadata when it is freed.
    _atomarray *records = atomarray_new(0, nullptr);
    if (records)
        atomarray_flags(records, ATOMARRAY_FLAG_FREECHILDREN);
    for (long i = 0; records && i < count; ++i) {
        auto *entry = reinterpret_cast<_dictionary *>(atom_getobj(items + i));
        if (!entry || object_classname(entry) != gensym("dictionary"))
            continue;
        if (_dictionary *record = record_of(entry, filename, path, i)) {
            atom a;
            atom_setobj(&a, record);
            atomarray_appendatom(records, &a);
        }
    }
    if (!records || atomarray_getsize(records) == 0) {
        if (records)
            object_free(records);
        return;
    }
    dictionary_appendatomarray(*metadata, gensym("snapshotlist"), reinterpret_cast<object *>(records));
    long current = 0;
    if (dictionary_getlong(reinterpret_cast<_dictionary *>(list), gensym("current_snapshot"), &current) == VORL_ERR_NONE)
        dictionary_appendlong(*metadata, gensym("current_snapshot"), current);
}
