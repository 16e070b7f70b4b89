// file_ops.h: operations on files of the file system by name: atomic replacement of one file by
// another in the same folder, and removal. Results are 0 or a negative error number of the platform.
#pragma once

#include <cstdint>

namespace vorl::platform {

// Renames from to to, replacing a file of that name in one step: readers see the old file or the new
// one, never a mix.
int64_t file_rename(const char *from, const char *to);
int64_t file_remove(const char *path);

}  // namespace vorl::platform
