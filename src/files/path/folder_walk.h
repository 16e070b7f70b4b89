// folder_walk.h: the guard of a recursive walk over folders. A folder reached twice in one walk (through
// a symbolic link back up the tree, or two links to one folder) is entered once, by its identity
// (st_dev, st_ino), and no walk goes deeper than a fixed depth, so a link loop can never recurse
// without end. Every walk that descends into subfolders by itself keeps one of these.
#pragma once

#include <sys/types.h>

#include <set>
#include <utility>

namespace vorl::files {

class FolderWalk {
public:
    static constexpr int max_depth = 64;

    // Whether the folder of the path identifier may be entered at that depth (the top folder is depth
    // 0): not deeper than max_depth and not entered before in this walk, which then remembers it. A
    // folder whose identity cannot be read is not entered.
    bool enter(short path, int depth);

private:
    std::set<std::pair<dev_t, ino_t>> visited_;
};

}  // namespace vorl::files
