// fileops.cpp: folder creation, renames, unlinks, dates and lock files through the POSIX calls.
#include "platform/fileops.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace vorl::platform {

namespace {

// Wraps POSIX calls on names and descriptors, and holds flock locks for FileLock. Most results go
// through result_of, which reads errno, so nothing that may change errno can come between a failed
// call and it; an errno of 0 becomes -EIO, so failure is not taken for success. The three ways of
// opening a lock file meet in lock(), which owns the descriptor from then on.
int64_t result_of(int status)
{
    return status == 0 ? 0 : -static_cast<int64_t>(errno ? errno : EIO);
}

}  // namespace

int64_t folder_create(const std::string &path)
{
    return result_of(mkdir(path.c_str(), 0777));
}

int64_t object_rename(const std::string &from, const std::string &to)
{
    // Not every file system takes renameat2 with RENAME_NOREPLACE: look first, then rename.
    struct stat existing {};
    // lstat also finds a dangling link, which rename would silently replace.
    if (lstat(to.c_str(), &existing) == 0)
        return -EEXIST;
    return result_of(rename(from.c_str(), to.c_str()));
}

int64_t object_unlink(const std::string &path)
{
    struct stat status {};
    // A link to a folder must reach unlink, not rmdir, so the link itself is examined.
    if (lstat(path.c_str(), &status) != 0)
        return result_of(-1);
    return result_of(S_ISDIR(status.st_mode) ? rmdir(path.c_str()) : unlink(path.c_str()));
}

int64_t file_set_dates(const std::string &path, int64_t accessed, int64_t modified)
{
    const timespec times[2] = {accessed < 0 ? timespec{0, UTIME_OMIT} : timespec{static_cast<time_t>(accessed), 0},
                               {static_cast<time_t>(modified), 0}};
    return result_of(utimensat(AT_FDCWD, path.c_str(), times, 0));
}

std::string open_file_path(int descriptor)
{
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    char target[PATH_MAX];
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    // readlink adds no terminator, hence the explicit length below; pipes and sockets give names
    // without a leading slash and end here.
    if (length <= 0 || target[0] != '/')
        return {};
    return std::string(target, static_cast<std::size_t>(length));
}

bool FileLock::lock(int descriptor, bool wait, const std::string &path)
{
    if (descriptor < 0)
        return false;
    int status;
    do
        status = flock(descriptor, LOCK_EX | (wait ? 0 : LOCK_NB));
    while (status != 0 && errno == EINTR);
    if (status != 0) {
        close(descriptor);
        return false;
    }
    // The earlier lock goes only once the new one is held, so a failed attempt keeps it.
    release();
    descriptor_ = descriptor;
    path_ = path;
    return true;
}

bool FileLock::acquire(const std::string &path)
{
    return lock(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644), true, path);
}

bool FileLock::try_existing(const std::string &path)
{
    return lock(open(path.c_str(), O_RDWR | O_CLOEXEC), false, path);
}

bool FileLock::create_unique(const std::string &template_path)
{
    std::string path = template_path;
    // mkostemp writes the name into path, which lock() takes by reference and so sees filled in.
    return lock(mkostemp(path.data(), O_CLOEXEC), false, path);
}

void FileLock::release()
{
    if (descriptor_ >= 0)
        close(descriptor_);
    descriptor_ = -1;
    path_.clear();
}

}  // namespace vorl::platform
