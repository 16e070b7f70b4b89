// interface_clippings.cpp: the snippet submenus of the paste-from commands: one submenu per folder of
// clippings or snippets (the packages' and the user's), named after what holds the folder and kept
// across fillings by an id made of that name, the command's suffix and the holder's folder.
#include <string>
#include <vector>

#include "app/core/interface.h"
#include "desktop/bounded_text.h"
#include "files/path/appfolders.h"
#include "kernel/interface/interface_vorlcore.h"
#include "vorl/eventcontext.h"
#include "vorl/hashtab.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

struct SnippetFolder {
    short path;
    std::string label;
};

// The holder of a folder: its folder id and what the menu calls it.
SnippetFolder holder_of(short folder, const char *package_name)
{
    char name[VORL_PATH_CHARS] = {};
    short parent = 0;
    path_getname(folder, name, &parent);
    if (parent && parent == path_appsupport_vorlfolder())
        return {parent, "Q38"};
    return {parent, package_name && package_name[0] ? package_name : name};
}

std::vector<std::pair<short, SnippetFolder>> snippet_folders()
{
    std::vector<std::pair<short, SnippetFolder>> folders;
    for (const package_subpath &p : vorlcore_packages_createsubpathlist_ext(gensym("clippings")))
        folders.emplace_back(p.path, holder_of(p.path, p.package ? p.package->name : nullptr));
    short user = 0;
    short user_snippets = 0;
    char file[VORL_PATH_CHARS] = {};
    if (path_frompathname(path_uservorlfolder_native().c_str(), &user, file) == 0 && !file[0] &&
        path_getpath(user, "snippets", &user_snippets) == 0)
        folders.emplace_back(user_snippets, SnippetFolder{user, "User Snippets"});
    for (const package_subpath &p : vorlcore_packages_createsubpathlist_ext(gensym("snippets")))
        folders.emplace_back(p.path, holder_of(p.path, p.package ? p.package->name : nullptr));
    return folders;
}

}  // namespace

long interface_listclippings_withhashtab_andfilter(t_jmenu *menu, t_jcommand *command, _hashtab **table,
                                                   t_jmenu_filter filter, const char *suffix)
{
    if (eventcontext_insideclass(1) || !menu || !command || !table)
        return 0;
    if (*table)
        object_free(*table);
    *table = hashtab_new(0);
    for (const auto &[folder, holder] : snippet_folders()) {
        char id[vorl::desktop::folder_menu_name_bytes];
        const std::string text =
            "enumeratepath_" + holder.label + "_" + (suffix ? suffix : "") + "_" + std::to_string(holder.path);
        vorl::desktop::copy_bounded(id, sizeof id, text, "snippet menu id");
        t_jmenu *submenu = jmenu_lookup(gensym(id));
        if (!submenu) {
            submenu = jmenu_new(gensym(id), gensym(holder.label.c_str()), nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, 0, 0, 0, nullptr);
            jmenu_addsubmenu(menu, submenu, command);
        }
        jmenu_enumerate_path(submenu, command, folder, JMENU_ENUM_FOLDERS | JMENU_ENUM_STRIPSUFFIX | JMENU_ENUM_APPEND,
                             filter, 0, *table, suffix);
    }
    return 0;
}
