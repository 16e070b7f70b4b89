// userfolders_test.cpp: the user's folders: "Vorl 9" in Documents made on first use by the editor,
// the previous version's packages copied into it in the background on the first start only, while the
// packages and the file database wait, and the user's copy of the examples refreshed only when the
// shipped examples changed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "files/interface/interface_vorldb.h"
#include "files/filewatch/filewatch_support.h"
#include "kernel/core/init.h"
#include "support/files/files_double.h"
#include "vorl/core.h"

namespace vorl::test {
namespace {

// The interface tables of these tests: the packages' start and the database's readiness are recorded.
class PackagesDouble : public FilesDouble, public interface_vorldb {
public:
    long suspend_package_startup() override
    {
        ++suspended;
        return refuse_suspend ? 1 : 0;
    }
    void resume_package_startup() override { ++resumed; }
    void update_setready(long) override { ++ready; }

    std::atomic<int> suspended{0};
    std::atomic<int> resumed{0};
    std::atomic<int> ready{0};
    bool refuse_suspend = false;
};

class UserFolders : public FileWatchTest {
protected:
    void SetUp() override
    {
        FileWatchTest::SetUp();
        saved_flags_ = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        for (const char *variable : {"XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"}) {
            const char *value = std::getenv(variable);
            saved_env_.emplace_back(variable, value ? value : "");
        }
        setenv("XDG_DATA_HOME", make_folder("data").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", make_folder("Documents").c_str(), 1);
        vorlcore_set_interface(&table_);
        set_vorldb_interface(&table_);
    }
    void TearDown() override
    {
        core_double().install();
        set_vorldb_interface(nullptr);
        for (const auto &[variable, value] : saved_env_)
            setenv(variable.c_str(), value.c_str(), 1);
        vorl_target_flags_exchange(saved_flags_);
        FileWatchTest::TearDown();
    }
    std::vector<std::string> posted() const
    {
        std::vector<std::string> texts;
        for (const PostedLine &line : table_.lines())
            texts.push_back(line.text);
        return texts;
    }
    // Waits (up to five seconds) until the copy thread handed the packages' start back to the main thread.
    bool wait_for_resume()
    {
        for (int i = 0; i < 1000 && !table_.resumed; ++i) {
            drain_main_queue();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return table_.resumed > 0;
    }

    PackagesDouble table_;
    int saved_flags_ = 0;
    std::vector<std::pair<std::string, std::string>> saved_env_;
};

TEST_F(UserFolders, TheUserFolderIsMadeByEditorsOnly)
{
    vorl_target_flags_exchange(VORL_TARGET_EMBEDDED | VORL_TARGET_RUNTIME);
    EXPECT_EQ(path_uservorlfolder(), 0);
    EXPECT_FALSE(std::filesystem::exists(native("Documents/Vorl 9")));
    vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    const short made = path_uservorlfolder();
    EXPECT_EQ(made, folder_id("Documents/Vorl 9"));
    EXPECT_EQ(path_uservorlfolder(), made);
    EXPECT_EQ(path_dovorlfolder(folder_id("Documents"), 1), made);
    EXPECT_EQ(path_dovorlfolder(0, 0), 0);
    // No previous version: the database may start at once and the packages were never put off.
    EXPECT_EQ(table_.ready, 1);
    EXPECT_EQ(table_.suspended, 0);
}

// Runs before the copy below: a run of the application copies at most once.
TEST_F(UserFolders, NoCopyWithoutPreviousPackagesOrWhenThePackagesHaveStarted)
{
    make_folder("Documents/Vorl 8/Packages");
    EXPECT_NE(path_uservorlfolder(), 0);
    EXPECT_EQ(table_.suspended, 0);
    EXPECT_EQ(table_.ready, 1);
    std::filesystem::remove_all(native("Documents/Vorl 9"));
    make_folder("Documents/Vorl 8/Packages/pkg");
    table_.refuse_suspend = true;
    EXPECT_NE(path_uservorlfolder(), 0);
    EXPECT_EQ(table_.ready, 2);
    EXPECT_FALSE(std::filesystem::exists(native("Documents/Vorl 9/Packages")));
}

TEST_F(UserFolders, ThePreviousVersionsPackagesAreCopiedOnceInTheBackground)
{
    make_file("Documents/Vorl 8/Packages/pkg/readme.txt", "hello");
    make_file("data/Vorl/Vorl 8/vorlpackages.json", "{}");
    const short made = path_uservorlfolder();
    ASSERT_NE(made, 0);
    ASSERT_TRUE(wait_for_resume());
    EXPECT_EQ(table_.suspended, 1);
    EXPECT_EQ(table_.ready, 1);
    EXPECT_TRUE(std::filesystem::exists(native("Documents/Vorl 9/Packages/pkg/readme.txt")));
    EXPECT_TRUE(std::filesystem::exists(native("settings/Vorl/vorlpackages.json")));
    EXPECT_EQ(posted(), (std::vector<std::string>{"Vorl copied your Vorl 8 Packages to '~/Documents/Vorl 9/Packages'.",
                                                  "Restart Vorl to complete the transition process."}));
    // The folder exists now: no second copy.
    EXPECT_EQ(path_uservorlfolder(), made);
    EXPECT_EQ(table_.suspended, 1);
}

TEST_F(UserFolders, TheExamplesAreCopiedAgainOnlyWhenTheShippedOnesChanged)
{
    make_file("app/resources/readme.txt");
    make_file("app/Examples/first/a.txt", "one");
    make_file("app/Examples/second/b.txt", "two");
    const short saved_app = g_vorl_path;
    g_vorl_path = folder_id("app");
    path_getplugpaths();
    path_copyexamples();
    const std::string copy = native("data/Vorl/Vorl 9/Examples");
    ASSERT_TRUE(std::filesystem::exists(copy + "/first/a.txt"));
    EXPECT_TRUE(std::filesystem::exists(native("settings/Vorl/examples_info.json")));
    EXPECT_EQ(path_examplesfolder(), folder_id("data/Vorl/Vorl 9/Examples"));
    const auto listed = [&] {
        for (const pathlink *entry = g_path_pathlist_search; entry; entry = entry->next)
            if (entry->folder == path_examplesfolder())
                return true;
        return false;
    };
    EXPECT_TRUE(listed());
    // A mark in the copy survives a start with unchanged examples...
    make_file("data/Vorl/Vorl 9/Examples/mark.txt");
    path_copyexamples();
    EXPECT_TRUE(std::filesystem::exists(copy + "/mark.txt"));
    // ...and goes when a shipped subfolder changed its date.
    std::filesystem::last_write_time(native("app/Examples/second"),
                                     std::filesystem::last_write_time(native("app/Examples/second")) -
                                         std::chrono::hours(48));
    path_copyexamples();
    EXPECT_FALSE(std::filesystem::exists(copy + "/mark.txt"));
    EXPECT_TRUE(std::filesystem::exists(copy + "/second/b.txt"));
    EXPECT_TRUE(listed());
    g_vorl_path = saved_app;
    path_getplugpaths();
}

}  // namespace
}  // namespace vorl::test
