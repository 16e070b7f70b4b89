// dependencies_fixture.h: the dependency tests' fixture: real patcher files written into a folder of the
// test's own and loaded from there, built-in boxes and three test classes: "depusage", which reports
// the files its arguments name through the file-usage messages ("depusage folder lib", "depusage file 4
// lib/a.vorlpat", "depusage filename 0 b.txt"), "depcount", which counts how often it is made, and the
// patcher table of the file database installed for saving.
#pragma once

#include <string>
#include <vector>

#include "database/dependencies/dependencylist_internal.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/platform/scratch_folder.h"

namespace vorl::test {

class DependencyFiles : public BuiltinPatcherRun {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file of the test's folder (folders made as needed) and answers its full path.
    std::string write(const std::string &relative, const std::string &text) const;
    // A patcher document of object boxes with these texts (ids "obj-1" on), joined by the cords given as
    // pairs of box indexes (outlet 0 to inlet 0), with the extra keys' JSON text inside "patcher".
    static std::string patcher_text(const std::vector<std::string> &boxes,
                                    const std::vector<std::pair<int, int>> &cords = {},
                                    const std::string &extra = "");
    // Loads the file of the test's folder as a document, freed when the test ends; null when none.
    object *open(const std::string &relative);
    // The folder identifier of a folder of the test's folder ("" for the test's folder itself).
    short folder(const std::string &relative) const;
    static std::vector<std::string> names(t_dependencylist *list);
    static t_dependency *entry(t_dependencylist *list, const char *name);
    static std::vector<std::string> sources(t_dependency *d);
    // How many "depcount" boxes were made since the test began.
    static long counted();

    ScratchFolder scratch_{"dependencies"};

private:
    long flags_ = 0;
    std::vector<object *> opened_;
};

}  // namespace vorl::test
