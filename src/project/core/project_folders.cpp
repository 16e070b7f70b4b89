// project_folders.cpp: the project folder of a project, the default folders for projects and device
// projects (kept from the preferences' texts), and the development folder of a device project.
#include "project/core/project_folders.h"

#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/folders.h"
#include "project/core/project.h"
#include "vorl/core.h"
#include "vorl/filewatcher.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/preferences.h"
#include "vorl/sysfile.h"

namespace {

// These names decide whether a folder given as a default is the default folder itself or only the
// place to put one. A folder called "Projects" is taken as it is, while one called "Work" gets a
// "Projects" inside it.
constexpr const char *kProjectsName = "Projects";
constexpr const char *kOldProjectsName = "Vorl 6 Projects";
constexpr const char *kDevicesName = "Vorl for Zarn Devices";
constexpr const char *kMarker = ".kvxd_devpath";

// What is known of one kind of default folder. A folder of 0 means not resolved yet, and text may
// then still name a path that does not exist, which project_get_defaultpath_kind uses to make it.
// Setting a new folder must clear absent, or project_getdefaultpotentialvol keeps answering 0 once
// folder and text are empty.
struct default_record {
    short folder = 0;
    std::string text;
    std::string preference;  // the preference's text this record was last set from
    bool absent = false;     // looked for in the user's application folder and not there
};

// Index 0 is for standalone projects, index 1 for device projects. Callers reduce their devices
// argument to 0 or 1 before indexing, since it is any long.
std::array<default_record, 2> &defaults()
{
    static std::array<default_record, 2> records;
    return records;
}

const char *preference_of(long devices) { return devices ? "defaultkvxdevicesfolder" : "defaultprojectsfolder"; }

// Trailing slashes go first, so "/Users/me/Work/" gives "Work" and not an empty name. A colon also
// ends a component, so a bare volume such as "Disk:" gives an empty string.
std::string last_component(const std::string &text)
{
    std::string t = text;
    while (t.size() > 1 && t.back() == '/')
        t.pop_back();
    const size_t cut = t.find_last_of("/:");
    return cut == std::string::npos ? t : t.substr(cut + 1);
}

// Gives an empty string when the folder cannot be turned into a path, so a caller that stores the
// result has to test for that.
std::string full_path(short folder, const char *name = "")
{
    char text[VORL_PATH_CHARS] = "";
    return path_topathname(folder, name, text) == VORL_ERR_NONE ? text : "";
}

std::string own_name(short folder, short *parent)
{
    char name[VORL_PATH_CHARS] = "";
    *parent = 0;
    return path_getname(folder, name, parent) == VORL_ERR_NONE ? name : "";
}

// The preference names a folder the record has not taken yet: take it as the user chose it.
void follow_preference(long devices)
{
    symbol *chosen = preferences_getsym(preference_of(devices));
    default_record &record = defaults()[devices ? 1 : 0];
    if (!chosen || !chosen->name[0] || record.preference == chosen->name || record.text == chosen->name)
        return;
    // Noted before the path is tried, so a preference that project_setdefaultpotentialpath rejects
    // is not tried again at each question, only once its text changes.
    record.preference = chosen->name;
    // A copy, because the call below writes the completed path back into its argument.
    char text[VORL_PATH_CHARS];
    project_copyname(text, chosen->name);
    project_setdefaultpotentialpath(text, devices);
}

// When true, project_get_devpath and project_getprojectfolder_impl only look for a project's
// folder and do not make it. The default folders and the marker file do not depend on this.
bool is_hosted() { return vorl_core_is_vorl_target_kvz() != 0; }

// A folder of the name in the base: made when allowed; 0 when it is not there.
short folder_in(short base, const std::string &name, bool may_create)
{
    short folder = 0;
    if (path_getpath(base, name.c_str(), &folder) == VORL_ERR_NONE && folder)
        return folder;
    if (may_create && path_createfolder(base, name.c_str(), &folder) == VORL_ERR_NONE)
        return folder;
    return 0;
}

// An empty marker file in the development folder. The folder is asked at every lookup of the project
// folder: once the marker is there a watcher on it stands for the question, and its going (reported
// through "filechanged") has it made again at the next ask.
void ensure_marker(t_project *x, short folder)
{
    if (!folder || x->freeing || (x->devmarker && x->devmarkerfolder == folder))
        return;
    // The old watcher belongs to another folder or is gone already; it is freed here before a new
    // one takes its place in the project.
    project_devmarker_forget(x);
    if (!path_exists(folder, kMarker)) {
        sysfile_handle file = nullptr;
        if (path_createsysfile(kMarker, folder, 0, &file) != VORL_ERR_NONE || !file)
            return;
        sysfile_close(file);
    }
    auto *watcher = filewatcher_new(&x->ob, folder, kMarker);
    if (watcher && filewatcher_start_result(watcher) != VORL_ERR_NONE) {
        object_free(watcher);
        watcher = nullptr;
    }
    x->devmarker = reinterpret_cast<object *>(watcher);
    // Without a running watcher the folder stays 0, so the early return above does not apply and
    // the next ask tries again.
    x->devmarkerfolder = watcher ? folder : 0;
}

}  // namespace

// The folder that relative development paths start from. A positive pluginvol is not used itself:
// the folder number recorded in the owner patcher's obex, stored directly in the pointer, takes
// its place, and without that record the answer is 0. Zero and negative values are returned as
// they are.
short project_device_folder(t_project *x)
{
    short folder = x->pluginvol;
    if (folder > 0) {
        object *recorded = nullptr;
        if (!x->ownerpatcher ||
            object_obex_lookup(x->ownerpatcher, gensym("###pluginvol###"), &recorded) != VORL_ERR_NONE)
            return 0;
        folder = static_cast<short>(reinterpret_cast<intptr_t>(recorded));
    }
    return folder;
}

// "Amp.kvxd" gives "Amp Project". An empty answer means either no name or a device project that
// has a development folder, and project_getprojectfolder_impl then takes the base folder itself.
// Asking can make the development folder, through project_get_devpath.
std::string project_foldername(t_project *x)
{
    if (!project_has_name(x))
        return {};
    if (project_is_device(x) && project_get_devpath(x))
        return {};
    std::string name = x->name->name;
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".kvxd") == 0)
        name.resize(name.size() - 5);
    return name + " Project";
}

// Takes either the place for the default folder or that folder itself. Given "/Users/me/Work" it
// makes "/Users/me/Work/Projects"; given the latter, it steps up to the parent first, so no second
// "Projects" is nested inside. The record changes only when the folder is there and has a path.
short project_setdefaultpath(short folder, long devices)
{
    if (!folder)
        return 0;
    std::string name = devices ? kDevicesName : kProjectsName;
    short place = folder;
    short parent = 0;
    const std::string own = own_name(folder, &parent);
    // A standalone default folder under the older name keeps that name, so projects already in it
    // are still found. For device projects the older name has no such meaning.
    if (!devices && own == kOldProjectsName) {
        name = own;
        place = parent;
    } else if (own == name) {
        place = parent;
    }
    short made = 0;
    if (!place || path_createfolder(place, name.c_str(), &made) != VORL_ERR_NONE || !made)
        return made;
    const std::string text = full_path(made);
    if (text.empty())
        return made;
    default_record &record = defaults()[devices ? 1 : 0];
    record.folder = made;
    record.text = text;
    record.absent = false;
    return made;
}

short project_get_defaultpath(t_project *x) { return project_get_defaultpath_kind(x && project_is_device(x) ? 1 : 0); }

// Unlike project_getdefaultpotentialvol, this may create the folder. It tries the recorded folder,
// then the recorded text as an existing folder, then the folder that text could lie in, and last
// the user's application folder.
short project_get_defaultpath_kind(long devices)
{
    devices = devices ? 1 : 0;
    follow_preference(devices);
    default_record &record = defaults()[devices];
    if (record.folder)
        return record.folder;
    short folder = 0;
    char file[VORL_PATH_CHARS] = "";
    if (!record.text.empty()) {
        // An empty file part means the whole text was resolved as a folder.
        if (path_frompathname(record.text.c_str(), &folder, file) == VORL_ERR_NONE && !file[0])
            return project_setdefaultpath(folder, devices);
        if (path_frompotentialpathname(record.text.c_str(), &folder, file) == VORL_ERR_NONE && folder)
            return project_setdefaultpath(folder, devices);
    }
    const short user = path_uservorlfolder();
    return user ? project_setdefaultpath(user, devices) : 0;
}

// Answers without making anything, so 0 only means that the default folder is not there now. With
// a recorded text, only that text counts and the user's application folder is not looked in.
short project_getdefaultpotentialvol(long devices)
{
    follow_preference(devices);
    default_record &record = defaults()[devices ? 1 : 0];
    if (record.folder)
        return record.folder;
    short folder = 0;
    char file[VORL_PATH_CHARS] = "";
    if (!record.text.empty())
        return path_frompathname(record.text.c_str(), &folder, file) == VORL_ERR_NONE && !file[0] ? folder : 0;
    // Asked at every project folder question: the user's folder is looked in once; making the default
    // folder here records it.
    if (record.absent)
        return 0;
    const short user = path_uservorlfolder();
    if (user && path_getpath(user, devices ? kDevicesName : kProjectsName, &folder) == VORL_ERR_NONE && folder)
        return record.folder = folder;
    record.absent = true;
    return 0;
}

// The text is both input and output and must hold VORL_PATH_CHARS bytes: it comes back as the
// completed path, or empty when no folder can be found for it, in which case the record is left
// alone.
void project_setdefaultpotentialpath(char *text, long devices)
{
    if (!text || !text[0])
        return;
    short folder = 0;
    char file[VORL_PATH_CHARS] = "";
    if (path_frompotentialpathname(text, &folder, file) != VORL_ERR_NONE || !folder) {
        text[0] = '\0';
        return;
    }
    std::string chosen = text;
    while (chosen.size() > 1 && chosen.back() == '/')
        chosen.pop_back();
    const std::string last = last_component(chosen);
    const std::string name = devices ? kDevicesName : (last == kOldProjectsName ? kOldProjectsName : kProjectsName);
    short existing = 0;
    char rest[VORL_PATH_CHARS] = "";
    if (path_frompathname(chosen.c_str(), &existing, rest) == VORL_ERR_NONE && !rest[0] && existing) {
        if (last != name)
            chosen = full_path(existing) + "/" + name;
    } else {
        const std::string documents = vorl::platform::documents_folder();
        // True when the path is exactly one component below the documents folder: with
        // "/Users/me/Documents" (19 characters) and "Vorl for Zarn Devices" (21), the whole must
        // be 19 + 1 + 21 = 41 long.
        const bool in_documents =
            !chosen.compare(0, documents.size(), documents) && chosen.size() == documents.size() + 1 + last.size();
        // These missing folders are moved to the user's application folder. Other missing paths
        // keep their place and only get the expected name at the end.
        if (last == kOldProjectsName || (last == kDevicesName && in_documents)) {
            const short user = path_uservorlfolder();
            chosen = user ? full_path(user) + "/" + name : chosen;
        } else if (last != name) {
            chosen = full_path(folder) + "/" + name;
        }
    }
    default_record &record = defaults()[devices ? 1 : 0];
    // The old default of that kind goes when nothing was put in it.
    if (record.folder && full_path(record.folder) != chosen) {
        char native[VORL_PATH_CHARS] = "";
        if (path_toabsolutesystempath(record.folder, "", native) == VORL_ERR_NONE)
            rmdir(native);  // only an empty folder goes
    }
    record.text = chosen;
    // Stays 0 when the chosen folder does not exist yet; the text above is then enough for
    // project_get_defaultpath_kind to make it later.
    record.folder = 0;
    record.absent = false;
    if (path_frompathname(chosen.c_str(), &existing, rest) == VORL_ERR_NONE && !rest[0])
        record.folder = existing;
    project_copyname(text, chosen.c_str());
    // The completed path is written back only over a preference that was set, so a default nobody
    // chose does not become one. Recording it as taken keeps follow_preference from handling this
    // write as a new choice.
    if (symbol *pref = preferences_getsym(preference_of(devices)); pref && pref->name[0]) {
        record.preference = chosen;
        preferences_setsym(preference_of(devices), gensym(chosen.c_str()));
    }
}

// With no text recorded this makes the default folder in the user's application folder, so that
// there is a path to show. The buffer must hold VORL_PATH_CHARS bytes and comes back empty if that
// fails.
void project_getdefaultpotentialpath(char *text, long devices)
{
    if (!text)
        return;
    follow_preference(devices);
    default_record &record = defaults()[devices ? 1 : 0];
    if (record.text.empty()) {
        const short user = path_uservorlfolder();
        short folder = 0;
        if (user && path_createfolder(user, devices ? kDevicesName : kProjectsName, &folder) == VORL_ERR_NONE) {
            record.folder = folder;
            record.text = full_path(folder);
        }
    }
    project_copyname(text, record.text.c_str());
}

// Forgets both records, including the preference texts already taken, so the next question reads
// the preferences again.
void project_defaults_reset() { defaults() = {}; }

// A default folder goes even when it has subfolders, as long as the walk meets no entry other than
// directories. One file at any depth keeps the whole tree, and so does an error left by the walk.
void project_removeemptydefaults()
{
    for (const long devices : {0L, 1L}) {
        const short folder = project_getdefaultpotentialvol(devices);
        char native[VORL_PATH_CHARS] = "";
        if (!folder || path_toabsolutesystempath(folder, "", native) != VORL_ERR_NONE)
            continue;
        std::error_code failed;
        bool holds_file = false;
        for (auto at = std::filesystem::recursive_directory_iterator(native, failed);
             !failed && at != std::filesystem::recursive_directory_iterator(); at.increment(failed))
            holds_file |= !at->is_directory(failed);
        if (!failed && !holds_file && std::filesystem::remove_all(native, failed) > 0)
            defaults()[devices].folder = 0;
    }
}

// Only a folder that was found is kept in devfolder, so a missing one is looked for again at each
// call. The type is tested before that cached value: setting devpathtype to 0 or less turns the
// development folder off even while devfolder is set.
short project_get_devpath(t_project *x)
{
    if (!x || !project_is_device(x) || x->devpathtype <= 0 || !x->devpath || !x->devpath->name[0])
        return 0;
    if (x->devfolder)
        return x->devfolder;
    const bool frozen = project_is_frozendevice(x, nullptr) != 0;
    // Creation needs the project's permission and a program that is not hosted; a frozen device
    // also has to be in the course of unfreezing.
    const long create = x->devpathmaycreate && !is_hosted() && (!frozen || x->unfreezing) ? 1 : 0;
    char name[VORL_PATH_CHARS] = "";
    short folder = 0;
    if (x->devpathtype == 1) {
        const short base = project_device_folder(x);
        if (!base || path_fromrelativepath(base, x->devpath->name, name, &folder, create) != VORL_ERR_NONE)
            folder = 0;
    } else {
        char file[VORL_PATH_CHARS] = "";
        if (path_frompathname(x->devpath->name, &folder, file) != VORL_ERR_NONE || file[0]) {
            // Drops whatever the failed lookup left, for instance the folder of a path that names
            // a file.
            folder = 0;
            short root = 0;
            // The leading slash is cut because the rest is resolved relative to the root:
            // "/Users/me/Dev" is passed as "Users/me/Dev".
            if (create && path_frompathname("/", &root, file) == VORL_ERR_NONE &&
                path_fromrelativepath(root, x->devpath->name + (x->devpath->name[0] == '/' ? 1 : 0), name, &folder,
                                      1) != VORL_ERR_NONE)
                folder = 0;
        }
    }
    if (folder)
        x->devfolder = folder;
    return folder;
}

// The marker is an extra: the folder is returned even when the marker could not be written or
// watched.
short project_ensure_devpath_idfile(t_project *x)
{
    const short folder = project_get_devpath(x);
    ensure_marker(x, folder);
    return folder;
}

// True when the name was the marker's, so the caller knows the change is dealt with. Dropping the
// watcher is enough, since ensure_marker writes the file again at the next lookup.
bool project_devmarker_changed(t_project *x, const char *name)
{
    if (!name || std::strcmp(name, kMarker) != 0)
        return false;
    project_devmarker_forget(x);
    return true;
}

void project_devmarker_forget(t_project *x)
{
    if (x->devmarker)
        object_free(x->devmarker);
    x->devmarker = nullptr;
    x->devmarkerfolder = 0;
}

// Tries the development folder if asked to, then the project's own real folder, then, for device
// projects only, a folder of the project's name in the default folder. 0 means none was found.
short project_getprojectfolder_impl(t_project *x, long use_development)
{
    if (!project_has_name(x)) {
        object_warn(x ? &x->ob : nullptr, "project has invalid name (project_getprojectfolder()): what went wrong?");
        return 0;
    }
    if (use_development)
        if (const short dev = project_ensure_devpath_idfile(x))
            return dev;
    short result = 0;
    bool by_name = false;
    if (!use_development && x->folder && x->devfolder && x->folder == x->devfolder) {
        // With the type at -1 project_get_devpath answers 0, so project_foldername below gives the
        // project's name instead of an empty string. The value stays set after this call.
        x->devpathtype = -1;
        by_name = true;
    } else if (project_real_folder(x->folder)) {
        result = x->folder;
    } else if (project_is_device(x)) {
        // Only a device project works in a folder made for it; a standalone project without a folder
        // has none.
        if (!use_development)
            x->devpathtype = -1;
        by_name = true;
    }
    // The default folder is made only when a folder is to be found in it by name.
    const short base = by_name ? project_get_defaultpath(x) : project_getdefaultpotentialvol(project_is_device(x));
    if (by_name && base) {
        const std::string name = project_foldername(x);
        if (name.empty()) {
            result = base;
        } else {
            // A frozen device's folder is only looked for; it is made once unfreezing has begun.
            const bool frozen = project_is_frozendevice(x, nullptr) && !x->unfreezing;
            result = folder_in(base, name, !is_hosted() && !frozen);
        }
    }
    // The default folder is shared by projects, so it does not count as the folder of any one of
    // them.
    return result && result == base ? 0 : result;
}

// The buffer holds different things in the two cases. With a development path it is the full path;
// otherwise it is only the folder's name, such as "Amp Project", to be read relative to the folder
// returned.
short project_getpotentialprojectpathname(t_project *x, char *out)
{
    if (!out)
        return 0;
    out[0] = '\0';
    if (!x)
        return 0;
    if (project_is_device(x) && x->devpathtype > 0 && x->devpath && x->devpath->name[0]) {
        const char *path = x->devpath->name;
        std::string joined;
        if (path[0] == '.' || !std::strchr(path, '/')) {
            const short base = project_device_folder(x);
            if (!base)
                return 0;
            while (*path == '.')
                ++path;
            // The slash is added only when the path brings none: "Dev" and "./Dev" both become the
            // device's folder followed by "/Dev".
            joined = full_path(base) + (path[0] == '/' || !path[0] ? "" : "/") + path;
        } else {
            joined = path;
        }
        short folder = 0;
        char file[VORL_PATH_CHARS] = "";
        project_copyname(out, joined.c_str());
        return path_frompotentialpathname(joined.c_str(), &folder, file) == VORL_ERR_NONE ? folder : 0;
    }
    const short base = project_get_defaultpath(x);
    const std::string name = project_foldername(x);
    project_copyname(out, name.c_str());
    return base;
}
