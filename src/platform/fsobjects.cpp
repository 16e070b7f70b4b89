// fsobjects.cpp: status through statx, canonical paths through realpath, folders through readdir.
#include "platform/fsobjects.h"

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>

namespace vorl::platform {

// Reads status, canonical paths and folder entries, answering failure with false or an empty text
// instead of an error number. A failed fs_status leaves the caller's structure untouched. A
// FolderReader owns one open folder from open() until close(), a further open() or its
// destruction.
bool fs_status(const char *path, FsStatus &status, bool follow)
{
    struct statx info {};
    const int flags = AT_STATX_SYNC_AS_STAT | (follow ? 0 : AT_SYMLINK_NOFOLLOW);
    const unsigned wanted = STATX_BASIC_STATS | STATX_BTIME;
    if (!path || statx(AT_FDCWD, path, flags, wanted, &info) != 0)
        return false;
    // Major 8, minor 1 gives 0x800000001, so the two numbers cannot overlap.
    status.device = (static_cast<uint64_t>(info.stx_dev_major) << 32) | info.stx_dev_minor;
    status.inode = info.stx_ino;
    status.is_folder = S_ISDIR(info.stx_mode);
    status.is_link = S_ISLNK(info.stx_mode);
    status.size = status.is_folder ? 0 : info.stx_size;
    status.modified = info.stx_mtime.tv_sec;
    status.accessed = info.stx_atime.tv_sec;
    // The mask tells whether a birth time was really supplied.
    status.created = (info.stx_mask & STATX_BTIME) ? info.stx_btime.tv_sec : info.stx_mtime.tv_sec;
    return true;
}

std::string fs_realpath(const char *path)
{
    if (!path)
        return {};
    // Given a null buffer, realpath allocates the result, which must be freed.
    char *resolved = realpath(path, nullptr);
    if (!resolved)
        return {};
    std::string result(resolved);
    std::free(resolved);
    return result;
}

FolderReader::~FolderReader() { close(); }

bool FolderReader::open(const char *path)
{
    close();
    folder_ = path ? opendir(path) : nullptr;
    return folder_ != nullptr;
}

bool FolderReader::next_batch(std::vector<Entry> &batch)
{
    batch.clear();
    if (!folder_)
        return false;
    // With 40 entries the calls give 32, then 8, then false.
    while (batch.size() < batch_size) {
        const dirent *entry = readdir(folder_);
        if (!entry)
            break;
        batch.push_back({entry->d_name, entry->d_type});
    }
    return !batch.empty();
}

void FolderReader::close()
{
    if (folder_)
        closedir(folder_);
    folder_ = nullptr;
}

}  // namespace vorl::platform
