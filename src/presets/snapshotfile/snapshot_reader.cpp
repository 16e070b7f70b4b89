// snapshot_reader.cpp: the snapshot reader (class "snapshotreader" in "nobox"): a snapshot dictionary
// taken by the reading rules, from a dictionary, a file or another snapshot's file reference, and what
// it answers of the snapshot, its state, its list form and the types it suits.
#include "presets/snapshotfile/snapshot_reader.h"

#include <string>

#include "files/json/json_text.h"
#include "kernel/base/method_cast.h"
#include "presets/snapshotfile/snapshot_file.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

namespace {

// The payload and list fields are not freed, because they point inside the dictionary and go with
// it.
void snapshotreader_free(t_snapshotreader *x)
{
    if (x->dictionary)
        object_free(x->dictionary);
    x->dictionary = nullptr;
}

// Registered on first use, which may be on the file database's harvesting thread.
vorlclass *reader_class()
{
    // A function-local static is initialised once even when several threads arrive together, the
    // later ones waiting, so the class is registered a single time.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("snapshotreader", nullptr, vorl::as_method(snapshotreader_free),
                                    sizeof(t_snapshotreader), nullptr, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

symbol *or_empty(symbol *s) { return s ? s : _common_symbols->s_empty; }

// The reader's fields as they are before a dictionary is taken.
void clear_fields(t_snapshotreader *x)
{
    // The dictionary field is left alone here, so each caller sets it first. An empty filename or
    // filepath later means that there is no file to read from.
    x->payload = x->list = nullptr;
    x->filetype = x->type = x->subtype = x->name = x->origin = _common_symbols->s_empty;
    x->filename = x->filepath = _common_symbols->s_empty;
    x->version = x->minorversion = x->zipped = 0;
    x->filepos = -1;
}

// A copy of the dictionary under the key in *out: 0, or -1 with null.
vorl_err clone_into(_dictionary *d, _dictionary **out)
{
    if (!out)
        return -1;
    *out = d ? dictionary_clone(d) : nullptr;
    return *out ? 0 : -1;
}

// The state or list form of a reader, or else of its referenced file.
vorl_err part_of(t_snapshotreader *x, _dictionary *own, _dictionary *t_snapshotreader::*part, _dictionary **out)
{
    if (out)
        *out = nullptr;
    if (!x || !out)
        return -1;
    if (own)
        return clone_into(own, out);
    if (x->filename == _common_symbols->s_empty)
        return -1;
    t_snapshotreader *file = snapshotreader_from_fileref(x);
    if (!file)
        return -1;
    // The clone has to come before the free: the part belongs to the file reader's dictionary and
    // would dangle afterwards.
    const vorl_err err = clone_into(file->*part, out);
    object_free(file);
    return err;
}

}  // namespace

// Text is interned through gensym, so a value stored as a string compares equal by pointer to the
// same value stored as a symbol.
symbol *snapshot_symbolvalue(_dictionary *d, symbol *key)
{
    if (!d || !key)
        return nullptr;
    symbol *s = nullptr;
    if (dictionary_getsym(d, key, &s) == VORL_ERR_NONE && s)
        return s;
    const char *text = nullptr;
    return dictionary_entryisstring(d, key) && dictionary_getstring(d, key, &text) == VORL_ERR_NONE && text
               ? gensym(text)
               : nullptr;
}

// The result is borrowed from d and is not a copy: it lasts no longer than d and must not be freed
// by the caller.
_dictionary *snapshot_dictionaryvalue(_dictionary *d, symbol *key)
{
    object *value = nullptr;
    if (!d || !dictionary_entryisdictionary(d, key) || dictionary_getdictionary(d, key, &value) != VORL_ERR_NONE)
        return nullptr;
    return reinterpret_cast<_dictionary *>(value);
}

t_snapshotreader *snapshotreader_new()
{
    auto *x = static_cast<t_snapshotreader *>(object_alloc(reader_class()));
    if (!x)
        return nullptr;
    // Set before any parse or free, since both test this pointer to decide whether there is a
    // dictionary to release.
    x->dictionary = nullptr;
    clear_fields(x);
    return x;
}

vorl_err snapshotreader_parse(t_snapshotreader *x, _dictionary *snapshot)
{
    if (!x)
        return -1;
    // Parsing the dictionary the reader already holds is allowed and rereads its fields. Without
    // the second test it would be freed just before being read.
    if (x->dictionary && x->dictionary != snapshot)
        object_free(x->dictionary);
    x->dictionary = snapshot;
    clear_fields(x);
    long version = 0;
    symbol *filetype = snapshot_symbolvalue(snapshot, gensym("filetype"));
    symbol *type = snapshot_symbolvalue(snapshot, gensym("type"));
    // A null snapshot ends here: both lookups answer null, so dictionary_getlong is not reached.
    if (!filetype || !type || dictionary_getlong(snapshot, gensym("version"), &version) != VORL_ERR_NONE)
        return -1;
    long minor = 0;
    dictionary_getlong(snapshot, gensym("minorversion"), &minor);
    symbol *name = snapshot_symbolvalue(snapshot, gensym("name"));
    // The last refusal, placed before any field is filled: version 2 passes, version 3 does not. A
    // refused dictionary stays owned by the reader while the fields keep their cleared values.
    if (version > 2 || !name)
        return -1;
    x->filetype = filetype;
    x->type = type;
    x->version = version;
    x->minorversion = minor;
    x->name = name;
    x->origin = or_empty(snapshot_symbolvalue(snapshot, gensym("origin")));
    x->subtype = or_empty(snapshot_symbolvalue(snapshot, gensym("subtype")));
    long zipped = 0;
    dictionary_getlong(snapshot, gensym("snapshot_is_zipped"), &zipped);
    x->zipped = zipped;
    // These two point into the dictionary just taken, so they hold only until it is replaced or
    // freed.
    x->payload = snapshot_dictionaryvalue(snapshot, gensym("snapshot"));
    x->list = snapshot_dictionaryvalue(snapshot, gensym("snapshotlist"));
    if (_dictionary *ref = snapshot_dictionaryvalue(snapshot, gensym("fileref"))) {
        x->filename = or_empty(snapshot_symbolvalue(ref, gensym("filename")));
        x->filepath = or_empty(snapshot_symbolvalue(ref, gensym("filepath")));
        long position = -1;
        dictionary_getlong(ref, gensym("filepos"), &position);
        x->filepos = position;
    }
    return 0;
}

// Works on a clone, so the caller keeps ownership of its dictionary and later changes to it do not
// reach the reader.
t_snapshotreader *snapshotreader_from_dictionary(_dictionary *snapshot)
{
    _dictionary *copy = snapshot ? dictionary_clone(snapshot) : nullptr;
    if (!copy)
        return nullptr;
    t_snapshotreader *x = snapshotreader_new();
    if (!x) {
        object_free(copy);
        return nullptr;
    }
    if (snapshotreader_parse(x, copy) != 0) {
        // Frees the copy as well, which the reader has owned since the parse call; freeing it
        // separately would release it twice.
        object_free(x);
        return nullptr;
    }
    return x;
}

t_snapshotreader *snapshotreader_from_filename(const char *filename, short path)
{
    sysfile_handle file = nullptr;
    if (!filename || path_opensysfile(filename, path, &file, READ_PERM) != VORL_ERR_NONE)
        return nullptr;
    char **text = sysmem_newhandle(0);
    const bool read = text && sysfile_readtextfile(file, text, 0, TEXT_NULL_TERMINATE) == VORL_ERR_NONE;
    sysfile_close(file);
    _dictionary *snapshot = read ? dictionary_new() : nullptr;
    const bool parsed =
        snapshot && dictionary_deserializeblob(snapshot, sysmem_handlesize(text), *text) == VORL_ERR_NONE;
    sysmem_freehandle(text);
    t_snapshotreader *x = parsed ? snapshotreader_new() : nullptr;
    // No reader has taken the dictionary yet at this point, so it is freed by hand. After the
    // parse below, freeing the reader is enough.
    if (!x) {
        if (snapshot)
            object_free(snapshot);
        return nullptr;
    }
    if (snapshotreader_parse(x, snapshot) != 0) {
        object_free(x);
        return nullptr;
    }
    return x;
}

t_snapshotreader *snapshotreader_from_fileref(t_snapshotreader *x)
{
    if (!x || x->filepath == _common_symbols->s_empty)
        return nullptr;
    // Folder "/a/b" and file "c.vorlsnap" give "/a/b/c.vorlsnap", which is then resolved into the
    // folder id and name that the file reader takes.
    const std::string full = std::string(x->filepath->name) + "/" + x->filename->name;
    char name[VORL_PATH_CHARS] = {};
    short path = 0;
    if (path_frompathname(full.c_str(), &path, name) != VORL_ERR_NONE)
        return nullptr;
    return snapshotreader_from_filename(name, path);
}

vorl_err snapshotreader_getsnapshot(t_snapshotreader *x, _dictionary **out)
{
    if (out)
        *out = nullptr;
    return x ? clone_into(x->dictionary, out) : -1;
}

vorl_err snapshotreader_getpayload(t_snapshotreader *x, _dictionary **out)
{
    return part_of(x, x ? x->payload : nullptr, &t_snapshotreader::payload, out);
}

vorl_err snapshotreader_getlist(t_snapshotreader *x, _dictionary **out)
{
    return part_of(x, x ? x->list : nullptr, &t_snapshotreader::list, out);
}

// Looks only in the held dictionary, never in the referenced file, so this can answer 0 where
// snapshotreader_getpayload still succeeds by reading the file.
long snapshotreader_haspayload(t_snapshotreader *x)
{
    return x && x->dictionary && snapshot_dictionaryvalue(x->dictionary, gensym("snapshot")) ? 1 : 0;
}

long snapshotreader_haslist(t_snapshotreader *x)
{
    return x && x->dictionary && snapshot_dictionaryvalue(x->dictionary, gensym("snapshotlist")) ? 1 : 0;
}

symbol *snapshotreader_getname(t_snapshotreader *x) { return x ? x->name : _common_symbols->s_empty; }
symbol *snapshotreader_getorigin(t_snapshotreader *x) { return x ? x->origin : _common_symbols->s_empty; }
symbol *snapshotreader_gettype(t_snapshotreader *x) { return x ? x->type : _common_symbols->s_empty; }
symbol *snapshotreader_getsubtype(t_snapshotreader *x) { return x ? x->subtype : _common_symbols->s_empty; }

void snapshotreader_getversion(t_snapshotreader *x, int64_t *version, int64_t *minorversion)
{
    if (version)
        *version = x ? x->version : 0;
    if (minorversion)
        *minorversion = x ? x->minorversion : 0;
}

symbol *snapshotreader_getfileid(t_snapshotreader *x)
{
    // Read from the dictionary at each call, so a reference appended after parsing is seen here,
    // while the filename and filepath fields keep what the parse found.
    return x ? snapshot_getfileid(x->dictionary) : _common_symbols->s_empty;
}

// With check_list set, a list is judged by its entries: entries of types A and B fit the types {A,
// B}, but against {A} the second entry makes the answer 0. Otherwise the reader's own type must be
// among those given.
long snapshotreader_fitstype(t_snapshotreader *x, long count, symbol **types, char check_list)
{
    if (!x)
        return 0;
    // Symbols are compared by pointer, which suffices because they are interned. A null types
    // array matches nothing.
    const auto among = [count, types](symbol *type) {
        for (long i = 0; i < count; ++i)
            if (types && types[i] == type)
                return true;
        return false;
    };
    if (!check_list || x->type != gensym("list"))
        return count > 0 && among(x->type) ? 1 : 0;
    object *entries = nullptr;
    long size = 0;
    atom *items = nullptr;
    // A list without entries has nothing that could fail to fit, so it suits any types, even when
    // count is 0.
    if (!x->list || dictionary_getatomarray(x->list, gensym("entries"), &entries) != VORL_ERR_NONE || !entries ||
        atomarray_getatoms(reinterpret_cast<_atomarray *>(entries), &size, &items) != VORL_ERR_NONE || size == 0)
        return 1;
    for (long i = 0; i < size; ++i) {
        object *item = atom_gettype(items + i) == AT_OBJECT ? static_cast<object *>(atom_getobj(items + i)) : nullptr;
        // Entries that are not dictionaries, or that the reading rules refuse below, are passed
        // over and do not count against the list; if all are passed over, the answer is 1.
        if (!item || object_classname(item) != gensym("dictionary"))
            continue;
        t_snapshotreader *entry = snapshotreader_from_dictionary(reinterpret_cast<_dictionary *>(item));
        if (!entry)
            continue;
        const bool fits = count > 0 && among(entry->type);
        // Freed before the test so that the early return does not leak the entry's reader and its
        // cloned dictionary.
        object_free(entry);
        if (!fits)
            return 0;
    }
    return 1;
}
