// packages_double.cpp: packages that are folders of the test's own.
#include "support/files/packages_double.h"

#include <filesystem>

#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {

std::vector<package_subpath> PackagesDouble::package_subpathlist(symbol *name)
{
    std::vector<package_subpath> found;
    // Walking roots in order is what gives the package order; a root "/tmp/alpha" asked for "misc"
    // is looked up as "/tmp/alpha/misc" and reported under the name "alpha".
    for (const std::string &root : roots) {
        const std::filesystem::path sub = std::filesystem::path(root) / name->name;
        short path = 0;
        char file[VORL_PATH_CHARS];
        // A package without that subfolder is skipped and is no failure.
        if (std::filesystem::is_directory(sub) && path_frompathname(sub.c_str(), &path, file) == VORL_ERR_NONE)
            found.push_back({gensym(std::filesystem::path(root).filename().c_str()), path});
    }
    return found;
}

bool PackagesDouble::package_vol(const char *name, long *vol)
{
    // A std::string cannot be made from null, so a null name is looked up as an empty one. When
    // nothing is found, vol is left untouched.
    const auto found = vols.find(name ? name : "");
    if (found == vols.end())
        return false;
    *vol = found->second;
    return true;
}

}  // namespace vorl::test
