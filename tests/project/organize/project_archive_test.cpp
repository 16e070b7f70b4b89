// project_archive_test.cpp: a project archived through the zip object (its copy made in a folder of its
// own) and unpacked again into the default projects folder gives a project of the same items (unpacked
// but not opened while the application's "openvorlzip" is off), the archive's proposed name carries the date, and a
// device project's archive holds its device file up to its patcher, refused when the file is short or its header too
// large.
#include "project/organize/project_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "objects/vorlzlib/vorlzlib.h"
#include "project/core/project.h"
#include "project/core/project_folders.h"
#include "project/file/project_file.h"
#include "project/items/project_add.h"
#include "project/items/project_items.h"
#include "project/support/project_fixture.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/message.h"
#include "vorl/obex.h"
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
    // A folder of the copy's name in the temporary folder is someone else's: the copy is made apart.
    const short temp = path_tempfolder();
    char temp_native[VORL_PATH_CHARS] = "";
    ASSERT_EQ(path_toabsolutesystempath(temp, "", temp_native), VORL_ERR_NONE);
    const fs::path theirs = fs::path(temp_native) / "Song_20261230_120000" / "theirs.txt";
    fs::create_directories(theirs.parent_path());
    std::ofstream(theirs) << "theirs";
    ASSERT_EQ(project_archive_to(x, archive.c_str()), 0);
    EXPECT_TRUE(fs::exists(theirs));
    for (const auto &entry : fs::directory_iterator(temp_native))
        EXPECT_NE(entry.path().filename().string().rfind("vorl-archive-", 0), 0u) << "the copy is gone";
    ASSERT_TRUE(fs::exists(archive));
    auto *back = reinterpret_cast<t_project *>(project_unpack("Song_20261230_120000.vorlzip", folder_id("out")));
    ASSERT_NE(back, nullptr);
    made.push_back(back);
    EXPECT_STREQ(back->name->name, "Song_20261230_120000");
    EXPECT_EQ(item_names(back), item_names(x));
    EXPECT_TRUE(fs::exists(native("unpacked/Projects/Song_20261230_120000/media/tone.wav")));
    // The copy made for the archive is gone.
    EXPECT_FALSE(fs::exists(native("song/../Song_20261230_120000")));

    // With the application's "openvorlzip" off the archive is unpacked all the same, and not opened.
    struct application_standin {
        object ob;
        char openvorlzip;
    };
    static vorlclass *const application_class = [] {
        vorlclass *c =
            class_new("archive_applicationstandin", nullptr, nullptr, sizeof(application_standin), nullptr, 0);
        class_addattr(c, static_cast<object *>(attr_offset_new("openvorlzip", _common_symbols->s_char, 0, nullptr,
                                                               nullptr, offsetof(application_standin, openvorlzip))));
        return c;
    }();
    auto *application = static_cast<application_standin *>(object_alloc(application_class));
    application->openvorlzip = 0;
    void *saved_application = std::exchange(gensym("vorl")->thing, application);
    EXPECT_EQ(project_unpack("Song_20261230_120000.vorlzip", folder_id("out")), nullptr);
    gensym("vorl")->thing = saved_application;
    object_free(application);
    EXPECT_TRUE(fs::exists(native("unpacked/Projects/Song_20261230_120000-1/media/tone.wav")));

    const std::string proposed = project_archive_name(x);
    EXPECT_EQ(proposed.rfind("Song_", 0), 0u);
    EXPECT_EQ(proposed.size(), std::string("Song_20261230_120000.vorlzip").size()) << proposed;

    // An archive whose name leaves no folder of its own ("..vorlzip" leaves ".") is refused: its copy
    // would be the temporary folder itself, which the archive removes when done.
    const fs::path kept = fs::path(temp_native) / "archive_keeps_me.txt";
    std::ofstream(kept) << "kept";
    for (const char *refused : {"out/..vorlzip", "out/...vorlzip", "out/...zip"})
        EXPECT_EQ(project_archive_to(x, native(refused).c_str()), -1) << refused;
    EXPECT_TRUE(fs::exists(kept));
    fs::remove(kept);
}

}  // namespace
}  // namespace vorl::test

namespace vorl::test {
namespace {

// A device file of the blocks (tag, bytes) in the machine's byte order.
std::string device_blocks(std::initializer_list<std::pair<const char *, std::string>> blocks)
{
    std::string out;
    for (const auto &[tag, bytes] : blocks) {
        out.append(tag, 4);
        const uint32_t size = static_cast<uint32_t>(bytes.size());
        out.append(reinterpret_cast<const char *>(&size), 4);
        out += bytes;
    }
    return out;
}

TEST_F(ProjectArchive, ADeviceProjectArchivesItsDeviceFileUpToItsPatcher)
{
    const std::string good = device_blocks({{"kvpf", "aaaa"}, {"anno", "a synth"}, {"ptch", patcher_text()}});
    const struct {
        const char *file;
        std::string bytes;
        long result;
    } cases[] = {{"good", good, 0},
                 {"short", good.substr(0, good.size() - 3), -1},
                 {"oversized", device_blocks({{"anno", std::string(200, 'x')}, {"ptch", patcher_text()}}), -1}};
    for (const auto &c : cases) {
        const std::string folder = std::string("devices/") + c.file;
        write(folder + "/Synth.kvxd", c.bytes);
        write(folder + "/owner.vorlpat", patcher_text());
        object *patcher = load_patcher(folder + "/owner.vorlpat");
        ASSERT_NE(patcher, nullptr);
        object_obex_store(patcher, gensym("##devicename##"), reinterpret_cast<object *>(gensym("Synth")));
        object_obex_storeflags(patcher, gensym("##kvxd##"), nullptr, HASHTAB_FLAG_NOT_OWNED);
        auto *x = reinterpret_cast<t_project *>(project_newfromdevicepatcher(gensym("Synth"), patcher));
        ASSERT_NE(x, nullptr);
        x->ownerpath = folder_id(folder);
        const std::string archive = std::string("Synth_") + c.file + ".kvxd.zip";
        EXPECT_EQ(project_freezedevice_and_ziptofile(x, "Synth_base.kvxd", folder_id("archives"), archive.c_str()),
                  c.result)
            << c.file;
        EXPECT_EQ(fs::exists(native("archives/" + archive)), c.result == 0) << c.file;
        object_free(x);
        object_free(patcher);
    }
    // The archive holds the device file whole.
    char place[VORL_PATH_CHARS];
    project_copyname(place, make_folder("opened").c_str());
    object *zip = object_new_typed(gensym("nobox"), gensym("vorlzlib"), 0, nullptr);
    ASSERT_NE(zip, nullptr);
    char found[VORL_PATH_CHARS] = "";
    short folder = 0;
    EXPECT_EQ(reinterpret_cast<intptr_t>(object_method(zip, gensym("unvorlzip"),
                                                       gensym(native("archives/Synth_good.kvxd.zip").c_str()),
                                                       gensym(place), found, &folder)),
              0);
    object_free(zip);
    EXPECT_EQ(read("opened/Synth_base.kvxd/Synth_base.kvxd"), good);
}

}  // namespace
}  // namespace vorl::test
