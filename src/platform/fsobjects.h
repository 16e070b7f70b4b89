// fsobjects.h: objects of the file system as the path layer sees them: the status of an object by its
// native path (identity, kind, size and dates, through statx), the canonical path with every symbolic
// link resolved, and folders read in batches. Paths are absolute native UTF-8 texts.
#pragma once

#include <cstdint>
#include <dirent.h>
#include <string>
#include <vector>

namespace vorl::platform {

// What the file system says of one object. Dates are seconds since 1970 (UTC), fractions dropped.
struct FsStatus {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool is_folder = false;
    bool is_link = false;   // the path itself is a symbolic link (only when not followed)
    uint64_t size = 0;
    int64_t created = 0;    // the birth time where the file system keeps one, else the modification time
    int64_t modified = 0;
    int64_t accessed = 0;
};

// The status of the object at the path; follow: through a final symbolic link. False when the object
// does not exist or cannot be examined.
bool fs_status(const char *path, FsStatus &status, bool follow);

// The absolute path with every symbolic link, "." and ".." resolved; empty when the object does not exist.
std::string fs_realpath(const char *path);

// Reads a folder's entries in the order the file system gives them, a batch at a time.
class FolderReader {
public:
    static constexpr int batch_size = 32;

    struct Entry {
        std::string name;
        unsigned char kind;  // DT_DIR, DT_REG, DT_LNK ...; DT_UNKNOWN when the file system does not say
    };

    FolderReader() = default;
    FolderReader(const FolderReader &) = delete;
    FolderReader &operator=(const FolderReader &) = delete;
    ~FolderReader();

    // Opens the folder at the path; false when it cannot be read.
    bool open(const char *path);
    // Replaces the batch with up to batch_size further entries (".", ".." included, as the file system
    // lists them); false at the end of the folder or when it is not open.
    bool next_batch(std::vector<Entry> &batch);
    void close();
    bool is_open() const { return folder_ != nullptr; }

private:
    DIR *folder_ = nullptr;
};

}  // namespace vorl::platform
