// interned_paths.cpp: a set of path texts under a mutex; its nodes never move, so the texts stay put.
#include "files/path/interned_paths.h"

#include <mutex>
#include <string>
#include <unordered_set>

namespace vorl::files {

const char *interned_path(std::string_view text)
{
    static std::mutex s_mutex;
    static std::unordered_set<std::string> s_paths;
    std::lock_guard lock(s_mutex);
    return s_paths.emplace(text).first->c_str();
}

}  // namespace vorl::files
