// folder_walk_test.cpp: a recursive folder walk enters each folder once, by its file identity, so that
// a folder reached again through a symbolic link (a loop back up the tree) is not walked twice, and it
// never goes deeper than its depth limit.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/path/folder_walk.h"
#include "path_support.h"

namespace vorl::test {
namespace {

using FolderWalkTest = PathTest;

TEST_F(FolderWalkTest, EachFolderIsEnteredOnceWhateverNameReachesIt)
{
    make_folder("top/inner");
    std::filesystem::create_directory_symlink(native("top"), native("top/inner/up"));
    std::filesystem::create_directory_symlink(native("top/inner"), native("top/again"));
    vorl::files::FolderWalk walk;
    EXPECT_TRUE(walk.enter(folder_id("top"), 0));
    EXPECT_TRUE(walk.enter(folder_id("top/again"), 1));
    EXPECT_FALSE(walk.enter(folder_id("top/inner"), 1));     // the same folder as "again"
    EXPECT_FALSE(walk.enter(folder_id("top/inner/up"), 2));  // the top folder again
    EXPECT_FALSE(walk.enter(folder_id("top"), 0));

    // Another walk starts afresh.
    vorl::files::FolderWalk other;
    EXPECT_TRUE(other.enter(folder_id("top/inner"), 0));
}

TEST_F(FolderWalkTest, NoWalkGoesDeeperThanTheLimitOrIntoWhatCannotBeRead)
{
    make_folder("deep");
    const short deep = folder_id("deep");
    vorl::files::FolderWalk walk;
    EXPECT_FALSE(walk.enter(deep, vorl::files::FolderWalk::max_depth + 1));
    EXPECT_TRUE(walk.enter(deep, vorl::files::FolderWalk::max_depth));
    EXPECT_FALSE(walk.enter(0x7ff0, 1));  // no such folder
}

}  // namespace
}  // namespace vorl::test
