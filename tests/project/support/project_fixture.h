// project_fixture.h: what the project tests share: a folder of the test's own for project folders and
// their files (and one of the program's own for the settings), the patcher classes and the class
// "project" up, the file database's own path forms installed (the portable paths of the project file),
// and the projects made freed at the end.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/core/project_record.h"
#include "support/platform/scratch_folder.h"

namespace vorl::test {

class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string native(const std::string &relative = "") const;
    std::string make_folder(const std::string &relative) const;
    std::string write(const std::string &relative, const std::string &text) const;
    std::string read(const std::string &relative) const;
    // The registered identifier of a folder under the test's folder (made when missing).
    short folder_id(const std::string &relative) const;
    // Loads the patcher file through the document loader (the caller frees it).
    object *load_patcher(const std::string &relative) const;
    // An empty patcher file's text.
    static std::string patcher_text();
    // Loads the project file through the loader's entry; the project is freed at the end of the test.
    t_project *load(const std::string &folder, const std::string &file);
    // Makes a project in the folder ("" for one without a folder of its own) with the creation flags.
    t_project *make(const char *name, const std::string &folder, long flags = 1);
    // Forgets a project freed by the test itself.
    void forget(t_project *x);
    // The console texts posted since the test began.
    static std::vector<std::string> posted();
    static bool posted_line(const std::string &text);

    ScratchFolder scratch{"project"};
    std::vector<t_project *> made;
};

}  // namespace vorl::test
