// Replacing a file by a whole new one: a file with other hard links takes the new text under its name
// and leaves the old to its other links, and a process killed at any moment of its saves leaves every
// name holding one text whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/file_replace.h"
#include "support/platform/child_process.h"
#include "support/platform/scratch_folder.h"

namespace fs = std::filesystem;
using namespace vorl::platform;

namespace {

ino_t inode_of(const fs::path &file)
{
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

class FileReplace : public ::testing::Test {
protected:
    static std::string read(const fs::path &path) { return vorl::test::ScratchFolder::read(path); }

    vorl::test::ScratchFolder scratch_{"file-replace"};
    const fs::path root_ = scratch_.path();
};

TEST_F(FileReplace, AFileWithOtherLinksTakesTheNewTextUnderItsNameAndTheLinksKeepTheOld)
{
    const std::string file = scratch_.write("doc.txt", "old");
    fs::create_hard_link(file, root_ / "other.txt");
    bool links_keep_old = false;
    const std::string temporary = temporary_for(file);
    scratch_.write(fs::path(temporary).filename().string(), "new");
    ASSERT_EQ(file_replace(temporary, file, &links_keep_old), 0);
    EXPECT_TRUE(links_keep_old);
    EXPECT_EQ(read(file), "new");
    EXPECT_EQ(read(root_ / "other.txt"), "old");
    EXPECT_NE(inode_of(file), inode_of(root_ / "other.txt"));
    EXPECT_FALSE(fs::exists(temporary));

    // A file with one name has nothing to say.
    ASSERT_EQ(file_replace_contents(file, "newer", 0644), 0);
    const std::string again = temporary_for(file);
    scratch_.write(fs::path(again).filename().string(), "newest");
    ASSERT_EQ(file_replace(again, file, &links_keep_old), 0);
    EXPECT_FALSE(links_keep_old);
    EXPECT_EQ(read(file), "newest");
}

// A child saves two large texts in turn over a file with a second hard link until it is killed,
// at a different moment each round: both names hold one of the texts whole every time.
TEST_F(FileReplace, SavesKilledAtAnyMomentLeaveEveryNameWithOneTextWhole)
{
    const std::string first(4 << 20, 'a');
    const std::string second(4 << 20, 'b');
    const std::string file = scratch_.write("doc.txt", first);
    const fs::path other = root_ / "other.txt";
    fs::create_hard_link(file, other);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (long n = 0;; ++n)
                file_replace_contents(file, n % 2 ? first : second, 0644);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + 1500 * round));
        vorl::test::end_child(child, "saving child", SIGKILL);
        for (const fs::path &name : {fs::path(file), other}) {
            const std::string text = read(name);
            EXPECT_TRUE(text == first || text == second) << name << " holds " << text.size() << " bytes";
        }
    }
}

}  // namespace
