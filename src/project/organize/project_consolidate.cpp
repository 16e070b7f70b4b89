// project_consolidate.cpp: consolidating and deconsolidating a project folder.
#include "project/organize/project_consolidate.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "patcher/views/jpatcher_views.h"
#include "project/core/project.h"
#include "project/file/project_file.h"
#include "project/items/project_add.h"
#include "project/items/project_items.h"
#include "project/items/project_lookup.h"
#include "project/organize/project_organize.h"
#include "project/searchpath/project_folderwalk.h"
#include "project/searchpath/project_searchpath.h"
#include "vorl/eventcontext.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

namespace fs = std::filesystem;

constexpr const char *kTemp = "_ConsolidateTemp";
constexpr const char *kDeleted = "_DeletedItems";

// Moves a native entry into the folder, under a free name when the name is taken.
void move_into(const std::string &from, const std::string &folder)
{
    std::error_code failed;
    const fs::path source(from);
    fs::path target = fs::path(folder) / source.filename();
    for (int n = 1; fs::exists(fs::symlink_status(target, failed)); ++n)
        target = fs::path(folder) / (source.stem().string() + "-" + std::to_string(n) + source.extension().string());
    fs::rename(source, target, failed);
}

// Empties the project folder into the temporary folder: each kept subfolder's kept subfolders and
// movable files go into a folder of its name there, the top's movable files into it.
void empty_into_temp(t_project *x, short folder, short temp)
{
    const std::string temp_native = project_native(temp);
    for (const project_subfolder &sub : project_subfolders(folder)) {
        if (sub.name == kTemp || project_folder_filtered_impl(x, folder, sub.name.c_str(), 1))
            continue;
        const std::string copy = temp_native + "/" + sub.name;
        std::error_code failed;
        fs::create_directory(copy, failed);
        for (const project_subfolder &inner : project_subfolders(sub.folder))
            if (!project_folder_filtered_impl(x, sub.folder, inner.name.c_str(), 1))
                move_into(project_native(sub.folder, inner.name.c_str()), copy);
        for (const std::string &file : project_files(sub.folder))
            if (project_file_maymove(file.c_str()))
                move_into(project_native(sub.folder, file.c_str()), copy);
        for (const std::string &emptied : {project_native(folder, sub.name.c_str()), copy})
            if (fs::is_empty(emptied, failed))
                fs::remove(emptied, failed);
    }
    for (const std::string &file : project_files(folder))
        if (project_file_maymove(file.c_str()))
            move_into(project_native(folder, file.c_str()), temp_native);
}

// The folder where each file name is found first in the temporary folder's tree: a folder's own files
// before its subfolders', links never followed. Read once for all the items.
void index_temp(short folder, std::map<std::string, short> &found)
{
    for (const std::string &file : project_files(folder))
        found.emplace(file, folder);
    for (const project_subfolder &sub : project_subfolders(folder))
        index_temp(sub.folder, found);
}

bool inside(short folder, short ancestor) { return folder && (folder == ancestor || path_inpath(folder, ancestor)); }

bool device_own(const project_item *item) { return item->folder == kProjectNoFolder; }

void gather(t_project *x, short project_folder, short temp)
{
    project_pathcache_rebuild(x);
    for (const auto &list : x->items->lists)
        for (project_item *item : std::vector<project_item *>(list)) {
            if (device_own(item))
                continue;
            char name[VORL_PATH_CHARS];
            short found = 0;
            long local = item->local;
            if (project_locate_dataspec(x, item, name, &found, &local) != 0 || found >= 0)
                continue;
            const project_category *c = project_item_category(x, item);
            const short into = project_getpathforcategory(x, c);
            if (!into)
                continue;
            if (inside(found, temp)) {
                path_movefile(found, name, into, name);
            } else if (inside(found, project_folder)) {
                continue;  // what is left in the project folder lies in a folder a project leaves alone
            } else if (path_copyfile(found, name, into, name) != VORL_ERR_NONE) {
                continue;
            }
            // The copy in the project is the item's file now: its watcher points there.
            item->local = 1;
            item->folder = 0;
            project_watch_dataspec_forfile(x, item, into);
            if (item->reopen) {
                item->reopen = 0;
                project_item_open(x, item, 1);
            }
        }
}

void give_back(t_project *x, short temp)
{
    project_searchpath_entry *own = nullptr;
    for (project_searchpath_entry *entry : *x->searchpath)
        if (entry->own)
            own = entry;
    if (own)
        own->enabled = 0;
    project_pathcache_rebuild(x);
    std::map<std::string, short> held_copies;
    index_temp(temp, held_copies);
    const short saved_default = path_getdefault();
    for (const auto &list : x->items->lists)
        for (project_item *item : std::vector<project_item *>(list)) {
            if (device_own(item))
                continue;
            char name[VORL_PATH_CHARS];
            project_copyname(name, item->name->name);
            short found = 0;
            uint32_t type = 0;
            long local = 1;
            path_setdefault(path_getapppath(), 0);
            const bool elsewhere =
                project_locatefile_flags(x, name, &found, &type, nullptr, 0, &local, 0) == 0 && !inside(found, temp);
            path_setdefault(saved_default, 0);
            if (elsewhere) {
                item->local = local ? 1 : 0;
                project_watch_dataspec_forfile(x, item, found);
            } else if (const auto held = held_copies.find(item->name->name); held != held_copies.end()) {
                const short into = project_getpathforcategory(x, project_item_category(x, item));
                if (into && path_copyfile(held->second, item->name->name, into, item->name->name) == VORL_ERR_NONE) {
                    path_deletefile(item->name->name, held->second);
                    held_copies.erase(held);
                    project_watch_dataspec_forfile(x, item, into);
                }
            }
            item->changedlocal = 0;
            if (item->reopen) {
                item->reopen = 0;
                project_item_open(x, item, 1);
            }
        }
    if (own)
        own->enabled = 1;
}

bool real_folder(const fs::path &native)
{
    std::error_code failed;
    return fs::is_directory(fs::symlink_status(native, failed));
}

// Moves what the folder holds into the other, merging folders of one name; an empty folder is deleted.
// Nothing is followed through a link and what cannot be moved stays where it is.
void merge_into(const fs::path &from, const fs::path &into)
{
    std::error_code failed;
    std::vector<fs::path> entries;
    for (const auto &entry : fs::directory_iterator(from, failed))
        entries.push_back(entry.path());
    for (const fs::path &entry : entries) {
        const bool folder = real_folder(entry);
        if (folder && fs::is_empty(entry, failed)) {
            fs::remove(entry, failed);
            continue;
        }
        const fs::path target = into / entry.filename();
        if (folder && real_folder(target)) {
            merge_into(entry, target);
            if (fs::is_empty(entry, failed))
                fs::remove(entry, failed);
        } else {
            move_into(entry.string(), into.string());
        }
    }
}

// What is left in the temporary folder goes to "_DeletedItems" (made on first need); the temporary
// folder goes when nothing stayed in it: what could not be moved is never deleted with it.
void clear_temp(t_project *x, short project_folder)
{
    const fs::path temp = project_native(project_folder, kTemp);
    const fs::path deleted = fs::path(project_native(project_folder)) / kDeleted;
    std::error_code failed;
    if (!fs::is_empty(temp, failed)) {
        if (!fs::exists(fs::symlink_status(deleted, failed)))
            fs::create_directory(deleted, failed);
        if (real_folder(deleted))
            merge_into(temp, deleted);
    }
    if (fs::is_empty(temp, failed))
        fs::remove(temp, failed);
    else
        object_error(&x->ob, "what consolidating left could not be moved into %s: it stays in %s", kDeleted, kTemp);
}

// The folders consolidation moves files through: a link in their place would take the project's files
// out of its folder.
bool linked_marker(t_project *x, short project_folder)
{
    for (const char *marker : {kTemp, kDeleted})
        if (project_is_link(project_native(project_folder, marker))) {
            object_error(&x->ob, "%s in the project folder is a link: the project is not consolidated", marker);
            return true;
        }
    return false;
}

}  // namespace

long project_consolidate(t_project *x, long consolidate)
{
    if (!project_has_path(x))
        return 0;
    const short folder = project_getprojectpath(x);
    if (!project_real_folder(folder) || project_unsuitable_location(project_native(folder)) || linked_marker(x, folder))
        return 0;
    // Open item patchers close first (marked to open again); one that refuses stops everything.
    if (project_item_walk(
            x,
            [](t_project *p, project_item *item, const project_category *c, void *) -> long {
                // The device's own patcher stays open: unsaved changes are saved in place first.
                if (device_own(item) && item->owner && project_is_device(p) && jpatcher_get_dirty(item->owner))
                    if (object *view = jpatcher_getfirstview(reinterpret_cast<_jpatcher *>(item->owner)))
                        object_method(view, gensym("rawsave"));
                const bool open = item->openpatcher && item->openpatcher != item->owner;
                const long verdict = project_close_item(p, item, c, nullptr);
                if (open && verdict == 0)
                    item->reopen = 1;
                return verdict;
            },
            nullptr) != 0)
        return 0;
    for (const auto &list : x->items->lists)
        for (project_item *item : list)
            if (item->watcher) {
                object_free(item->watcher);
                item->watcher = nullptr;
            }
    const char autoorganize = x->autoorganize;
    if (autoorganize) {
        x->autoorganize = 0;
        project_organize_setup(x, 0);
    }
    short temp = 0;
    if (path_createfolder(folder, kTemp, &temp) == VORL_ERR_NONE && temp) {
        empty_into_temp(x, folder, temp);
        if (consolidate)
            gather(x, folder, temp);
        else
            give_back(x, temp);
        project_pathcache_free(x);
        clear_temp(x, folder);
    }
    project_pathcache_rebuild(x);
    // The items' folders moved: each is watched where it is found, and open patchers hear of it.
    static symbol *const updatepathids = gensym("updatepathids");
    for (const auto &list : x->items->lists)
        for (project_item *item : list) {
            if (device_own(item))
                continue;
            if (!item->watcher)
                project_watch_dataspec_forfile(x, item, 0);
            if (item->openpatcher && (item->kind == gensym("patcher") || item->kind == gensym("helpfile"))) {
                eventcontext_begin(0, 0, 0, x);
                object_method(item->openpatcher, updatepathids);
                eventcontext_end();
            }
        }
    if (autoorganize) {
        x->autoorganize = 1;
        project_organize_setup(x, 0);
    }
    project_setupdate(x);
    return 0;
}
