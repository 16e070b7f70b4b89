// project_folders_test.cpp: the folders a project works in, on real folders: a standalone project's
// own folder (never the default folder itself), a device project's folder made in the default devices
// folder, the default folders taken from the preferences' texts, and the development path of a device
// project: relative and absolute, its marker file (made again when it goes), its folder made only when the
// user set it, and the autoorganize it turns off and gives back.
#include "project/core/project_folders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "project/core/project.h"
#include "project/object/project_devpath.h"
#include "project/support/project_fixture.h"
#include "support/files/watcher_clock.h"
#include "support/kernel/main_queue.h"
#include "vorl/attribute.h"
#include "vorl/filewatcher.h"
#include "vorl/hashtab.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/project.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

class ProjectFolders : public ProjectTest {
protected:
    // The device projects go before their patchers, which would otherwise free them with themselves.
    void TearDown() override
    {
        ProjectTest::TearDown();
        for (object *patcher : patchers)
            object_free(patcher);
        project_defaults_reset();
    }
    // Sets a default folder from a text and answers the text stored, as a native path.
    std::string set_default(const std::string &text, long devices)
    {
        char buffer[VORL_PATH_CHARS];
        project_copyname(buffer, text.c_str());
        project_setdefaultpotentialpath(buffer, devices);
        const std::string stored = buffer;
        const size_t volume = stored.find(":/");
        return volume == std::string::npos ? stored : stored.substr(volume + 1);
    }
    // A device project whose device file lies in the folder.
    t_project *device(const char *name, const std::string &folder)
    {
        write(folder + "/device.vorlpat", patcher_text());
        object *patcher = load_patcher(folder + "/device.vorlpat");
        EXPECT_NE(patcher, nullptr);
        patchers.push_back(patcher);
        object_obex_store(patcher, gensym("##devicename##"), reinterpret_cast<object *>(gensym(name)));
        object_obex_storeflags(patcher, gensym("##kvxd##"), nullptr, HASHTAB_FLAG_NOT_OWNED);
        auto *x = reinterpret_cast<t_project *>(project_newfromdevicepatcher(gensym(name), patcher));
        if (x) {
            x->pluginvol = folder_id(folder);
            made.push_back(x);
        }
        return x;
    }
    std::vector<object *> patchers;
};

TEST_F(ProjectFolders, AStandaloneProjectWorksInItsFolderButNeverInTheDefaultFolder)
{
    make_folder("defaults");
    EXPECT_EQ(set_default(native("defaults"), 0), native("defaults/Projects"));
    make_folder("defaults/Projects");
    t_project *inside = make("Projects", "defaults/Projects");
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(project_getprojectpath(inside), 0);
    t_project *song = make("Song", "song");
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(project_getprojectpath(song), folder_id("song"));
    EXPECT_EQ(project_getprojectpath_default(song), folder_id("song"));
}

TEST_F(ProjectFolders, ADeviceWithoutDevelopmentPathGetsAFolderInTheDevicesFolder)
{
    make_folder("devs");
    EXPECT_EQ(set_default(native("devs"), 1), native("devs/Vorl for Zarn Devices"));
    t_project *x = device("Synth.kvxd", "dev/device");
    ASSERT_NE(x, nullptr);
    const short folder = project_getprojectpath(x);
    ASSERT_NE(folder, 0);
    EXPECT_EQ(folder, folder_id("devs/Vorl for Zarn Devices/Synth Project"));
    EXPECT_EQ(project_get_defaultpath(x), folder_id("devs/Vorl for Zarn Devices"));
}

TEST_F(ProjectFolders, TheDefaultFoldersFollowTheChosenFolder)
{
    make_folder("Music");
    make_folder("Projects");
    make_folder("Vorl 6 Projects");
    make_folder("kits");
    const struct {
        std::string chosen;
        long devices;
        std::string stored;
    } cases[] = {
        {native("Music"), 0, native("Music/Projects")},
        {native("Projects"), 0, native("Projects")},
        {native("Vorl 6 Projects"), 0, native("Vorl 6 Projects")},
        {native("kits"), 1, native("kits/Vorl for Zarn Devices")},
        {native("Music/later"), 0, native("Music/Projects")},     // not there yet: its existing folder
        {native("Music/Projects"), 0, native("Music/Projects")},  // the name itself, made later
        {native("no/such/place/at/all"), 0, ""},                  // no existing folder: emptied
    };
    for (const auto &c : cases) {
        EXPECT_EQ(set_default(c.chosen, c.devices), c.stored) << c.chosen;
        project_defaults_reset();
    }
    // The default folder is made when first asked for.
    set_default(native("Music"), 0);
    EXPECT_FALSE(fs::exists(native("Music/Projects")));
    EXPECT_EQ(project_get_defaultpath_kind(0), folder_id("Music/Projects"));
    EXPECT_EQ(project_getdefaultpotentialvol(0), folder_id("Music/Projects"));
}

TEST_F(ProjectFolders, ARelativeDevelopmentPathIsMadeWithItsMarkerFile)
{
    t_project *x = device("Synth", "dev/device");
    ASSERT_NE(x, nullptr);
    ASSERT_EQ(x->autoorganize, 1);
    project_set_devpathtype(x, 1);
    project_set_devpath(x, gensym("../src"), 1);
    EXPECT_STREQ(x->devpath->name, "../src");
    EXPECT_TRUE(fs::is_directory(native("dev/src")));
    EXPECT_TRUE(fs::exists(native("dev/src/.kvxd_devpath")));
    EXPECT_EQ(project_getprojectpath(x), folder_id("dev/src"));
    EXPECT_EQ(x->autoorganize, 0);
    EXPECT_TRUE(project_foldername(x).empty());
    // A type out of range is none, and autoorganize comes back.
    project_set_devpathtype(x, 5);
    EXPECT_EQ(x->devpathtype, 0);
    EXPECT_EQ(x->autoorganize, 1);
    // A development path read from a file names a folder; it is not made.
    x->devpathreading = 1;
    project_set_devpathtype(x, 1);
    project_set_devpath(x, gensym("../fromfile"), 1);
    x->devpathreading = 0;
    EXPECT_FALSE(fs::exists(native("dev/fromfile")));
}

// The marker is looked for once: a watcher on it stands for the question at each ask for the project
// folder, and when the marker goes the next ask makes it again.
TEST_F(ProjectFolders, AMarkerThatGoesIsMadeAgainAtTheNextAsk)
{
    t_project *x = device("Synth", "dev/device");
    ASSERT_NE(x, nullptr);
    project_set_devpathtype(x, 1);
    project_set_devpath(x, gensym("../src"), 1);
    const std::string marker = native("dev/src/.kvxd_devpath");
    ASSERT_TRUE(fs::exists(marker));
    ASSERT_NE(x->devmarker, nullptr);
    auto *watcher = reinterpret_cast<t_filewatcher *>(x->devmarker);
    fs::remove(marker);
    EXPECT_EQ(project_getprojectpath(x), folder_id("dev/src"));
    EXPECT_FALSE(fs::exists(marker));  // not asked on disk: the watcher has not spoken yet
    ASSERT_TRUE(filewatcher_wait_due(watcher));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (x->devmarker && std::chrono::steady_clock::now() < until) {
        filewatcher_fire(watcher);
        drain_main_queue();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(x->devmarker, nullptr);
    EXPECT_EQ(project_getprojectpath(x), folder_id("dev/src"));
    EXPECT_TRUE(fs::exists(marker));
    EXPECT_NE(x->devmarker, nullptr);
}

TEST_F(ProjectFolders, AnAbsoluteDevelopmentPathIsStoredFullWhenItsFolderExists)
{
    t_project *x = device("Synth", "dev/device");
    ASSERT_NE(x, nullptr);
    project_set_devpathtype(x, 2);
    project_set_devpath(x, gensym("./work"), 0);
    EXPECT_STREQ(x->devpath->name, "./work");  // no such folder: as typed
    make_folder("dev/device/work");
    project_set_devpath(x, gensym("./work"), 1);
    char full[VORL_PATH_CHARS] = "";
    ASSERT_EQ(path_topathname(folder_id("dev/device/work"), "", full), 0);
    EXPECT_STREQ(x->devpath->name, full);
    EXPECT_EQ(project_getprojectpath(x), folder_id("dev/device/work"));
    EXPECT_TRUE(fs::exists(native("dev/device/work/.kvxd_devpath")));
    // A project that is no device has none.
    t_project *song = make("Song", "song");
    ASSERT_NE(song, nullptr);
    project_set_devpathtype(song, 2);
    project_set_devpath(song, gensym("./work"), 1);
    EXPECT_EQ(song->devpathtype, 0);
    EXPECT_STREQ(song->devpath->name, ".");
}

}  // namespace
}  // namespace vorl::test
