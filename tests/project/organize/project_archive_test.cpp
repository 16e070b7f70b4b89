// project_archive_test.cpp: a project archived through the zip object and unpacked again into the
// default projects folder gives a project of the same items, and the archive's proposed name carries
// the date.
#include "project/organize/project_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "objects/vorlzlib/vorlzlib.h"
#include "project/core/project.h"
#include "project/core/project_folders.h"
#include "project/file/project_file.h"
#include "project/items/project_add.h"
#include "project/items/project_items.h"
#include "project/support/project_fixture.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"
#include "vorl/project.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

class ProjectArchive : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        vorlzlib_initclass();
        char chosen[VORL_PATH_CHARS];
        project_copyname(chosen, make_folder("unpacked").c_str());
        project_setdefaultpotentialpath(chosen, 0);
    }
    void TearDown() override
    {
        project_defaults_reset();
        ProjectTest::TearDown();
    }
    static std::set<std::string> item_names(t_project *x)
    {
        std::set<std::string> names;
        for (const auto &list : x->items->lists)
            for (const project_item *item : list)
                names.insert(item->name->name);
        return names;
    }
};

TEST_F(ProjectArchive, AnArchivedProjectUnpacksWithTheSameItems)
{
    write("song/patchers/main.vorlpat", patcher_text());
    write("song/media/tone.wav", "wave");
    write("song/data/notes.txt", "notes");
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    for (const auto &[name, folder] :
         {std::pair{"main.vorlpat", "song/patchers"}, {"tone.wav", "song/media"}, {"notes.txt", "song/data"}})
        ASSERT_EQ(project_add_file(x, name, folder_id(folder), nullptr, nullptr), 1) << name;
    _dictionary *d = project_serialize(x);
    ASSERT_EQ(dictionary_write(d, "Song.vorlproj", folder_id("song")), 0);
    object_free(d);

    const std::string archive = native("out/Song_20261230_120000.vorlzip");
    make_folder("out");
    ASSERT_EQ(project_archive_to(x, archive.c_str()), 0);
    ASSERT_TRUE(fs::exists(archive));
    auto *back = reinterpret_cast<t_project *>(project_unpack("Song_20261230_120000.vorlzip", folder_id("out")));
    ASSERT_NE(back, nullptr);
    made.push_back(back);
    EXPECT_STREQ(back->name->name, "Song_20261230_120000");
    EXPECT_EQ(item_names(back), item_names(x));
    EXPECT_TRUE(fs::exists(native("unpacked/Projects/Song_20261230_120000/media/tone.wav")));
    // The copy made for the archive is gone.
    EXPECT_FALSE(fs::exists(native("song/../Song_20261230_120000")));

    const std::string proposed = project_archive_name(x);
    EXPECT_EQ(proposed.rfind("Song_", 0), 0u);
    EXPECT_EQ(proposed.size(), std::string("Song_20261230_120000.vorlzip").size()) << proposed;
}

}  // namespace
}  // namespace vorl::test
