// path_folderops.cpp: folders made, replaced, copied, merged, moved and deleted by path identifier and
// name. Whole-tree copies, moves and deletions go through the platform's folder operations; merges walk
// the source folder entry by entry.
#include <string>
#include <vector>

#include "files/path/path_native.h"
#include "files/path/pathobject.h"
#include "platform/fileops.h"
#include "platform/fsobjects.h"
#include "platform/fsops.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

using vorl::files::file_native;
using vorl::files::folder_native;
using vorl::files::native_folder_id;

namespace {

// The names of the symbols in the array.
std::vector<std::string> symbol_names(_atomarray *names)
{
    std::vector<std::string> out;
    long count = 0;
    atom *atoms = nullptr;
    if (!names || atomarray_getatoms(names, &count, &atoms) != VORL_ERR_NONE)
        return out;
    for (long i = 0; i < count; ++i)
        if (symbol *s = atom_getsym(&atoms[i]); s && s->name && *s->name)
            out.emplace_back(s->name);
    return out;
}

// Deletes the folder and drops it, with the folders its add brought, from the search path.
long delete_replaced_folder(short path, const char *name)
{
    short old = 0;
    path_getpath(path, name, &old);
    const long err = cocoa_utils_path_deletefolder(path, name);
    if (err == 0 && old)
        path_removepath(old);
    return err;
}

vorl_err copy_folder(short srcpath, short dstpath, const char *name, long recursive, short *newpath, bool merge)
{
    if (!newpath || !name || !*name)
        return VORL_ERR_GENERIC;
    if (recursive && !merge)
        return static_cast<vorl_err>(cocoa_utils_path_copyfolder(srcpath, dstpath, name, newpath, nullptr, 0));
    short made = 0;
    const vorl_err err = merge ? path_createfolder(dstpath, name, &made) : path_docreatefolder(dstpath, name, &made, 1);
    if (err != VORL_ERR_NONE)
        return err;
    *newpath = made;
    if (made == srcpath)
        return VORL_ERR_NONE;
    folderstate *folder = path_openfolder_flags(srcpath, 1 | 4);
    if (!folder)
        return VORL_ERR_NONE;
    uint32_t type = 0;
    char entry[VORL_PATH_CHARS];
    // A failed entry does not stop the others.
    while (path_foldernextfile(folder, &type, entry, 1)) {
        if (type != 0x666F6C64) {  // 'fold'
            path_copyfile(srcpath, entry, made, entry);
            continue;
        }
        short sub = 0, copied = 0;
        if (recursive && path_getpath_pack(srcpath, entry, &sub) == VORL_ERR_NONE)
            copy_folder(sub, made, entry, recursive, &copied, merge);
    }
    path_closefolder(folder);
    return VORL_ERR_NONE;
}

}  // namespace

vorl_err path_docreatefolder(short path, const char *name, short *newpath, long replace)
{
    if (!newpath)
        return VORL_ERR_GENERIC;
    *newpath = 0;
    if (!name || !*name)
        return VORL_ERR_GENERIC;
    const std::string native = file_native(name, path);
    if (native.empty())
        return VORL_ERR_GENERIC;
    vorl::platform::FsStatus status{};
    const bool exists = vorl::platform::fs_status(native.c_str(), status, true);
    if (exists && status.is_folder && !replace) {
        *newpath = native_folder_id(native);
        return *newpath ? VORL_ERR_NONE : VORL_ERR_GENERIC;
    }
    if (exists && status.is_folder && delete_replaced_folder(path, name) != 0)
        return VORL_ERR_GENERIC;
    if (vorl::platform::folder_create(native) != 0)
        return VORL_ERR_GENERIC;
    *newpath = native_folder_id(native);
    return *newpath ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

vorl_err path_createfolder(short path, const char *name, short *newpath)
{
    return path_docreatefolder(path, name, newpath, 0);
}

vorl_err path_createnewfolder(short path, const char *name, short *newpath)
{
    return path_docreatefolder(path, name, newpath, 1);
}

vorl_err path_copyfolder(short srcpath, short dstpath, const char *name, long recursive, short *newpath)
{
    return copy_folder(srcpath, dstpath, name, recursive, newpath, false);
}

vorl_err path_mergefolder(short srcpath, short dstpath, const char *name, long recursive, short *newpath)
{
    return copy_folder(srcpath, dstpath, name, recursive, newpath, true);
}

vorl_err path_movefolder(short srcpath, short dstpath, const char *name, short *newpath)
{
    return static_cast<vorl_err>(cocoa_utils_path_copyfolder(srcpath, dstpath, name, newpath, nullptr, 1));
}

short path_namesfolder(short path, const char *name, long notpackage)
{
    fileref ref{};
    if (fileref_frompath(&ref, path, name) != VORL_ERR_NONE || !(ref.flags & FILEREF_FLAG_FOLDER))
        return 0;
    return notpackage && fileref_ispackage(&ref) ? 0 : 1;
}

long cocoa_utils_path_deletefolder(short path, const char *name)
{
    const std::string native = name && *name ? file_native(name, path) : folder_native(path);
    if (native.empty())
        return 1;
    return static_cast<long>(vorl::platform::delete_folder(native));
}

long cocoa_utils_path_copyfolder(short srcpath, short dstpath, const char *name, short *newpath, _atomarray *leaveout,
                                 long move)
{
    if (newpath)
        *newpath = 0;
    const std::string from = folder_native(srcpath);
    const std::string to = file_native(name, dstpath);
    if (from.empty() || to.empty())
        return 1;
    const int64_t err = move ? vorl::platform::move_folder(from, to)
                             : vorl::platform::copy_folder(from, to, symbol_names(leaveout));
    if (err != 0)
        return static_cast<long>(err);
    if (newpath)
        *newpath = native_folder_id(to);
    return 0;
}
