// sysprocess.h: the child-process calls that stay inside the system.
#pragma once

#include <string>
#include <vector>

#include "vorl/sysprocess.h"

// The size of the buffer sysprocess_execpath fills.
inline constexpr size_t sysprocess_path_capacity = 2048;

// The executable a launch of the path runs, in out (sysprocess_path_capacity bytes): the path itself
// ("" when it is unusable). Executables here are plain files, never bundles, so the answer is 0.
long sysprocess_execpath(const char *path, char *out);
// 1 when this application is the front one.
long sysprocess_isfront();
// The watcher class's free function: stops the watching thread and joins it.
void sysprocesswatcher_free(sysprocesswatcher *x);

namespace vorl::system {

// The words of a launch's argument text (see sysprocess_launch); past SYSPROCESS_MAX_ARGUMENTS words the
// rest is dropped with an error on the console.
std::vector<std::string> sysprocess_split_arguments(const char *text);

}  // namespace vorl::system
