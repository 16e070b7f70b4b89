// A collective's assets on disk: entries with flag 0x8 copied into its temporary folder when it opens
// and opened from there, names that are no file names never written, files written whole or not at
// all, and externals written out as their one file.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "files/collective/collective_support.h"
#include "files/collective/xpcoll_assets.h"
#include "vorl/path.h"
#include "vorl/sysfile.h"

namespace {

namespace fs = std::filesystem;

// Writes small collectives, opens them again and looks at which files appear on disk and with what
// contents. The tests go through open(), which hands over a referenced collective that the test
// must release with xpcoll_dereference, or the base fixture's tear-down reports it as left open.
// Folder listings are compared as whole sets or checked for emptiness, so a stray or half-written
// file fails a test as surely as a missing one.
class AssetsTest : public vorl::test::CollectiveTest {
protected:
    xpcoll *open(const std::vector<vorl::test::EntrySpec> &entries)
    {
        // Each call writes the same file name anew, so a collective must be released before the
        // next one is opened, as the loop over externals does.
        write_collective("assets.qjc", entries);
        xpcoll *coll = xpcoll_open("assets.qjc", folder_id(), vorl::fourcc("qj@c"), 0, 0, nullptr);
        EXPECT_NE(coll, nullptr);
        if (coll)
            xpcoll_reference(coll);
        return coll;
    }
    static std::string folder_of(short path)
    {
        // Starts empty, so a path that can't be resolved gives an empty string, which the caller
        // asserts against.
        char text[VORL_PATH_CHARS] = "";
        path_toabsolutesystempath(path, "", text);
        return text;
    }
    static std::set<std::string> names_in(const std::string &folder)
    {
        std::set<std::string> names;
        // Goes into subfolders too, so a file written as sub/evil.txt would show up in the set.
        for (const auto &item : fs::recursive_directory_iterator(folder))
            names.insert(item.path().lexically_relative(folder).string());
        return names;
    }
};

TEST_F(AssetsTest, FlaggedEntriesAreCopiedToTheTemporaryFolderAndOpenedFromThere)
{
    // Only the first entry has both the flag and a plain file name. The second lacks the flag, and
    // the other three have it but carry names that are not leaves.
    xpcoll *coll = open({{"support.txt", "TEXT", "support", XPCENTRY_TO_TEMP},
                         {"inside.txt", "TEXT", "inside"},
                         {"../evil.txt", "TEXT", "evil", XPCENTRY_TO_TEMP},
                         {"sub/evil.txt", "TEXT", "evil", XPCENTRY_TO_TEMP},
                         {"..", "TEXT", "evil", XPCENTRY_TO_TEMP}});
    ASSERT_NE(coll, nullptr);
    const std::string temp = folder_of(xpcoll_gettemppath_forinstance(coll));
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(names_in(temp), (std::set<std::string>{"support.txt"}));
    EXPECT_EQ(ScratchRead(temp + "/support.txt"), "support");
    // This is where "../evil.txt" would land if it were joined to the temporary folder; the
    // listing above looks only below that folder.
    EXPECT_FALSE(fs::exists(fs::path(temp).parent_path() / "evil.txt"));

    // The copy is what is opened: a change to it shows.
    std::ofstream(temp + "/support.txt") << "changed";
    sysfile_handle file = nullptr;
    ASSERT_EQ(xpcoll_openfile("support.txt", xpcoll_getvol(coll), &file, READ_PERM), 0);
    char bytes[16] = "";
    // Goes in as the room in the buffer, 16, and comes back as the bytes read, 7 here. "support"
    // is just as long as "changed", so only the contents tell the copy from the original.
    uint64_t count = sizeof bytes;
    sysfile_read(file, &count, bytes);
    EXPECT_EQ(std::string(bytes, count), "changed");
    sysfile_close(file);
    xpcoll_dereference(coll);
}

TEST_F(AssetsTest, AFileIsWrittenWholeOrNotAtAll)
{
    make_folder("out");
    make_file("out/kept.txt", "before");
    const std::string source = make_file("source.txt", "12345");
    sysfile_handle from = nullptr;
    ASSERT_EQ(path_opensysfile("source.txt", folder_id(), &from, READ_PERM), 0);
    // The source holds 5 bytes, so a count of 50 can't be met and a count of 5 can. The last case
    // replaces the file that the first one had to leave alone.
    struct Case {
        const char *name;
        int64_t count;
        long result;
        const char *contents;  // null: no file of the name
    } cases[] = {
        {"kept.txt", 50, -1, "before"},  // the source is shorter than asked: the old file stays
        {"new.txt", 50, -1, nullptr},
        {"../escape.txt", 5, -1, nullptr},
        {"a/b.txt", 5, -1, nullptr},
        {"", 5, -1, nullptr},
        {"kept.txt", 5, 0, "12345"},
    };
    for (const Case &c : cases) {
        // The cases share one source handle, and a failed copy may have moved its position; the
        // last case needs all five bytes from the start.
        sysfile_setpos(from, 1, 0);
        EXPECT_EQ(xpcoll_writefile(from, c.count, folder_id("out"), c.name, 0, 0), c.result) << c.name;
        if (c.contents) {
            EXPECT_EQ(ScratchRead(native("out/") + c.name), c.contents) << c.name;
        } else if (*c.name) {
            // An empty name is left out, since "out/" alone names the folder itself, which does
            // exist.
            EXPECT_FALSE(fs::exists(native("out/") + c.name)) << c.name;
        }
    }
    sysfile_close(from);
    // Nothing else may remain, neither a partial new.txt nor a working file from a failed copy.
    EXPECT_EQ(names_in(native("out")), (std::set<std::string>{"kept.txt"}));
    EXPECT_FALSE(fs::exists(native("escape.txt")));
}

TEST_F(AssetsTest, AnExternalIsWrittenAsItsOneFile)
{
    // An entry with bytes is written as it is. When it is empty, the bytes come from the
    // ext/executable entry, and when that is absent too the call fails with -1 and leaves no file.
    struct Case {
        std::vector<vorl::test::EntrySpec> entries;
        long result;
        const char *contents;
    } cases[] = {
        {{{"ext.qjl_x86_64", "iLaX", "whole external"}}, 0, "whole external"},
        {{{"ext.qjl_x86_64", "iLaX", ""}, {"ext/executable", "TEXT", "the executable"}}, 0, "the executable"},
        {{{"ext.qjl_x86_64", "iLaX", ""}}, -1, nullptr},
    };
    for (const Case &c : cases) {
        // Each case starts with an empty folder, or the last one would find the file of the case
        // before it.
        fs::remove_all(native("dest"));
        make_folder("dest");
        xpcoll *coll = open(c.entries);
        ASSERT_NE(coll, nullptr);
        xpcentry *entry = xpcoll_getnamedentry(coll, "ext.qjl_x86_64");
        // Larger than 2147483647, the most a signed 32-bit number holds, so a date squeezed
        // through one on its way to the file would come back changed.
        entry->date = 3800000000u;
        EXPECT_EQ(xpcoll_writemachoextern(coll, entry, entry->lookupname, "ext.qjl_x86_64", folder_id("dest"), 1),
                  c.result);
        if (c.contents) {
            EXPECT_EQ(ScratchRead(native("dest/ext.qjl_x86_64")), c.contents);
            uint64_t date = 0;
            path_getfilemoddate("ext.qjl_x86_64", folder_id("dest"), &date);
            EXPECT_EQ(date, 3800000000u);
        } else {
            EXPECT_TRUE(fs::is_empty(native("dest")));
        }
        xpcoll_dereference(coll);
    }
}

}  // namespace
