// sysmidi_drivers.cpp: loading the MIDI driver plug-ins. Drivers are externals, taken only from two
// fixed folders named "mididrivers": the one installed beside the application and the user's own in
// the support folder, so that no file elsewhere on the search path is loaded as a driver. Main thread.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "audiomidi/sysmidi/sysmidi.h"
#include "kernel/base/timed_step.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "vorl/class.h"
#include "vorl/external.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmidi.h"

namespace vorl::audiomidi {

namespace {

constexpr const char *external_suffix = ".qjl_x86_64";

std::vector<std::filesystem::path> driver_folders()
{
    std::vector<std::filesystem::path> folders;
    const std::string executable = vorl::platform::executable_path();
    if (!executable.empty())
        folders.push_back(
            (std::filesystem::path(executable).parent_path() / ".." / "lib" / "vorl" / "mididrivers").lexically_normal());
    folders.push_back(std::filesystem::path(vorl::platform::support_folder()) / "mididrivers");
    return folders;
}

// The external files of the folder, by name.
std::vector<std::string> externals_in(const std::filesystem::path &folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(error) && name.size() > std::strlen(external_suffix) &&
            name.ends_with(external_suffix))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Makes the driver of the file, with the manager bound to "#SM_DI" while its file is loaded and the
// object made: its class is named after the file. The file is loaded from its folder itself, not
// through the loader's current path, which the next load by name takes: a driver that loads nothing
// by name would leave it to the next box the user makes. A file that makes no object, a driver
// without "mididriverinfo" and one that reports itself unavailable are left without a word.
sysmididriver *made_driver(const std::string &file, short path)
{
    symbol *class_name = gensym(file.substr(0, file.size() - std::strlen(external_suffix)).c_str());
    if (!class_findbyname(gensym("nobox"), class_name) &&
        (external_load(file.c_str(), path, class_name) != 0 || !class_findbyname(gensym("nobox"), class_name)))
        return nullptr;
    return static_cast<sysmididriver *>(object_new(gensym("nobox"), class_name));
}

void try_driver(const std::string &file, short path)
{
    symbol *const binding = gensym("#SM_DI");
    binding->thing = sysmidi_getinstance();
    sysmididriver *driver = made_driver(file, path);
    binding->thing = nullptr;
    if (!driver)
        return;
    static symbol *const info = gensym("mididriverinfo");
    if (!has_method(driver, info)) {
        object_free(driver);
        return;
    }
    object_method(driver, info);
    if (driver->available)
        sysmidi_adddriver(driver);
    else
        object_free(driver);
}

void try_folder(const std::filesystem::path &folder)
{
    char file_name[VORL_PATH_CHARS];
    short path = 0;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error) ||
        path_frompathname(folder.c_str(), &path, file_name) != VORL_ERR_NONE || file_name[0])
        return;
    for (const std::string &file : externals_in(folder))
        vorl::timed_step("sysmidi_trydriver", file.c_str(), [&] { try_driver(file, path); });
}

}  // namespace

}  // namespace vorl::audiomidi

void sysmidi_initdrivers()
{
    if (!sysmidi_getinstance())
        return;
    for (const auto &folder : vorl::audiomidi::driver_folders())
        vorl::audiomidi::try_folder(folder);
    if (!sysmidi_hasdriver())
        error("No midi driver folder or default driver");
}

void sysmidi_adddriver(sysmididriver *driver)
{
    vorl::audiomidi::Manager *m = vorl::audiomidi::manager();
    if (!m || !driver)
        return;
    static symbol *const setup = gensym("setup");
    if (vorl::audiomidi::has_method(driver, setup))
        object_method(driver, setup, m->self);
    {
        std::unique_lock lock(m->ports_mutex);
        m->drivers.push_back(driver);
    }
    vorl::audiomidi::read_driver_prefs(driver);
}
