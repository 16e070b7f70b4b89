// fileref.cpp: file reference records. On this platform a reference is the object's absolute native
// path with its device and inode; aliases are symbolic links, resolved to their real path; dates come
// from the file's status (its birth time where the file system keeps one).
#include <cstring>
#include <string>

#include "files/filetypes/filetypes.h"
#include "files/path/fileformat_path.h"
#include "files/path/fileref_make.h"
#include "files/path/path_text.h"
#include "files/settings/files_settings.h"
#include "kernel/charset/charset.h"
#include "kernel/system/systime.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using vorl::platform::FsStatus;

namespace {

constexpr uint32_t type_folder = 0x666F6C64;      // 'fold'
constexpr uint32_t type_external = 0x694C6158;    // 'iLaX'
constexpr uint32_t type_component = 0x41557069;   // 'AUpi'

// The folder flag is only set here, never cleared, and type and package state are overwritten.
// Callers that reuse a record must clear the flag first or save and put back what they want to
// keep.
void fill_status(fileref *ref, const FsStatus &status)
{
    if (status.is_folder) {
        ref->flags |= FILEREF_FLAG_FOLDER;
        ref->type = type_folder;
        // Whether a folder is a package is left open until fileref_ispackage asks, since answering
        // may need a look at the disk.
        ref->package_state = FILEREF_PACKAGE_UNTESTED;
    } else {
        ref->type = 0;
        ref->package_state = FILEREF_PACKAGE_NO;
    }
    ref->creator = 0;
    ref->created = seconds_since_1904(status.created);
    ref->modified = seconds_since_1904(status.modified);
    ref->accessed = seconds_since_1904(status.accessed);
    ref->size = status.size;
}

// The suffix of a name from its last dot, or null.
const char *suffix_of(const char *name)
{
    return name ? std::strrchr(name, '.') : nullptr;
}

}  // namespace

uint64_t seconds_since_1904(int64_t unix_seconds)
{
    const int64_t seconds = unix_seconds + vorl::system::seconds_1904_to_1970;
    // A negative sum cast to unsigned would become a huge date, so it turns into 0.
    // fileref_getdatesandsize reads a creation date of 0 as dates not yet filled in.
    return seconds > 0 ? static_cast<uint64_t>(seconds) : 0;
}

bool nfc_text(const char *text, std::string &out)
{
    const long length = static_cast<long>(std::strlen(text));
    // Invalid text returns before out is touched, so the caller's string keeps its former content.
    if (vorl::system::utf8_valid_prefix(text, length + 1) < length)
        return false;
    char *composed = nullptr;
    // Only when the call reports success is there a new text to copy and free; otherwise the given
    // text is taken as it is.
    if (vorlstring_conform(text, length, &composed, nullptr)) {
        out = composed;
        sysmem_freeptr(composed);
    } else {
        out = text;
    }
    return true;
}

vorl_err fileref_fromfsref_catinfo_doit(fileref *ref, const fsref *fs, const FsStatus *catinfo, const char *name,
                                        pathobject *folder, long resolve)
{
    if (!ref || !fs)
        return VORL_ERR_GENERIC;
    *ref = fileref{};
    ref->ref = *fs;
    // A status that shows a plain file or a folder spares the alias lookup. Without a status the
    // lookup has to find out for itself.
    const bool resolving = resolve && (!catinfo || (!catinfo->is_folder && catinfo->is_link));
    long was_alias = 0;
    if (resolving) {
        long is_folder = 0;
        fileref_resolvealias(ref, 1, &is_folder, &was_alias);
    }
    FsStatus status;
    // After an alias was followed, the record's reference is the target's while catinfo still
    // describes the link, so the status is read again from the new path.
    if (catinfo && !was_alias)
        status = *catinfo;
    else if (!vorl::platform::fs_status(ref->ref.path, status, false))
        return VORL_ERR_GENERIC;
    const symbol *resolved_name = ref->name;
    // fill_status never clears this flag, and a record taken over from a resolved alias may
    // already carry it.
    ref->flags &= ~FILEREF_FLAG_FOLDER;
    fill_status(ref, status);
    ref->name = const_cast<symbol *>(resolved_name);
    // The given name wins over the target's: a listed link "kick" to "/x/drum.wav" keeps the name
    // "kick" with the target's path, dates and size. Without a given name, "drum.wav" stays.
    if (name)
        ref->name = gensym(name);
    if (folder)
        ref->parent = folder->id ? folder->id : pathobject_genpath_dir(folder);
    return VORL_ERR_NONE;
}

vorl_err fileref_resolvealias(fileref *ref, long, long *isfolder, long *wasalias)
{
    // wasalias is reset at once, but isfolder is written only after a link was followed, so
    // callers must give it a starting value.
    if (wasalias)
        *wasalias = 0;
    if (!ref || !ref->ref.path)
        return VORL_ERR_GENERIC;
    FsStatus status;
    if (!vorl::platform::fs_status(ref->ref.path, status, false))
        return VORL_ERR_GENERIC;
    if (!status.is_link)
        return VORL_ERR_NONE;
    // The real path has all links in it resolved, so the record for the target is made with
    // resolve 0. That also keeps this function and fileref_fromfsref_catinfo_doit from calling
    // each other again.
    const std::string target = vorl::platform::fs_realpath(ref->ref.path);
    fileref resolved;
    if (target.empty() || fileref_fromstring_impl(&resolved, target.c_str(), 0) != VORL_ERR_NONE)
        return VORL_ERR_NONE;  // a link whose target is gone stays a file of its own
    *ref = resolved;
    // A package is a folder on disk but is reported as a file here.
    if (isfolder)
        *isfolder = (ref->flags & FILEREF_FLAG_FOLDER) && !fileref_ispackage(ref);
    if (wasalias)
        *wasalias = 1;
    return VORL_ERR_NONE;
}

vorl_err fileref_fromstring_impl(fileref *ref, const char *fullpath, long resolve)
{
    if (!ref || !fullpath)
        return VORL_ERR_GENERIC;
    // The file system is reached with the name's own bytes; what is stored is composed.
    std::string composed;
    char native[VORL_PATH_CHARS];
    // This first composition only checks that the whole path is valid UTF-8; its result is
    // replaced below by the composed last part, "x.wav" for "/a/b/x.wav".
    if (!nfc_text(fullpath, composed) ||
        path_nameconform(fullpath, native, PATH_STYLE_NATIVE, PATH_TYPE_NATIVE) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    fsref fs;
    if (!fsref_fromnative(native, fs, nullptr, false) || !nfc_text(vorl::files::last_name(native).c_str(), composed))
        return VORL_ERR_GENERIC;
    const std::string &name = composed;
    // Aliases are followed only when both the caller and the resolvealias setting want it.
    return fileref_fromfsref_catinfo_doit(ref, &fs, nullptr, name.c_str(), nullptr, resolve && vorl::files::files_settings().resolvealias);
}

vorl_err fileref_frompath(fileref *ref, short path, const char *name)
{
    if (!ref)
        return VORL_ERR_GENERIC;
    // Identifier 0 means that the name is itself a full path.
    if (path == 0)
        return fileref_fromstring_impl(ref, name, 1);
    pathobject folder;
    // Positive identifiers do not stand for folders on disk, so they are refused before
    // path_resolve is asked.
    if (path > 0 || path_resolve(path, &folder) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    return pathobject_getfileref_name_doit(&folder, ref, name, vorl::files::files_settings().resolvealias);
}

long fileref_ispackage(fileref *ref)
{
    if (!ref)
        return 0;
    if (ref->flags & FILEREF_FLAG_PACKAGE)
        return 1;
    // An earlier verdict is reused, so the tests below run once for a record whose state has been
    // settled.
    if (ref->package_state != FILEREF_PACKAGE_UNTESTED)
        return ref->package_state == FILEREF_PACKAGE_YES;
    const char *name = ref->name ? ref->name->name : nullptr;
    const char *suffix = suffix_of(name);
    // These two suffixes settle the matter by name alone, without touching the disk. The
    // comparison respects case, so ".QJO" goes on to the general test. The second character tells
    // the two apart when the type is set.
    if (name && suffix && (std::strcmp(suffix, ".qjo") == 0 || std::strcmp(suffix, ".component") == 0)) {
        ref->package_state = FILEREF_PACKAGE_YES;
        ref->type = suffix[1] == 'q' ? type_external : type_component;
        return 1;
    }
    // A name without a dot has no suffix that could be a registered format. The state stays
    // untested, which costs nothing as this check is cheap. A record without a name goes on and is
    // judged by its path.
    if (name && !suffix)
        return 0;
    uint32_t type = 0;
    if (!fileformat_ispackage(&ref->ref, nullptr, &type)) {
        ref->package_state = FILEREF_PACKAGE_NO;
        return 0;
    }
    ref->package_state = FILEREF_PACKAGE_YES;
    ref->type = type;
    return 1;
}

vorl_err fileref_getname(fileref *ref, char *name)
{
    if (!name)
        return VORL_ERR_NONE;
    // The buffer is emptied first, so every early return below leaves a valid empty string.
    name[0] = '\0';
    if (!ref)
        return VORL_ERR_NONE;
    // A missing name is worked out from the native path once and kept in the record for later
    // calls.
    if (!ref->name) {
        std::string composed;
        const std::string native = fsref_nativepath(ref->ref);
        if (native.empty() || !nfc_text(native.c_str(), composed))
            return VORL_ERR_NONE;
        ref->name = gensym(vorl::files::last_name(composed).c_str());
    }
    std::strncpy(name, ref->name->name, VORL_PATH_CHARS - 1);
    // strncpy writes no terminator when the name fills the buffer, so the last place is set by
    // hand.
    name[VORL_PATH_CHARS - 1] = '\0';
    return VORL_ERR_NONE;
}

uint32_t fileref_getfiletype(fileref *ref, long sniff)
{
    if (!ref)
        return 0;
    // The first answer stays: a later call with another sniff value gets the type found by the
    // first.
    if (ref->flags & FILEREF_FLAG_TYPE_FINAL)
        return ref->type;
    if (ref->flags & FILEREF_FLAG_FOLDER) {
        // A package keeps the type that fileref_ispackage stored; only a plain folder is set to
        // the folder type.
        if (!(ref->flags & FILEREF_FLAG_PACKAGE))
            ref->type = type_folder;
    } else {
        // The parent comes from the path before the last slash: "/a/b.wav" has it at 2 and gives
        // "/a", while "/b.wav" has it at 0, where the cut would be empty, so "/" is used.
        if (!ref->parent && ref->ref.path) {
            const std::string native = ref->ref.path;
            const size_t slash = native.rfind('/');
            pathobject folder;
            if (slash != std::string::npos &&
                fsref_fromnative(slash ? native.substr(0, slash).c_str() : "/", folder.ref, nullptr, false))
                ref->parent = pathobject_genpath_dir(&folder);
        }
        char name[VORL_PATH_CHARS];
        fileref_getname(ref, name);
        uint32_t type = 0;
        // The record already tells a file from a folder; a link left unresolved stays a file. Its own
        // native path spares finding the folder's again, once for every file of a listing.
        const short typed = ref->ref.path
                                ? vorl::files::filetype_native(name, ref->ref.path, &type, nullptr, 0, sniff != 0, false)
                                : fileformat_filetype_foldertest(name, ref->parent, &type, nullptr, 0, sniff, 0);
        // An item that could not be typed gets 0, and that is marked final below as well, so it is
        // not tried again.
        ref->type = typed ? type : 0;
    }
    ref->flags |= FILEREF_FLAG_TYPE_FINAL;
    return ref->type;
}

vorl_err fileref_getdatesandsize(fileref *ref, uint64_t *modified, uint64_t *accessed, uint64_t *created,
                                 uint64_t *size)
{
    // All wanted results are zeroed before anything can fail, so a caller that ignores the error
    // reads zeros.
    for (uint64_t *out : {modified, accessed, created, size})
        if (out)
            *out = 0;
    if (!ref)
        return VORL_ERR_GENERIC;
    if (!ref->created) {
        FsStatus status;
        if (!ref->ref.path || !vorl::platform::fs_status(ref->ref.path, status, false))
            return VORL_ERR_GENERIC;
        // fill_status would reset the flags, type and package verdict. They are put back
        // afterwards so that reading the dates does not undo a type or package test already made.
        const int32_t flags = ref->flags;
        const uint32_t type = ref->type;
        const int64_t package = ref->package_state;
        fill_status(ref, status);
        ref->flags = flags;
        ref->type = type;
        ref->package_state = package;
    }
    if (modified)
        *modified = ref->modified;
    if (accessed)
        *accessed = ref->accessed;
    if (created)
        *created = ref->created;
    if (size)
        *size = ref->size;
    return VORL_ERR_NONE;
}
