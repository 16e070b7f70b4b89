// appfolders_search_test.cpp: the application folders beyond the plain executable's own: the support
// folder inside an application laid out as a bundle, a runtime application's search folders, the plug-in
// support folder named by a location file, and the hosted edition's search for the application upward
// from the running code.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/path/path_native.h"
#include "files/path/path_support.h"
#include "kernel/core/init.h"
#include "platform/process.h"
#include "support/files/files_double.h"
#include "support/kernel/core_double.h"
#include "support/logging/log_capture.h"
#include "vorl/core.h"

namespace vorl::test {
namespace {

// These values are handed to vorl_target_flags_exchange to choose which kind of application the
// code believes it runs in. They share no bits, so they can be joined: hosted | development is
// 0x28.
constexpr int editor = 0x1;
constexpr int runtime_application = 0x6;
constexpr int hosted = 0x8;
constexpr int development = 0x20;

// The folder code reads process-wide state: the target flags, an environment variable, and the
// application's folder and file name. This fixture saves them, gives the test its own values and
// puts the old ones back, so that tests do not depend on their order.
class AppFolders : public PathTest {
protected:
    void SetUp() override
    {
        PathTest::SetUp();
        saved_flags_ = vorl_target_flags_exchange(editor);
        // The old value is copied into a string before setenv, which may make the pointer from
        // getenv useless. An empty optional means that the variable was not set, which is
        // different from set but empty.
        const char *data = std::getenv("XDG_DATA_HOME");
        saved_data_ = data ? std::optional<std::string>(data) : std::nullopt;
        // The default plug-in support folders are looked up under this variable, so the tests can
        // make or leave out those folders without touching the user's own.
        setenv("XDG_DATA_HOME", make_folder("data").c_str(), 1);
        saved_app_ = g_vorl_path;
        std::strcpy(saved_file_, g_vorl_appfilename);
    }
    void TearDown() override
    {
        path_freelist(g_path_pathlist_support);
        // The pointer is cleared along with the list, or later code would walk freed links.
        g_path_pathlist_support = nullptr;
        g_vorl_path = saved_app_;
        std::strcpy(g_vorl_appfilename, saved_file_);
        g_kvz_appfilename[0] = '\0';
        if (saved_data_)
            setenv("XDG_DATA_HOME", saved_data_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        vorl_target_flags_exchange(saved_flags_);
        PathTest::TearDown();
    }
    std::string make_executable(const std::string &relative) const
    {
        const std::string path = make_file(relative, "#!/bin/sh\n");
        // The execute permission is what sets an application apart from a plain file of the same
        // name.
        chmod(path.c_str(), 0755);
        return path;
    }
    // The identifiers of folders under the test's folder (an empty name: none).
    std::vector<short> ids(const std::vector<std::string> &relatives) const
    {
        std::vector<short> out;
        for (const std::string &relative : relatives)
            out.push_back(folder_id(relative));
        return out;
    }
    // Sets the folder and the file name as a pair, as the search code reads both. The tests make
    // the folder before they call this, and the name has to fit the fixed-size global array.
    void use_application(const char *folder, const char *file)
    {
        g_vorl_path = folder_id(folder);
        std::strcpy(g_vorl_appfilename, file);
    }

    int saved_flags_ = 0;
    std::optional<std::string> saved_data_;
    short saved_app_ = 0;
    char saved_file_[VORL_APPNAME_SIZE] = {};
};

// The name is compared without regard to case. A plain file must also be executable, while a
// folder counts only with the .app ending, with or without a closing separator. A path with
// nothing at it and a null path both give 0.
TEST_F(AppFolders, ThisApplicationIsAnExecutableOrAppFolderNamedAfterTheProduct)
{
    make_executable("a/vorl");
    make_executable("b/VORL");
    make_file("c/vorl");  // not executable
    make_folder("d/Vorl.app");
    make_executable("e/other");
    make_folder("f/vorl");  // a plain folder
    // The same path with a volume name in front must be recognised too.
    const std::string system_form = std::string("Test HD:") + native("a/vorl");
    struct Case {
        std::string path;
        long expected;
    };
    for (const Case &c : std::vector<Case>{{native("a/vorl"), 1},
                                           {native("b/VORL"), 1},
                                           {native("c/vorl"), 0},
                                           {native("d/Vorl.app"), 1},
                                           {native("d/Vorl.app/"), 1},
                                           {native("e/other"), 0},
                                           {native("f/vorl"), 0},
                                           {native("g/vorl"), 0},
                                           {system_form, 1}})
        EXPECT_EQ(path_kvz_appl_isvorl(c.path.c_str()), c.expected) << c.path;
    EXPECT_EQ(path_kvz_appl_isvorl(nullptr), 0);
}

// From host/plugins/deep/code.so the search passes deep and plugins and stops in host, where vorl
// lies. Starting from the folder deep gives the same answer. For code inside a bundle, the answer
// is the folder that holds the bundle, with Vorl.app as the name. Code that is itself the
// application is found at once.
TEST_F(AppFolders, TheHostedSearchClimbsFromTheRunningCodeToTheApplication)
{
    make_executable("host/vorl");
    make_file("host/plugins/deep/code.so");
    make_file("bundled/Vorl.app/Contents/MacOS/code.so");
    make_executable("self/vorl");
    struct Case {
        const char *code;
        const char *folder;
        const char *name;
    };
    for (const Case &c : {Case{"host/plugins/deep/code.so", "host", "vorl"},
                          Case{"host/plugins/deep", "host", "vorl"},
                          Case{"bundled/Vorl.app/Contents/MacOS/code.so", "bundled", "Vorl.app"},
                          Case{"self/vorl", "self", "vorl"}}) {
        const vorl::files::FoundApplication found = vorl::files::find_hosted_application(native(c.code));
        EXPECT_EQ(found.folder, native(c.folder)) << c.code;
        EXPECT_EQ(found.name, c.name) << c.code;
    }
}

// The search climbs past the test's own folder up to the root, so this test relies on no folder on
// that way holding an application named vorl.
TEST_F(AppFolders, AHostedSearchThatReachesTheRootSaysTheInstallationIsBroken)
{
    make_file("lonely/code.so");
    // The capture has to exist before the search runs, or the message would be gone.
    LogCapture log;
    const vorl::files::FoundApplication found = vorl::files::find_hosted_application(native("lonely/code.so"));
    EXPECT_EQ(found.folder, "");
    EXPECT_EQ(found.name, "");
    EXPECT_TRUE(log.contains("Could not locate the Vorl executable. The Vorl installation is probably broken."));
}

TEST_F(AppFolders, TheDevelopmentBuildFindsItsApplicationBesideItsExecutable)
{
    path_getappfileref();
    vorl_target_flags_exchange(hosted | development);
    // The running executable is the test program itself, so the expected path, folder and name are
    // all derived from the process and not written out.
    const std::string executable = vorl::platform::executable_path();
    // The text in the buffer must be overwritten by the call. The call also leaves the bare file
    // name in g_kvz_appfilename, which TearDown empties again.
    char name[VORL_PATH_CHARS] = "garbage";
    ASSERT_EQ(path_kvz_getapppath(name), 0);
    EXPECT_EQ(std::string(name), executable);
    EXPECT_EQ(std::string(g_kvz_appfilename), std::filesystem::path(executable).filename().string());
    // This turns the path that was found into the application's folder id, which is the folder
    // holding the executable.
    path_getapppath_init();
    EXPECT_EQ(g_vorl_path, vorl::files::native_folder_id(std::filesystem::path(executable).parent_path().string()));
    EXPECT_EQ(path_kvz_getapppath(nullptr), -1);
}

// The first line of the location file wins if it names an existing folder. No file, an empty file,
// a path that does not exist and a path to a file all lead to the default folder, whose name
// depends on the flags.
TEST_F(AppFolders, ThePluginSupportFolderComesFromTheLocationFileElseTheDefault)
{
    make_folder("plugins/library");
    make_file("plugins/notafolder");
    struct Case {
        const char *label;
        std::optional<std::string> location;  // the location file's text; none: no file
        int flags;
        const char *default_folder;           // made before the call; null: none made
        const char *expected;                 // the folder found; null: -1
    };
    const std::string library = native("plugins/library");
    // The case "hosted default missing" makes the editor's default folder but runs with the hosted
    // flag, which looks for "Q38 Wires Support". It must answer -1 and not settle for the other
    // folder.
    for (const Case &c : std::vector<Case>{
             {"named folder", library + "\nsecond line", editor, nullptr, "plugins/library"},
             {"cut at a carriage return", library + "\r\n", editor, nullptr, "plugins/library"},
             {"named folder with its separator", library + "/", editor, nullptr, "plugins/library"},
             {"no file", std::nullopt, editor, "data/Q38 Plug-In Support", "data/Q38 Plug-In Support"},
             {"missing folder", library + "/missing", editor, "data/Q38 Plug-In Support",
              "data/Q38 Plug-In Support"},
             {"a file, not a folder", native("plugins/notafolder"), editor, "data/Q38 Plug-In Support",
              "data/Q38 Plug-In Support"},
             {"empty file", std::string(), hosted, "data/Q38 Wires Support", "data/Q38 Wires Support"},
             {"hosted default missing", std::nullopt, hosted, "data/Q38 Plug-In Support", nullptr},
             {"no default", std::nullopt, editor, nullptr, nullptr}}) {
        // The data folder and the location file are made anew for each case, since a default
        // folder left by an earlier one would be found by the cases that expect none.
        std::filesystem::remove_all(native("data"));
        make_folder("data");
        if (c.default_folder)
            make_folder(c.default_folder);
        const std::string location = native("location.txt");
        std::filesystem::remove(location);
        if (c.location)
            make_file("location.txt", *c.location);
        vorl_target_flags_exchange(c.flags);
        // On failure the result must be left untouched, so it starts with a value that the last
        // check can recognise.
        short found = 12345;
        const vorl_err result = vorl::files::pluginlibpath_from(location, &found);
        if (c.expected) {
            EXPECT_EQ(result, 0) << c.label;
            EXPECT_EQ(found, folder_id(c.expected)) << c.label;
        } else {
            EXPECT_EQ(result, -1) << c.label;
            EXPECT_EQ(found, 12345) << c.label;
        }
    }
}

// The 600 letters do not fit the line that is read. What remains of the name matches no folder, so
// the call goes on to the default and still answers 0.
TEST_F(AppFolders, ALongLocationLineIsCutAndGivesNoFolder)
{
    make_folder("data/Q38 Plug-In Support");
    make_file("location.txt", native("") + "/" + std::string(600, 'x'));
    short found = 0;
    EXPECT_EQ(vorl::files::pluginlibpath_from(native("location.txt"), &found), 0);
    EXPECT_EQ(found, folder_id("data/Q38 Plug-In Support"));
}

// The order of preference is Q38 inside the bundle, then resources inside the bundle, then
// resources beside it, and at last the application's own folder. In the first case all three
// folders exist and Q38 wins.
TEST_F(AppFolders, TheSupportFolderFollowsTheApplicationsLayout)
{
    struct Case {
        const char *label;
        std::vector<std::string> folders;  // made under "app"
        int flags;
        const char *expected;              // the support folder under the test's folder; null: unset
    };
    for (const Case &c : std::vector<Case>{
             {"bundled Q38", {"My.app/Contents/Resources/Q38", "My.app/Contents/Resources/resources", "resources"},
              editor, "app/My.app/Contents/Resources/Q38"},
             {"bundled resources", {"My.app/Contents/Resources/resources", "resources"}, editor,
              "app/My.app/Contents/Resources/resources"},
             {"bundle without either", {"My.app/Contents/Resources", "resources"}, editor, "app/resources"},
             {"resources beside", {"resources"}, editor, "app/resources"},
             {"nothing", {}, editor, "app"},
             {"hosted without a plug-in folder", {}, hosted, nullptr}}) {
        std::filesystem::remove_all(native("app"));
        for (const std::string &folder : c.folders)
            make_folder("app/" + folder);
        // The case "nothing" lists no folders, so the loop above would not have made this one.
        make_folder("app");
        use_application("app", "My.app");
        std::strcpy(g_kvz_appfilename, "My.app");
        vorl_target_flags_exchange(c.flags);
        // Lists from the round before must go first, or their entries would be compared with this
        // round's.
        empty_lists();
        path_getplugpaths();
        // 0 stands for no support folder, and the search list must then be empty as well.
        const short expected = c.expected ? folder_id(c.expected) : 0;
        EXPECT_EQ(path_getsupportpath(), expected) << c.label;
        EXPECT_EQ(folders(g_path_pathlist_search), expected ? std::vector<short>{expected} : std::vector<short>{})
            << c.label;
    }
}

// The names of the support folder's subfolders that the packages want searched.
class PackageSearchPaths : public FilesDouble {
public:
    std::vector<std::string> package_searchpaths() override { return names; }
    std::vector<std::string> names;
};

TEST_F(AppFolders, TheSubfoldersThePackagesNameFollowTheSupportFolderWithTheirOwn)
{
    for (const char *folder : {"app/resources/jsui/lib", "app/resources/jsui/userguide", "app/resources/jsui/unibrowser",
                               "app/resources/media", "app/resources/other/deep"})
        make_folder(folder);
    use_application("app", "vorl");
    PackageSearchPaths table;
    table.names = {"jsui", "missing", "media"};
    // From here on the core's calls go to this local table, which supplies the package names.
    vorlcore_set_interface(&table);
    empty_lists();
    path_getplugpaths();
    // The usual double is put back as soon as the paths are built. The table is a local object,
    // and the assertion below can leave the test early, so the core must not go on pointing at it.
    core_double().install();
    // The browser's and the user guide's folders are left out; a name that is no subfolder adds nothing.
    EXPECT_EQ(folders(g_path_pathlist_search),
              ids({"app/resources", "app/resources/jsui", "app/resources/jsui/lib", "app/resources/media"}));
    const short support = folder_id("app/resources");
    // Entries below the support folder keep it as their root, however deep they lie: jsui/lib has
    // the same root as jsui. The support folder is its own root.
    for (const pathlink *entry = g_path_pathlist_search; entry; entry = entry->next) {
        EXPECT_EQ(entry->root, support);
        EXPECT_EQ(entry->recursive, 1);
    }
    // The list must have a first entry before the lines below look into it.
    ASSERT_NE(g_path_pathlist_search, nullptr);
    EXPECT_EQ(g_path_pathlist_search->parent, 0) << "the support folder is a top entry";
    EXPECT_EQ(g_path_pathlist_search->next->parent, support);
}

// The application's folder comes first in all cases. Without the standalone flag, resources and
// its subfolders follow and the support list stays empty. With it, the support folders go into
// both lists, so the search list is the application's folder followed by the support list.
TEST_F(AppFolders, ARuntimeApplicationSearchesItsFolderAndAStandaloneItsSupport)
{
    struct Case {
        const char *label;
        std::vector<std::string> folders;  // made under "app"
        long standalone;
        std::vector<std::string> search;   // expected, in order
        std::vector<std::string> support;
    };
    // Inside a bundle, Q38/support is taken before resources/support, and just one of them is used
    // even when both exist. A Q38 folder without support falls back to its own resources folder.
    for (const Case &c : std::vector<Case>{
             {"not a standalone", {"resources/support"}, 0,
              {"app", "app/resources", "app/resources/support"}, {}},
             {"standalone, resources beside", {"resources/inner"}, 1,
              {"app", "app/resources", "app/resources/inner"}, {"app/resources", "app/resources/inner"}},
             {"standalone, bundled Q38",
              {"MyPatch.app/Contents/Resources/Q38/support", "MyPatch.app/Contents/Resources/resources/support"}, 1,
              {"app", "app/MyPatch.app/Contents/Resources/Q38/support"},
              {"app/MyPatch.app/Contents/Resources/Q38/support"}},
             {"standalone, bundled resources", {"MyPatch.app/Contents/Resources/resources/support"}, 1,
              {"app", "app/MyPatch.app/Contents/Resources/resources/support"},
              {"app/MyPatch.app/Contents/Resources/resources/support"}},
             {"standalone, Q38 without support", {"MyPatch.app/Contents/Resources/Q38/resources"}, 1,
              {"app", "app/MyPatch.app/Contents/Resources/Q38/resources"},
              {"app/MyPatch.app/Contents/Resources/Q38/resources"}},
             {"standalone, nothing", {}, 1, {"app"}, {}}}) {
        std::filesystem::remove_all(native("app"));
        for (const std::string &folder : c.folders)
            make_folder("app/" + folder);
        make_folder("app");
        use_application("app", "MyPatch.app");
        vorl_target_flags_exchange(runtime_application);
        empty_lists();
        // The support list is freed and its pointer cleared, so that the entries found after the
        // call come from this round alone.
        path_freelist(g_path_pathlist_support);
        g_path_pathlist_support = nullptr;
        vorl::files::add_application_folders(c.standalone != 0);
        EXPECT_EQ(folders(g_path_pathlist_search), ids(c.search)) << c.label;
        EXPECT_EQ(folders(g_path_pathlist_support), ids(c.support)) << c.label;
    }
}

}  // namespace
}  // namespace vorl::test
