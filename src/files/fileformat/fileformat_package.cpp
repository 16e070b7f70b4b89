// fileformat_package.cpp: packages on this platform. A folder is a package when its suffix is one of
// the registered package suffixes (applications are built in); the file system itself has no notion
// of bundles. Files are not typed yet: nothing here answers a file's type until the formats are
// registered.
#include <cstring>
#include <mutex>
#include <string>
#include <strings.h>
#include <utility>
#include <vector>

#include "files/fileformat/fileformat.h"
#include "vorl/symbol.h"

namespace {

constexpr uint32_t type_application = 0x4150504C;  // 'APPL'

std::mutex s_package_mutex;

std::vector<std::pair<std::string, uint32_t>> &package_suffixes()
{
    static std::vector<std::pair<std::string, uint32_t>> s_suffixes{{".app", type_application}};
    return s_suffixes;
}

}  // namespace

namespace vorl::files {

void fileformat_addpackagesuffix(const char *suffix, uint32_t type)
{
    if (!suffix || suffix[0] != '.')
        return;
    std::lock_guard lock(s_package_mutex);
    for (const auto &[known, known_type] : package_suffixes())
        if (strcasecmp(known.c_str(), suffix) == 0)
            return;
    package_suffixes().emplace_back(suffix, type);
}

}  // namespace vorl::files

long fileformat_ispackage(const fsref *ref, std::string *extension, uint32_t *type)
{
    if (!ref || !ref->path)
        return 0;
    const char *path = ref->path;
    const char *slash = std::strrchr(path, '/');
    const char *dot = std::strrchr(slash ? slash : path, '.');
    if (!dot || dot == (slash ? slash + 1 : path))
        return 0;
    std::lock_guard lock(s_package_mutex);
    for (const auto &[suffix, suffix_type] : package_suffixes()) {
        if (strcasecmp(suffix.c_str(), dot) != 0)
            continue;
        if (extension)
            *extension = dot;
        if (type)
            *type = suffix_type;
        return 1;
    }
    return 0;
}

short fileformat_filetype_foldertest(const char *, short, uint32_t *type, const uint32_t *, long, long, long)
{
    if (type)
        *type = 0;
    return 0;
}
