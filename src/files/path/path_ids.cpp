// path_ids.cpp: folders by path identifier: their names, the folders of names, subfolders, references,
// existence and dates, and full names in the platform's form and in UTF-16. Identifier 0 stands for the
// default path, positive identifiers for collective volumes, which have no folder here.
#include <algorithm>
#include <cstring>
#include <string>

#include "files/path/fileref_make.h"
#include "files/path/path_text.h"
#include "files/path/pathobject.h"
#include "files/path/collective_lookup.h"
#include "files/settings/files_settings.h"
#include "platform/fsobjects.h"
#include "vorl/charset.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// A name without a volume is copied into the system path's buffer up to this size.
constexpr size_t system_path_chars = 512;

vorl_err subfolder_id(short path, const char *name, short *outpath, bool packages)
{
    pathobject folder;
    pathobject sub;
    if (!outpath || path_resolve(path, &folder) != VORL_ERR_NONE ||
        pathobject_subfolder(&folder, name, &sub) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    if (!packages) {
        fileref ref;
        const std::string last = vorl::files::last_name(sub.ref.path);
        if (fileref_fromfsref_catinfo_doit(&ref, &sub.ref, nullptr, last.c_str(), nullptr, 0) != VORL_ERR_NONE ||
            fileref_ispackage(&ref))
            return VORL_ERR_GENERIC;
    }
    const short id = pathobject_genpath_dir(&sub);
    if (!id)
        return VORL_ERR_GENERIC;
    *outpath = id;
    return VORL_ERR_NONE;
}

}  // namespace

vorl_err path_topathname(short path, const char *file, char *name) { return path_topotentialname(path, file, name, 1); }

vorl_err path_topotentialname(short path, const char *file, char *name, short check)
{
    pathobject folder;
    if (!name || path_resolve(path, &folder) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    return pathobject_topotentialname(&folder, file, name, check);
}

vorl_err path_frompathname(const char *name, short *path, char *filename)
{
    pathobject folder;
    char file[VORL_PATH_CHARS];
    if (filename)
        filename[0] = '\0';
    if (pathobject_parse(name, &folder, file, 0) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    const short id = pathobject_genpath_dir(&folder);
    if (path)
        *path = id;
    if (filename)
        std::strcpy(filename, file);
    return id ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

vorl_err path_frompotentialpathname(const char *name, short *path, char *filename)
{
    char file[VORL_PATH_CHARS] = "";
    short id = 0;
    if (path_frompathname(name, &id, file) != VORL_ERR_NONE) {
        // Not there yet: the folder part must exist, the last part is the name to be.
        char folder[VORL_PATH_CHARS];
        char inside[VORL_PATH_CHARS];
        path_splitnames(name, folder, file);
        if (!folder[0] || !file[0] || path_frompathname(folder, &id, inside) != VORL_ERR_NONE || inside[0])
            return VORL_ERR_GENERIC;
    }
    if (path)
        *path = id;
    if (filename)
        std::strcpy(filename, file);
    return VORL_ERR_NONE;
}

vorl_err path_getname(short path, char *name, short *parent)
{
    pathobject folder;
    if (!name || path_resolve(path, &folder) != VORL_ERR_NONE || pathobject_getname(&folder, name) != VORL_ERR_NONE ||
        !name[0])
        return VORL_ERR_GENERIC;
    if (!parent)
        return VORL_ERR_NONE;
    std::string native = folder.ref.path;
    native.erase(std::max<size_t>(native.rfind('/'), 1));
    pathobject up;
    if (!fsref_fromnative(native.c_str(), up.ref, nullptr, true))
        return VORL_ERR_GENERIC;
    *parent = pathobject_genpath_dir(&up);
    return *parent ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

short path_exists(short path, const char *name)
{
    if (path > 0)
        return xpcoll_getnamedentry(xpcoll_fromvolid(path), name) ? 1 : 0;
    fileref ref;
    return fileref_frompath(&ref, path, name) == VORL_ERR_NONE ? 1 : 0;
}

vorl_err path_getmoddate(short path, uint64_t *date)
{
    pathobject folder;
    fileref ref;
    if (!date || path_resolve(path, &folder) != VORL_ERR_NONE ||
        pathobject_getfileref_name_doit(&folder, &ref, "", 0) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    return fileref_getdatesandsize(&ref, date, nullptr, nullptr, nullptr);
}

vorl_err path_getpath(short path, const char *name, short *outpath) { return subfolder_id(path, name, outpath, false); }

vorl_err path_getpath_pack(short path, const char *name, short *outpath)
{
    return subfolder_id(path, name, outpath, true);
}

vorl_err path_tofsref(short path, const char *name, fsref *ref)
{
    pathobject folder;
    if (!ref || path_resolve(path, &folder) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    if (!name || !*name) {
        *ref = folder.ref;
        return VORL_ERR_NONE;
    }
    fileref file;
    if (pathobject_getfileref_name_doit(&folder, &file, name, vorl::files::files_settings().resolvealias) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    *ref = file.ref;
    return VORL_ERR_NONE;
}

short path_fromfsref(const fsref *ref)
{
    vorl::platform::FsStatus status;
    if (!ref || !ref->path || !vorl::platform::fs_status(ref->path, status, false) || !status.is_folder)
        return 0;
    pathobject folder = pathobject_fromfsref(*ref);
    return pathobject_genpath_dir(&folder);
}

short path_isroot(short path)
{
    pathobject folder;
    vorl::platform::FsStatus status;
    vorl::platform::FsStatus above;
    if (path_resolve(path, &folder) != VORL_ERR_NONE || pathobject_fillname(&folder) != VORL_ERR_NONE)
        return 1;
    const std::string native = folder.ref.path;
    if (native == "/")
        return 1;
    const std::string parent = native.substr(0, std::max<size_t>(native.rfind('/'), 1));
    if (!vorl::platform::fs_status(native.c_str(), status, false) ||
        !vorl::platform::fs_status(parent.c_str(), above, false))
        return 1;
    // A mount point: the folder lies on another device than its parent.
    return status.device != above.device ? 1 : 0;
}

vorl_err path_topotentialunicodename(short path, const char *name, unsigned short **out, long *length)
{
    if (out)
        *out = nullptr;
    if (length)
        *length = 0;
    if (!out)
        return VORL_ERR_GENERIC;
    char full[VORL_PATH_CHARS];
    char native[VORL_PATH_CHARS];
    vorl_err err = path_topathname(path, name, full);
    if (err == VORL_ERR_NONE)
        err = path_nameconform(full, native, PATH_STYLE_NATIVE, PATH_TYPE_NATIVE);
    if (err != VORL_ERR_NONE)
        return err;
    long count = 0;
    *out = charset_utf8tounicode(native, &count);
    if (!*out)
        return VORL_ERR_GENERIC;
    if (length)
        *length = count;
    return VORL_ERR_NONE;
}

vorl_err path_fromunicodepathname(const unsigned short *unicode, short *path, char *name, long mustexist)
{
    if (!unicode)
        return VORL_ERR_GENERIC;
    long bytes = 0;
    char *text = charset_unicodetoutf8(unicode, 0, &bytes);
    if (!text)
        return VORL_ERR_GENERIC;
    const vorl_err err =
        mustexist ? path_frompathname(text, path, name) : path_frompotentialpathname(text, path, name);
    sysmem_freeptr(text);
    return err;
}

vorl_err path_toabsolutesystempath(short path, const char *name, char *out)
{
    if (!out)
        return VORL_ERR_GENERIC;
    char full[VORL_PATH_CHARS];
    if (const vorl_err err = path_topotentialname(path, name, full, 0); err != VORL_ERR_NONE)
        return err;
    // A volume name is this platform's mount of that volume: the native name is the system's own path.
    if (std::strchr(full, ':'))
        return path_nameconform(full, out, PATH_STYLE_NATIVE, PATH_TYPE_NATIVE);
    const size_t length = std::min(std::strlen(full), system_path_chars - 1);
    std::memcpy(out, full, length);
    out[length] = '\0';
    return VORL_ERR_NONE;
}

vorl_err path_toabsoluteplatformpath(short path, const char *name, char *out, long potential)
{
    if (!out)
        return VORL_ERR_GENERIC;
    char full[VORL_PATH_CHARS];
    const vorl_err err = potential ? path_topotentialname(path, name, full, 0) : path_topathname(path, name, full);
    if (err != VORL_ERR_NONE)
        return err;
    return path_nameconform(full, out, PATH_STYLE_NATIVE, PATH_TYPE_NATIVE);
}

vorl_err path_collpathnamefrompath(short vol, short *path, char *name)
{
    xpcoll *collective = xpcoll_fromvolid(vol);
    if (!collective || !path || !name)
        return VORL_ERR_GENERIC;
    *path = xpcoll_getpath(collective);
    return xpcoll_voltoname(vol, name) == 0 ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}
