// Zipped folders and packages stored in a collective unpack into its temporary folder when it opens,
// through the zip object made by name; lookups then find the unpacked files first, and a zipped folder
// whose archive holds a member outside its destination leaves nothing behind.
#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "files/collective/collective_support.h"
#include "files/collective/xpcoll_assets.h"
#include "kernel/oldstyle/qnew.h"
#include "objects/vorlzlib/vorlzlib.h"
#include "vorl/path.h"

namespace {

namespace fs = std::filesystem;

// Archives are built in memory, stored as files of a collective, and the collective is opened and
// referenced; the tests then look on disk at what appeared in its temporary folder. The type code
// beside each stored archive decides where its members go. The fixture prepares the zip object's
// class before any collective is opened, since unpacking makes that object by name. Dropping the
// reference ends the temporary folder's life, so its contents are checked before that.
std::string zip_of(const std::vector<std::pair<std::string, std::string>> &members)
{
    juce::ZipFile::Builder builder;
    // The last argument of MemoryInputStream makes it copy the bytes, and the builder takes
    // ownership of the stream, so nothing here has to be deleted.
    for (const auto &[name, bytes] : members)
        builder.addEntry(new juce::MemoryInputStream(bytes.data(), bytes.size(), true), 9, juce::String(name),
                         juce::Time::getCurrentTime());
    juce::MemoryOutputStream out;
    builder.writeToStream(out, nullptr);
    return std::string(static_cast<const char *>(out.getData()), out.getDataSize());
}

class CollectiveUnpackTest : public vorl::test::CollectiveTest {
protected:
    void SetUp() override
    {
        CollectiveTest::SetUp();
        qnew_init();
        vorlzlib_initclass();
    }
    // Turns a path id into an absolute path as text, so results can be checked through the file
    // system.
    static std::string folder_of(short path)
    {
        char text[VORL_PATH_CHARS] = "";
        path_toabsolutesystempath(path, "", text);
        return text;
    }
};

TEST_F(CollectiveUnpackTest, ZippedFoldersAndPackagesUnpackIntoTheTemporaryFolderOnOpen)
{
    const std::string folder = zip_of({{"media/", ""}, {"media/clip.txt", "clip"}});
    const std::string package = zip_of({{"tools/", ""}, {"tools/help.txt", "help"}});
    // "fold" unpacks directly into the temporary folder and "pkg@" below its "packages" folder.
    // The last two entries must be passed over: "zipfolderx" is not exactly the expected file
    // name, and "../evil" would lead out of the temporary folder.
    write_collective("device.qjc", {{"media/zipfolder", "fold", folder},
                                    {"tools/zipfolder", "pkg@", package},
                                    {"other/zipfolderx", "fold", folder},
                                    {"../evil/zipfolder", "fold", folder}});
    xpcoll *coll = xpcoll_open("device.qjc", folder_id(), vorl::fourcc("qj@c"), 0, 0, nullptr);
    ASSERT_NE(coll, nullptr);
    xpcoll_reference(coll);
    const std::string temp = folder_of(xpcoll_gettemppath_forinstance(coll));
    EXPECT_EQ(ScratchRead(temp + "/media/clip.txt"), "clip");
    EXPECT_EQ(ScratchRead(temp + "/packages/tools/help.txt"), "help");
    EXPECT_FALSE(fs::exists(temp + "/other"));
    EXPECT_FALSE(fs::exists(fs::path(temp).parent_path() / "evil"));

    // Lookups in the collective find the unpacked file.
    short path = 0;
    uint32_t type = 0;
    long low = 0;
    EXPECT_EQ(xpcoll_filesearch("clip.txt", xpcoll_getvol(coll), &path, &type, nullptr, 0, &low), 0);
    EXPECT_EQ(folder_of(path), temp + "/media");

    xpcoll_dereference(coll);
    EXPECT_FALSE(fs::exists(temp));
}

TEST_F(CollectiveUnpackTest, AnArchiveReachingOutsideItsDestinationUnpacksNothing)
{
    // The acceptable member comes first, so unpacking member by member would leave clip.txt behind
    // before the second one is reached.
    const std::string bad = zip_of({{"media/clip.txt", "clip"}, {"../../escaped.txt", "evil"}});
    write_collective("device.qjc", {{"media/zipfolder", "fold", bad}});
    xpcoll *coll = xpcoll_open("device.qjc", folder_id(), vorl::fourcc("qj@c"), 0, 0, nullptr);
    // A refused archive does not keep the collective itself from opening.
    ASSERT_NE(coll, nullptr);
    xpcoll_reference(coll);
    const std::string temp = folder_of(xpcoll_gettemppath_forinstance(coll));
    EXPECT_TRUE(fs::is_empty(temp));
    EXPECT_FALSE(fs::exists(fs::path(temp).parent_path() / "escaped.txt"));
    // "../../" leads to this folder when counted from the temporary folder, and to its parent when
    // counted from a folder inside it, so both places are checked.
    EXPECT_FALSE(fs::exists(fs::path(temp).parent_path().parent_path() / "escaped.txt"));
    EXPECT_EQ(xpcoll_unzipfolder(coll, "media", xpcoll_gettemppath_forinstance(coll)), 0);
    xpcoll_dereference(coll);
}

}  // namespace
