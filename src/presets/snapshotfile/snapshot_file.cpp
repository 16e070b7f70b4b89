// snapshot_file.cpp: finding, deleting and writing the file a snapshot dictionary refers to.
#include "presets/snapshotfile/snapshot_file.h"

#include <string>

#include "files/interface/interface_vorldb.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

symbol *sym(const char *text) { return gensym(text); }

// The absolute name of the referenced file, empty when the reference names no file.
std::string referenced_name(_dictionary *snapshot)
{
    object *ref = nullptr;
    if (!snapshot || dictionary_getdictionary(snapshot, sym("fileref"), &ref) != 0 || !ref)
        return {};
    auto *d = reinterpret_cast<_dictionary *>(ref);
    symbol *filename = nullptr;
    if (dictionary_getsym(d, sym("filename"), &filename) != 0 || !filename || !*filename->name)
        return {};
    const char *folder = nullptr;
    symbol *folder_sym = nullptr;
    if (dictionary_getstring(d, sym("filepath"), &folder) != 0 || !folder)
        folder = dictionary_getsym(d, sym("filepath"), &folder_sym) == 0 && folder_sym ? folder_sym->name : "";
    return std::string(folder) + "/" + filename->name;
}

// The runtime application writes no files of its own; the hosted edition does.
bool may_write_files()
{
    const int flags = vorl_target_flags_get();
    return !(flags & VORL_TARGET_RUNTIME) || (flags & VORL_TARGET_HOSTED);
}

// Moves the entry of that key from one dictionary into the other.
void move_entry(_dictionary *from, _dictionary *to, symbol *key)
{
    object *value = nullptr;
    if (dictionary_getdictionary(from, key, &value) == 0 && value && dictionary_chuckentry(from, key) == 0)
        dictionary_appenddictionary(to, key, value);
}

}  // namespace

vorl_err snapshot_getfilenameandvol(_dictionary *snapshot, symbol **filename, short *path)
{
    if (filename)
        *filename = _common_symbols->s_empty;
    const std::string full = referenced_name(snapshot);
    if (full.empty())
        return -1;
    char name[VORL_PATH_CHARS] = {};
    short folder = 0;
    const vorl_err err = path_frompathname(full.c_str(), &folder, name);
    if (err != VORL_ERR_NONE)
        return err;
    if (filename)
        *filename = gensym(name);
    if (path)
        *path = folder;
    return VORL_ERR_NONE;
}

long snapshot_fileexists(_dictionary *snapshot) { return snapshot_getfilenameandvol(snapshot, nullptr, nullptr) == 0; }

void snapshot_deletefile(_dictionary *snapshot)
{
    symbol *filename = nullptr;
    short path = 0;
    if (snapshot_getfilenameandvol(snapshot, &filename, &path) != VORL_ERR_NONE)
        return;
    char full[VORL_PATH_CHARS] = {};
    const bool named = path_topotentialname(path, filename->name, full, 0) == VORL_ERR_NONE;
    if (path_deletefile(filename->name, path) == VORL_ERR_NONE && named)
        interface_vorldb_removefile(full);
}

vorl_err snapshot_writefile(_dictionary *snapshot)
{
    static symbol *const reference = gensym("fileref");
    static symbol *const state = gensym("snapshot");
    static symbol *const list = gensym("snapshotlist");
    const std::string full = referenced_name(snapshot);
    char name[VORL_PATH_CHARS] = {};
    short path = 0;
    if (full.empty() || path_frompotentialpathname(full.c_str(), &path, name) != VORL_ERR_NONE)
        return -1;
    if (!may_write_files())
        return VORL_ERR_NONE;
    _dictionary *content = dictionary_clone(snapshot);
    if (!content)
        return -1;
    dictionary_deleteentry(content, reference);
    if (!dictionary_hasentry(content, state) && !dictionary_hasentry(content, list)) {
        _dictionary *old = nullptr;
        if (dictionary_read(name, path, &old) == VORL_ERR_NONE && old) {
            move_entry(old, content, state);
            move_entry(old, content, list);
            object_free(old);
        }
    }
    const vorl_err err = dictionary_write(content, name, path);
    object_free(content);
    return err;
}

void snapshot_ensurefilesnapshot(_dictionary *snapshot)
{
    if (snapshot && !snapshot_fileexists(snapshot))
        snapshot_writefile(snapshot);
}
