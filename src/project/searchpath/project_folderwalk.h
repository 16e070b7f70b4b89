// project_folderwalk.h: walking a project's folders safely, and the folder filter that says which
// folders a project leaves out. Walks never step into a symbolic link and visit each folder (by device
// and inode) once, so a link back up the tree or out of the project neither loops nor reaches outside.
#pragma once

#include <sys/types.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "project/core/project_record.h"

// The folders a walk has already entered, by device and inode.
class project_walk_seen {
public:
    // true the first time the native folder is offered (and it is a real folder, not a link).
    bool first_visit(const std::string &native);
    // The same for a registered folder.
    bool first_visit(short folder);

private:
    std::set<std::pair<dev_t, ino_t>> seen_;
};

// One subfolder of a folder: its name and registered identifier.
struct project_subfolder {
    std::string name;
    short folder = 0;
};

// The real subfolders of the folder in folder order (symbolic links to folders left out).
std::vector<project_subfolder> project_subfolders(short folder);
// The plain files of the folder in folder order (no links, no folders).
std::vector<std::string> project_files(short folder);
// The native full path of the folder (with a file name when one is given); empty when it has none.
std::string project_native(short folder, const char *name = "");
// 1 when the native entry is a symbolic link.
bool project_is_link(const std::string &native);

// 1 when the project leaves the folder of that name in the parent out: dot names, "CVS",
// "_DeletedItems", "node_modules", "packages", names beginning with "discarded" or "duplicates", a folder
// that cannot be found or holds ".vorlignore"; with deep also a package (a "package.json" naming "name"
// and "version"), "export", and, with a project, a folder that is or holds one of the project's other
// search path folders.
long project_folder_filtered_impl(t_project *x, short parent, const char *name, long deep);
