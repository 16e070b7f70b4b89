// The file layer's own answers in its interface tables, in use until the layers above install theirs:
// no window, no alert shown, no text editor, no package, no file database and no project.
#include <gtest/gtest.h>

#include "files/interface/interface_jed.h"
#include "files/interface/interface_project.h"
#include "files/interface/interface_vorldb.h"
#include "files/interface/interface_wind.h"
#include "files/interface/interface_vorlpatcher.h"
#include "support/kernel/core_double.h"
#include "vorl/base.h"

namespace {

// Calls the interface functions with no upper layer behind them and checks how each refuses: with
// -1, null, zero or VORL_ERR_GENERIC. SetUp passes null as the window interface before the calls,
// and TearDown installs the core double again, since the tables are shared state that outlasts one
// test.
class FileLayerTables : public testing::Test {
protected:
    void SetUp() override { set_wind_interface(nullptr); }
    void TearDown() override { vorl::test::core_double().install(); }
};

TEST_F(FileLayerTables, NothingIsShownFoundOrTaken)
{
    EXPECT_EQ(interface_wind_advise_explain(nullptr, "message", "why", "OK", nullptr, nullptr, 0), -1);
    EXPECT_EQ(interface_jpatcher_frontmost_or_vorlwindow(), nullptr);
    // No result is checked for this call or the next: they only have to return. The same goes for
    // the unchecked database calls below.
    interface_jed_openfile("notes.txt", 0);
    interface_jed_binbuf(nullptr, "old.pat");
    EXPECT_EQ(vorlpatcher_packages_getserverpackages(), nullptr);
    EXPECT_EQ(vorlpatcher_jmouse_getobject(), nullptr);
    EXPECT_EQ(interface_vorldb_addfile("/a"), VORL_ERR_GENERIC);
    EXPECT_EQ(interface_vorldb_removefile("/a"), VORL_ERR_GENERIC);
    EXPECT_EQ(interface_vorldb_addfolder(-1), VORL_ERR_GENERIC);
    interface_vorldb_removefolder(-1);
    interface_vorldb_enablenotifications(1);
    EXPECT_EQ(interface_vorldb_getlistener(), nullptr);
    EXPECT_EQ(interface_vorldb_search(nullptr, nullptr), VORL_ERR_GENERIC);
    // Starts as "x" so that the empty string found afterwards proves the failing call cleared the
    // buffer. An empty start would pass even if nothing were written.
    char conformed[8] = "x";
    EXPECT_EQ(interface_vorldb_pathname_conform("/a", conformed, 0), VORL_ERR_GENERIC);
    EXPECT_STREQ(conformed, "");
    EXPECT_EQ(interface_vorldb_user_singleton_exists("/a"), 0);
    EXPECT_EQ(interface_vorldb_user_singleton_getall(), nullptr);
    EXPECT_EQ(interface_project_getdefaultpotentialvol(0), 0);
    char name[8] = "a.txt";
    short path = 0;
    uint32_t type = 0;
    // Only the -1 is checked, not what the call leaves in name, path and type.
    EXPECT_EQ(interface_project_object_locatefile(nullptr, name, &path, &type, nullptr, 0, 0), -1);
}

}  // namespace
