// files.h: files of the file system as the system layer sees them: open files (forks), a
// number with a current mark, read and written at the mark, with a size that can be read and set; and
// operations on files by name: atomic replacement of one file by another in the same folder, and
// removal. Results are 0 or a negative error number of the platform.
#pragma once

#include <cstdint>

// Open files of the file system as the system layer sees them: a number with a current
// mark, read and written at the mark, with a size that can be read and set. Results are 0 or a
// negative error number of the platform.
namespace vorl::platform {

enum class ForkAccess { read, write, read_write };

// Opens an existing file; with create, makes it when it is missing (contents kept otherwise).
// The fork number, or a negative error number: -ENODEV for a pipe, a device or a socket, which are
// refused without waiting for the other end.
int64_t fork_open(const char *path, ForkAccess access, bool create);
int64_t fork_close(int64_t fork);
// count: asked on entry, done on return. The end of the file first gives the code -39.
int64_t fork_read(int64_t fork, uint64_t &count, void *buffer);
int64_t fork_write(int64_t fork, uint64_t &count, const void *buffer);
// Mark modes: 1 from the start, 2 from the end, 3 from the mark.
int64_t fork_setmark(int64_t fork, int mode, int64_t offset);
int64_t fork_getmark(int64_t fork, int64_t &position);
int64_t fork_getsize(int64_t fork, int64_t &size);
int64_t fork_setsize(int64_t fork, int64_t size);
// Asks the system to drop the fork's cached bytes (reads and writes that should not stay cached).
void fork_drop_cache(int64_t fork);

}  // namespace vorl::platform

// Operations on files of the file system by name: atomic replacement of one file by
// another in the same folder, and removal. Results are 0 or a negative error number of the platform.
namespace vorl::platform {

// Renames from to to, replacing a file of that name in one step: readers see the old file or the new
// one, never a mix.
int64_t file_rename(const char *from, const char *to);
int64_t file_remove(const char *path);

}  // namespace vorl::platform
