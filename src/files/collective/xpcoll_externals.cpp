// xpcoll_externals.cpp: what a collective keeps zipped or in parts: folders and packages unpacked by
// the "vorlzlib" object (made by class name: the zip reader lives in a layer above this one), and
// externals written out as the single file an external is on this platform, then loaded.
#include <cstdio>
#include <cstring>
#include <string>

#include "files/collective/entry_target.h"
#include "files/collective/xpcoll_assets.h"
#include "files/path/path_locate.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/base/fourcc.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/external.h"
#include "vorl/fileformat.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using vorl::fourcc;

// Turns the zipped or divided entries of a collective into folders and externals on disk, and
// loads externals from there. Folder entries and zipped externals share one route: the archive is
// copied to the application's temporary folder, a "vorlzlib" object unpacks it, and the copy is
// deleted. An external is first tried as a zipped bundle, then as a separate executable part, then
// as the entry's own bytes. Loading by name writes the external to the shared temporary folder
// before the version check and the load, since both work on a file.
std::string absolute(short path, const char *name)
{
    char text[VORL_PATH_CHARS] = "";
    return path_toabsolutesystempath(path, name, text) == 0 ? std::string(text) : std::string();
}

// The external's name without its suffix (that of the stored type, or of this platform's externals).
std::string stem_of(const char *name)
{
    // The suffix is stripped in place, so the work is done on a copy and the caller's name stays
    // unchanged.
    char stem[VORL_PATH_CHARS];
    std::snprintf(stem, sizeof stem, "%s", name);
    const uint32_t external[] = {fourcc("iLaX"), fourcc("ELFX")};
    fileformat_stripsuffix(stem, external, 2);
    return stem;
}

// Unpacks the entry of that name, copied first to "<archive>.zip" in the application's temporary
// folder, into the destination: 1 on success, 0 otherwise.
long unzip_entry(xpcoll *coll, const std::string &entryname, const char *archive, short destination)
{
    xpcentry *entry = xpcoll_getnamedentry(coll, entryname.c_str());
    sysfile_handle file = nullptr;
    if (!entry || xpcoll_openentry(coll, entry, &file) != 0 || !file)
        return 0;
    // The object is made by name before anything is written; when the class cannot be made, the
    // result is 0 and no archive is left behind.
    object *zip = object_new_typed(_common_symbols->s_nobox, gensym("vorlzlib"), 0, nullptr);
    if (!zip) {
        sysfile_close(file);
        return 0;
    }
    long unpacked = 0;
    const short temp = path_tempfolder();
    char zipname[VORL_PATH_CHARS];
    std::snprintf(zipname, sizeof zipname, "%s.zip", archive);
    if (!temp || xpcoll_writefile(file, entry->size, temp, zipname, 0, 0) != 0) {
        cpost("error creating file '%s' in temporary folder '%s'\n", zipname, absolute(temp, "").c_str());
    } else {
        // An empty string here means that the path could not be converted; the message is then not
        // sent and the result stays 0.
        const std::string from = absolute(temp, zipname);
        const std::string to = absolute(destination, "");
        atom av[2];
        atom_setsym(&av[0], gensym(from.c_str()));
        atom_setsym(&av[1], gensym(to.c_str()));
        // A null answer from "unzip" is what counts as success; any other value gives 0.
        unpacked = !from.empty() && !to.empty() && typedmess(zip, gensym("unzip"), 2, av) == nullptr ? 1 : 0;
        // The archive copy is only a means, so it is deleted whether or not the unpacking worked.
        path_deletefile(zipname, temp);
    }
    object_free(zip);
    sysfile_close(file);
    return unpacked;
}

// The folder name of an entry named "<folder>/zipfolder", or empty.
std::string zipped_folder(const xpcentry *entry)
{
    const std::string name = entry->name ? entry->name->name : "";
    const size_t slash = name.find('/');
    // The whole rest after the first slash must match: "icons/zipfolder" gives "icons", while
    // "a/b/zipfolder" leaves "b/zipfolder" and gives an empty string. "/zipfolder" also ends up
    // empty, which the caller treats as no folder.
    if (slash == std::string::npos || name.compare(slash + 1, std::string::npos, "zipfolder") != 0)
        return {};
    return name.substr(0, slash);
}

// Packages go one level deeper, into "packages" below the temporary folder; other zipped folders
// are unpacked directly into it. Without a temporary folder nothing is done.
void copyassets_folderentry(xpcoll *coll, xpcentry *entry, const char *folder)
{
    if (!coll->temppath)
        return;
    if (entry->type != fourcc("pkg@")) {
        xpcoll_unzipfolder(coll, folder, coll->temppath);
        return;
    }
    short packages = 0;
    if (path_createfolder(coll->temppath, "packages", &packages) == 0)
        xpcoll_unzipfolder(coll, folder, packages);
}

}  // namespace

long xpcoll_unzipfolder(xpcoll *coll, const char *folder, short destination)
{
    // The folder name also becomes the name of the temporary archive, so it must be a plain file
    // name: "icons" passes, "a/b" and ".." give 0.
    if (!coll || !folder || !vorl::files::entry_leafname_ok(folder))
        return 0;
    return unzip_entry(coll, std::string(folder) + "/zipfolder", folder, destination);
}

long xpcoll_unzipmachoextern(xpcoll *coll, const char *name, short destination)
{
    if (!coll || !name || !vorl::files::entry_leafname_ok(name))
        return 0;
    // Only the entry is looked up by the stem; the temporary archive keeps the full name with
    // ".zip" added.
    return unzip_entry(coll, stem_of(name) + "/zipfile", name, destination);
}

long xpcoll_findassets_folders(xpcentry *entry, xpcoll *coll)
{
    const std::string folder = zipped_folder(entry);
    if (!folder.empty())
        copyassets_folderentry(coll, entry, folder.c_str());
    return 0;
}

// Opens the entry before choosing a source, so an entry that cannot be opened fails even if a
// zipped bundle exists. Whichever source is used, the entry's own file stays open until the end
// and is closed there.
long xpcoll_writemachoextern(xpcoll *coll, xpcentry *entry, symbol *lookupname, const char *name, short destination,
                             long setdate)
{
    if (!coll || !entry || !name)
        return -1;
    sysfile_handle own = nullptr;
    // Success without a file handle is turned into -1, so the caller does not take it for a
    // written external.
    if (const long err = xpcoll_openentry(coll, entry, &own); err != 0 || !own)
        return err ? err : -1;
    long result = 0;
    if (!xpcoll_unzipmachoextern(coll, name, destination)) {
        // The executable is the external: its own part, else the entry's bytes.
        const std::string stem = stem_of(lookupname ? lookupname->name : name);
        xpcentry *part = xpcoll_getnamedentry(coll, (stem + "/executable").c_str());
        sysfile_handle executable = nullptr;
        // The entry's own bytes are used only when the part is absent or cannot be opened. If the
        // part opens but writing it fails, that error is the result and no second source is tried.
        if (part && xpcoll_openentry(coll, part, &executable) == 0 && executable)
            result = xpcoll_writefile(executable, part->size, destination, name, 0, 0);
        else
            result = entry->size ? xpcoll_writefile(own, entry->size, destination, name, 0, 0) : -1;
        if (executable)
            sysfile_close(executable);
    }
    // The date is set only after a successful write, when the caller asked for it and the entry
    // has one; an entry date of 0 leaves the file's date as it is.
    if (result == 0 && setdate && entry->date)
        path_setfilemoddate(name, destination, entry->date);
    sysfile_close(own);
    return result;
}

long xpcoll_copymachoextern(void *, xpcentry *entry, short destination)
{
    // Only a negative diskpath is accepted as a place on disk; 0 or a positive value gives -1
    // before the file is looked for.
    if (!entry || !entry->name || entry->diskpath >= 0 || !path_exists(entry->diskpath, entry->name->name))
        return -1;
    const char *name = entry->name->name;
    // An external may be a single file or a folder, and each needs its own copy call; the folder
    // must first be resolved to a path identifier.
    if (!path_namesfolder(entry->diskpath, name, 0))
        return path_copyfile(entry->diskpath, name, destination, name);
    short folder = 0;
    if (path_getpath(entry->diskpath, name, &folder) != 0)
        return -1;
    short copied = 0;
    return path_copyfolder(folder, destination, name, 1, &copied);
}

long xpcoll_external_load(const char *name, short path, symbol **classname)
{
    const char *cls = classname && *classname ? (*classname)->name : nullptr;
    // Only the answer -1 starts a search for another file. The search skips collectives, and its
    // find is used only if its own version check does not give -1 too; otherwise the file first
    // asked for is loaded after all.
    if (classfilename_verify_version(name, path, name, 0) == -1) {
        uint32_t types[16];
        short count = 0;
        typelist_make(types, 2, &count);
        char other[VORL_PATH_CHARS];
        // The search gets a copy of the name, since it is handed a writable buffer and its content
        // is used afterwards as the name of the file found.
        std::snprintf(other, sizeof other, "%s", name);
        short otherpath = 0;
        uint32_t othertype = 0;
        if (locatefile_extended_flags(other, &otherpath, &othertype, types, count, LOCATEFILE_SKIP_COLLECTIVES) == 0 &&
            classfilename_verify_version(other, otherpath, other, 0) != -1)
            return external_bundleload(nullptr, other, cls, otherpath);
    }
    return external_bundleload(nullptr, name, cls, path);
}

long xpcoll_extload(const char *name, symbol **classname, short vol)
{
    // A volume id of 0 or below, or a null name, leaves coll null and so gives -1 without a
    // lookup.
    xpcoll *coll = vol > 0 && name ? xpcoll_fromvolid(vol) : nullptr;
    if (!coll || single_check())
        return -1;
    xpcentry *entry = xpcoll_getnamedentry(coll, name);
    if (!entry || entry->type != fourcc("iLaX"))
        return -1;
    const short shared = xpcoll_sharedtemppath();
    // The lower-cased lookup name serves to find the executable part, while the file is written
    // under the name as given. The last argument is 0, so the entry's date is not applied.
    if (!shared || xpcoll_writemachoextern(coll, entry, entry->lookupname, name, shared, 0) != 0)
        return -1;
    return xpcoll_external_load(name, shared, classname);
}
