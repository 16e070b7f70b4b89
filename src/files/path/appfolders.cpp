// appfolders.cpp: the application's name and file. This system runs from a plain executable, so both
// come from the executable itself.
#include "files/path/appfolders.h"

#include <string>

#include "logging/vorllog.h"
#include "platform/process.h"
#include "vorl/sysinfo.h"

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
