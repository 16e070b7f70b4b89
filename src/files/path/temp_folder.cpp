// temp_folder.cpp: the per-run temporary folder and the temporary files made in it. Clearing a folder
// at start-up is decided under a lock on a file beside it, so that two instances starting together
// cannot empty each other's folder, and only this application's own folders are ever cleared; an
// instance that finds the folder held by another running one takes a numbered folder of its own.
#include "files/path/temp_folder.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/path/appfolders.h"
#include "files/path/path_native.h"
#include "kernel/system/redirect_folder.h"
#include "platform/folders.h"
#include "platform/fsobjects.h"
#include "platform/fsops.h"
#include "vorl/core.h"
#include "vorl/path.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace vorl::files {

namespace {

constexpr std::string_view lock_prefix = "q38_lock_";
constexpr std::size_t lock_name_size = lock_prefix.size() + 6;
// Instances running at once, each with a folder of its own: past this many, no folder is given.
constexpr int most_instances = 64;

// Whether a running instance holds one of the lock files in the folder; stale ones are deleted.
bool lock_held_in(const std::string &folder)
{
    vorl::platform::FolderReader reader;
    if (!reader.open(folder.c_str()))
        return false;
    std::vector<vorl::platform::FolderReader::Entry> batch;
    while (reader.next_batch(batch)) {
        for (const auto &entry : batch) {
            if (entry.name.size() != lock_name_size || entry.name.compare(0, lock_prefix.size(), lock_prefix) != 0)
                continue;
            const std::string path = folder + "/" + entry.name;
            vorl::platform::FileLock probe;
            if (!probe.try_existing(path))
                return true;
            std::remove(path.c_str());
        }
    }
    return false;
}

}  // namespace

std::string temporary_folder_name(std::string_view bundle_identifier, std::string_view process_name)
{
    std::string_view part = bundle_identifier.substr(bundle_identifier.rfind('.') + 1);
    if (bundle_identifier.empty())
        part = process_name.empty() ? std::string_view("Tessarodine") : process_name;
    if (part.size() > 20)
        part = part.substr(0, 19);
    return "temp64-" + std::string(part);
}

std::string TemporaryFolder::open(const std::string &base, const std::string &name)
{
    std::lock_guard lock(mutex_);
    if (!folder_.empty())
        return folder_;
    std::error_code ignored;
    std::filesystem::create_directories(base, ignored);
    vorl::platform::FileLock starting;
    if (!starting.acquire(base + "/" + name + ".lock"))
        return {};
    // A folder a running instance holds is left to it; this run takes the next one free.
    for (int instance = 1; instance <= most_instances; ++instance) {
        const std::string folder = base + "/" + name + (instance == 1 ? "" : "-" + std::to_string(instance));
        if (lock_held_in(folder))
            continue;
        vorl::platform::delete_folder(folder);
        std::filesystem::create_directory(folder, ignored);
        if (!vorl::platform::is_folder(folder))
            return {};
        lock_.create_unique(folder + "/" + std::string(lock_prefix) + "XXXXXX");
        folder_ = folder;
        return folder_;
    }
    return {};
}

void TemporaryFolder::close()
{
    std::lock_guard lock(mutex_);
    if (!lock_.path().empty())
        std::remove(lock_.path().c_str());
    lock_.release();
    folder_.clear();
}

}  // namespace vorl::files

long g_vorl_applocaltempfolder = 1;

namespace {

vorl::files::TemporaryFolder s_temporary_folder;

struct TemporaryFile {
    std::string name;
    short path;
};
std::vector<TemporaryFile> s_temporary_files;

// Whether a quit task is waiting to delete the temporary files and give up the folder's lock.
std::atomic<bool> s_deletion_installed{false};

void *delete_temporary_files(void *)
{
    path_deletetempfiles();
    return nullptr;
}

// The text after the leading dots.
const char *without_leading_dots(const char *text)
{
    while (*text == '.')
        ++text;
    return text;
}

}  // namespace

short path_tempfolder(void)
{
    if (!g_vorl_applocaltempfolder)
        return vorl::files::native_folder_id(vorl::platform::temporary_folder());
    // This platform has no application bundles: the folder is named after the process.
    const std::string name = vorl::files::temporary_folder_name({}, g_vorl_appname);
    const std::string folder = s_temporary_folder.open(vorl::platform::settings_folder(), name);
    if (!folder.empty() && !s_deletion_installed.exchange(true)) {
        quittask_install(delete_temporary_files, nullptr);
        vorl::system::set_capture_folder(folder);  // captured output is a temporary file of the run too
    }
    return vorl::files::native_folder_id(folder);
}

vorl_err path_tempfilename(const char *basename, char *filename, short *path)
{
    if (path)
        *path = path_tempfolder();
    if (filename)
        snprintf(filename, VORL_PATH_CHARS, "%s.%s", symbol_unique()->name, without_leading_dots(basename ? basename : ""));
    return VORL_ERR_NONE;
}

vorl_err path_copytotempfile(const char *name, short path, short *outpath, char *outname)
{
    if (!name || !outpath || !outname)
        return VORL_ERR_GENERIC;
    uint32_t type = 0;
    getfiletype(name, path, &type);
    sysfile_handle from = nullptr;
    if (path_opensysfile(name, path, &from, READ_PERM) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    const char *dot = std::strrchr(name, '.');
    const short folder = path_tempfolder();
    snprintf(outname, VORL_PATH_CHARS, "%s.%s", symbol_unique()->name, dot ? without_leading_dots(dot) : "");
    sysfile_handle to = nullptr;
    if (!folder || path_createsysfile(outname, folder, type, &to) != VORL_ERR_NONE) {
        sysfile_close(from);
        return VORL_ERR_GENERIC;
    }
    int64_t length = 0;
    const bool copied = sysfile_geteof(from, &length) == VORL_ERR_NONE && sysfile_spoolcopy(from, to, length) == VORL_ERR_NONE;
    sysfile_close(from);
    sysfile_close(to);
    s_temporary_files.push_back({outname, folder});
    *outpath = folder;
    return copied ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

void path_deletetempfiles(void)
{
    for (const TemporaryFile &file : s_temporary_files)
        path_deletefile(file.name.c_str(), file.path);
    s_temporary_files.clear();
    s_temporary_folder.close();
    vorl::system::set_capture_folder({});
    s_deletion_installed = false;
}
