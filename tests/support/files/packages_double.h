// packages_double.h: a core interface whose packages are folders the test made: each package's existing
// subfolder of the asked name, in package order.
#pragma once

#include <string>
#include <vector>

#include "support/files/files_double.h"

namespace vorl::test {

class PackagesDouble : public FilesDouble {
public:
    std::vector<package_subpath> package_subpathlist(symbol *name) override;
    std::vector<std::string> roots;  // the packages' folders, native
};

}  // namespace vorl::test
