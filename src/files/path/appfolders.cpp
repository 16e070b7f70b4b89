// appfolders.cpp: the application's name and file, its folder and support folder, the boot volume's
// name and the user's folders. This system runs from a plain executable, so the name and file come from
// the executable itself. The user's folder "Vorl 9" in Documents is made on first use in the editor and
// hosted targets, with the previous version's packages copied into it in the background the first time;
// the user's copy of the examples is refreshed when the shipped examples changed.
#include "files/path/appfolders.h"
#include "files/path/path_native.h"

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "files/path/path_lists.h"
#include "files/path/pathobject.h"
#include "files/textprefs/textpreferences.h"
#include "kernel/interface/interface_vorlcore.h"
#include "files/interface/interface_vorldb.h"
#include "kernel/base/method_cast.h"
#include "logging/vorllog.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "platform/volumes.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/fileformat.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/retired.h"
#include "vorl/symbol.h"
#include "vorl/sysinfo.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

// Turns the running executable's path into folder identifiers and derives the support, user and
// examples folders from them. Order matters at start-up: the name and path buffers are filled
// first, path_getapppath_init turns them into g_vorl_path, path_getplugpaths derives the support
// folder from that, and path_copyexamples looks for the shipped examples next to the support
// folder. Folders travel as short identifiers in which 0 means none, so a failed lookup can be
// handed to the next one and still come out as 0. The first creation of the user folder may start
// a copy thread, which then takes over readying the file database and resuming the packages.
char g_vorl_appname[VORL_APPNAME_SIZE];
char g_vorl_appfilename[VORL_APPNAME_SIZE];
// Eight times the name size, 4096 bytes, because it holds a whole path; copy_cut keeps at most
// 4095 characters of it.
char g_vorl_appfileref[VORL_APPNAME_SIZE * 8];

namespace {

// The size is the whole buffer's and must be at least 1. With 512, at most 511 characters are
// kept.
void copy_cut(char *destination, size_t size, const std::string &text)
{
    const size_t length = text.copy(destination, size - 1);
    // std::string::copy writes no terminator, so it is added here at the count actually copied.
    destination[length] = '\0';
}

std::string executable_name()
{
    const std::string path = vorl::platform::executable_path();
    // For "/opt/vorl/bin/vorl" this gives "vorl". Without a slash, npos + 1 wraps to 0 and the
    // whole text is kept; an empty path gives an empty name, which sends path_initappname to its
    // fallbacks.
    return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

void path_initappname()
{
    std::string name = executable_name();
    if (name.empty())
        name = vorl::platform::process_name();
    if (name.empty()) {
        vorllogger_log(nullptr, VORLLOG_WARN, "path_initappname: falling back to \"Vorl\"!");
        name = "Vorl";
    }
    copy_cut(g_vorl_appname, sizeof g_vorl_appname, name);
    copy_cut(g_vorl_appfilename, sizeof g_vorl_appfilename, name);
}

// Must run before path_getapppath_init, which cuts the application folder out of this buffer
// outside the hosted target.
void path_getappfileref()
{
    copy_cut(g_vorl_appfileref, sizeof g_vorl_appfileref, vorl::platform::executable_path());
}

const char *sysinfo_getappname(void) { return g_vorl_appname; }

namespace {

std::string s_boot_vol_string = "Root";
short s_path_q38path = 0;

}  // namespace

short g_vorl_path = 0;

void path_getboot()
{
    std::string name = vorl::platform::boot_volume_name();
    // A name such as "Data/1" becomes "Data"; with none of the separators find_first_of gives npos
    // and the name stays whole. An empty name replaces the initial "Root" as well.
    s_boot_vol_string = name.substr(0, name.find_first_of("/:\\"));
}

const char *path_bootvolume() { return s_boot_vol_string.c_str(); }

void path_getapppath_init()
{
    if (vorl_target_flags_get() & VORL_TARGET_HOSTED) {
        pathobject found;
        path_kvz_apppath(&found);
        // path_kvz_apppath fills g_kvz_appfilename as a side effect, and an empty name there is
        // the sign of a failed search; the folder object is then empty and is not turned into an
        // identifier.
        g_vorl_path = g_kvz_appfilename[0] ? pathobject_genpath_dir(&found) : 0;
        return;
    }
    const std::string file = g_vorl_appfileref;
    // The lower bound of 1 matters for a file directly under the root: "/vorl" has its last slash
    // at 0, and the bound keeps "/" instead of an empty string. "/opt/vorl/vorl" gives
    // "/opt/vorl".
    g_vorl_path = vorl::files::native_folder_id(file.substr(0, std::max<size_t>(file.rfind('/'), 1)));
}

namespace {

// The support folder inside the application as the bundle's layout has it, else "resources" beside the
// application file; 0 when neither exists.
short bundled_support_folder()
{
    // The hosted edition's process is not the application itself, so the name its search found is
    // used there.
    const char *file = (vorl_target_flags_get() & VORL_TARGET_HOSTED) ? g_kvz_appfilename : g_vorl_appfilename;
    bool complete = false;
    // The descent returns the last folder it reached even when it stops halfway, so the result
    // counts as the resources folder only when complete is true.
    const short resources =
        vorl::files::descend_from_application(g_vorl_path, {file, "Contents", "Resources"}, &complete);
    short found = complete ? vorl::files::subfolder(resources, "Q38") : 0;
    if (complete && !found)
        found = vorl::files::subfolder(resources, "resources");
    return found ? found : vorl::files::subfolder(g_vorl_path, "resources");
}

}  // namespace

// Needs g_vorl_path. Resets the support folder first, so an early return leaves it at 0 and the
// search path untouched.
void path_getplugpaths()
{
    s_path_q38path = 0;
    if (!g_vorl_path)
        return;
    s_path_q38path = bundled_support_folder();
    short plugin_support = 0;
    // A hosted application without a bundled support folder goes on only if a plug-in support
    // folder exists. The call serves as that test; the folder it finds does not become the support
    // folder.
    if (!s_path_q38path && (vorl_target_flags_get() & VORL_TARGET_HOSTED) &&
        path_getpluginlibpath(&plugin_support) != VORL_ERR_NONE)
        return;
    if (!s_path_q38path)
        s_path_q38path = g_vorl_path;
    path_buildresources();
}

void path_buildresources()
{
    if (!s_path_q38path)
        return;
    // The support folder heads the search path; of its subfolders only those the packages name join it,
    // each with its own subfolders but the browser's and the user guide's.
    const std::vector<std::string> names = vorlcore_packages_getsearchpaths();
    pathlink_append_new(&g_path_pathlist_search, s_path_q38path, s_path_q38path, 0, 1);
    if (names.empty())
        return;
    // The skip names have to be in force before path_eachdo walks the subfolders, and they are
    // switched off and cleared afterwards so that they do not carry over into later walks.
    path_skiplist_add("unibrowser");
    path_skiplist_add("userguide");
    path_skiplist_enable(true);
    for (const std::string &name : names)
        if (const short folder = vorl::files::subfolder(s_path_q38path, name.c_str())) {
            // The folder itself is added before its subfolders. A package name with no matching
            // subfolder gives 0 and is passed over.
            pathlink_append_new(&g_path_pathlist_search, folder, s_path_q38path, s_path_q38path, 1);
            path_eachdo(folder, pathlink_add, &g_path_pathlist_search, s_path_q38path);
        }
    path_skiplist_enable(false);
    path_skiplist_clear();
}

short path_getapppath(void) { return g_vorl_path; }

short path_resourcespath()
{
    bool complete = false;
    const short resources =
        vorl::files::descend_from_application(g_vorl_path, {g_vorl_appfilename, "Contents", "Resources"}, &complete);
    // A partial descent would yield some folder between the application and its resources, so the
    // application folder is returned instead.
    return complete ? resources : g_vorl_path;
}
short path_getsupportpath(void) { return s_path_q38path; }

const char *path_uservorlfolderbasename() { return "Vorl 9"; }
const char *path_uservorlfolderbasename_previousversion() { return "Vorl 8"; }

short path_userfolder() { return vorl::files::native_folder_id(vorl::platform::home_folder()); }
short path_desktopfolder() { return vorl::files::native_folder_id(vorl::platform::desktop_folder()); }

std::string path_uservorlfoldername()
{
    if (vorl_target_flags_get() & (VORL_TARGET_EDITOR | VORL_TARGET_DEVELOPMENT | VORL_TARGET_HOSTED | VORL_TARGET_SERVER))
        return path_uservorlfolderbasename();
    std::string file = g_vorl_appfilename;
    // "Synth.app" becomes "Synth". The length test keeps a file named just ".app" whole, so the
    // folder name does not end up empty. The suffix is matched in lower case only.
    if (file.size() > 4 && file.ends_with(".app"))
        file.resize(file.size() - 4);
    return file;
}

std::string path_uservorlfolder_native()
{
    return vorl::platform::documents_folder() + "/" + path_uservorlfoldername();
}

std::string path_appsupport_vorlfolder_native()
{
    return vorl::platform::support_folder() + "/" + path_uservorlfoldername();
}

bool vorl::files::folder_holds_type(short folder, uint32_t type)
{
    // Folder 0 is never opened and counts as holding nothing, so a failed subfolder lookup can be
    // passed straight in.
    folderstate *state = folder ? path_openfolder(folder) : nullptr;
    if (!state)
        return false;
    uint32_t found_type = 0;
    char name[VORL_PATH_CHARS];
    bool found = false;
    // Stops at the first match; the state is closed after the loop whether or not one was found.
    while (!found && path_foldernextfile(state, &found_type, name, 0))
        found = found_type == type;
    path_closefolder(state);
    return found;
}

short vorl::files::subfolder(short folder, const char *name)
{
    short found = 0;
    // Folder 0 or an empty name gives 0 without a lookup, which lets calls be chained. The name
    // must not be null, as its first character is read.
    return folder && name[0] && path_getpath(folder, name, &found) == VORL_ERR_NONE ? found : 0;
}

namespace {

using vorl::files::subfolder;

constexpr int editor_targets = VORL_TARGET_EDITOR | VORL_TARGET_DEVELOPMENT;
constexpr const char *examples_record = "examples_info.json";
constexpr const char *packages_record = "vorlpackages.json";

// Set once the copy thread has started; never cleared.
std::atomic<bool> s_uservorl_copythread{false};


// The folder at the native path, made with its parents when missing; 0 when it cannot be had.
short made_folder(const std::string &native)
{
    // The error is dropped because the identifier lookup that follows decides the outcome; a
    // folder that already exists is no error either.
    std::error_code ignored;
    std::filesystem::create_directories(native, ignored);
    return vorl::files::native_folder_id(native);
}


// Has the argument list of a method so that defer can queue it; the arguments are not used.
void resume_packages(object *, symbol *, short, atom *) { vorlcore_packages_resume_startup(); }

void *copy_previous_packages(void *)
{
    path_copyuserfolder_frompreviousversion();
    return nullptr;
}

symbol *date_text(uint64_t date)
{
    // The largest 64-bit number has 20 digits, so 32 bytes hold it with its terminator. Dates
    // become symbols so that examples_unchanged can compare them by address.
    char text[32];
    std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(date));
    return gensym(text);
}

uint64_t moddate(short folder)
{
    // Starts at 0, so a date that cannot be read is recorded as 0 unless the call wrote something
    // else.
    uint64_t date = 0;
    path_getmoddate(folder, &date);
    return date;
}

// The examples record: the version, the shipped folder's date and its subfolders' dates.
_dictionary *examples_info(short source, symbol *version)
{
    _dictionary *info = dictionary_new();
    _dictionary *contents = dictionary_new();
    folderstate *state = path_openfolder(source);
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    // Only the first level is recorded: files and deeper folders get no entry of their own.
    while (state && path_foldernextfile(state, &type, name, 0))
        if (type == FILETYPE_FOLDER)
            dictionary_appendsym(contents, gensym(name), date_text(moddate(subfolder(source, name))));
    if (state)
        path_closefolder(state);
    dictionary_appendsym(info, gensym("version"), version);
    dictionary_appendsym(info, gensym("signature"), date_text(moddate(source)));
    // From here on contents is reached through info. Only info is released, by path_copyexamples,
    // and contents must not be freed separately.
    dictionary_appenddictionary(info, gensym("contents"), reinterpret_cast<object *>(contents));
    return info;
}

// Whether the record read from the file describes the shipped examples: same version, same date, and
// at least one subfolder, each with the date recorded for it.
bool examples_unchanged(_dictionary *recorded, _dictionary *current)
{
    symbol *a = nullptr;
    symbol *b = nullptr;
    object *recorded_contents = nullptr;
    object *current_contents = nullptr;
    // Equal texts give the same symbol, so comparing pointers compares the values. A key missing
    // on either side counts as changed.
    for (const char *key : {"version", "signature"})
        if (dictionary_getsym(recorded, gensym(key), &a) != VORL_ERR_NONE ||
            dictionary_getsym(current, gensym(key), &b) != VORL_ERR_NONE || a != b)
            return false;
    if (dictionary_getdictionary(recorded, gensym("contents"), &recorded_contents) != VORL_ERR_NONE ||
        dictionary_getdictionary(current, gensym("contents"), &current_contents) != VORL_ERR_NONE)
        return false;
    long count = 0;
    symbol **keys = nullptr;
    auto *now = reinterpret_cast<_dictionary *>(current_contents);
    dictionary_getkeys(now, &count, &keys);
    // An empty list of subfolders counts as changed, so the loop never has to vouch for nothing.
    bool same = count > 0;
    // Walks the current folders and looks each up in the record. With A at 10 and B at 20 recorded
    // but B now at 21, A passes, B fails and the loop ends with false.
    for (long i = 0; same && i < count; ++i)
        same = dictionary_getsym(reinterpret_cast<_dictionary *>(recorded_contents), keys[i], &a) == VORL_ERR_NONE &&
               dictionary_getsym(now, keys[i], &b) == VORL_ERR_NONE && a == b;
    dictionary_freekeys(now, count, keys);
    return same;
}

}  // namespace

// Documents is made when missing, as the platform does for its own.
short path_userdocfolder(void) { return made_folder(vorl::platform::documents_folder()); }

short path_dovorlfolder(short folder, long nocreate)
{
    if (!folder)
        return 0;
    const std::string name = path_uservorlfoldername();
    if (const short found = subfolder(folder, name.c_str()))
        return found;
    const int flags = vorl_target_flags_get();
    // A runtime application outside these targets uses its folder if it is there but does not get
    // one made.
    if (nocreate || name.empty() || !(flags & (editor_targets | VORL_TARGET_HOSTED | VORL_TARGET_SERVER)))
        return 0;
    short made = 0;
    return path_createfolder(folder, name.c_str(), &made) == VORL_ERR_NONE ? made : 0;
}

short path_usersubfolder(const char *name, const char *made_as, bool make)
{
    // This call can itself create the user folder, even when make is false.
    const short user = path_uservorlfolder();
    folderstate *state = user && name ? path_openfolder(user) : nullptr;
    if (!state)
        return 0;
    uint32_t type = 0;
    char entry[VORL_PATH_CHARS];
    std::string found_name;
    // Keeps the spelling found on disk: a request for "snippets" that meets "Snippets" is resolved
    // under the latter. The first match wins.
    while (found_name.empty() && path_foldernextfile(state, &type, entry, 0))
        if (type == 0x666f6c64 /* 'fold' */ && strcasecmp(entry, name) == 0)
            found_name = entry;
    path_closefolder(state);
    short found = 0;
    // When an entry matched but its path cannot be resolved the result is 0; creation is tried
    // only when nothing matched.
    if (!found_name.empty())
        return path_getpath(user, found_name.c_str(), &found) == VORL_ERR_NONE ? found : 0;
    return make && made_as && path_createfolder(user, made_as, &found) == VORL_ERR_NONE ? found : 0;
}

short path_uservorlfolder(void)
{
    const short docs = path_userdocfolder();
    // Looks without creating first, so that the code below runs only when the folder was missing
    // and the first-use work is not repeated for an existing one.
    if (const short found = path_dovorlfolder(docs, 1); found || !docs)
        return found;
    const int flags = vorl_target_flags_get();
    // The server target stops here, although path_dovorlfolder would make the folder for it when
    // called directly.
    if (!(flags & (editor_targets | VORL_TARGET_HOSTED)))
        return 0;
    const short made = path_dovorlfolder(docs, 0);
    if (!made) {
        object_error(nullptr, "could not create '%s' folder in the documents folder",
                     path_uservorlfoldername().c_str());
        return 0;
    }
    if (flags & editor_targets) {
        const short previous = path_uservorlfolder_previousversion();
        systhread thread = 0;
        // The tests run from left to right: there must be a package folder to copy and no copy
        // started yet before package start-up is suspended, and it is suspended before the thread
        // exists, since the thread's last act is to queue the resume.
        if (vorl::files::folder_holds_type(subfolder(previous, "Packages"), FILETYPE_FOLDER) &&
            !s_uservorl_copythread.load() && vorlcore_packages_suspend_startup() == 0 &&
            systhread_create(copy_previous_packages, nullptr, 0, 0, 0, &thread) == VORL_ERR_NONE) {
            s_uservorl_copythread = true;
            // Nothing waits for the thread; it reports its end through the database and the
            // packages.
            systhread_detach(thread);
        }
    }
    // Without a copy thread the database is made ready here; with one, that is left to the end of
    // the copy, so the database does not start on a half-filled folder.
    if (!s_uservorl_copythread.load())
        interface_vorldb_update_setready(1);
    return made;
}

short path_uservorlfolder_previousversion()
{
    if (!(vorl_target_flags_get() & editor_targets))
        return 0;
    return subfolder(path_userdocfolder(), path_uservorlfolderbasename_previousversion());
}

void path_copyuserfolder_frompreviousversion()
{
    const short previous = subfolder(path_userdocfolder(), path_uservorlfolderbasename_previousversion());
    if (const short packages = subfolder(previous, "Packages")) {
        short copied = 0;
        // Goes through path_dovorlfolder and not path_uservorlfolder, which keeps the copy thread
        // out of the first-use logic that started it.
        path_copyfolder(packages, path_dovorlfolder(path_userdocfolder(), 0), "Packages", 1, &copied);
        short preferences = 0;
        const short old_support = vorl::files::native_folder_id(vorl::platform::support_folder() + "/" +
                                                                path_uservorlfolderbasename_previousversion());
        // The old packages record moves from the previous version's support folder into the
        // current preferences folder, and only when both can be had.
        if (old_support && preferences_path("", 1, &preferences) == 0)
            path_copyfile(old_support, packages_record, preferences, packages_record);
        object_warn(nullptr, "Vorl copied your %s Packages to '~/Documents/%s/Packages'.",
                    path_uservorlfolderbasename_previousversion(), path_uservorlfoldername().c_str());
        object_warn(nullptr, "Restart Vorl to complete the transition process.");
    }
    // Stands outside the condition so that the waiting database and packages are released even
    // when there was nothing to copy.
    interface_vorldb_update_setready(1);
    // The resume is queued with defer instead of being called on the copy thread, and comes after
    // the database has been made ready.
    defer(gensym("vorl")->thing, vorl::as_method(resume_packages), nullptr, 0, nullptr);
}

short path_appsupport_vorlfolder() { return made_folder(path_appsupport_vorlfolder_native()); }

// Creates the parent folder if needed but not "Examples" itself, so the result is 0 until a copy
// has been made.
short path_examplesfolder() { return subfolder(path_appsupport_vorlfolder(), "Examples"); }

void path_copyexamples()
{
    if (!(vorl_target_flags_get() & editor_targets))
        return;
    short support_parent = 0;
    char support_name[VORL_PATH_CHARS];
    // The shipped examples are a sibling of the support folder: for "/opt/vorl/resources" they are
    // looked for in "/opt/vorl/Examples".
    const short source = path_getname(path_getsupportpath(), support_name, &support_parent) == VORL_ERR_NONE
                             ? subfolder(support_parent, "Examples")
                             : 0;
    // Asked for only when there is a source, so no support folder is created for nothing.
    const short destination = source ? path_appsupport_vorlfolder() : 0;
    if (!destination)
        return;
    char version[16];
    // Keeps the low 16 bits as hexadecimal without leading zeros: 0x0912 becomes "912".
    std::snprintf(version, sizeof version, "%x", static_cast<unsigned>(static_cast<uint16_t>(vorlversion())));
    _dictionary *current = examples_info(source, gensym(version));
    short preferences = 0;
    _dictionary *recorded = nullptr;
    const short copy = subfolder(destination, "Examples");
    // The copy must exist as well as the record: if the user deleted the folder, a matching record
    // does not prevent a new copy.
    const bool unchanged = copy && preferences_path("", 1, &preferences) == 0 &&
                           dictionary_read(examples_record, preferences, &recorded) == VORL_ERR_NONE &&
                           examples_unchanged(recorded, current);
    if (recorded)
        object_free(recorded);
    if (!unchanged) {
        // The old copy goes first, so examples that are no longer shipped do not linger; its path
        // entry is removed while the folder still exists.
        if (copy) {
            path_removepath(copy);
            cocoa_utils_path_deletefolder(destination, "Examples");
        }
        short copied = 0;
        // The preferences folder is asked for again because the test above skips it when there was
        // no copy. The record is written only after a successful copy, so a failed one is tried
        // again on the next call.
        if (path_copyfolder(source, destination, "Examples", 1, &copied) == VORL_ERR_NONE &&
            preferences_path("", 1, &preferences) == 0) {
            dictionary_write(current, examples_record, preferences);
            path_build(&g_path_pathlist_search, copied, 1);
        }
    }
    object_free(current);
}
