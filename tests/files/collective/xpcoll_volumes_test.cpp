// xpcoll_volumes_test.cpp: open collectives as volumes: ids from 10, entries found by name, type and
// flags, entries opened as independent windows that hold the collective open, the temporary folder
// that goes with the collective, and collectives made from a caller's file or from named data.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "collective_support.h"
#include "support/kernel/core_double.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using CollectiveVolumes = CollectiveTest;

// Each entry stands for one lookup rule: a plain one, the main one, one hidden from lookups by
// name, a low-priority one and one of another type. The tests below count on these names,
// contents, flags and their order, so a new ".txt" entry, for example, would change the number of
// matches expected in EntriesAreRenamedAndTheirFlagsSet.
const std::vector<EntrySpec> sample = {
    {"a", "TEXT", "xyz"},
    {"Main.json", "JSON", "{\"main\":1}", XPCENTRY_MAIN},
    {"hidden.txt", "TEXT", "resource", XPCENTRY_NOT_BY_NAME},
    {"Low.txt", "TEXT", "low", XPCENTRY_LOW_PRIORITY},
    {"ext.qjo", "iLaX", "elf"},
};

// Reads from the file's current position to its end, not from its start, which the tests with two
// windows rely on. A failed read gives "<unreadable>", so it shows up as a plain mismatch in the
// comparison that called it.
std::string read_all(sysfile_handle file)
{
    char **h = nullptr;
    if (sysfile_readtohandle(file, &h) != 0 || !h)
        return "<unreadable>";
    // The length comes from the handle and not from a closing zero, so zero bytes inside the data
    // would be kept. The copy has to be made before the handle is freed.
    std::string out(*h, static_cast<size_t>(sysmem_handlesize(h)));
    sysmem_freehandle(h);
    return out;
}

class OpenCollective : public CollectiveTest {
protected:
    // Writes the sample under the given name in the test's folder and opens it from there, so two
    // calls with different names give two open collectives. The result can be null and is checked
    // by each caller. The caller ends it, either with object_free or by letting the last reference
    // to it go.
    xpcoll *open_sample(const char *file = "sample.qjf")
    {
        write_collective(file, sample);
        return xpcoll_open(file, folder_id(), fourcc_of("qj@c"), 0, 0, nullptr);
    }
};

TEST_F(OpenCollective, VolumesCountUpFromTenAndNameTheirCollective)
{
    // The order of these two calls decides the ids: the first opened gets 10, the second 11.
    xpcoll *first = open_sample("one.qjf");
    xpcoll *second = open_sample("two.qjf");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(xpcoll_getvol(first), 10);
    EXPECT_EQ(xpcoll_getvol(second), 11);
    EXPECT_EQ(xpcoll_fromvolid(10), first);
    EXPECT_EQ(xpcoll_fromvolid(11), second);
    // Neither the next free id nor 0 stands for a collective.
    EXPECT_EQ(xpcoll_fromvolid(12), nullptr);
    EXPECT_EQ(xpcoll_fromvolid(0), nullptr);
    EXPECT_EQ(xpcoll_getpath(first), folder_id());
    char name[VORL_PATH_CHARS] = "";
    EXPECT_EQ(xpcoll_voltoname(11, name), 0);
    EXPECT_STREQ(name, "two.qjf");
    EXPECT_EQ(xpcoll_voltoname(12, name), -1);
    // The later one goes first, to show that its id stops resolving as soon as it is freed.
    object_free(second);
    EXPECT_EQ(xpcoll_fromvolid(11), nullptr);
    object_free(first);
}

TEST_F(OpenCollective, LookupsFollowNameTypeAndFlags)
{
    // As the one open collective it gets id 10, which the searches below pass as a plain number.
    xpcoll *coll = open_sample();
    ASSERT_NE(coll, nullptr);
    // The rows pair a name with an optional wanted type. "main.json" exists but is JSON, so asking
    // for TEXT misses it, while "MAIN.JSON" as JSON is found. The last column holds the stored
    // spelling, since lookups ignore letter case but the entry keeps its own.
    const struct {
        const char *name;
        const char *type;   // wanted type, "" for any
        long found;         // 0 found, -1 not
        const char *as;     // the entry's stored name when found
    } cases[] = {
        {"a", "", 0, "a"},
        {"A", "", 0, "a"},
        {"MAIN.JSON", "JSON", 0, "Main.json"},
        {"main.json", "TEXT", -1, nullptr},
        {"hidden.txt", "", -1, nullptr},   // a flag-0x2 entry is never found by name
        {"missing", "", -1, nullptr},
        {"low.txt", "TEXT", 0, "Low.txt"},
    };
    for (const auto &c : cases) {
        // An empty type in the table becomes a null type list with count 0, which accepts any
        // type. Otherwise the list holds this one code.
        const uint32_t wanted = *c.type ? fourcc_of(c.type) : 0;
        short path = 0;
        uint32_t type = 0;
        // Starts at -1, a value no row expects, so the check for 0 or 1 proves that the search
        // wrote it.
        long low = -1;
        EXPECT_EQ(xpcoll_filesearch(c.name, 10, &path, &type, *c.type ? &wanted : nullptr, *c.type ? 1 : 0, &low),
                  c.found)
            << c.name;
        const xpcentry *entry = xpcoll_getnamedentry(coll, c.name);
        if (c.found == 0) {
            EXPECT_EQ(path, 10) << c.name;
            // Of the rows that are found, low.txt alone carries XPCENTRY_LOW_PRIORITY.
            EXPECT_EQ(low, std::string(c.name) == "low.txt" ? 1 : 0) << c.name;
            ASSERT_NE(entry, nullptr) << c.name;
            EXPECT_STREQ(entry->name->name, c.as);
        } else if (!*c.type) {
            // A row that missed because of its type is left out here. The lookup by name takes no
            // type, so for "main.json" it may well find the entry that the search for TEXT passed
            // over.
            EXPECT_EQ(entry, nullptr) << c.name;
        }
    }
    // With no volume, the first open collective holding the name; no name: the main entry.
    short path = 0;
    uint32_t type = 0;
    EXPECT_EQ(xpcoll_filesearch("a", 0, &path, &type, nullptr, 0, nullptr), 0);
    EXPECT_EQ(path, 10);
    EXPECT_EQ(xpcoll_filesearch(nullptr, 0, &path, &type, nullptr, 0, nullptr), 0);
    EXPECT_EQ(type, fourcc_of("JSON"));
    EXPECT_EQ(xpcoll_gettype("A", 10, nullptr, 0, &type), 0);
    EXPECT_EQ(type, fourcc_of("TEXT"));
    EXPECT_EQ(xpcoll_haslowpriority(coll), 1);
    object_free(coll);
}

TEST_F(OpenCollective, ACollectiveBeingWrittenIsNoVolume)
{
    xpcoll *writing = nullptr;
    ASSERT_EQ(xpcoll_beginwrite("w.qjf", folder_id(), &writing), 0);
    // One handle serves both entries and is freed before xpcoll_endwrite, so the test relies on
    // xpcoll_addhandle being done with the handle's bytes when it returns.
    char **h = sysmem_newhandle(1);
    xpcoll_addhandle(writing, h, "a", fourcc_of("TEXT"), 0, 0, XPCENTRY_MAIN, 0);
    // Entries added after a lookup are found by the next one.
    EXPECT_EQ(xpcoll_getnamedentry(writing, "b"), nullptr);
    xpcoll_addhandle(writing, h, "B", fourcc_of("TEXT"), 0, 0, 0, 0);
    EXPECT_NE(xpcoll_getnamedentry(writing, "b"), nullptr);
    sysmem_freehandle(h);
    short path = 0;
    // While it is being written the collective has volume 0, so a search through all volumes
    // passes it by, although it already holds an entry "a".
    EXPECT_EQ(xpcoll_getvol(writing), 0);
    EXPECT_EQ(xpcoll_filesearch("a", 0, &path, nullptr, nullptr, 0, nullptr), -1);
    xpcoll_endwrite(writing);
    object_free(writing);
}

TEST_F(OpenCollective, AnEntryOpenedTwiceGivesTwoWindowsThatHoldTheCollective)
{
    xpcoll *coll = open_sample();
    ASSERT_NE(coll, nullptr);
    sysfile_handle one = nullptr;
    sysfile_handle two = nullptr;
    // Both names differ only in letter case and lead to the same entry, yet each call gives a file
    // of its own.
    ASSERT_EQ(xpcoll_openfile("A", 10, &one, READ_PERM), 0);
    ASSERT_EQ(xpcoll_openfile("a", 10, &two, READ_PERM), 0);
    // Each open window holds one reference. Opening the collective itself adds none, so two
    // windows make exactly 2.
    EXPECT_EQ(coll->refcount, 2);
    char byte = 0;
    uint64_t count = 1;
    // Moves the first window on by one byte. The second must still stand at 0 afterwards, which
    // shows that the windows share no position.
    ASSERT_EQ(sysfile_read(one, &count, &byte), 0);
    EXPECT_EQ(byte, 'x');
    int64_t position = -1;
    sysfile_getpos(two, &position);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(read_all(two), "xyz");
    // One byte of "xyz" was read above, so what is left is "yz".
    EXPECT_EQ(read_all(one), "yz");
    int64_t length = 0;
    // The end of the file is the entry's own length, 3 for "xyz", and not that of the collective
    // file around it.
    sysfile_geteof(one, &length);
    EXPECT_EQ(length, 3);
    sysfile_close(one);
    EXPECT_EQ(xpcoll_fromvolid(10), coll);
    EXPECT_EQ(coll->refcount, 1);
    // The last reference going frees the collective.
    sysfile_close(two);
    // The collective is gone by now, so the test asks by id, does not touch coll again and does
    // not free it.
    EXPECT_EQ(xpcoll_fromvolid(10), nullptr);
}

TEST_F(OpenCollective, OpeningWithNoNameGivesTheMainEntry)
{
    xpcoll *coll = open_sample();
    ASSERT_NE(coll, nullptr);
    // This extra reference keeps the collective open when the main entry's file is closed below.
    // Without it that close would drop the last reference, and the later calls would fail for want
    // of a collective rather than because of the names they ask for.
    xpcoll_reference(coll);
    sysfile_handle file = nullptr;
    ASSERT_EQ(xpcoll_openfile(nullptr, 10, &file, READ_PERM), 0);
    EXPECT_EQ(read_all(file), "{\"main\":1}");
    sysfile_close(file);
    EXPECT_EQ(xpcoll_openfile("hidden.txt", 10, &file, READ_PERM), -1);
    // The variable still held the file closed above, so this shows that a failed open sets the
    // caller's handle to null.
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(xpcoll_openfile("nothing", 10, &file, READ_PERM), -1);
    xpcoll_dereference(coll);
    EXPECT_EQ(xpcoll_fromvolid(10), nullptr);
}

TEST_F(OpenCollective, AnEntryPointingPastTheDataIsNotOpened)
{
    // A directory made by hand, whose one entry claims 100 bytes from offset 16 although no data
    // for it is written. Opening the collective still succeeds. The range matters when the entry
    // itself is opened.
    const std::string dire = number_field("type", fourcc_of("TEXT")) + string_field("fnam", "far") +
                             number_field("sz32", 100) + number_field("of32", 16) + number_field("flag", 0);
    write_file("far.qjf", header(16) + chunk("dlst", chunk("dire", dire)));
    xpcoll *coll = xpcoll_open("far.qjf", folder_id(), fourcc_of("qj@c"), 0, 0, nullptr);
    ASSERT_NE(coll, nullptr);
    sysfile_handle file = nullptr;
    EXPECT_EQ(xpcoll_openfile("far", coll->vol, &file, READ_PERM), -1);
    EXPECT_TRUE(was_posted("Unable to open entry far"));
    // The failed open must not leave a reference behind. With none ever taken, no close will free
    // the collective, so the test frees it itself.
    EXPECT_EQ(coll->refcount, 0);
    object_free(coll);
}

TEST_F(OpenCollective, EntriesAreRenamedAndTheirFlagsSet)
{
    xpcoll *coll = open_sample();
    ASSERT_NE(coll, nullptr);
    xpcoll_renameentry(coll, "A", "Renamed.TXT");
    EXPECT_EQ(xpcoll_getnamedentry(coll, "a"), nullptr);
    ASSERT_NE(xpcoll_getnamedentry(coll, "renamed.txt"), nullptr);
    xpcoll_renameentry(coll, nullptr, "first.json");  // the main entry
    EXPECT_NE(xpcoll_getnamedentry(coll, "FIRST.json"), nullptr);
    // Renaming a name that is not there changes nothing and adds no entry.
    xpcoll_renameentry(coll, "missing", "x");
    EXPECT_EQ(xpcoll_getnamedentry(coll, "x"), nullptr);
    EXPECT_EQ(xpcoll_getentryflags(coll, "low.txt"), XPCENTRY_LOW_PRIORITY);
    // Low.txt is the one low-priority entry of the sample, so clearing its flags makes the whole
    // collective answer 0.
    xpcoll_setentryflags(coll, "low.txt", 0);
    EXPECT_EQ(xpcoll_haslowpriority(coll), 0);
    // A missing entry answers 0, the same as an entry without flags, so the result cannot tell the
    // two apart.
    EXPECT_EQ(xpcoll_getentryflags(coll, "missing"), 0);
    EXPECT_EQ(xpcoll_countmatchingentries(coll, ".txt"), 3);  // the hidden one too
    xpcentry *found[4] = {};
    // The last argument caps how many are copied, and the answer is the number copied: 1 here,
    // though three entries match. The renamed entry comes first because it was first in the
    // sample.
    EXPECT_EQ(xpcoll_copymatchingentries(coll, ".txt", found, 1), 1);
    EXPECT_STREQ(found[0]->name->name, "Renamed.TXT");
    object_free(coll);
}

TEST_F(OpenCollective, FreeingTheCollectiveDeletesItsTemporaryFolder)
{
    xpcoll *coll = open_sample("My Patch.qjf");
    ASSERT_NE(coll, nullptr);
    ASSERT_NE(xpcoll_gettemppath_forinstance(coll), 0);
    char folder[VORL_PATH_CHARS] = "";
    ASSERT_EQ(path_toabsolutesystempath(xpcoll_gettemppath_forinstance(coll), "", folder), 0);
    const std::filesystem::path made(folder);
    EXPECT_EQ(made.parent_path().filename(), "qjt");
    // A rfind that may match at position 0 alone is a test for a prefix. The folder's name starts
    // with the collective's name without its suffix.
    EXPECT_EQ(made.filename().string().rfind("My Patch_coll_", 0), 0u) << made;
    // A file inside makes sure that freeing deletes a folder that is not empty. The stream is a
    // temporary, so it is closed before the collective is freed.
    std::ofstream(made / "extracted.txt") << "x";
    object_free(coll);
    EXPECT_FALSE(std::filesystem::exists(made));
}

TEST_F(OpenCollective, AnyOtherTypeOverACallersFileIsOneEntry)
{
    char **bytes = sysmem_newhandle(5);
    std::memcpy(*bytes, "hello", 5);
    sysfile_handle file = nullptr;
    ASSERT_EQ(sysfile_openhandle(bytes, SYSFILE_DISPOSE, &file), 0);
    // The type is not the one of a collective, so the bytes are not parsed: the whole file becomes
    // one entry under the name given here.
    xpcoll *coll = xpcoll_opensysfile("Device.txt", fourcc_of("TEXT"), file, 0, 0, nullptr);
    ASSERT_NE(coll, nullptr);
    EXPECT_EQ(xpcoll_getpath(coll), XPCOLL_IN_MEMORY_PATH);
    const xpcentry *entry = xpcoll_getnamedentry(coll, "device.txt");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->size, 5u);
    EXPECT_EQ(entry->flags, XPCENTRY_LOAD);
    sysfile_handle opened = nullptr;
    // Opens the entry directly, without a search by name. The window counts as a reference like
    // any other, so closing it below frees the collective.
    ASSERT_EQ(xpcoll_openentry(coll, const_cast<xpcentry *>(entry), &opened), 0);
    EXPECT_EQ(read_all(opened), "hello");
    sysfile_close(opened);  // the last reference
    EXPECT_EQ(xpcoll_fromvolid(10), nullptr);
}

TEST_F(OpenCollective, ACollectiveInMemoryIsReadFromItsBytes)
{
    write_collective("mem.qjf", sample);
    const std::string data = read_file("mem.qjf");
    char **bytes = sysmem_newhandle(static_cast<long>(data.size()));
    std::memcpy(*bytes, data.data(), data.size());
    sysfile_handle file = nullptr;
    ASSERT_EQ(sysfile_openhandle(bytes, SYSFILE_DISPOSE, &file), 0);
    xpcoll *coll = xpcoll_opensysfile("mem.qjf", fourcc_of("qj@c"), file, 0, 0, nullptr);
    ASSERT_NE(coll, nullptr);
    EXPECT_EQ(linklist_getsize(coll->entries), static_cast<long>(sample.size()));
    // Holds the collective over the close of its entry, so that the dereference below is what ends
    // it.
    xpcoll_reference(coll);
    sysfile_handle opened = nullptr;
    ASSERT_EQ(xpcoll_openfile("low.txt", coll->vol, &opened, READ_PERM), 0);
    EXPECT_EQ(read_all(opened), "low");
    sysfile_close(opened);
    xpcoll_dereference(coll);

    // A malformed one leaves the caller its file.
    char **junk = sysmem_newhandle(3);
    ASSERT_EQ(sysfile_openhandle(junk, SYSFILE_DISPOSE, &file), 0);
    EXPECT_EQ(xpcoll_opensysfile("junk", fourcc_of("qj@c"), file, 0, 0, nullptr), nullptr);
    EXPECT_TRUE(was_posted("junk: error -1 making directory"));
    // The close still succeeds, so the failed open had not taken the file. In the successful case
    // above the test leaves the file to the collective and never closes it.
    EXPECT_EQ(sysfile_close(file), 0);
}

TEST_F(OpenCollective, NamedDataIsFoundAgainByItsName)
{
    char **bytes = sysmem_newhandle(4);
    std::memcpy(*bytes, "data", 4);
    xpcoll *coll = xpcoll_fromnameddata(bytes, 1, "Thing.txt");
    ASSERT_NE(coll, nullptr);
    // The second argument says whether a missing collective may be made. Here one of that name
    // exists, in other letter case, so the same pointer comes back instead of a second collective.
    EXPECT_EQ(xpcoll_fromnameddata(bytes, 1, "thing.TXT"), coll);
    EXPECT_EQ(xpcoll_fromnameddata(nullptr, 0, "other.txt"), nullptr);
    // Bytes alone are not enough: with 0 as second argument an unknown name gives null.
    EXPECT_EQ(xpcoll_fromnameddata(bytes, 0, "other.txt"), nullptr);
    sysmem_freehandle(bytes);  // the collective holds its own copy
    const xpcentry *entry = xpcoll_getnamedentry(coll, "thing.txt");
    ASSERT_NE(entry, nullptr);
    // No type was passed in, so TEXT has to come from the name's suffix.
    EXPECT_EQ(entry->type, fourcc_of("TEXT"));
    sysfile_handle file = nullptr;
    ASSERT_EQ(xpcoll_openfile("thing.txt", coll->vol, &file, READ_PERM), 0);
    EXPECT_EQ(read_all(file), "data");
    // Closing the entry starts the close clock rather than freeing at once.
    sysfile_close(file);
    EXPECT_EQ(xpcoll_fromvolid(coll->vol), coll);
    xpcoll_latefree(coll);
    // Asks for the plain number 10, since coll was freed by the call above and its vol may not be
    // read any more.
    EXPECT_EQ(xpcoll_fromvolid(10), nullptr);
}

}  // namespace
}  // namespace vorl::test
