// fileops.h: single file-system operations by native path that the file layer builds on: making a
// folder, renaming in place, unlinking, setting dates, the file behind a descriptor, replacing a
// file's contents whole, and the advisory locks that keep two running instances out of each other's
// temporary folders. Results are 0 or a negative error
// number of the platform.
#pragma once

#include <cstdint>
#include <string>

namespace vorl::platform {

// Makes the folder (its parent must exist); an existing object of that name gives -EEXIST.
int64_t folder_create(const std::string &path);
// Renames the object within its folder; an existing object of the new name gives -EEXIST.
int64_t object_rename(const std::string &from, const std::string &to);
// Removes the object by unlinking its name (a folder only when empty).
int64_t object_unlink(const std::string &path);
// Sets the access and modification dates (seconds since 1970, no fraction); a negative access date
// keeps the one the file has.
int64_t file_set_dates(const std::string &path, int64_t accessed, int64_t modified);
// The path of the file behind an open descriptor; empty when the system does not say.
std::string open_file_path(int descriptor);

// An exclusive advisory lock on a lock file, held while the object lives.
class FileLock {
public:
    FileLock() = default;
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;
    ~FileLock() { release(); }

    // Opens (making when missing) the file and waits for its lock.
    bool acquire(const std::string &path);
    // Opens an existing file and takes its lock without waiting: false when it is held elsewhere or
    // cannot be opened.
    bool try_existing(const std::string &path);
    // Makes a new file from the template, whose last six characters are "XXXXXX", and locks it; the
    // name made is in path().
    bool create_unique(const std::string &template_path);
    void release();
    int descriptor() const { return descriptor_; }
    const std::string &path() const { return path_; }

private:
    bool lock(int descriptor, bool wait, const std::string &path);

    int descriptor_ = -1;
    std::string path_;
};

}  // namespace vorl::platform
