// xpcoll_format_test.cpp: the collective file format byte for byte as written, the directory read back
// field by field, and malformed files refused with an error before anything is allocated for them.
#include <gtest/gtest.h>

#include "collective_support.h"
#include "support/kernel/core_double.h"
#include "support/logging/log_capture.h"
#include "vorl/message.h"
#include "vorl/post.h"

namespace vorl::test {
namespace {

using CollectiveFormat = CollectiveTest;

// Checks the collective file format from both sides: some tests write a collective and compare its
// raw bytes, others open a file and look at the entries read from it. Helpers such as header,
// chunk, number_field and string_field build the expected or hand-made bytes, with header taking
// the directory's offset. A file is a 16-byte header, the entries' data, then a "dlst" chunk
// holding a "dire" chunk per entry. Tests that open a collective assert it is not null before
// touching its entries and free it themselves. entry_at fetches an entry by its zero-based
// position in the directory.
xpcentry *entry_at(xpcoll *coll, long index) { return static_cast<xpcentry *>(linklist_getindex(coll->entries, index)); }

TEST_F(CollectiveFormat, AnEmptyCollectiveIsTheHeaderAndAnEmptyDirectory)
{
    write_collective("empty.qjf", {});
    const std::string bytes = read_file("empty.qjf");
    EXPECT_EQ(bytes, header(16) + chunk("dlst", ""));
    // 16 bytes of header, then 8 for the "dlst" chunk's own name and size, with no payload.
    ASSERT_EQ(bytes.size(), 24u);
}

// Data starts right after the header with no padding between entries: "xyz" takes bytes 16 to 18
// and "{}" 19 to 20, so the directory starts at 21, the number given to header. Zero values such
// as "vers" and "mdat" are still written.
TEST_F(CollectiveFormat, EntriesLieBackToBackAndTheirFieldsFollowTheTable)
{
    write_collective("two.qjf", {{"a", "TEXT", "xyz"}, {"Second.json", "JSON", "{}", XPCENTRY_LOAD | XPCENTRY_MAIN}});
    const std::string bytes = read_file("two.qjf");
    const std::string first = number_field("type", fourcc_of("TEXT")) + string_field("fnam", "a") +
                              number_field("sz32", 3) + number_field("of32", 16) + number_field("vers", 0) +
                              number_field("flag", 0) + number_field("mdat", 0);
    const std::string second = number_field("type", fourcc_of("JSON")) + string_field("fnam", "Second.json") +
                               number_field("sz32", 2) + number_field("of32", 19) + number_field("vers", 0) +
                               number_field("flag", XPCENTRY_LOAD | XPCENTRY_MAIN) + number_field("mdat", 0);
    EXPECT_EQ(bytes, header(21) + "xyz" + "{}" + chunk("dlst", chunk("dire", first) + chunk("dire", second)));
    // Name and size take 8 bytes, then the text and its zero byte are padded to a multiple of 4:
    // "a" gives 8 + 2 = 10, so 12, and "abcde" gives 8 + 6 = 14, so 16.
    EXPECT_EQ(string_field("fnam", "a").size(), 12u);
    EXPECT_EQ(string_field("fnam", "abcde").size(), 16u);
}

// The names sit on both sides of each step: "abc" with its zero byte fills 4 bytes exactly (8 + 4
// = 12), while "abcd" needs a fifth and goes to 16; "abcdefg" just fits 16 and "abcdefgh" goes to
// 20. The stored size counts the padding.
TEST_F(CollectiveFormat, StringFieldsArePaddedToFourBytes)
{
    const struct {
        const char *name;
        uint32_t size;
    } cases[] = {{"abc", 12}, {"abcd", 16}, {"abcde", 16}, {"abcdefg", 16}, {"abcdefgh", 20}};
    for (const auto &c : cases) {
        // The entry has no data, so the directory starts right at 16 and the position computed
        // below is the same for each name.
        write_collective("one.qjf", {{c.name, "TEXT", ""}});
        const std::string bytes = read_file("one.qjf");
        // The directory's first "dire" starts at 16 + 8; its "type" field takes 12 bytes.
        const size_t fnam = 16 + 8 + 8 + 12;
        EXPECT_EQ(bytes.substr(fnam, 4), "fnam") << c.name;
        EXPECT_EQ(be32_at(bytes, fnam + 4), c.size) << c.name;
    }
}

TEST_F(CollectiveFormat, WhatIsWrittenReadsBackField)
{
    write_collective("back.qjf", {{"Patch.TXT", "TEXT", "xyz", XPCENTRY_LOAD}, {"Ext.qjo", "xcfm", "e"}});
    xpcoll *coll = xpcoll_open("back.qjf", folder_id(), fourcc_of("qj@c"), 0, 0, nullptr);
    ASSERT_NE(coll, nullptr);
    ASSERT_EQ(linklist_getsize(coll->entries), 2);
    const xpcentry *first = entry_at(coll, 0);
    EXPECT_EQ(first->type, fourcc_of("TEXT"));
    EXPECT_STREQ(first->name->name, "Patch.TXT");
    // The name keeps its case, with a lower-case copy beside it for lookups.
    EXPECT_STREQ(first->lookupname->name, "patch.txt");
    EXPECT_EQ(first->offset, 16u);
    EXPECT_EQ(first->size, 3u);
    EXPECT_EQ(first->flags, XPCENTRY_LOAD);
    EXPECT_EQ(first->coll, coll);
    // Opening compares nothing with the disk, so the entry starts out with the collective's
    // version chosen.
    EXPECT_EQ(first->mergeaction, XPCENTRY_MERGE_USE_COLLECTIVE);
    EXPECT_STREQ(first->decryptor->name, "");
    // The older external type's other spelling reads as that type.
    EXPECT_EQ(entry_at(coll, 1)->type, fourcc_of("iLaF"));
    // The first entry's 3 bytes follow the 16-byte header: 16 + 3 = 19.
    EXPECT_EQ(entry_at(coll, 1)->offset, 19u);
    object_free(coll);
}

// Chunks are recognised by name and stepped over by size when unknown: "zzzz" and "xxxx" do not
// disturb the fields around them, and "skip" inside "dlst" makes no entry, hence the count of 1.
TEST_F(CollectiveFormat, ADirectoryIsReadWhateverTheHeaderTagAndUnknownFields)
{
    const std::string data = "hello";
    const std::string dire = number_field("type", fourcc_of("TEXT")) + string_field("fnam", "Hello.txt") +
                             number_field("zzzz", 7) + string_field("auth", "me") + number_field("sz32", 5) +
                             number_field("of32", 16) + number_field("crea", fourcc_of("abcd")) +
                             number_field("cksm", 99) + number_field("mdat", 3000000000u) + chunk("xxxx", "");
    // The 5 bytes of "hello" put the directory at 16 + 5 = 21. The tag "XXXX" differs from the
    // type passed to xpcoll_open, and the file opens all the same.
    write_file("hand.qjf", header(21, "XXXX") + data + chunk("dlst", chunk("skip", "....") + chunk("dire", dire)));
    xpcoll *coll = xpcoll_open("hand.qjf", folder_id(), fourcc_of("qj@c"), 0, 0, nullptr);
    ASSERT_NE(coll, nullptr);
    ASSERT_EQ(linklist_getsize(coll->entries), 1);
    const xpcentry *e = entry_at(coll, 0);
    EXPECT_STREQ(e->name->name, "Hello.txt");
    EXPECT_STREQ(e->author->name, "me");
    EXPECT_EQ(e->size, 5u);
    EXPECT_EQ(e->creator, fourcc_of("abcd"));
    EXPECT_EQ(e->checksum, 99);
    // This date is above 2147483647, so it survives only if it is kept unsigned on the whole way.
    EXPECT_EQ(e->date, 3000000000u);
    object_free(coll);
}

// A refused file gives a null result, so there is nothing to free here. The sizes and offsets in
// the cases are only claims by the file and have to be measured against the bytes really there.
TEST_F(CollectiveFormat, MalformedFilesAreRefusedWithAnError)
{
    // A well-formed directory for the last case, which leaves the offset as the reason to refuse
    // the file. That offset needs more than 32 bits.
    const std::string good_dire = chunk("dire", number_field("type", fourcc_of("TEXT")) + string_field("fnam", "a"));
    const struct {
        const char *what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"short header", std::string("qj@c") + be32(16) + "\0\0"},
        {"header size under 8", std::string("qj@c") + be32(4) + std::string(8, '\0')},
        {"header larger than the file", std::string("qj@c") + be32(0x7FFFFFF0) + std::string(8, '\0')},
        {"header payload too short for the offset", chunk("qj@c", "abc")},
        {"directory offset past the end", header(4000) + chunk("dlst", "")},
        {"directory not dlst", header(16) + chunk("list", "")},
        {"directory larger than the file", header(16) + "dlst" + be32(0xFFFFFFFF)},
        {"directory size under 8", header(16) + "dlst" + be32(3)},
        {"offset far past 4 GiB", header(0xFFFFFFFFFFull) + chunk("dlst", good_dire)},
    };
    for (const auto &c : cases) {
        // Each case posts the same text, so without this a message from the case before would
        // satisfy the check.
        core_double().clear();
        write_file("bad.qjf", c.bytes);
        EXPECT_EQ(xpcoll_open("bad.qjf", folder_id(), fourcc_of("qj@c"), 0, 0, nullptr), nullptr) << c.what;
        EXPECT_TRUE(was_posted("bad.qjf: error -1 making directory")) << c.what;
    }
}

// An overrunning chunk stops the walk over its siblings but keeps what was read before it, so the
// collective still opens. The same rule holds one level down, for the fields inside a "dire".
TEST_F(CollectiveFormat, SubChunksThatOverrunTheirParentEndTheWalk)
{
    // The second "dire" claims more bytes than "dlst" holds; the third is never reached.
    const std::string first = chunk("dire", number_field("type", fourcc_of("TEXT")) + string_field("fnam", "a"));
    // Claims 400 bytes but holds only 8 + 12 = 20.
    const std::string broken = std::string("dire") + be32(400) + number_field("type", 1);
    // A field whose size overruns its "dire" ends that entry's fields; a short number is passed over.
    const std::string fields = number_field("type", fourcc_of("JSON")) + chunk("sz32", "ab") + "fnam" + be32(900);
    write_file("over.qjf", header(16) + chunk("dlst", first + chunk("dire", fields)) );
    xpcoll *coll = xpcoll_open("over.qjf", folder_id(), fourcc_of("qj@c"), 0, 0, nullptr);
    ASSERT_NE(coll, nullptr);
    ASSERT_EQ(linklist_getsize(coll->entries), 2);
    EXPECT_EQ(entry_at(coll, 1)->type, fourcc_of("JSON"));
    // The "sz32" field has 2 bytes where a number needs 4, so the size stays 0, and the
    // overrunning "fnam" leaves the name null. The entry is counted even so: an entry in the list
    // need not have a name.
    EXPECT_EQ(entry_at(coll, 1)->size, 0u);
    EXPECT_EQ(entry_at(coll, 1)->name, nullptr);
    object_free(coll);

    write_file("over.qjf", header(16) + chunk("dlst", first + broken));
    coll = xpcoll_open("over.qjf", folder_id(), fourcc_of("qj@c"), 0, 0, nullptr);
    ASSERT_NE(coll, nullptr);
    // Only the "dire" before the broken one became an entry.
    EXPECT_EQ(linklist_getsize(coll->entries), 1);
    object_free(coll);
}

TEST_F(CollectiveFormat, StringsAreCutAndMadeComposed)
{
    const std::string longname(700, 'n');
    // "e" and a combining acute accent come back as the composed letter.
    const std::string decomposed = "caf" "e\xCC\x81" ".txt";
    // The "rnam" text has no terminator and is the last thing in the file, so its end can only
    // come from the chunk's size.
    const std::string dire = string_field("fnam", longname) + string_field("auth", decomposed) +
                             chunk("rnam", "no zero byte");
    write_file("text.qjf", header(16) + chunk("dlst", chunk("dire", dire)));
    xpcoll *coll = xpcoll_open("text.qjf", folder_id(), fourcc_of("qj@c"), 0, 0, nullptr);
    ASSERT_NE(coll, nullptr);
    const xpcentry *e = entry_at(coll, 0);
    // Of the 700 bytes the first 511 are kept; a longer name is cut, not refused.
    EXPECT_EQ(std::string(e->name->name), longname.substr(0, 511));
    EXPECT_STREQ(e->author->name, "caf\xC3\xA9.txt");
    EXPECT_STREQ(e->rsrcname->name, "no zero byte");
    object_free(coll);
}

TEST_F(CollectiveFormat, DebuggingWritesTheDirectoryToTheLog)
{
    write_collective("dbg.qjf", {{"a", "TEXT", "xyz", XPCENTRY_LOAD}});
    LogCapture log;
    xpcoll_setdebug(1);
    xpcoll *coll = xpcoll_open("dbg.qjf", folder_id(), fourcc_of("qj@c"), 0, 0, nullptr);
    // The switch is not tied to one collective, so it is turned off before the assertion below,
    // which could leave the test early and keep it on for later tests.
    xpcoll_setdebug(0);
    ASSERT_NE(coll, nullptr);
    object_free(coll);
    for (const char *line : {"reading directory: starts at offset 19", "--- chunk type dire:", "  filename: a",
                             "  filetype: TEXT", "  size: 3", "  offset: 16", "  item flags: 1",
                             "  file mod date is zero", "-------", "---- end of directory for"})
        EXPECT_TRUE(log.contains(line)) << line;
    // A zero version gets no line, unlike the zero date, which is logged as such.
    EXPECT_FALSE(log.contains("version:"));
}

TEST_F(CollectiveFormat, ResourceTypesAddTheirFieldsAndHideFromNames)
{
    xpcoll *coll = nullptr;
    ASSERT_EQ(xpcoll_beginwrite("rsrc.qjf", folder_id(), &coll), 0);
    // The handle stays the caller's: it is freed right after the entry is added, before
    // xpcoll_endwrite, and the entry stays usable.
    char **h = sysmem_newhandle(2);
    xpcentry *e = xpcoll_addhandle(coll, h, "icon", fourcc_of("rsrc"), fourcc_of("ICON"), 128, 0, 5);
    sysmem_freehandle(h);
    ASSERT_NE(e, nullptr);
    // Flags were passed as 0; the "rsrc" type alone sets this one.
    EXPECT_EQ(e->flags, XPCENTRY_NOT_BY_NAME);
    xpcoll_endwrite(coll);
    object_free(coll);
    const std::string bytes = read_file("rsrc.qjf");
    // Searching for both fields joined together also proves that they lie next to each other and
    // in this order.
    EXPECT_NE(bytes.find(number_field("rsrc", fourcc_of("ICON")) + number_field("rsid", 128)), std::string::npos);
    EXPECT_NE(bytes.find(number_field("flag", XPCENTRY_NOT_BY_NAME) + number_field("mdat", 5)), std::string::npos);
}

TEST_F(CollectiveFormat, AFileIsCopiedWholeAsAnEntry)
{
    make_file("source.txt", "0123456789");
    xpcoll *coll = nullptr;
    ASSERT_EQ(xpcoll_beginwrite("file.qjf", folder_id(), &coll), 0);
    sysfile_handle source = nullptr;
    ASSERT_EQ(path_opensysfile("source.txt", folder_id(), &source, READ_PERM), 0);
    xpcentry *e = xpcoll_addfilehandle(coll, "source.txt", source, fourcc_of("TEXT"), 7, XPCENTRY_MAIN);
    // The source can be closed before xpcoll_endwrite because its bytes were copied when the entry
    // was added.
    sysfile_close(source);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->offset, 16u);
    EXPECT_EQ(e->size, 10u);
    EXPECT_EQ(e->date, 7u);
    xpcoll_endwrite(coll);
    object_free(coll);
    EXPECT_EQ(read_file("file.qjf").substr(16, 10), "0123456789");
}

// A list object stands in for an encryptor that lacks the method to encrypt. The entry is refused
// rather than written plain, and the collective stays open for further entries.
TEST_F(CollectiveFormat, AnEncryptorThatDoesNotEncryptRefusesTheEntry)
{
    _linklist *not_an_encryptor = linklist_new();
    xpcoll_setencryptor(fourcc_of("TEXT"), &not_an_encryptor->ob, gensym("decoder"));
    xpcoll *coll = nullptr;
    ASSERT_EQ(xpcoll_beginwrite("enc.qjf", folder_id(), &coll), 0);
    char **h = sysmem_newhandle(1);
    EXPECT_EQ(xpcoll_addhandle(coll, h, "a", fourcc_of("TEXT"), 0, 0, 0, 0), nullptr);
    EXPECT_TRUE(was_posted("xpcoll_addhandle: encryptor doesn't encrypt!"));
    // The refused entry leaves no trace in the list, so the directory will not name it.
    EXPECT_EQ(linklist_getsize(coll->entries), 0);
    // Other types are written plain.
    EXPECT_NE(xpcoll_addhandle(coll, h, "b", fourcc_of("JSON"), 0, 0, 0, 0), nullptr);
    sysmem_freehandle(h);
    // The registration belongs to the type, not to this collective, so it is removed before the
    // object it points to is freed.
    xpcoll_setencryptor(fourcc_of("TEXT"), nullptr, nullptr);
    object_free(not_an_encryptor);
    xpcoll_endwrite(coll);
    object_free(coll);
}

TEST_F(CollectiveFormat, ACollectiveThatCannotBeCreatedIsReported)
{
    xpcoll *coll = nullptr;
    // The folder "none" was not made. On failure the caller's pointer stays null, so no
    // xpcoll_endwrite or object_free follows.
    EXPECT_EQ(xpcoll_beginwrite("none/x.qjf", folder_id(), &coll), -1);
    EXPECT_EQ(coll, nullptr);
    bool reported = false;
    // The message ends in an error number that is left open here, so only its beginning is
    // compared.
    for (const std::string &text : posted_texts())
        reported |= text.rfind("none/x.qjf: can't create file error ", 0) == 0;
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace vorl::test
