// file_replace.cpp: replacing a file by a whole new one written beside it, over POSIX calls.
#include "platform/file_replace.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorl::platform {

namespace {

// Call this straight after the failing call, because a later library call may overwrite errno.
int64_t error_code() { return -static_cast<int64_t>(errno); }

std::string folder_of(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    // "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x"; without the middle case a
    // file in the root would get an empty folder name.
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string leaf_of(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Both the naming and the clean-up of temporaries build on this prefix, and the clean-up expects
// the process id right behind it.
std::string temporary_prefix(const std::string &target) { return "." + leaf_of(target) + ".saving-"; }

int64_t sync_path(const std::string &path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return error_code();
    // The error is taken before close runs, which could change errno.
    const int64_t result = ::fsync(fd) == 0 ? 0 : error_code();
    ::close(fd);
    return result;
}

int64_t write_all(int fd, const char *bytes, std::size_t size)
{
    for (std::size_t done = 0; done < size;) {
        // A write may take fewer bytes than asked, so the loop goes on from what is done; a result
        // of 0 ends it as -EIO instead of spinning.
        const ssize_t w = ::write(fd, bytes + done, size - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return w < 0 ? error_code() : -EIO;
        done += static_cast<std::size_t>(w);
    }
    return 0;
}

}  // namespace

std::string replacement_target(const std::string &path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return path;
    char *resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return path;  // a dangling link: the save replaces the link itself
    std::string target = resolved;
    std::free(resolved);
    return target;
}

bool file_is_read_only(const std::string &path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return false;  // nothing there yet
    // The permission bits are tested separately because access grants root writing even to a file
    // of mode 0444.
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

std::string temporary_for(const std::string &target)
{
    static std::atomic<long> s_count{0};
    // For "/x/a.txt" in process 812 the first name is "/x/.a.txt.saving-812-1"; the atomic count
    // keeps saves on several threads apart.
    return folder_of(target) + "/" + temporary_prefix(target) + std::to_string(::getpid()) + "-" +
           std::to_string(s_count.fetch_add(1, std::memory_order_relaxed) + 1);
}

void remove_leftover_temporaries(const std::string &target)
{
    const std::string folder = folder_of(target);
    const std::string prefix = temporary_prefix(target);
    DIR *listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    while (const dirent *entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // strtol stops at the hyphen, so "812-1" gives 812; a name without a number gives 0 and
        // counts as left over.
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // Signal 0 only probes for the process; EPERM means it exists but belongs to another user.
        const bool running = pid > 0 && pid <= INT_MAX && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        if (!running)
            ::unlink((folder + "/" + name).c_str());
    }
    ::closedir(listing);
}

int64_t file_replace(const std::string &temporary, const std::string &target, bool *links_keep_old)
{
    if (links_keep_old)
        *links_keep_old = false;
    // The contents must reach the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    if (const int64_t err = sync_path(temporary, O_RDONLY))
        return err;
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed) {
        if (::chmod(temporary.c_str(), old.st_mode & 07777) != 0)
            return error_code();
        (void)!::chown(temporary.c_str(), old.st_uid, old.st_gid);  // only where the system allows it
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return error_code();
    // The link count was read before the rename, while the name still led to the old file.
    if (links_keep_old)
        *links_keep_old = existed && old.st_nlink > 1;
    // The rename is a change to the folder, so the folder is flushed too; an error here comes when
    // the target is already the new file.
    return sync_path(folder_of(target), O_RDONLY | O_DIRECTORY);
}

int64_t file_replace_contents(const std::string &path, const std::string &bytes, unsigned mode)
{
    const std::string temporary = temporary_for(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0)
        return error_code();
    int64_t result = write_all(fd, bytes.data(), bytes.size());
    // close can report a late write error; an earlier error takes precedence.
    if (::close(fd) != 0 && result == 0)
        result = error_code();
    if (result == 0)
        result = file_replace(temporary, path);
    // If the failure came after the rename, the temporary name is already gone and unlink finds
    // nothing.
    if (result != 0)
        ::unlink(temporary.c_str());
    return result;
}

}  // namespace vorl::platform
