// pathobject.cpp: path objects: their references, their cached native names and keys, comparison by
// identity, and the objects of folders named by text, by a file inside them or by a subfolder's name.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "files/path/fileref_make.h"
#include "files/path/path_text.h"
#include "files/path/interned_paths.h"
#include "files/path/pathobject.h"
#include "files/settings/files_settings.h"
#include "vorl/symbol.h"

using vorl::platform::FsStatus;

namespace {

void copy_name(char *out, const std::string &text)
{
    const size_t length = std::min(text.size(), static_cast<size_t>(VORL_PATH_CHARS - 1));
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

void clear_cache(pathobject *x)
{
    x->name[0] = '\0';
    x->key = nullptr;
}

// The native name of a folder inside which the named object lies.
std::string child_native(const pathobject &folder, const char *name)
{
    std::string native = fsref_nativepath(folder.ref);
    if (native.empty())
        return native;
    if (native.back() != '/')
        native += '/';
    return native + name;
}

}  // namespace

bool fsref_fromnative(const char *native, fsref &ref, FsStatus *status, bool follow)
{
    if (!native || native[0] != '/')
        return false;
    std::string path = native;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    FsStatus found;
    if (!vorl::platform::fs_status(path.c_str(), found, false))
        return false;
    if (follow && found.is_link) {
        const std::string target = vorl::platform::fs_realpath(path.c_str());
        if (target.empty() || !vorl::platform::fs_status(target.c_str(), found, false))
            return false;
        path = target;
    }
    ref = fsref{};
    ref.path = vorl::files::interned_path(path);
    ref.device = found.device;
    ref.inode = found.inode;
    if (status)
        *status = found;
    return true;
}

std::string fsref_nativepath(const fsref &ref)
{
    FsStatus status;
    if (!ref.path || !vorl::platform::fs_status(ref.path, status, false) || status.device != ref.device ||
        status.inode != ref.inode)
        return {};
    return ref.path;
}

bool fsref_same(const fsref &a, const fsref &b) { return a.path && b.path && a.device == b.device && a.inode == b.inode; }

symbol *pathobject_revlowerhash(const char *text)
{
    std::string reversed = text ? text : "";
    std::reverse(reversed.begin(), reversed.end());
    std::transform(reversed.begin(), reversed.end(), reversed.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return gensym(reversed.c_str());
}

vorl_err pathobject_fillname(pathobject *x)
{
    if (!x)
        return VORL_ERR_GENERIC;
    if (x->key)
        return VORL_ERR_NONE;
    std::string composed;
    const std::string native = fsref_nativepath(x->ref);
    if (native.empty() || !nfc_text(native.c_str(), composed) ||
        path_nameconform(composed.c_str(), x->name, PATH_STYLE_NATIVE, PATH_TYPE_NATIVE) != VORL_ERR_NONE) {
        clear_cache(x);
        return VORL_ERR_GENERIC;
    }
    x->key = pathobject_revlowerhash(x->name);
    return VORL_ERR_NONE;
}

long pathobject_equal(pathobject *a, pathobject *b)
{
    if (!a || !b)
        return 0;
    if (a->id && b->id)
        return a->id == b->id;
    pathobject_fillname(a);
    pathobject_fillname(b);
    if (!a->key || !b->key || a->key != b->key)
        return 0;
    if (fsref_same(a->ref, b->ref))
        return 1;
    // One text now names another object (the folder was moved or replaced): both caches are stale.
    clear_cache(a);
    clear_cache(b);
    pathobject_fillname(a);
    pathobject_fillname(b);
    return 0;
}

pathobject pathobject_fromfsref(const fsref &ref)
{
    pathobject x;
    x.ref = ref;
    return x;
}

vorl_err pathobject_getfileref_name_doit(pathobject *folder, fileref *ref, const char *name, long resolve)
{
    if (!folder || !ref)
        return VORL_ERR_GENERIC;
    if (!name || !*name)
        return fileref_fromfsref_catinfo_doit(ref, &folder->ref, nullptr, nullptr, nullptr, vorl::files::files_settings().resolvealias);
    std::string last;
    if (!nfc_text(vorl::files::last_name(name).c_str(), last))
        return VORL_ERR_GENERIC;
    const std::string native = child_native(*folder, name);
    fsref fs;
    if (native.empty() || !fsref_fromnative(native.c_str(), fs, nullptr, false))
        return VORL_ERR_GENERIC;
    return fileref_fromfsref_catinfo_doit(ref, &fs, nullptr, last.c_str(), folder, resolve && vorl::files::files_settings().resolvealias);
}

vorl_err pathobject_parse(const char *name, pathobject *out, char *filename, long flags)
{
    if (filename)
        filename[0] = '\0';
    fileref ref;
    if (!name || fileref_fromstring_impl(&ref, name, (flags & 1) ? 0 : 1) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    pathobject folder;
    if ((ref.flags & FILEREF_FLAG_FOLDER) && !fileref_ispackage(&ref)) {
        folder.ref = ref.ref;
    } else {
        char native[VORL_PATH_CHARS];
        if (path_nameconform(name, native, PATH_STYLE_NATIVE, PATH_TYPE_NATIVE) != VORL_ERR_NONE)
            return VORL_ERR_GENERIC;
        std::string parent = native;
        while (parent.size() > 1 && parent.back() == '/')
            parent.pop_back();
        parent.erase(std::max<size_t>(parent.rfind('/'), 1));
        if (!fsref_fromnative(parent.c_str(), folder.ref, nullptr, true))
            return VORL_ERR_GENERIC;
        if (filename)
            fileref_getname(&ref, filename);
    }
    if (out)
        *out = folder;
    return VORL_ERR_NONE;
}

vorl_err pathobject_getname(pathobject *x, char *name)
{
    if (!x || !name)
        return VORL_ERR_GENERIC;
    name[0] = '\0';
    if (pathobject_fillname(x) != VORL_ERR_NONE)
        return VORL_ERR_NONE;
    copy_name(name, vorl::files::last_name(x->name));
    return VORL_ERR_NONE;
}

vorl_err pathobject_tostring(pathobject *x, char *out)
{
    if (!x || !out)
        return VORL_ERR_GENERIC;
    out[0] = '\0';
    if (pathobject_fillname(x) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    return path_nameconform(x->name, out, PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE);
}

vorl_err pathobject_fromstring(pathobject *out, const char *name)
{
    if (!out || !name)
        return VORL_ERR_GENERIC;
    char native[VORL_PATH_CHARS];
    FsStatus status;
    pathobject x;
    if (path_nameconform(name, native, PATH_STYLE_NATIVE, PATH_TYPE_NATIVE) != VORL_ERR_NONE ||
        !fsref_fromnative(native, x.ref, &status, true) || !status.is_folder ||
        pathobject_fillname(&x) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    *out = x;
    return VORL_ERR_NONE;
}

vorl_err pathobject_topotentialname(pathobject *x, const char *file, char *out, long check)
{
    if (!x || !out)
        return VORL_ERR_GENERIC;
    if (!file || !*file)
        return pathobject_tostring(x, out);
    if (check) {
        fileref ref;
        if (const vorl_err err = pathobject_getfileref_name_doit(x, &ref, file, vorl::files::files_settings().resolvealias))
            return err;
    }
    char folder[VORL_PATH_CHARS];
    if (pathobject_tostring(x, folder) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    std::string joined = folder;
    if (joined.empty() || !std::strchr("/:\\", joined.back()))
        joined += '/';
    joined += file;
    return path_nameconform(joined.c_str(), out, PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE);
}

vorl_err pathobject_subfolder(pathobject *folder, const char *name, pathobject *out)
{
    if (!folder || !name || !out)
        return VORL_ERR_GENERIC;
    std::string composed;
    if (!nfc_text(name, composed))
        return VORL_ERR_GENERIC;
    out->id = 0;
    clear_cache(out);
    const std::string native = child_native(*folder, name);
    fsref fs;
    FsStatus status;
    if (native.empty() || !fsref_fromnative(native.c_str(), fs, &status, vorl::files::files_settings().resolvealias != 0) ||
        !status.is_folder)
        return VORL_ERR_GENERIC;
    out->ref = fs;
    return VORL_ERR_NONE;
}
