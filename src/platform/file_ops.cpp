// file_ops.cpp: file operations by name over POSIX calls.
#include "platform/file_ops.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace vorl::platform {

int64_t file_rename(const char *from, const char *to) { return std::rename(from, to) == 0 ? 0 : -static_cast<int64_t>(errno); }

int64_t file_remove(const char *path) { return ::unlink(path) == 0 ? 0 : -static_cast<int64_t>(errno); }

}  // namespace vorl::platform
