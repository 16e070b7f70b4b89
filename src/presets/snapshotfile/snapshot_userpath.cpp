// snapshot_userpath.cpp: snapshot files named by the user: located by name or chosen in the open dialog
// and read with a reference to the file (or to a copy of it in the snapshot folder), and the file a
// snapshot is exported to, given or chosen in the save dialog.
#include "presets/snapshotfile/snapshot_userpath.h"

#include <cstring>
#include <string>

#include "kernel/interface/interface_dialog.h"
#include "presets/snapshotfile/snapshot_file.h"
#include "presets/snapshotfile/snapshot_reader.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/path.h"
#include "vorl/snapshot.h"

namespace {

constexpr long kTypeListSnapshots = 0x10;

// The user path's first bytes as a name of at most that many bytes.
std::string first_bytes(symbol *s, size_t most)
{
    const char *text = s ? s->name : "";
    return std::string(text, strnlen(text, most));
}

}  // namespace

t_snapshotreader *snapshotreader_from_userpath(symbol *userpath, char ensure_copy)
{
    uint32_t types[8] = {};
    short count = 0;
    typelist_make(types, kTypeListSnapshots, &count);
    char name[VORL_PATH_CHARS] = {};
    short path = 0;
    uint32_t type = 0;
    if (userpath && *userpath->name) {
        std::strncpy(name, first_bytes(userpath, 511).c_str(), sizeof name - 1);
        if (locatefile_extended(name, &path, &type, types, count) != 0) {
            if (std::strchr(name, '.'))
                return nullptr;
            std::strncat(name, ".vorlsnap", sizeof name - std::strlen(name) - 1);
            if (locatefile_extended(name, &path, &type, types, count) != 0)
                return nullptr;
        }
    } else {
        interface_dialog_setkey(kSnapshotFileType);
        if (interface_open_dialog(name, &path, &type, types, count) != 0)
            return nullptr;
    }
    if (!*name)
        return nullptr;
    t_snapshotreader *x = snapshotreader_from_filename(name, path);
    if (!x)
        return nullptr;
    char folder[VORL_PATH_CHARS] = {};
    if (path_topotentialname(path, "", folder, 0) != VORL_ERR_NONE)
        return x;
    symbol *copy_name = _common_symbols->s_empty, *copy_folder = _common_symbols->s_empty;
    if (ensure_copy)
        snapshot_ensurefilesnapshot(x->dictionary, &copy_name, &copy_folder);
    const bool copied = copy_name != _common_symbols->s_empty;
    snapshot_append_fileref(x->dictionary, x->name, copied ? copy_name : gensym(name),
                            copied ? copy_folder : gensym(folder), x->origin, -1);
    return x;
}

long snapshot_userpathtofilename(symbol *userpath, symbol *defaultname, char *filename, short *path)
{
    if (!filename || !path)
        return -1;
    if (userpath && *userpath->name)
        return path_frompotentialpathname(first_bytes(userpath, 2047).c_str(), path, filename) == VORL_ERR_NONE ? 0 : -1;
    interface_saveas_promptset("Save Snapshot...");
    interface_saveas_autoextension(1);
    interface_saveas_setselectedtype(kSnapshotFileType);
    std::string proposed = first_bytes(defaultname, 511);
    if (const size_t dot = proposed.rfind('.'); dot != std::string::npos && dot > 0)
        proposed.erase(dot);
    proposed += ".vorlsnap";
    std::strncpy(filename, proposed.c_str(), VORL_PATH_CHARS - 1);
    filename[VORL_PATH_CHARS - 1] = '\0';
    const uint32_t types[] = {kSnapshotFileType};
    uint32_t type = 0;
    return interface_saveasdialog_extended(filename, path, &type, types, 1);
}
