// folders.cpp: the XDG base directories, with their documented defaults under the home folder.
#include "platform/folders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include <utility>

namespace vorl::platform {
namespace {

// The folder named by an XDG variable when it holds an absolute path, else the default below home.
std::string base_folder(const char *variable, const char *default_below_home)
{
    // A relative value would change meaning with the current folder, so it counts as unset, as
    // does an empty one.
    if (const char *value = std::getenv(variable); value && value[0] == '/')
        return value;
    return home_folder() + "/" + default_below_home;
}

}  // namespace

std::string home_folder()
{
    // Unlike the XDG variables, HOME is taken even when relative; only an empty value is passed
    // over.
    if (const char *home = std::getenv("HOME"); home && *home)
        return home;
    // The entry lies in storage that later password lookups may overwrite; returning a std::string
    // copies the text out.
    if (const passwd *entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/tmp";
}

// With XDG_CONFIG_HOME=/data this is /data/Vorl; with it unset and HOME=/home/u,
// /home/u/.config/Vorl. The folder is only named here, not made.
std::string settings_folder() { return base_folder("XDG_CONFIG_HOME", ".config") + "/Vorl"; }
std::string support_folder() { return base_folder("XDG_DATA_HOME", ".local/share") + "/Vorl"; }
std::string cache_folder() { return base_folder("XDG_CACHE_HOME", ".cache") + "/Vorl"; }
std::string state_folder() { return base_folder("XDG_STATE_HOME", ".local/state") + "/Vorl"; }
std::string logs_folder() { return state_folder() + "/logs"; }
std::string desktop_folder() { return base_folder("XDG_DESKTOP_DIR", "Desktop"); }
std::string documents_folder() { return base_folder("XDG_DOCUMENTS_DIR", "Documents"); }

std::vector<std::string> user_folders()
{
    const std::pair<const char *, const char *> folders[] = {
        {"XDG_DESKTOP_DIR", "Desktop"},   {"XDG_DOCUMENTS_DIR", "Documents"},   {"XDG_DOWNLOAD_DIR", "Downloads"},
        {"XDG_MUSIC_DIR", "Music"},       {"XDG_PICTURES_DIR", "Pictures"},     {"XDG_VIDEOS_DIR", "Videos"},
        {"XDG_PUBLICSHARE_DIR", "Public"}, {"XDG_TEMPLATES_DIR", "Templates"},
    };
    std::vector<std::string> out;
    // The table's order is kept, and a folder named by two variables appears twice; none is
    // checked for existence.
    for (const auto &[variable, name] : folders)
        out.push_back(base_folder(variable, name));
    return out;
}

std::string temporary_folder()
{
    if (const char *value = std::getenv("TMPDIR"); value && value[0] == '/')
        return value;
    return "/tmp";
}

}  // namespace vorl::platform
