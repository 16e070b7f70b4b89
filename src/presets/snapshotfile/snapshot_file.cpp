// snapshot_file.cpp: the header values of snapshot dictionaries, their file identity and reference,
// embedding, and finding, writing again and deleting the referenced file.
#include "presets/snapshotfile/snapshot_file.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "files/interface/interface_vorldb.h"
#include "kernel/utils/strutil.h"
#include "logging/vorllog.h"
#include "presets/snapshotfile/snapshot_reader.h"
#include "presets/snapshotfile/snapshot_writer.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// A missing value comes back as the empty symbol, so the getters below can be compared with
// s_empty and need no null check.
symbol *header_value(_dictionary *snapshot, const char *key)
{
    symbol *s = snapshot_symbolvalue(snapshot, gensym(key));
    return s ? s : _common_symbols->s_empty;
}

_dictionary *reference_of(_dictionary *snapshot) { return snapshot_dictionaryvalue(snapshot, gensym("fileref")); }

// The state and list form of the snapshot, fetched from its file when the dictionary lacks them, put in
// the dictionary.
void fill(_dictionary *snapshot)
{
    // Without a reader the dictionary stays as it was. The two parts are fetched independently, so
    // failing to get one does not hold back the other.
    t_snapshotreader *reader = snapshotreader_from_dictionary(snapshot);
    if (!reader)
        return;
    _dictionary *part = nullptr;
    if (snapshotreader_getpayload(reader, &part) == VORL_ERR_NONE)
        dictionary_appenddictionary(snapshot, gensym("snapshot"), &part->ob);
    if (snapshotreader_getlist(reader, &part) == VORL_ERR_NONE)
        dictionary_appenddictionary(snapshot, gensym("snapshotlist"), &part->ob);
    object_free(reader);
}

// Whether a reference a document brought may be written to: a snapshot file name, or none at all
// (a new name is then chosen in the snapshot folder).
bool writable_reference(_dictionary *snapshot)
{
    // Both outputs are always set, with the empty symbol for a missing value, so comparing the
    // pointer is enough to tell that there is no name.
    symbol *folder = nullptr, *filename = nullptr;
    snapshot_getfilepathandname(snapshot, &folder, &filename);
    return filename == _common_symbols->s_empty || snapshot_isfilename(filename);
}

}  // namespace

symbol *snapshot_getname(_dictionary *snapshot) { return header_value(snapshot, "name"); }
symbol *snapshot_getorigin(_dictionary *snapshot) { return header_value(snapshot, "origin"); }
symbol *snapshot_gettype(_dictionary *snapshot) { return header_value(snapshot, "type"); }
symbol *snapshot_getsubtype(_dictionary *snapshot) { return header_value(snapshot, "subtype"); }

void snapshot_setname(_dictionary *snapshot, symbol *name)
{
    if (snapshot && name)
        dictionary_appendsym(snapshot, gensym("name"), name);
}

// A missing key, like a null snapshot, reads as 0.
char snapshot_getembed(_dictionary *snapshot)
{
    long embed = 0;
    if (snapshot)
        dictionary_getlong(snapshot, gensym("embed"), &embed);
    return static_cast<char>(embed);
}

// The mode and the stored "embed" value run opposite ways: mode 0 stores 1 and brings the state
// into the dictionary, mode 1 stores 0 and moves it out to a file. Mode 2 brings the state in and
// leaves the value alone; other modes do nothing.
void snapshot_setembed(_dictionary *snapshot, long mode)
{
    if (!snapshot || !snapshot_maywritefiles())
        return;
    // Read before the value is overwritten, because mode 0 fetches the state only when coming from
    // 0 and mode 1 writes a file only when coming from 1.
    const char old = snapshot_getembed(snapshot);
    if (mode == 2) {
        fill(snapshot);
    } else if (mode == 0) {
        dictionary_appendlong(snapshot, gensym("embed"), 1);
        if (old == 0)
            fill(snapshot);
    } else if (mode == 1) {
        dictionary_appendlong(snapshot, gensym("embed"), 0);
        if (old != 1)
            return;
        // Noted before the write, so that the test after it concerns the reference the snapshot
        // came with.
        const bool referenced = reference_of(snapshot) != nullptr;
        symbol *filename = nullptr, *folder = nullptr;
        if (snapshot_writefile(snapshot, &filename, &folder) != VORL_ERR_NONE)
            return;  // the state stays where it is rather than go nowhere
        // A snapshot made elsewhere may have had no reference: it gets the file just written.
        if (!referenced)
            snapshot_append_fileref(snapshot, snapshot_getname(snapshot), filename, folder,
                                    snapshot_getorigin(snapshot), -1);
        // The state is removed only once the file has been written, as until then the dictionary
        // may hold the only copy.
        dictionary_deleteentry(snapshot, gensym("snapshot"));
        dictionary_deleteentry(snapshot, gensym("snapshotlist"));
    }
}

// The id is a hash of the full path, the origin and the position, not of the file's content:
// saving over a file keeps its id, moving it changes it. Returns null on failure.
symbol *snapshot_createfileid(const char *filename, short path, symbol *origin, long position)
{
    // Without the full path the text would be the same for every file of that origin and position.
    char full[VORL_PATH_CHARS] = "";
    if (path_topotentialname(path, filename ? filename : "", full, 0) != VORL_ERR_NONE) {
        vorllogger_log(nullptr, VORLLOG_ERROR, "snapshot_createfileid: error getting full path name");
        return nullptr;
    }
    char pos[24];
    std::snprintf(pos, sizeof pos, "%d", static_cast<int>(position));
    // The three parts are joined without separators, so a position of -1 simply adds "-1" at the
    // end.
    const std::string text = std::string(full) + (origin ? origin->name : "") + pos;
    char *digest = nullptr;
    symbol *id = nullptr;
    if (md5_hash(text.data(), static_cast<unsigned long>(text.size()), &digest) == 0 && digest)
        id = gensym(digest);
    // gensym keeps its own copy of the text, so the digest can go.
    sysmem_freeptr(digest);
    return id;
}

symbol *snapshot_getfileid(_dictionary *snapshot)
{
    symbol *id = snapshot_symbolvalue(reference_of(snapshot), gensym("snapshotfileid"));
    return id ? id : _common_symbols->s_empty;
}

void snapshot_getfilepathandname(_dictionary *snapshot, symbol **folderpath, symbol **filename)
{
    _dictionary *ref = reference_of(snapshot);
    symbol *folder = snapshot_symbolvalue(ref, gensym("filepath"));
    symbol *name = snapshot_symbolvalue(ref, gensym("filename"));
    // Either output may be null when the caller wants only the other.
    if (folderpath)
        *folderpath = folder ? folder : _common_symbols->s_empty;
    if (filename)
        *filename = name ? name : _common_symbols->s_empty;
}

void snapshot_append_fileref(_dictionary *snapshot, symbol *name, symbol *filename, symbol *folderpath,
                             symbol *origin, long position)
{
    if (!snapshot)
        return;
    symbol *empty = _common_symbols->s_empty;
    // The reference is built on its own and attached in the last step, so a failure on the way
    // leaves any earlier reference of the snapshot in place.
    _dictionary *ref = dictionary_new();
    if (!ref)
        return;
    dictionary_appendsym(ref, gensym("name"), name ? name : empty);
    dictionary_appendsym(ref, gensym("filename"), filename ? filename : empty);
    const char *folder = folderpath ? folderpath->name : "";
    // The file database's form of the folder; where no database is installed, the folder as given.
    char conformed[VORL_PATH_CHARS] = "";
    if (*folder && (path_nameconform(folder, conformed, PATH_STYLE_DEFAULT, PATH_TYPE_DATABASE) != VORL_ERR_NONE ||
                    !*conformed))
        std::snprintf(conformed, sizeof conformed, "%s", folder);
    dictionary_appendstring(ref, gensym("filepath"), conformed);
    dictionary_appendlong(ref, gensym("filepos"), position);
    short path = 0;
    char ignored[VORL_PATH_CHARS] = {};
    // The folder is resolved in the form it was given, not in the database's form, to get the path
    // that the file id is made from.
    if (path_frompathname(folder, &path, ignored) != VORL_ERR_NONE) {
        vorllogger_log(nullptr, VORLLOG_ERROR, "snapshot_append_fileref: error getting path from %s", folder);
        object_free(ref);
        return;
    }
    // A failed id does not stop the reference: it is attached with an empty id.
    symbol *id = snapshot_createfileid(filename ? filename->name : "", path, origin, position);
    dictionary_appendsym(ref, gensym("snapshotfileid"), id ? id : empty);
    dictionary_appenddictionary(snapshot, gensym("fileref"), &ref->ob);
}

// On failure filename is the empty symbol and path is left untouched, so path may be read only
// after success. Both outputs are optional.
vorl_err snapshot_getfilenameandvol(_dictionary *snapshot, symbol **filename, short *path)
{
    if (filename)
        *filename = _common_symbols->s_empty;
    symbol *folder = nullptr, *name = nullptr;
    snapshot_getfilepathandname(snapshot, &folder, &name);
    if (name == _common_symbols->s_empty)
        return -1;
    // Folder "Disk:/Snaps" and name "a.vorlsnap" give "Disk:/Snaps/a.vorlsnap", which is then
    // split into the path and the name found.
    const std::string full = std::string(folder->name) + "/" + name->name;
    char found[VORL_PATH_CHARS] = {};
    short where = 0;
    const vorl_err err = path_frompathname(full.c_str(), &where, found);
    if (err != VORL_ERR_NONE)
        return err;
    if (filename)
        *filename = gensym(found);
    if (path)
        *path = where;
    return VORL_ERR_NONE;
}

long snapshot_fileexists(_dictionary *snapshot) { return snapshot_getfilenameandvol(snapshot, nullptr, nullptr) == 0; }

void snapshot_deletefile(_dictionary *snapshot)
{
    symbol *filename = nullptr;
    short path = 0;
    if (snapshot_getfilenameandvol(snapshot, &filename, &path) != VORL_ERR_NONE || !snapshot_isfilename(filename))
        return;
    // A document's reference may name any file: only a snapshot file of this snapshot goes.
    t_snapshotreader *file = snapshotreader_from_filename(filename->name, path);
    // Names are interned symbols, so equal names are equal pointers. A file that can't be read as
    // a snapshot gives no reader and is kept.
    const bool ours = file && file->name == snapshot_getname(snapshot);
    if (file)
        object_free(file);
    if (!ours)
        return;
    char full[VORL_PATH_CHARS] = {};
    const bool named = path_topotentialname(path, filename->name, full, 0) == VORL_ERR_NONE;
    // The database entry goes only after the file itself has been deleted, so a failed deletion
    // leaves the file listed.
    if (path_deletefile(filename->name, path) == VORL_ERR_NONE && named)
        interface_vorldb_removefile(full);
}

// The outputs are set only when a write is attempted. If the file exists already they keep the
// caller's values, so the caller should initialise them.
void snapshot_ensurefilesnapshot(_dictionary *snapshot, symbol **filename, symbol **folderpath)
{
    if (snapshot && snapshot_maywritefiles() && !snapshot_fileexists(snapshot))
        snapshot_writefile(snapshot, filename, folderpath);
}

vorl_err snapshot_writefile(_dictionary *snapshot, symbol **filename, symbol **folderpath)
{
    // Cleared first, so that every early return leaves the outputs defined.
    for (symbol **out : {filename, folderpath})
        if (out)
            *out = _common_symbols->s_empty;
    if (!snapshot || !writable_reference(snapshot))
        return -1;
    // Not being allowed to write counts as success with empty names, so a caller that needs the
    // file must ask snapshot_maywritefiles first, as snapshot_setembed does.
    if (!snapshot_maywritefiles())
        return VORL_ERR_NONE;
    t_snapshotwriter *writer = snapshotwriter_fromsnapshot(snapshot);
    if (!writer)
        return -1;
    const vorl_err err = snapshotwriter_writefilesnapshot(writer);
    if (err == VORL_ERR_NONE) {
        // Taken from the writer, which may have chosen a new name, and before the writer is freed
        // below.
        if (filename)
            *filename = writer->filename;
        if (folderpath)
            *folderpath = writer->filepath;
    }
    object_free(writer);
    return err;
}

bool snapshot_maywritefiles()
{
    const int flags = vorl_target_flags_get();
    // False only for a runtime that is not hosted; a hosted runtime may write, and so may any
    // target that is no runtime.
    return !(flags & VORL_TARGET_RUNTIME) || (flags & VORL_TARGET_HOSTED);
}

bool snapshot_isfilename(symbol *filename)
{
    constexpr std::string_view suffix = ".vorlsnap";
    const std::string_view name = filename ? filename->name : "";
    // The suffix has 9 characters and something must stand before it: "a.vorlsnap" passes,
    // ".vorlsnap" alone does not. A slash is refused because this is a name within a folder, not a
    // path, and a null symbol fails as an empty name.
    return name.size() > suffix.size() && name.size() <= 255 && name.find('/') == std::string_view::npos &&
           name.substr(name.size() - suffix.size()) == suffix;
}
