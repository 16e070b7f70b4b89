// project_organize.cpp: organising a project folder into its category folders, and the folder watchers
// that keep it organised.
#include "project/organize/project_organize.h"

#include <unistd.h>

#include <cctype>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "project/core/project.h"
#include "project/items/project_add.h"
#include "project/items/project_items.h"
#include "project/searchpath/project_folderwalk.h"
#include "project/searchpath/project_searchpath.h"
#include "vorl/attribute.h"
#include "vorl/dialog.h"
#include "vorl/fileformat.h"
#include "vorl/filewatcher.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

// The most files that are not items a forced organise moves at once: more means the folder is not the
// project's alone.
constexpr size_t kMostForeignFiles = 1000;
// The question dialog without a text field, with the buttons Yes and No.
constexpr long kQuestionFlags = 0x14;
// The position here is also the position in x->watchers. The empty name stands for the project
// folder itself, the others for its subfolders.
constexpr const char *kWatched[] = {"", "patchers", "media", "data", "code", "other"};
static_assert(std::size(kWatched) == kProjectCategoryCount);

// One queued step: either a file to move into its category, or, with delete_when_empty, a
// subfolder to remove, in which case the category is null. The folder is the one that holds the
// named entry.
struct organize_work {
    std::string name;
    short folder = 0;
    const project_category *category = nullptr;
    bool delete_when_empty = false;
};

std::string lower(std::string text)
{
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which the bytes of UTF-8 names can be where char is signed.
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool folder_is_empty(short folder)
{
    // A folder that cannot be opened counts as not empty, so it is not taken for one that may be
    // removed.
    folderstate *state = path_openfolder(folder);
    if (!state)
        return false;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    const bool empty = !path_foldernextfile(state, &type, name, 1);
    path_closefolder(state);
    return empty;
}

std::string duplicates_name()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, so a tm_mon of 2 is written as "03". The fixed
    // widths make the names sort by time, and the "duplicates" prefix is one that the folder
    // filter leaves out.
    std::snprintf(text, sizeof text, "duplicates_%.4u-%.2u-%.2u_%.2u-%.2u-%.2u", unsigned(local.tm_year + 1900),
                  unsigned(local.tm_mon + 1), unsigned(local.tm_mday), unsigned(local.tm_hour), unsigned(local.tm_min),
                  unsigned(local.tm_sec));
    return text;
}

// Compares a date and the size, not the contents. When either file cannot be asked, the answer is
// false, so move_file does not delete the copy in the category folder on a guess.
bool same_file(short a, short b, const char *name)
{
    uint64_t dates[2] = {}, sizes[2] = {};
    if (path_getfiledatesandsize(name, a, nullptr, &dates[0], nullptr, &sizes[0]) != VORL_ERR_NONE ||
        path_getfiledatesandsize(name, b, nullptr, &dates[1], nullptr, &sizes[1]) != VORL_ERR_NONE)
        return false;
    return dates[0] == dates[1] && sizes[0] == sizes[1];
}

// Counts the files a forced organise would move that are not items, stopping past the limit.
size_t foreign_files(t_project *x, short folder, size_t found)
{
    // The running total is handed down and back through the recursion. Counting stops at 1001,
    // which is enough for the caller's test for more than 1000, so a huge tree is not counted to
    // the end.
    for (const std::string &file : project_files(folder))
        if (found <= kMostForeignFiles && project_file_maymove(file.c_str()) &&
            !project_item_find(x, gensym(file.c_str())))
            ++found;
    for (const project_subfolder &sub : project_subfolders(folder))
        if (found <= kMostForeignFiles && sub.name != "_ConsolidateTemp" &&
            !project_folder_filtered_impl(x, folder, sub.name.c_str(), 1))
            found = foreign_files(x, sub.folder, found);
    return found;
}

void move_file(t_project *x, const organize_work &work, short project_folder, const std::string &duplicates)
{
    const char *name = work.name.c_str();
    // The item's watcher is bound to the file's old place, so it is dropped before the file is
    // moved.
    if (project_item *item = project_item_find(x, gensym(name)); item && item->watcher) {
        object_free(item->watcher);
        item->watcher = nullptr;
    }
    // Zero means there is no folder for the category; the file then stays where it is.
    const short into = project_getpathforcategory(x, work.category);
    if (!into)
        return;
    // When the category folder holds the same file already, that copy is deleted first so that the
    // move finds the name free.
    if (!path_exists(into, name) || same_file(work.folder, into, name)) {
        if (path_exists(into, name))
            path_deletefile(name, into);
        path_movefile(work.folder, name, into, name);
        return;
    }
    // Two differing files share the name. A copy at the project folder's top goes to "duplicates"
    // and the dated folder inside it; a copy in a subfolder stays in place and is only reported,
    // so neither version is overwritten.
    if (work.folder == project_folder) {
        short dups = 0;
        short dated = 0;
        if (path_createfolder(project_folder, "duplicates", &dups) != VORL_ERR_NONE ||
            path_createfolder(dups, duplicates.c_str(), &dated) != VORL_ERR_NONE)
            return;
        path_movefile(work.folder, name, dated, name);
        object_warn(
            &x->ob,
            "Multiple files named %s were found in the project folder. The copy in the root was disabled to %s.", name,
            duplicates.c_str());
        return;
    }
    object_bug(&x->ob,
               "Multiple files named %s were found in the project folder (this one in %s). Please remove or rename any "
               "unused copies.",
               name, work.category->name->name);
}

}  // namespace

bool project_file_maymove(const char *name)
{
    if (!name || !name[0] || name[0] == '.')
        return false;
    for (const char *kept : {"openactions.txt", "package.json", "package-lock.json", "_ConsolidateTemp"})
        if (!std::strcmp(name, kept))
            return false;
    // The match is anywhere in the name and not just at its end, so "a.vorlproj.bak" stays put as
    // well.
    return !std::strstr(name, ".kvxd") && !std::strstr(name, ".vorlproj");
}

// Works from the bottom up: subfolders are organised first, then this folder's files are sorted
// into a queue, then the queue is carried out. The result tells the level above whether this
// folder is now empty and may be removed; *moved is only ever raised, so one flag serves the whole
// recursion.
long project_do_organize(t_project *x, short folder, const char *expected, long *moved, const std::string &duplicates,
                         long force)
{
    if (!force && !project_has_path(x))
        return 0;
    char own[VORL_PATH_CHARS] = "";
    short parent = 0;
    // An unforced call may name any folder, so the folder is checked against its parent with the
    // same filter that the loop below uses for subfolders.
    if (!force && path_getname(folder, own, &parent) == VORL_ERR_NONE && parent &&
        project_folder_filtered_impl(x, parent, own, 1))
        return 0;
    const short project_folder = project_getprojectpath(x);
    std::vector<organize_work> queue;
    for (const project_subfolder &sub : project_subfolders(folder)) {
        if (sub.name == "_ConsolidateTemp" || project_folder_filtered_impl(x, folder, sub.name.c_str(), 1))
            continue;
        long inner = 0;
        // Only the category folders at the project folder's top keep their files: a "media" deeper
        // down is emptied into the project's own.
        const char *own_expected = folder == project_folder ? sub.name.c_str() : "";
        const long empty = project_do_organize(x, sub.folder, own_expected, &inner, duplicates, force);
        *moved |= inner;
        // Only emptied folders with a category's name are removed; other folders stay even when
        // empty. Lowering the name lets "Media" match "media".
        if (empty && project_category_named(gensym(lower(sub.name).c_str())))
            queue.push_back({sub.name, folder, nullptr, true});
    }
    for (const std::string &file : project_files(folder)) {
        if (!project_file_maymove(file.c_str()))
            continue;
        // Unforced, only the project's items are moved; a file that merely lies in the folder is
        // left alone.
        if (!force && !project_item_find(x, gensym(file.c_str())))
            continue;
        symbol *kind = nullptr;
        filekind_getname(file.c_str(), folder, &kind);
        const project_category *c = project_category_forkind(kind);
        // With expected "media" a media file stays and a patcher is queued. With an empty expected
        // name, each file that has a category is queued. Files without a category are not moved.
        if (c && std::strcmp(c->name->name, expected ? expected : ""))
            queue.push_back({file, folder, c, false});
    }
    // Raised as soon as something is queued, before the outcome of the steps is known;
    // project_organize takes it as the sign to rebuild the path cache.
    if (!queue.empty())
        *moved = 1;
    for (const organize_work &work : queue) {
        if (work.delete_when_empty) {
            short sub = 0;
            // Emptiness is asked again because a folder may have filled since it was queued. For
            // example "data" is found empty and queued, then the walk through "other" moves a data
            // file into it.
            if (path_getpath(work.folder, work.name.c_str(), &sub) == VORL_ERR_NONE && sub && folder_is_empty(sub)) {
                const std::string native = project_native(work.folder, work.name.c_str());
                // rmdir removes only an empty directory, so a file that arrives after the check
                // makes it fail and is not lost.
                rmdir(native.c_str());
            }
            continue;
        }
        move_file(x, work, project_folder, duplicates);
    }
    return folder_is_empty(folder) ? 1 : 0;
}

long project_organize(t_project *x, long force)
{
    // Unforced organising waits while items are open, so files are not moved from under them; a
    // forced one goes ahead.
    if (!project_has_path(x) || (!force && x->openitems > 0))
        return 0;
    const short folder = project_getprojectpath(x);
    if (!project_real_folder(folder))
        return 0;
    if (force) {
        if (project_unsuitable_location(project_native(folder))) {
            object_error(&x->ob, "%s: will not organise this folder: it is not a project's alone", x->name->name);
            return 0;
        }
        // A folder with this many files that are no items is likely not the project's alone: ask first.
        if (foreign_files(x, folder, 0) > kMostForeignFiles) {
            const std::string question = "Move more than " + std::to_string(kMostForeignFiles) +
                                         " files that are not in the project " + x->name->name +
                                         " into its category folders?";
            // Any answer but Yes (1) refuses. This and the other early returns come before the
            // watchers are stopped, so a refusal leaves them running.
            if (jdialog_showtext(question.c_str(), "", kQuestionFlags, nullptr) != 1) {
                object_error(&x->ob,
                             "%s: will not organise this folder: it holds more than %zu files that are not in the "
                             "project",
                             x->name->name, kMostForeignFiles);
                return 0;
            }
        }
    }
    // The watchers are stopped around the moves so that the project's own changes do not set off
    // another organise. They are started again once the cache matches the new places.
    project_filewatchers_stop(x);
    long moved = 0;
    // The duplicates name is made once and handed down, so all files put aside in one run share a
    // dated folder, even when the run takes longer than a second.
    project_do_organize(x, folder, x->name->name, &moved, duplicates_name(), force);
    if (moved)
        project_pathcache_rebuild(x);
    project_filewatchers_start(x);
    return moved;
}

// Brings the folder watchers in line with autoorganize. Switched on, project_organize starts them
// when it is done; switched off, they are freed. Without a path cache nothing happens.
void project_organize_setup(t_project *x, long force)
{
    if (!x->pathcache)
        return;
    if (x->autoorganize)
        project_organize(x, force);
    else
        project_filewatchers_free(x);
}

void project_filewatchers_start(t_project *x)
{
    const short folder = project_getprojectpath(x);
    for (size_t i = 0; i < std::size(kWatched); ++i) {
        // Both flags are tested for each watcher, so the loop stops if one changes while watchers
        // are being made and started.
        if (!x->autoorganize || x->freeing)
            return;
        // A reference to the slot, so that the assignments below land in x->watchers.
        object *&watcher = x->watchers[i];
        short watched = 0;
        // The first entry needs only the project folder itself; each of the others also needs its
        // subfolder to exist. When the folder has gone, its watcher is freed, and a later start
        // makes a new one once the folder is back.
        const bool exists =
            project_real_folder(folder) &&
            (!kWatched[i][0] || (path_getpath(folder, kWatched[i], &watched) == VORL_ERR_NONE && watched));
        if (!exists) {
            if (watcher)
                object_free(watcher);
            watcher = nullptr;
            continue;
        }
        if (!watcher)
            watcher = reinterpret_cast<object *>(filewatcher_new(&x->ob, folder, kWatched[i]));
        // A watcher that is already running is not started a second time, so this may be called
        // repeatedly.
        if (watcher && !object_attr_getlong(watcher, gensym("started")))
            filewatcher_start(reinterpret_cast<t_filewatcher *>(watcher));
    }
}

// Keeps the watcher objects, so that project_filewatchers_start can start the same ones again;
// project_filewatchers_free gives them up.
void project_filewatchers_stop(t_project *x)
{
    for (object *watcher : x->watchers)
        if (watcher)
            filewatcher_stop(reinterpret_cast<t_filewatcher *>(watcher));
}

void project_filewatchers_free(t_project *x)
{
    for (object *&watcher : x->watchers) {
        if (watcher)
            object_free(watcher);
        watcher = nullptr;
    }
}
