// folder_walk.cpp: remembering the folders a recursive walk entered, by file identity.
#include "files/path/folder_walk.h"

#include <sys/stat.h>

#include "vorl/path.h"

namespace vorl::files {

bool FolderWalk::enter(short path, int depth)
{
    if (depth > max_depth)
        return false;
    char native[VORL_PATH_CHARS];
    struct stat info {};
    if (path_toabsoluteplatformpath(path, "", native, 0) != 0 || stat(native, &info) != 0)
        return false;
    return visited_.emplace(info.st_dev, info.st_ino).second;
}

}  // namespace vorl::files
