// appfolders.cpp: the application's name and file, its folder and support folder, the boot volume's
// name and the user's folders. This system runs from a plain executable, so the name and file come from
// the executable itself.
#include "files/path/appfolders.h"
#include "files/path/path_native.h"

#include <algorithm>
#include <string>

#include "files/path/path_lists.h"
#include "files/path/pathobject.h"
#include "logging/vorllog.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "platform/volumes.h"
#include "vorl/core.h"
#include "vorl/sysinfo.h"
#include "vorl/sysmem.h"

char g_vorl_appname[VORL_APPNAME_SIZE];
char g_vorl_appfilename[VORL_APPNAME_SIZE];
char g_vorl_appfileref[VORL_APPNAME_SIZE * 8];

namespace {

void copy_cut(char *destination, size_t size, const std::string &text)
{
    const size_t length = text.copy(destination, size - 1);
    destination[length] = '\0';
}

std::string executable_name()
{
    const std::string path = vorl::platform::executable_path();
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
    s_boot_vol_string = name.substr(0, name.find_first_of("/:\\"));
}

const char *path_bootvolume() { return s_boot_vol_string.c_str(); }

void path_getapppath_init()
{
    const std::string file = g_vorl_appfileref;
    g_vorl_path = vorl::files::native_folder_id(file.substr(0, std::max<size_t>(file.rfind('/'), 1)));
}

void path_getplugpaths()
{
    s_path_q38path = 0;
    if (!g_vorl_path)
        return;
    short support = 0;
    s_path_q38path = path_getpath(g_vorl_path, "resources", &support) == VORL_ERR_NONE ? support : g_vorl_path;
    // The support folder heads the search path, its subfolders left to the packages' lists.
    auto *entry = static_cast<pathlink *>(sysmem_newptrclear(sizeof(pathlink)));
    if (!entry)
        return;
    *entry = {s_path_q38path, s_path_q38path, 0, nullptr, 0, 1};
    if (!pathlink_append(&g_path_pathlist_search, entry, nullptr))
        sysmem_freeptr(entry);
}

short path_getapppath(void) { return g_vorl_path; }
short path_getsupportpath(void) { return s_path_q38path; }

const char *path_uservorlfolderbasename() { return "Vorl 9"; }
const char *path_uservorlfolderbasename_previousversion() { return "Vorl 8"; }

short path_userfolder() { return vorl::files::native_folder_id(vorl::platform::home_folder()); }
short path_desktopfolder() { return vorl::files::native_folder_id(vorl::platform::desktop_folder()); }
short path_userdocfolder(void) { return vorl::files::native_folder_id(vorl::platform::documents_folder()); }

std::string path_uservorlfoldername()
{
    if (vorl_target_flags_get() & (VORL_TARGET_EDITOR | VORL_TARGET_DEVELOPMENT | VORL_TARGET_HOSTED | VORL_TARGET_SERVER))
        return path_uservorlfolderbasename();
    std::string file = g_vorl_appfilename;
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

short path_uservorlfolder(void)
{
    const short documents = path_userdocfolder();
    short folder = 0;
    if (!documents || path_getpath(documents, path_uservorlfoldername().c_str(), &folder) != VORL_ERR_NONE)
        return 0;
    return folder;
}
