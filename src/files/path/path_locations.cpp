// path_locations.cpp: where folders lie: on the search path, inside another folder, among the
// application's own and the user's well-known folders, in a project; and walks down a folder tree to
// find a file or to tell that a folder holds nothing of its own. The walks remember the folders they
// entered, so that a link back up the tree ends them instead of running them for ever.
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "files/path/appfolders.h"
#include "files/path/path_locate.h"
#include "files/path/path_native.h"
#include "files/path/pathcache.h"
#include "files/interface/interface_project.h"
#include "platform/folders.h"
#include "vorl/fileformat.h"
#include "vorl/path.h"

namespace {

constexpr uint32_t type_project = 0x6D50726A;  // 'mPrj'
// No folder tree is deeper than this; a walk up that goes further has met a loop.
constexpr int deepest_walk = 4096;

// The subfolders of a folder in listing order: each entry typed 'fold' (packages too when asked) that
// can be entered. Files met are counted in *files when given (names beginning with '.' left out).
std::vector<short> subfolders(short path, bool packages, bool *has_files)
{
    std::vector<short> found;
    folderstate *state = path_openfolder(path);
    if (!state)
        return found;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    while (path_foldernextfile(state, &type, name, packages ? 1 : 0)) {
        if (packages && name[0] == '.')
            continue;
        if (type != FILETYPE_FOLDER) {
            if (has_files)
                *has_files = true;
            continue;
        }
        short sub = 0;
        if ((packages ? path_getpath_pack(path, name, &sub) : path_getpath(path, name, &sub)) == VORL_ERR_NONE && sub)
            found.push_back(sub);
    }
    path_closefolder(state);
    return found;
}

// Resolves the name in the folder, else in its subfolders depth first: 0 with the bare name found in
// *found, else the last failure.
short resolve_below(const char *name, short path, short *outpath, char *found, std::set<short> &entered)
{
    if (!entered.insert(path).second)
        return -1;
    std::strcpy(found, name);
    short result = path_resolvefile_pack(found, path, outpath, 1);
    if (result == 0)
        return 0;
    for (const short sub : subfolders(path, false, nullptr)) {
        result = resolve_below(name, sub, outpath, found, entered);
        if (result == 0)
            return 0;
    }
    return result;
}

bool essentially_empty(short path, std::set<short> &entered)
{
    if (!entered.insert(path).second)
        return true;
    bool has_files = false;
    const std::vector<short> folders = subfolders(path, true, &has_files);
    if (has_files)
        return false;
    for (const short sub : folders)
        if (!essentially_empty(sub, entered))
            return false;
    return true;
}

}  // namespace

short path_insearchpath(short path)
{
    pathcache_fast *cache = path_getcache();
    return cache && pathcache_fast_containsfolder(cache, path) ? 1 : 0;
}

short path_inpath(short path, short ancestor)
{
    if (!path || !ancestor)
        return 0;
    for (int depth = 0; depth < deepest_walk; ++depth) {
        if (path == ancestor)
            return 1;
        char name[VORL_PATH_CHARS];
        short parent = 0;
        if (path_getname(path, name, &parent) != VORL_ERR_NONE || !parent || parent == path)
            return 0;
        path = parent;
    }
    return 0;
}

short path_makerfolder()
{
    const std::string native = vorl::platform::support_folder();
    std::error_code ignored;
    std::filesystem::create_directories(native, ignored);
    return vorl::files::native_folder_id(native);
}

short path_isknownlocation(short path)
{
    if (!path)
        return 0;
    for (short (*known)() : {path_getapppath, path_getsupportpath, path_desktopfolder, path_tempfolder,
                             path_userfolder, path_userdocfolder, path_makerfolder, path_appsupport_vorlfolder})
        if (known() == path)
            return 1;
    return 0;
}

short path_inprojectfolder_test(short path)
{
    if (!path || path_isknownlocation(path))
        return 0;
    return vorl::files::folder_holds_type(path, type_project) ? 1 : 0;
}

short path_inprojectfolder(short path)
{
    if (path_isknownlocation(path))
        return 0;
    for (const long which : {0L, 1L})
        if (const short folder = interface_project_getdefaultpotentialvol(which); folder && path_inpath(path, folder))
            return 1;
    if (path_inprojectfolder_test(path))
        return 1;
    char name[VORL_PATH_CHARS];
    short parent = 0;
    return path && path_getname(path, name, &parent) == VORL_ERR_NONE ? path_inprojectfolder_test(parent) : 0;
}

short path_resolvefile_recursive(char *name, short path, short *outpath)
{
    if (!name || !outpath || !path)
        return -1;
    std::set<short> entered;
    char found[VORL_PATH_CHARS];
    const short result = resolve_below(name, path, outpath, found, entered);
    if (result == 0)
        std::strcpy(name, found);
    return result;
}

short path_folder_is_essentially_empty(short path)
{
    std::set<short> entered;
    return essentially_empty(path, entered) ? 1 : 0;
}
