// snapshot_writer.cpp: the snapshot writer (class "snapshotwriter" in "nobox"): it holds a snapshot's
// header, state, list form and file, builds the snapshot dictionary in its key order, and writes the
// dictionary, without its file reference, as the JSON text of a ".vorlsnap" file.
#include "presets/snapshotfile/snapshot_writer.h"

#include <cstring>
#include <string>
#include <utility>

#include "kernel/base/method_cast.h"
#include "presets/snapshotfile/snapshot_file.h"
#include "presets/snapshotfile/snapshot_folder.h"
#include "presets/snapshotfile/snapshot_reader.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jsonwriter.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

namespace {

// A borrowing writer frees nothing here, because its state and list form still belong to the
// caller. Both pointers are cleared either way, so calling this again frees nothing twice.
void forget_parts(t_snapshotwriter *x)
{
    if (!x->borrowed) {
        if (x->payload)
            object_free(x->payload);
        if (x->list)
            object_free(x->list);
    }
    x->payload = x->list = nullptr;
}

// The built dictionary belongs to the writer even when the writer borrows its parts, so it is
// freed without looking at the borrowed flag. The parts go through forget_parts, which does look
// at it.
void snapshotwriter_free(t_snapshotwriter *x)
{
    if (x->dictionary)
        object_free(x->dictionary);
    x->dictionary = nullptr;
    forget_parts(x);
}

// The static local makes and registers the class on the first call; later calls get the same
// pointer, so the class is registered under its name only once.
vorlclass *writer_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("snapshotwriter", nullptr, vorl::as_method(snapshotwriter_free),
                                    sizeof(t_snapshotwriter), nullptr, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// Replaces a part of the writer: a copy of the given dictionary unless the writer borrows.
void keep_part(t_snapshotwriter *x, _dictionary *t_snapshotwriter::*part, _dictionary *given)
{
    if (!x)
        return;
    // A borrowing writer must not free the old part, which is still the caller's.
    if (x->*part && !x->borrowed)
        object_free(x->*part);
    // Null clears the part in either mode. A borrowing writer keeps the very pointer it was given,
    // so the caller has to keep that dictionary alive for as long as the writer may build from it.
    x->*part = given && !x->borrowed ? dictionary_clone(given) : given;
}

// The writer's state and list form in the built dictionary: a borrowing writer's are only referred to,
// so that building again never frees what the caller still owns.
void append_parts(t_snapshotwriter *x, _dictionary *d)
{
    // A missing part leaves its key out altogether instead of storing an empty entry.
    for (auto [key, part] : {std::pair{gensym("snapshot"), x->payload}, {gensym("snapshotlist"), x->list}}) {
        if (!part)
            continue;
        atom a;
        atom_setobj(&a, part);
        dictionary_appendatom_flags(d, key, &a, x->borrowed ? DICTIONARY_ENTRY_BORROWED : DICTIONARY_ENTRY_CLONE);
    }
}

// Makes the dictionary own its state and list form: copies of a borrowing writer's parts, or, when
// handed over, the parts themselves.
void own_parts(t_snapshotwriter *x, _dictionary *d, bool hand_over)
{
    // An owning writer's dictionary already got copies from append_parts, so nothing is left to
    // do.
    if (!x->borrowed)
        return;
    // Each part goes in under the key append_parts used, in place of the entry that only referred
    // to it. With hand_over the caller's own dictionary goes in and stops being the caller's;
    // otherwise a clone goes in and the caller's part stays untouched.
    for (auto [key, part] : {std::pair{gensym("snapshot"), x->payload}, {gensym("snapshotlist"), x->list}})
        if (part)
            if (_dictionary *kept = hand_over ? part : dictionary_clone(part))
                dictionary_appenddictionary(d, key, &kept->ob);
}

}  // namespace

t_snapshotwriter *snapshotwriter_new(symbol *name, symbol *origin, const char *type, const char *subtype, char embed,
                                     char borrowed)
{
    // Type and subtype have no default, unlike name and origin, which fall back to the empty
    // symbol.
    if (!type || !subtype)
        return nullptr;
    auto *x = static_cast<t_snapshotwriter *>(object_alloc(writer_class()));
    if (!x)
        return nullptr;
    symbol *empty = _common_symbols->s_empty;
    x->name = name ? name : empty;
    x->origin = origin ? origin : empty;
    x->type = gensym(type);
    x->subtype = gensym(subtype);
    x->dictionary = dictionary_new();
    x->payload = x->list = nullptr;
    x->filename = x->filepath = empty;
    // -1 means that no position is known; snapshotwriter_copyfileref starts from the same value.
    x->filepos = -1;
    x->embed = embed;
    x->zipped = 0;
    x->borrowed = borrowed;
    return x;
}

t_snapshotwriter *snapshotwriter_fromsnapshot(_dictionary *snapshot)
{
    if (!snapshot)
        return nullptr;
    t_snapshotwriter *x = snapshotwriter_new(snapshot_getname(snapshot), snapshot_getorigin(snapshot),
                                             snapshot_gettype(snapshot)->name, snapshot_getsubtype(snapshot)->name,
                                             snapshot_getembed(snapshot), 0);
    if (!x)
        return nullptr;
    snapshotwriter_copyfileref(x, snapshot);
    // Without a reader the writer is still returned, with its header and file reference but
    // without state or list form. A non-null result therefore does not show that a state was
    // found.
    if (t_snapshotreader *reader = snapshotreader_from_dictionary(snapshot)) {
        // The reader hands out copies, which the writer owns.
        snapshotreader_getpayload(reader, &x->payload);
        snapshotreader_getlist(reader, &x->list);
        object_free(reader);
    }
    return x;
}

void snapshotwriter_addpayload(t_snapshotwriter *x, _dictionary *payload)
{
    keep_part(x, &t_snapshotwriter::payload, payload);
}

void snapshotwriter_addlist(t_snapshotwriter *x, _dictionary *list) { keep_part(x, &t_snapshotwriter::list, list); }

void snapshotwriter_addfileref(t_snapshotwriter *x, symbol *filename, symbol *folderpath, int64_t position)
{
    if (!x)
        return;
    symbol *empty = _common_symbols->s_empty;
    x->filename = filename ? filename : empty;
    // A dot anywhere in the name counts as an extension: "verse" becomes "verse.vorlsnap", while
    // "verse.2" stays as it is. An empty name stays empty, because that is how the writer marks
    // that it has no file yet.
    if (*x->filename->name && !std::strchr(x->filename->name, '.'))
        x->filename = gensym((std::string(x->filename->name) + ".vorlsnap").c_str());
    x->filepath = folderpath ? folderpath : empty;
    x->filepos = position;
}

void snapshotwriter_copyfileref(t_snapshotwriter *x, _dictionary *snapshot)
{
    _dictionary *ref = snapshot_dictionaryvalue(snapshot, gensym("fileref"));
    if (!x || !ref)
        return;
    symbol *empty = _common_symbols->s_empty;
    symbol *filename = snapshot_symbolvalue(ref, gensym("filename"));
    symbol *filepath = snapshot_symbolvalue(ref, gensym("filepath"));
    long position = -1;
    dictionary_getlong(ref, gensym("filepos"), &position);
    // The name is taken as the snapshot stored it; no extension is added here, as
    // snapshotwriter_addfileref would do.
    x->filename = filename ? filename : empty;
    x->filepath = filepath ? filepath : empty;
    x->filepos = position;
}

void snapshotwriter_setembed(t_snapshotwriter *x, char embed)
{
    if (x)
        x->embed = embed;
}

void snapshotwriter_setorigin(t_snapshotwriter *x, symbol *origin)
{
    if (x)
        x->origin = origin ? origin : _common_symbols->s_empty;
}

void snapshotwriter_resetfilename(t_snapshotwriter *x)
{
    // Only the name goes. The folder stays, so the newly chosen name lands in the same folder.
    if (x)
        x->filename = _common_symbols->s_empty;
}

void snapshotwriter_createdict(t_snapshotwriter *x, char with_fileref)
{
    if (!x)
        return;
    // Each build starts afresh from the present fields. Pointers into the dictionary of an earlier
    // build are no longer valid after this.
    if (x->dictionary)
        object_free(x->dictionary);
    _dictionary *d = x->dictionary = dictionary_new();
    if (!d)
        return;
    dictionary_appendsym(d, gensym("filetype"), gensym("Q38Snapshot"));
    dictionary_appendlong(d, gensym("version"), 2);
    dictionary_appendlong(d, gensym("minorversion"), 0);
    dictionary_appendsym(d, gensym("name"), x->name);
    dictionary_appendsym(d, gensym("origin"), x->origin);
    dictionary_appendsym(d, gensym("type"), x->type);
    dictionary_appendsym(d, gensym("subtype"), x->subtype);
    dictionary_appendlong(d, gensym("embed"), x->embed);
    if (x->zipped)
        dictionary_appendlong(d, gensym("snapshot_is_zipped"), 1);
    append_parts(x, d);
    // An empty file name means there is no file to refer to, even when the reference is asked for.
    if (with_fileref && x->filename != _common_symbols->s_empty)
        snapshot_append_fileref(d, x->name, x->filename, x->filepath, x->origin, x->filepos);
}

vorl_err snapshotwriter_buildtodictionary(t_snapshotwriter *x, _dictionary **out)
{
    if (!out)
        return -1;
    *out = nullptr;
    if (!x)
        return -1;
    snapshotwriter_createdict(x, 1);
    *out = x->dictionary ? dictionary_clone(x->dictionary) : nullptr;
    // The clone may still refer to a borrowing writer's parts. Giving it its own copies lets the
    // result outlive both the writer and the caller's parts.
    if (*out)
        own_parts(x, *out, false);
    return *out ? 0 : -1;
}

_dictionary *snapshotwriter_extractdictionary(t_snapshotwriter *x)
{
    if (!x)
        return nullptr;
    snapshotwriter_createdict(x, 1);
    _dictionary *d = x->dictionary;
    if (d)
        own_parts(x, d, true);
    // The caller owns the dictionary from here on, so the writer must let go of it or its free
    // routine would free it as well.
    x->dictionary = nullptr;
    // An owning writer's parts were copied into the dictionary, so the originals are freed. A
    // borrowing writer's parts now live in the dictionary and may only be forgotten.
    if (!x->borrowed)
        forget_parts(x);
    x->payload = x->list = nullptr;
    return d;
}

vorl_err snapshotwriter_saveto(t_snapshotwriter *x, const char *filename, short path)
{
    if (!x || !filename)
        return -1;
    snapshotwriter_createdict(x, 0);
    t_jsonwriter *json = jsonwriter_new();
    if (!json)
        return -1;
    char **text = nullptr;
    vorl_err err = jsonwriter_writedictionary(json, &x->dictionary->ob);
    if (err == VORL_ERR_NONE)
        err = jsonwriter_getoutput(json, &text);
    // The text has to outlive the JSON writer, which is freed next. After detaching, this function
    // owns the handle and frees it itself.
    if (err == VORL_ERR_NONE && text)
        jsonwriter_detachoutput(json, 1);
    object_free(json);
    // A writer that reports success but gives no text counts as a failure too.
    if (err != VORL_ERR_NONE || !text)
        return err != VORL_ERR_NONE ? err : -1;
    sysfile_handle file = nullptr;
    // When the file cannot be made the write is skipped, but the text is still freed below.
    err = path_createsysfile(filename, path, kSnapshotFileType, &file);
    if (err == VORL_ERR_NONE) {
        err = sysfile_writetextfile(file, text, 0);
        sysfile_close(file);
    }
    sysmem_freehandle(text);
    return err;
}

vorl_err snapshotwriter_writefilesnapshot(t_snapshotwriter *x)
{
    if (!x)
        return -1;
    // A new name stands for a new file, so a position kept from an earlier file no longer applies.
    if (x->filename == _common_symbols->s_empty) {
        x->filename = snapshot_newname(x);
        x->filepos = -1;
        if (x->filename == _common_symbols->s_empty)
            return -1;
    }
    if (x->filepath == _common_symbols->s_empty)
        x->filepath = snapshot_snapshotfolder();
    if (x->filepath == _common_symbols->s_empty)
        return -1;  // no folder at all: never the file system's root
    // Names copied from a snapshot's file reference arrive here without an extension check. The
    // search for a dot stops after 511 characters.
    if (!std::memchr(x->filename->name, '.', strnlen(x->filename->name, 511)))
        x->filename = gensym((std::string(x->filename->name) + ".vorlsnap").c_str());
    const std::string full = std::string(x->filepath->name) + "/" + x->filename->name;
    char name[VORL_PATH_CHARS] = {};
    short path = 0;
    // Splits the joined text into the path number and the bare file name that
    // snapshotwriter_saveto takes.
    if (path_frompotentialpathname(full.c_str(), &path, name) != VORL_ERR_NONE)
        return -1;
    // The name and folder chosen above stay in the writer, so a later build with the file
    // reference points to this file.
    return snapshotwriter_saveto(x, name, path);
}
