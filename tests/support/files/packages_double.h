// packages_double.h: a core interface whose packages are folders the test made: each package's existing
// subfolder of the asked name, in package order; and the package table's "vol" values the test gives.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/files/files_double.h"

namespace vorl::test {

class PackagesDouble : public FilesDouble {
public:
    std::vector<package_subpath> package_subpathlist(symbol *name) override;
    bool package_vol(const char *name, long *vol) override;
    std::vector<std::string> roots;    // the packages' folders, native
    std::map<std::string, long> vols;  // the package table's "vol" of each package that has one
};

}  // namespace vorl::test
