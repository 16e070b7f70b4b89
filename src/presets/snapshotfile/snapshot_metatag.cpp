// snapshot_metatag.cpp: the record the file database keeps of a snapshot file: the snapshot's name,
// origin, type and subtype, the identity of the file (and of each entry of a list file) and the
// version, read by the rules every snapshot reading follows.
#include "presets/snapshotfile/snapshot_metatag.h"

#include <cstdio>
#include <string>

#include "kernel/utils/strutil.h"
#include "logging/vorllog.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// A symbol value, also given as a string; null when absent or of another type.
symbol *symbol_of(_dictionary *d, const char *key)
{
    symbol *s = nullptr;
    if (dictionary_getsym(d, gensym(key), &s) == VORL_ERR_NONE && s)
        return s;
    const char *text = nullptr;
    if (dictionary_getstring(d, gensym(key), &text) == VORL_ERR_NONE && text)
        return gensym(text);
    return nullptr;
}

// The header of a snapshot as its reading rules take it: false when it is not a readable snapshot.
struct Header {
    symbol *name = nullptr;
    symbol *origin = nullptr;
    symbol *type = nullptr;
    symbol *subtype = nullptr;
    long version = 0;
    long minorversion = 0;

    bool read(_dictionary *d)
    {
        if (!d || !symbol_of(d, "filetype") || !(type = symbol_of(d, "type")) ||
            dictionary_getlong(d, gensym("version"), &version) != VORL_ERR_NONE || version > 2 ||
            !(name = symbol_of(d, "name")))
            return false;
        dictionary_getlong(d, gensym("minorversion"), &minorversion);
        origin = symbol_of(d, "origin");
        subtype = symbol_of(d, "subtype");
        symbol *empty = gensym("");
        origin = origin ? origin : empty;
        subtype = subtype ? subtype : empty;
        return true;
    }
};

_dictionary *record_of(_dictionary *snapshot, const char *filename, short path, long position)
{
    Header h;
    if (!h.read(snapshot))
        return nullptr;
    _dictionary *record = dictionary_new();
    dictionary_appendstring(record, gensym("name"), h.name->name);
    dictionary_appendstring(record, gensym("origin"), h.origin->name);
    dictionary_appendstring(record, gensym("type"), h.type->name);
    dictionary_appendstring(record, gensym("subtype"), h.subtype->name);
    dictionary_appendstring(record, gensym("snapshotfileid"), snapshot_createfileid(filename, path, h.origin, position).c_str());
    dictionary_appendlong(record, gensym("version"), h.version);
    dictionary_appendlong(record, gensym("minorversion"), h.minorversion);
    return record;
}

}  // namespace

std::string snapshot_createfileid(const char *filename, short path, symbol *origin, long position)
{
    // Without the full path the text would be the same for every file of that origin and position.
    char full[VORL_PATH_CHARS] = "";
    if (path_topotentialname(path, filename ? filename : "", full, 0) != VORL_ERR_NONE) {
        vorllogger_log(nullptr, VORLLOG_ERROR, "snapshot_createfileid: error getting full path name");
        return "";
    }
    char pos[24];
    std::snprintf(pos, sizeof pos, "%ld", position);
    const std::string text = std::string(full) + (origin ? origin->name : "") + pos;
    char *digest = nullptr;
    std::string id;
    if (md5_hash(text.data(), static_cast<unsigned long>(text.size()), &digest) == 0 && digest)
        id = digest;
    sysmem_freeptr(digest);
    return id;
}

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
