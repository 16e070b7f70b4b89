// folderwatch_test.cpp: folder subscriptions as the watches of folders let go are kept for their next
// subscription: a folder let go is never heard through its old subscription and is heard again once
// subscribed to again, also past the few folders whose watches are kept and after the folder was removed
// and made again; folders let go count neither as subscribed to nor against the limit.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/folderwatch.h"
#include "support/platform/scratch_folder.h"

namespace fs = std::filesystem;
using namespace vorl::platform;

namespace {

void heard(void *data) { static_cast<std::atomic<int> *>(data)->fetch_add(1); }

class FolderWatch : public ::testing::Test {
protected:
    ~FolderWatch() override { folder_watch_set_limit(0); }

    // A subscription to the folder counting the calls into its own counter, ended with the test.
    struct Heard {
        std::atomic<int> calls{0};
        uint64_t id = 0;
        ~Heard() { folder_unsubscribe(id); }
    };
    static int subscribe(const std::string &folder, Heard &h) { return folder_subscribe(folder, heard, &h.calls, &h.id); }

    // Whether a file made in the folder is heard within five seconds.
    bool hears_a_new_file(const std::string &folder, const Heard &h)
    {
        const int before = h.calls.load();
        scratch_.write(fs::path(folder).lexically_relative(scratch_.path()).string() + "/f" +
                           std::to_string(++files_) + ".txt",
                       "x");
        for (int waited = 0; waited < 5000; waited += 10) {
            if (h.calls.load() > before)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    vorl::test::ScratchFolder scratch_{"folderwatch"};
    int files_ = 0;
};

TEST_F(FolderWatch, AFolderLetGoIsUnheardAndHeardAgainOnceSubscribedAgain)
{
    const std::string folder = scratch_.make_folder("a");
    const std::size_t watched = folder_watch_count();
    auto first = std::make_unique<Heard>();
    ASSERT_EQ(subscribe(folder, *first), 0);
    EXPECT_TRUE(hears_a_new_file(folder, *first));
    folder_unsubscribe(first->id);
    first->id = 0;
    EXPECT_EQ(folder_watch_count(), watched);
    const int calls = first->calls.load();
    scratch_.write("a/after.txt", "x");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(first->calls.load(), calls) << "a subscription that ended is never called";
    Heard again;
    ASSERT_EQ(subscribe(folder, again), 0);
    EXPECT_EQ(folder_watch_count(), watched + 1);
    EXPECT_TRUE(hears_a_new_file(folder, again));
}

// Each folder is let go in turn, more of them than keep their watches, then each is subscribed to
// again, by how long ago it was let go: those whose watches were given up are watched anew.
TEST_F(FolderWatch, FoldersLetGoPastTheFewKeptAreHeardOnceSubscribedAgain)
{
    std::vector<std::string> folders;
    for (int n = 0; n < 12; ++n) {
        folders.push_back(scratch_.make_folder("f" + std::to_string(n)));
        Heard once;
        ASSERT_EQ(subscribe(folders.back(), once), 0);
    }
    for (const std::string &folder : folders) {
        Heard again;
        ASSERT_EQ(subscribe(folder, again), 0) << folder;
        EXPECT_TRUE(hears_a_new_file(folder, again)) << folder;
    }
}

TEST_F(FolderWatch, AFolderRemovedWhileLetGoIsHeardOnceMadeAndSubscribedAgain)
{
    const std::string folder = scratch_.make_folder("gone");
    {
        Heard once;
        ASSERT_EQ(subscribe(folder, once), 0);
    }
    fs::remove_all(folder);
    Heard missing;
    EXPECT_EQ(subscribe(folder, missing), ENOENT);
    scratch_.make_folder("gone");
    Heard again;
    ASSERT_EQ(subscribe(folder, again), 0);
    EXPECT_TRUE(hears_a_new_file(folder, again));
}

TEST_F(FolderWatch, FoldersLetGoCountNeitherAsSubscribedToNorAgainstTheLimit)
{
    const std::string a = scratch_.make_folder("a"), b = scratch_.make_folder("b");
    const std::size_t watched = folder_watch_count();
    folder_watch_set_limit(watched + 1);
    {
        Heard once;
        ASSERT_EQ(subscribe(a, once), 0);
    }
    auto other = std::make_unique<Heard>();
    ASSERT_EQ(subscribe(b, *other), 0) << "the folder let go does not count against the limit";
    EXPECT_EQ(folder_watch_count(), watched + 1);
    Heard refused;
    EXPECT_EQ(subscribe(a, refused), ENOSPC);
    EXPECT_EQ(refused.id, 0u);
    other.reset();
    Heard again;
    ASSERT_EQ(subscribe(a, again), 0) << "a refusal leaves the kept watch usable";
    EXPECT_TRUE(hears_a_new_file(a, again));
}

}  // namespace
