// Folders of the application's own found by name in the application folder.
#include <gtest/gtest.h>

#include "path_support.h"

namespace vorl::test {
namespace {

// Points g_vorl_path at a made-up application folder holding one subfolder and one plain file, and
// puts the old value back afterwards, as the variable is shared by the whole process.
class SysNameTest : public PathTest {
protected:
    void SetUp() override
    {
        // Has to run first: it sets root_, under which the folders below are made.
        PathTest::SetUp();
        saved_ = g_vorl_path;
        make_folder("app/interfaces");
        make_file("app/notafolder", "x");
        g_vorl_path = folder_id("app");
    }
    void TearDown() override
    {
        g_vorl_path = saved_;
        PathTest::TearDown();
    }
    short saved_ = 0;
};

TEST_F(SysNameTest, FindsTheApplicationsFolderByName)
{
    short path = 0;
    EXPECT_EQ(path_sysnameinpath("interfaces", &path), 0);
    EXPECT_EQ(path, folder_id("app/interfaces"));
    // A missing name, a plain file, an empty name and null are refused alike, and the caller's
    // path keeps its 77.
    struct Case {
        const char *name;
    } refused[] = {{"missing"}, {"notafolder"}, {""}, {nullptr}};
    for (const Case &c : refused) {
        short untouched = 77;
        EXPECT_EQ(path_sysnameinpath(c.name, &untouched), -1) << (c.name ? c.name : "null");
        EXPECT_EQ(untouched, 77);
    }
    // Without an application folder the same name fails, the search list being empty here.
    g_vorl_path = 0;
    EXPECT_EQ(path_sysnameinpath("interfaces", &path), -1);
}

TEST_F(SysNameTest, AFolderNotOfTheApplicationsOwnIsLookedForOnTheSearchPath)
{
    make_folder("lib/interfaces");
    make_folder("lib/shared");
    path_build(&g_path_pathlist_search, folder_id("lib"), 1);
    short path = 0;
    EXPECT_EQ(path_sysnameinpath("shared", &path), 0);
    EXPECT_EQ(path, folder_id("lib/shared"));
    EXPECT_EQ(path_sysnameinpath("interfaces", &path), 0);
    EXPECT_EQ(path, folder_id("app/interfaces")) << "the application's own folder comes first";
}

}  // namespace
}  // namespace vorl::test
