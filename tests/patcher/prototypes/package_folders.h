// package_folders.h: a fixture whose packages are folders of the test's own scratch folder (the
// packages double), recording what was posted meanwhile.
#pragma once

#include <string>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "support/files/packages_double.h"
#include "support/patcher/patcher_run.h"
#include "support/platform/scratch_folder.h"

namespace vorl::test {

class PackageFolders : public PatcherRun {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the package folder "<name>" in the scratch folder and lists it after the others.
    void add_package(const std::string &name);
    // Writes a file below the scratch folder ("Pkg/templates/Blank.vorlpat") and answers its full path.
    std::string write(const std::string &relative, const std::string &text) const;
    // The path identifier of a folder below the scratch folder.
    short folder(const std::string &relative) const;
    // A patcher made from JSON text, freed when the test ends.
    _jpatcher *patcher(const std::string &text = R"({"patcher":{"boxes":[],"lines":[]}})");

    ScratchFolder scratch_{"patcher-templates"};
    PackagesDouble packages_;

private:
    std::vector<object *> made_;
};

}  // namespace vorl::test
