// project_newatpath.cpp: making a new project at a path, and from the New Project command.
#include "project/object/project_newatpath.h"

#include <filesystem>
#include <string>

#include "files/interface/interface_vorlpatcher.h"
#include "kernel/base/fourcc.h"
#include "project/core/project.h"
#include "project/core/project_folders.h"
#include "project/object/project_class.h"
#include "project/organize/project_organize.h"
#include "project/searchpath/project_folderwalk.h"
#include "vorl/dialog.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/project.h"
#include "vorl/symbol.h"

namespace {

// A folder that replace may delete: empty, or holding the project file of the name (a project's own).
bool replaceable(short parent, const std::string &name)
{
    // Links are refused before anything else. The two tests below follow links, so they would
    // describe the folder a link points to and not the entry in the parent that is about to be
    // deleted.
    const std::string native = project_native(parent, name.c_str());
    std::error_code failed;
    if (native.empty() || project_is_link(native))
        return false;
    // With an error code passed in, both tests answer false on failure and throw no filesystem
    // error, so a folder that cannot be read counts as not replaceable.
    return std::filesystem::is_empty(native, failed) ||
           std::filesystem::is_regular_file(native + "/" + name + ".vorlproj", failed);
}

}  // namespace

t_project *project_newatpath(char *name, short parent, long flags, long replace)
{
    if (!name || !name[0] || !parent)
        return nullptr;
    std::string chosen = name;
    // Either the old folder is removed and its name used again, or a free name is looked for by
    // counting up from 1. With "Kit" and "Kit-1" both taken, the project becomes "Kit-2".
    if (path_exists(parent, chosen.c_str())) {
        if (replace && replaceable(parent, chosen)) {
            std::error_code failed;
            std::filesystem::remove_all(project_native(parent, chosen.c_str()), failed);
        } else {
            std::string free_name;
            for (long n = 1;; ++n) {
                free_name = chosen + "-" + std::to_string(n);
                if (!path_exists(parent, free_name.c_str()))
                    break;
            }
            object_warn(nullptr, "The project %s already exists. Using the name %s instead", chosen.c_str(),
                        free_name.c_str());
            chosen = free_name;
            // Written back into the caller's buffer so that the caller learns the name really
            // used.
            project_copyname(name, chosen.c_str());
        }
    }
    short folder = 0;
    if (path_createfolder(parent, chosen.c_str(), &folder) != VORL_ERR_NONE || !folder)
        return nullptr;
    t_project *x = project_new(gensym(chosen.c_str()), folder, flags);
    if (!x)
        return nullptr;
    // Organising comes first, so the project has been set up in its folder by the time it appears
    // among the open projects and in the recent items.
    project_organize_setup(x, 0);
    project_openlist_add(x);
    vorlpatcher_recent_add((chosen + ".vorlproj").c_str(), folder, vorl::fourcc("mPrj"), 0);
    return x;
}

// Asks for a name and a place, then makes the project with replace on, so an empty folder chosen
// by the user is used itself and not avoided with a numbered name.
object *project_newfrommenu()
{
    char name[VORL_PATH_CHARS];
    project_copyname(name, "New Project");
    short folder = project_getdefaultpotentialvol(0);
    uint32_t type = vorl::fourcc("fold");
    const uint32_t types[] = {type};
    dialog_setkey(vorl::fourcc("pspj"));
    // The folder goes in as the dialog's starting place and comes back as the user's choice. A
    // nonzero return means that no choice was made.
    if (folder)
        saveasdialog_pathset(folder, 1);
    if (saveasdialog_extended(name, &folder, &type, types, 1) != 0 || !folder)
        return nullptr;
    // No name typed: the chosen folder itself is the new project's.
    if (!name[0]) {
        char own[VORL_PATH_CHARS] = "";
        short parent = 0;
        // The chosen folder is split into its own name and its parent, because project_newatpath
        // wants those two. Choosing "Work/Kit" gives the name "Kit" in the parent "Work", and the
        // folder is then replaced if it is empty.
        if (path_getname(folder, own, &parent) != VORL_ERR_NONE || !own[0] || !parent)
            return nullptr;
        project_copyname(name, own);
        folder = parent;
    }
    return reinterpret_cast<object *>(project_newatpath(name, folder, 0, 1));
}
