// project_organize_test.cpp: organising a project folder on real folders: files at the top moving into
// their category folders while the project's own marker files stay, a differing duplicate put aside in
// the dated duplicates folder and an identical one replacing, a nested category folder emptied and
// removed, files that are no items moved only when forced, forced organising refused where the folder
// is not the project's alone, the folder watchers (inotify) organising a new file, and adding a file
// with autolocalize copying it in only from outside.
#include "project/organize/project_organize.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "project/core/project.h"
#include "project/core/project_folders.h"
#include "project/items/project_add.h"
#include "project/items/project_items.h"
#include "project/support/project_fixture.h"
#include "support/files/watcher_clock.h"
#include "support/kernel/main_queue.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

class ProjectOrganize : public ProjectTest {
protected:
    t_project *song()
    {
        t_project *x = make("Song", "song");
        EXPECT_NE(x, nullptr);
        return x;
    }
    void item(t_project *x, const char *name)
    {
        project_item_add(x, project_item_new(gensym(name), nullptr, 1, 1, 0, 0));
    }
    bool there(const std::string &relative) const { return fs::exists(native(relative)); }
};

TEST_F(ProjectOrganize, FilesAtTheTopMoveIntoTheirCategoriesAndMarkersStay)
{
    t_project *x = song();
    write("song/a.wav", "wave");
    write("song/b.vorlpat", patcher_text());
    write("song/loose.txt", "x");
    for (const char *kept : {"openactions.txt", "package.json", "Song.vorlproj", ".kvxd_devpath"})
        write(std::string("song/") + kept, "{}");
    item(x, "a.wav");
    item(x, "b.vorlpat");
    EXPECT_EQ(project_organize(x, 0), 1);
    EXPECT_TRUE(there("song/media/a.wav"));
    EXPECT_TRUE(there("song/patchers/b.vorlpat"));
    EXPECT_TRUE(there("song/loose.txt"));  // no item: stays without force
    for (const char *kept : {"openactions.txt", "package.json", "Song.vorlproj", ".kvxd_devpath"})
        EXPECT_TRUE(there(std::string("song/") + kept)) << kept;
    EXPECT_EQ(project_organize(x, 0), 0);  // in order already
    EXPECT_EQ(project_organize(x, 1), 1);
    EXPECT_FALSE(there("song/loose.txt"));
}

TEST_F(ProjectOrganize, ADifferingDuplicateIsPutAsideAndAnIdenticalOneReplaces)
{
    t_project *x = song();
    item(x, "a.wav");
    write("song/media/a.wav", "the one in media");
    write("song/a.wav", "another take");
    EXPECT_EQ(project_organize(x, 0), 1);
    EXPECT_FALSE(there("song/a.wav"));
    EXPECT_EQ(read("song/media/a.wav"), "the one in media");
    ASSERT_TRUE(there("song/duplicates"));
    std::string dated;
    for (const auto &entry : fs::directory_iterator(native("song/duplicates")))
        dated = entry.path().filename().string();
    EXPECT_EQ(dated.rfind("duplicates_", 0), 0u) << dated;
    EXPECT_EQ(dated.size(), std::string("duplicates_2026-12-30_20-00-00").size()) << dated;
    EXPECT_EQ(read("song/duplicates/" + dated + "/a.wav"), "another take");
    EXPECT_TRUE(posted_line("Multiple files named a.wav were found in the project folder. The copy in the root was "
                            "disabled to " +
                            dated + "."));
    // The same file again (same date and size): it replaces the one in media.
    write("song/a.wav", "the one in media");
    fs::last_write_time(native("song/a.wav"), fs::last_write_time(native("song/media/a.wav")));
    EXPECT_EQ(project_organize(x, 0), 1);
    EXPECT_FALSE(there("song/a.wav"));
    EXPECT_TRUE(there("song/media/a.wav"));
}

TEST_F(ProjectOrganize, ANestedCategoryFolderIsEmptiedAndRemoved)
{
    t_project *x = song();
    item(x, "deep.wav");
    write("song/stuff/media/deep.wav", "x");
    write("song/.git/also.wav", "x");  // left out: never organised
    EXPECT_EQ(project_organize(x, 1), 1);
    EXPECT_TRUE(there("song/media/deep.wav"));
    EXPECT_FALSE(there("song/stuff/media"));
    EXPECT_TRUE(there("song/.git/also.wav"));
}

TEST_F(ProjectOrganize, ForcedOrganisingRefusesAFolderThatIsNotTheProjectsAlone)
{
    t_project *x = song();
    for (int i = 0; i <= 1000; ++i)
        write("song/f" + std::to_string(i) + ".txt", "x");
    EXPECT_EQ(project_organize(x, 1), 0);
    EXPECT_TRUE(there("song/f0.txt"));
    EXPECT_TRUE(posted_line("Song: will not organise this folder: it holds more than 1000 files that are not in the "
                            "project"));
    EXPECT_TRUE(project_unsuitable_location("/"));
    EXPECT_TRUE(project_unsuitable_location(std::getenv("HOME")));
    EXPECT_FALSE(project_unsuitable_location(native("song")));
}

TEST_F(ProjectOrganize, TheFolderWatchersOrganiseANewFile)
{
    t_project *x = song();
    ASSERT_EQ(x->autoorganize, 1);
    item(x, "new.wav");
    make_folder("song/media");
    project_filewatchers_start(x);
    ASSERT_NE(x->watchers[0], nullptr);  // the project folder
    ASSERT_NE(x->watchers[2], nullptr);  // "media"
    EXPECT_EQ(x->watchers[1], nullptr);  // no "patchers" folder yet
    auto *watcher = reinterpret_cast<t_filewatcher *>(x->watchers[0]);
    write("song/new.wav", "x");
    ASSERT_TRUE(filewatcher_wait_due(watcher));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (there("song/new.wav") && std::chrono::steady_clock::now() < until) {
        filewatcher_fire(reinterpret_cast<t_filewatcher *>(x->watchers[0]));
        drain_main_queue();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(there("song/media/new.wav"));
    project_filewatchers_free(x);
    EXPECT_EQ(x->watchers[0], nullptr);
}

TEST_F(ProjectOrganize, AutolocalizeCopiesInOnlyFilesFromOutside)
{
    t_project *x = song();
    x->autolocalize = 1;
    write("outside/tone.wav", "x");
    write("song/sub/kept.wav", "x");
    EXPECT_EQ(project_add_file(x, "tone.wav", folder_id("outside"), nullptr, nullptr), 1);
    EXPECT_TRUE(there("song/media/tone.wav"));
    EXPECT_TRUE(there("outside/tone.wav"));
    EXPECT_EQ(project_add_file(x, "kept.wav", folder_id("song/sub"), nullptr, nullptr), 1);
    EXPECT_FALSE(there("song/media/kept.wav"));
}

}  // namespace
}  // namespace vorl::test
