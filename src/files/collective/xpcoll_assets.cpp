// xpcoll_assets.cpp: copying a collective's support files into its temporary folder when it opens,
// and the path cache over that folder. Entry names come from outside: only plain file names are
// written, and a copy that comes out short is removed rather than left half-written.
#include "files/collective/xpcoll_assets.h"

#include <cstdio>
#include <string>

#include "files/collective/entry_target.h"
#include "files/filetypes/filetypes.h"
#include "kernel/base/fourcc.h"
#include "files/path/path_lists.h"
#include "files/path/pathcache.h"
#include "kernel/interface/interface_vorlcore.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysfile.h"

namespace {

// Puts those entries of a collective on disk that are needed there as files, then indexes the
// folder that holds them. xpcoll_copyassets drives it with one pass over the entry list for each
// kind of asset; the passes that copy single files go through xpcoll_extracttotempfolder, which
// opens the entry and hands its bytes to xpcoll_writefile. The path cache is built after the
// passes, because it records the folders that exist at that moment. A failed copy is posted or
// skipped and does not stop the other entries.
template <long (*Fn)(xpcentry *, xpcoll *)>
long each_entry(void *item, void *coll)
{
    // The comma drops the function's result and answers 0, whatever happened to the entry.
    return Fn(static_cast<xpcentry *>(item), static_cast<xpcoll *>(coll)), 0;
}

const char *entry_name(const xpcentry *entry) { return entry->name ? entry->name->name : ""; }

// Used for error messages only: the conversion's result is not checked, so the buffer starts as an
// empty string.
std::string folder_text(short path)
{
    char text[VORL_PATH_CHARS] = "";
    path_toabsolutesystempath(path, "", text);
    return text;
}

}  // namespace

long xpcoll_writefile(sysfile_handle from, int64_t count, short folder, const char *name, uint32_t type,
                      uint32_t date)
{
    if (!from || !name || !vorl::files::entry_leafname_ok(name) || !folder)
        return -1;
    char temporary[VORL_PATH_CHARS];
    // For "a.js" the bytes go to ".a.js.partial", in the same folder as the target.
    std::snprintf(temporary, sizeof temporary, ".%s.partial", name);
    sysfile_handle to = nullptr;
    if (path_createsysfile(temporary, folder, type, &to) != 0 || !to)
        return -1;
    const bool copied = sysfile_spoolcopy_64(from, to, count) == 0;
    int64_t written = -1;
    sysfile_geteof_64(to, &written);
    sysfile_close(to);
    // The length is checked as well as the copy's result: if 5000 bytes were asked for and 3000
    // arrived, the partial file is deleted and the target name is not touched. The file is closed
    // before it is moved.
    if (!copied || written != count || path_movefile(folder, temporary, folder, name) != 0) {
        path_deletefile(temporary, folder);
        return -1;
    }
    if (date)
        path_setfilemoddate(name, folder, date);
    return 0;
}

long xpcoll_extracttotempfolder(xpcoll *coll, xpcentry *entry)
{
    if (!coll || !entry)
        return -1;
    const uint32_t type = entry->type;
    // Entries left alone count as success, so callers see 0 although no file was written.
    if (type == vorl::fourcc("fold") || type == vorl::fourcc("pkg@") || (type == vorl::fourcc("iLaX") && single_check()))
        return 0;
    sysfile_handle file = nullptr;
    if (xpcoll_openentry(coll, entry, &file) != 0 || !file)
        return -1;
    long result = 0;
    // The entry is already open here, so both error branches set a result and fall through to the
    // close instead of returning.
    if (!coll->temppath) {
        cpost("error getting temporary path for '%s'\n", coll->name ? coll->name->name : "unknown");
        result = -1;
    } else if (xpcoll_writefile(file, entry->size, coll->temppath, entry_name(entry), 0, 0) != 0) {
        cpost("error creating file '%s' in temporary folder '%s'\n", entry_name(entry),
              folder_text(coll->temppath).c_str());
        result = -1;
    }
    sysfile_close(file);
    return result;
}

// Resource forks do not exist on this platform: a "rsrc" entry has nowhere to go.
long xpcoll_findrsrc(xpcentry *, xpcoll *) { return 0; }

// The kind is decided from the entry's name and type together, not from its flags.
long xpcoll_findassets_java(xpcentry *entry, xpcoll *coll)
{
    symbol *kind = nullptr;
    if (filekind_getname_fromfilename(entry_name(entry), entry->type, &kind) == 0 && kind == gensym("java"))
        xpcoll_extracttotempfolder(coll, entry);
    return 0;
}

long xpcoll_findassets_tempfolder(xpcentry *entry, xpcoll *coll)
{
    if (entry->flags & XPCENTRY_TO_TEMP)
        xpcoll_extracttotempfolder(coll, entry);
    return 0;
}

// Adds the folder itself before its subfolders. A null cache or a refused folder ends this branch,
// and nothing below that folder is visited.
void xpcoll_buildpathcache_addfolder(xpcoll *coll, short path)
{
    if (!coll->pathcache || pathcache_fast_addfolder(coll->pathcache, path) != 0)
        return;
    folderstate *folder = path_openfolder(path);
    if (!folder)
        return;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    while (path_foldernextfile(folder, &type, name, 0)) {
        short sub = 0;
        // The name filter comes before path_getpath, so a filtered folder is neither resolved nor
        // entered.
        if (type == vorl::fourcc("fold") && !path_folder_filtered_by_name(name) && path_getpath(path, name, &sub) == 0)
            xpcoll_buildpathcache_addfolder(coll, sub);
    }
    path_closefolder(folder);
}

void xpcoll_copyassets(xpcoll *coll)
{
    if (!coll)
        return;
    // Held for the duration without the closing a last dereference would do.
    ++coll->refcount;
    linklist_funall(coll->entries, each_entry<xpcoll_findrsrc>, coll);
    linklist_funall(coll->entries, each_entry<xpcoll_findassets_java>, coll);
    linklist_funall(coll->entries, each_entry<xpcoll_findassets_folders>, coll);
    linklist_funall(coll->entries, each_entry<xpcoll_findassets_tempfolder>, coll);
    // The old cache is dropped even when there is no temporary folder; the pointer is cleared so
    // that nothing uses the freed object.
    if (coll->pathcache) {
        object_free(coll->pathcache);
        coll->pathcache = nullptr;
    }
    if (coll->temppath) {
        coll->pathcache = pathcache_fast_new(0);
        xpcoll_buildpathcache_addfolder(coll, coll->temppath);
    }
    --coll->refcount;
}
