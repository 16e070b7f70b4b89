// A zipped project is unpacked into a folder of its name in the default projects folder, and an archive
// with a member that would land outside that folder is refused whole, leaving nothing behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "objects/vorlzlib/vorlzlib.h"
#include "project/core/project_folders.h"
#include "support/kernel/core_double.h"
#include "support/objects/zip_archive.h"
#include "support/platform/scratch_folder.h"
#include "vorl/path.h"
#include "vorl/project.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

TEST(ProjectUnpack, AnArchiveUnpacksIntoTheProjectsFolderUnlessAMemberWouldLandOutside)
{
    obex_init();
    qnew_init();
    vorlzlib_initclass();
    ScratchFolder folder("app-project-unpack");
    struct Case {
        const char *archive;
        ZipMembers members;
        bool unpacked;
    } cases[] = {
        {"good.vorlzip", {{"good/a.vorlpat", "{}"}, {"b.txt", "b"}}, true},
        {"evil.vorlzip", {{"fine.txt", "f"}, {"../outside.txt", "x"}}, false},
        {"rooted.vorlzip", {{"/tmp/rooted.txt", "x"}}, false},
    };
    short path = 0;
    ASSERT_EQ(path_frompathname(folder.path().c_str(), &path, nullptr), 0);
    char chosen[VORL_PATH_CHARS];
    std::snprintf(chosen, sizeof chosen, "%s", folder.path().c_str());
    project_setdefaultpotentialpath(chosen, 0);
    for (const Case &c : cases) {
        ASSERT_TRUE(write_zip(folder.path() / c.archive, c.members));
        core_double().clear();
        EXPECT_EQ(project_unpack(c.archive, path), nullptr);
        const fs::path into = folder.path() / "Projects" / fs::path(c.archive).stem();
        EXPECT_EQ(fs::exists(into / c.members.front().first), c.unpacked) << c.archive;
    }
    EXPECT_FALSE(fs::exists(folder.path() / "outside.txt"));
    EXPECT_FALSE(fs::exists("/tmp/rooted.txt"));
    project_defaults_reset();
}

}  // namespace
}  // namespace vorl::test
