// files.cpp: open files and operations on files by name, over POSIX calls.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

// File forks over POSIX file descriptors.
namespace vorl::platform {

namespace {

constexpr int64_t end_of_file = -39;

int64_t error_code() { return -static_cast<int64_t>(errno); }

}  // namespace

int64_t fork_open(const char *path, ForkAccess access, bool create)
{
    int flags = access == ForkAccess::read ? O_RDONLY : access == ForkAccess::write ? O_WRONLY : O_RDWR;
    if (create)
        flags |= O_CREAT;
    // Without O_NONBLOCK a named pipe holds open() until a writer comes; the open is then checked to be
    // of a regular file or a folder (whose reads fail at once), since a pipe or a device read as a file
    // blocks or never ends.
    const int fd = ::open(path, flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        return error_code();
    struct stat status {};
    const bool fstat_failed = ::fstat(fd, &status) != 0;
    const bool file_like = !fstat_failed && (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode));
    if (!file_like || ::fcntl(fd, F_SETFL, flags) != 0) {
        const int64_t code = file_like || fstat_failed ? error_code() : -ENODEV;
        ::close(fd);
        return code;
    }
    return fd;
}

int64_t fork_close(int64_t fork) { return ::close(static_cast<int>(fork)) == 0 ? 0 : error_code(); }

int64_t fork_read(int64_t fork, uint64_t &count, void *buffer)
{
    const uint64_t asked = count;
    uint64_t done = 0;
    while (done < asked) {
        const ssize_t n = ::read(static_cast<int>(fork), static_cast<char *>(buffer) + done, asked - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            count = done;
            return error_code();
        }
        if (n == 0)
            break;
        done += static_cast<uint64_t>(n);
    }
    count = done;
    return done < asked ? end_of_file : 0;
}

int64_t fork_write(int64_t fork, uint64_t &count, const void *buffer)
{
    const uint64_t asked = count;
    uint64_t done = 0;
    while (done < asked) {
        const ssize_t n = ::write(static_cast<int>(fork), static_cast<const char *>(buffer) + done, asked - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            count = done;
            return error_code();
        }
        done += static_cast<uint64_t>(n);
    }
    count = done;
    return 0;
}

int64_t fork_setmark(int64_t fork, int mode, int64_t offset)
{
    const int whence = mode == 2 ? SEEK_END : mode == 3 ? SEEK_CUR : SEEK_SET;
    return ::lseek(static_cast<int>(fork), offset, whence) < 0 ? error_code() : 0;
}

int64_t fork_getmark(int64_t fork, int64_t &position)
{
    const off_t at = ::lseek(static_cast<int>(fork), 0, SEEK_CUR);
    if (at < 0)
        return error_code();
    position = at;
    return 0;
}

int64_t fork_getsize(int64_t fork, int64_t &size)
{
    struct stat info {};
    if (::fstat(static_cast<int>(fork), &info) != 0)
        return error_code();
    size = info.st_size;
    return 0;
}

int64_t fork_setsize(int64_t fork, int64_t size)
{
    return ::ftruncate(static_cast<int>(fork), size) == 0 ? 0 : error_code();
}

void fork_drop_cache(int64_t fork) { ::posix_fadvise(static_cast<int>(fork), 0, 0, POSIX_FADV_DONTNEED); }

}  // namespace vorl::platform

// File operations by name over POSIX calls.
namespace vorl::platform {

int64_t file_rename(const char *from, const char *to) { return std::rename(from, to) == 0 ? 0 : -static_cast<int64_t>(errno); }

int64_t file_remove(const char *path) { return ::unlink(path) == 0 ? 0 : -static_cast<int64_t>(errno); }

}  // namespace vorl::platform
