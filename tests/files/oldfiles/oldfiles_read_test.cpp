// oldfiles_read_test.cpp: reading older patcher files: the compiled form and its refused heads, the
// text form in its encodings, and compiled files evaluated as they are read.
#include "files/oldfiles/oldfiles.h"
#include "kernel/buffers/compiled_codec.h"
#include "oldfiles_support.h"
#include "support/kernel/table_maker.h"

namespace vorl::test {
namespace {

using OldfilesRead = OldfilesTest;

// A compiled file is a four-byte head, then records. As the atoms read back below show, 0x70 takes
// symbol index 0: its first use carries the text "foo" up to a zero byte, and the later bare 0x70
// means foo again. 0x51 is the number 1, 0xA0 a semicolon and 0xC1 is $1. The literal is split
// after \x70 because the f of foo would otherwise count as a hex digit, and the length 13 is given
// because the text holds zero bytes.
const std::string small_compiled = std::string("\x02\0\0\0\x70" "foo\0\x51\xA0\x70\xC1", 13);

TEST_F(OldfilesRead, SmallCompiledFile)
{
    const std::string file = write_bytes("small.vrlb", small_compiled);
    // The buffer starts with an atom of its own, so the check on the result also proves that a
    // read replaces the old contents and does not append to them.
    binbuf *x = from_text("replaced");
    EXPECT_EQ(binbuf_read(x, file.c_str(), 0, 1), 0);
    EXPECT_EQ(described(x), "sym:foo long:1 semi sym:foo dollar:1");
}

// A head that is refused, with what binbuf_read answers and posts for it.
struct HeadCase {
    const char *name;
    std::string bytes;
    long read_result;
    // The part of the report that follows the file's path.
    const char *read_report;
};

class OldfilesHead : public OldfilesRead, public ::testing::WithParamInterface<HeadCase> {};

// binbuf_read tells the refused heads apart by result and report, while bf_fastload answers null
// and posts the same text for all of them.
TEST_P(OldfilesHead, RefusedWithItsReport)
{
    const std::string file = write_bytes("head.vrlb", GetParam().bytes);
    EXPECT_EQ(binbuf_read(empty(), file.c_str(), 0, 1), GetParam().read_result);
    EXPECT_TRUE(was_posted(file + GetParam().read_report));
    // Clearing the posts here makes the last check see bf_fastload's report alone.
    core_double().clear();
    EXPECT_EQ(bf_fastload(file.c_str(), 0, 1, 0, nullptr), nullptr);
    EXPECT_TRUE(was_posted(file + ": can't open, bad header."));
}

// Version4 has a whole head with a version that is not accepted. Short ends inside the four-byte
// head, so it fails as a read past the end of the file. OldestForm has 1 as its fourth byte and
// gets the result 1, where the other two get -1. The explicit lengths keep the zero bytes, at
// which a plain literal would end.
INSTANTIATE_TEST_SUITE_P(Cases, OldfilesHead,
                         ::testing::Values(HeadCase{"Version4", std::string("\x04\0\0\0\x51", 5), -1, ": bad magic number"},
                                           HeadCase{"Short", std::string("\x02\0", 2), -1, ": error -39 reading file"},
                                           HeadCase{"OldestForm", std::string("\0\0\0\x01\x51", 5), 1,
                                                    ": can't read old format files"}),
                         CaseName());

// A head, and the flag expected for it: 1 for the newer form, 0 for the oldest.
struct FormatCase {
    const char *name;
    std::string bytes;
    short newformat;
};

class OldfilesFormat : public OldfilesRead, public ::testing::WithParamInterface<FormatCase> {};

// Only a fourth byte of 1 marks the oldest form; the version itself is checked later.
TEST_P(OldfilesFormat, FourthByteTellsTheOldestForm)
{
    const std::string file = write_bytes("head.vrlb", GetParam().bytes);
    // Neither call may answer -1, so presetting it shows that the flag was really written. It is
    // set again before bf_chktype for the same reason.
    short newformat = -1;
    EXPECT_EQ(bf_newformat(file.c_str(), 0, &newformat), 0);
    EXPECT_EQ(newformat, GetParam().newformat);
    newformat = -1;
    sysfile_handle f = bf_chktype(file.c_str(), 0, &newformat);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(newformat, GetParam().newformat);
    // bf_chktype looks at the head but hands the file back at position 0, so that the next reader
    // meets the head again. The handle belongs to the caller, who closes it.
    int64_t position = -1;
    EXPECT_EQ(sysfile_getpos(f, &position), 0);
    EXPECT_EQ(position, 0);
    sysfile_close(f);
    EXPECT_TRUE(posted_texts().empty());
}

// Version4 counts as the newer form here although the reads above refuse it, and nothing is posted
// about it.
INSTANTIATE_TEST_SUITE_P(Cases, OldfilesFormat,
                         ::testing::Values(FormatCase{"Version2", std::string("\x02\0\0\0", 4), 1},
                                           FormatCase{"Version4", std::string("\x04\0\0\0\x51", 5), 1},
                                           FormatCase{"OldestForm", std::string("\0\0\0\x01", 4), 0}),
                         CaseName());

// bf_newformat reports only what cannot be opened; bf_chktype also what cannot be read.
TEST_F(OldfilesRead, FormatChecksReportWhatCannotBeOpenedOrRead)
{
    const std::string missing = path_of("missing");
    short newformat = 0;
    EXPECT_EQ(bf_newformat(missing.c_str(), 0, &newformat), 1);
    EXPECT_EQ(bf_chktype(missing.c_str(), 0, &newformat), nullptr);
    // A folder can be opened but not read, so its report says "reading" where the one for the
    // missing path says "opening".
    const std::string folder = path_of("folder");
    std::filesystem::create_directory(folder);
    EXPECT_EQ(bf_chktype(folder.c_str(), 0, &newformat), nullptr);
    // With three bytes there is no fourth byte to be 1, so bf_newformat answers the newer form
    // without a report. bf_chktype needs all four and reports the end of the file. Five calls
    // therefore leave four reports.
    const std::string shorter = write_bytes("short.vrlb", std::string("\0\0\0", 3));
    EXPECT_EQ(bf_newformat(shorter.c_str(), 0, &newformat), 0);
    EXPECT_EQ(newformat, 1);
    EXPECT_EQ(bf_chktype(shorter.c_str(), 0, &newformat), nullptr);
    EXPECT_EQ(posted_texts(),
              (std::vector<std::string>{missing + ": error -1 opening file", missing + ": error -1 opening file",
                                        folder + ": error -21 reading file", shorter + ": error -39 reading file"}));
}

// Without the compiled flag the file's version is checked but no compiled read starts.
TEST_F(OldfilesRead, OpeningWithoutTheCompiledFlagStartsNoRead)
{
    const std::string file = write_bytes("small.vrlb", small_compiled);
    short newformat = 0;
    sysfile_handle f = bf_chktype(file.c_str(), 0, &newformat);
    ASSERT_NE(f, nullptr);
    // The flag 0 makes this succeed without starting a read, so the handle can be closed at once
    // and bf_getatom then finds nothing to read from. close_read after it adds no second report:
    // the two calls together post one line.
    EXPECT_EQ(bf_openfromtoolfile(f, 0), 0);
    sysfile_close(f);
    atom a;
    EXPECT_EQ(bf_getatom(&a), -1);
    oldfiles::close_read(file.c_str());
    EXPECT_EQ(posted_texts(), std::vector<std::string>{"no text yet"});
}

// The same failure to open is worded differently by the compiled read, the text read and
// bf_fastload. The list is compared whole, so the reports must also come in the order of the
// calls.
TEST_F(OldfilesRead, MissingFilesAreReportedByEachReader)
{
    const std::string file = path_of("missing");
    EXPECT_EQ(binbuf_read(empty(), file.c_str(), 0, 1), -1);
    EXPECT_EQ(binbuf_read(empty(), file.c_str(), 0, 0), -1);
    EXPECT_EQ(bf_fastload(file.c_str(), 0, 1, 0, nullptr), nullptr);
    EXPECT_EQ(posted_texts(), (std::vector<std::string>{file + ": error -1 opening file", file + ": can't load, error -1",
                                                        file + ": can't open, error -1"}));
}

// The bytes of a text file and the atoms they should give, in the notation of described().
struct TextCase {
    const char *name;
    std::string bytes;
    const char *atoms;
};

class OldfilesText : public OldfilesRead, public ::testing::WithParamInterface<TextCase> {};

TEST_P(OldfilesText, ReadInAnyEncoding)
{
    const std::string file = write_bytes("text.txt", GetParam().bytes);
    binbuf *x = empty();
    EXPECT_EQ(binbuf_read(x, file.c_str(), 0, 0), 0);
    EXPECT_EQ(described(x), GetParam().atoms);
}

// A line break only separates atoms, while commas and semicolons become atoms themselves. The byte
// order mark is dropped. A lone 0x8E is not valid UTF-8, so it is taken as Mac Roman and becomes
// the two bytes C3 A9. The UTF-16 text holds zero bytes and so needs its length: two for the mark
// and two for each of three characters make 8. An empty file reads well and gives no atoms.
INSTANTIATE_TEST_SUITE_P(
    Cases, OldfilesText,
    ::testing::Values(TextCase{"Plain", "r foo 1, 2;\nr bar", "sym:r sym:foo long:1 comma long:2 semi sym:r sym:bar"},
                      TextCase{"ByteOrderMark", "\xEF\xBB\xBFr caf\xC3\xA9;", "sym:r sym:caf\xC3\xA9 semi"},
                      TextCase{"MacRoman", "r caf\x8E;", "sym:r sym:caf\xC3\xA9 semi"},
                      TextCase{"Utf16", std::string("\xFF\xFEr\0 \0x\0", 8), "sym:r sym:x"},
                      TextCase{"Empty", "", ""}),
    CaseName());

class OldfilesLoad : public OldfilesRead {
protected:
    // Messages that begin with the symbol r reach this receiver, and the call log shows them under
    // the label R.
    BoundReceiver r{"r", "R"};
};

TEST_F(OldfilesLoad, FastloadEvaluatesWithArgumentsAndConvertsMacRoman)
{
    // r foo $1 caf<Mac Roman e acute>; r 7
    const std::string bytes = std::string("\x02\0\0\0\x70r\0\x71" "foo\0\xC1\x72" "caf\x8E\0\xA0\x70\x57", 23);
    const std::string file = write_bytes("load.vrlb", bytes);
    // $1 takes the second element, "arg"; the first one is never filled in. The second message has
    // no semicolon and is sent when the records end, its lone number arriving as "int 7".
    std::vector<atom> args = {long_atom(0), sym_atom("arg")};
    bf_fastload(file.c_str(), 0, 1, 2, args.data());
    EXPECT_EQ(call_log(), (std::vector<std::string>{"R foo arg caf\xC3\xA9", "R int 7"}));
}

// An older table file loads as a table object, whatever the size of its numbers: the numbers go to the
// table maker, whose table is answered.
TEST_F(OldfilesLoad, FastloadMakesTablesOfTableFiles)
{
    // The two numbers come in different sizes: 0x55 holds 5 in the byte itself, while 0x12 is
    // followed by two bytes, low byte first, so 2C 01 is 0x012C, or 300.
    const std::string file = write_bytes("t.vrlb", std::string("\x02\0\0\0\x70table\0\x55\x12\x2C\x01", 15));
    // The maker has to be in place before the load, since the numbers are handed to it during the
    // call.
    TableMaker tables;
    void *t = bf_fastload(file.c_str(), 0, 1, 0, nullptr);
    ASSERT_EQ(tables.made().size(), 1u);
    EXPECT_EQ(t, tables.made().front());
    EXPECT_EQ(tables.tables().front(), (std::vector<int64_t>{5, 300}));
    EXPECT_TRUE(call_log().empty());
}

TEST_F(OldfilesLoad, SinglefastEvaluatesAHandle)
{
    // The head's version is 3 here, which is accepted as 2 is; changing that byte to 4 below gets
    // the same data refused, with null and no further message.
    const std::string bytes = std::string("\x03\0\0\0\x70r\0\x71go\0", 11);
    char **h = sysmem_newhandle(static_cast<long>(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    bf_singlefast(h, static_cast<long>(bytes.size()), 0, nullptr);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"R go"}));
    (*h)[0] = 4;
    EXPECT_EQ(bf_singlefast(h, static_cast<long>(bytes.size()), 0, nullptr), nullptr);
    EXPECT_EQ(call_log().size(), 1u);
    // bf_singlefast leaves the handle with its caller, which is why it could be changed and passed
    // a second time.
    sysmem_freehandle(h);
}

// A read stops at an invalid record, and at a record that the end of the file cuts off, which is
// reported as a read error at the end of the file; the atoms before it are kept or evaluated.
struct StopCase {
    const char *name;
    std::string record;
    const char *report;  // "%s" stands for the name of what was read
};

class OldfilesStop : public OldfilesLoad, public ::testing::WithParamInterface<StopCase> {
protected:
    // "r 1" and then the record.
    std::string bytes() const { return std::string("\x02\0\0\0\x70r\0\x51", 8) + GetParam().record; }
    // Puts the name in place of the first "%s". A report without one, such as "bad file byte 64",
    // is returned as it stands.
    std::vector<std::string> report_of(const std::string &name) const
    {
        std::string report = GetParam().report;
        if (const auto at = report.find("%s"); at != std::string::npos)
            report.replace(at, 2, name);
        return {report};
    }
};

TEST_P(OldfilesStop, AtomsBeforeTheStopAreKeptOrEvaluated)
{
    const std::string file = write_bytes("stop.vrlb", bytes());
    binbuf *x = from_text("replaced");
    // A stop inside the records still answers 0, unlike a refused head: it shows in the posted
    // report alone.
    EXPECT_EQ(binbuf_read(x, file.c_str(), 0, 1), 0);
    EXPECT_EQ(described(x), "sym:r long:1");
    EXPECT_EQ(posted_texts(), report_of(file));

    // This empties the posts but not the call log. The first load therefore logs one "R int 1",
    // and the load from the handle below finds two.
    core_double().clear();
    bf_fastload(file.c_str(), 0, 1, 0, nullptr);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"R int 1"}));
    EXPECT_EQ(posted_texts(), report_of(file));

    core_double().clear();
    const std::string b = bytes();
    char **h = sysmem_newhandle(static_cast<long>(b.size()));
    std::memcpy(*h, b.data(), b.size());
    bf_singlefast(h, static_cast<long>(b.size()), 0, nullptr);
    sysmem_freehandle(h);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"R int 1", "R int 1"}));
    // Data in memory has no path, so the report carries the function's own name.
    EXPECT_EQ(posted_texts(), report_of("bf_singlefast"));

    core_double().clear();
    // A whole file read afterwards must come out complete. Its index 0 is foo where the stopped
    // data had r, so symbols left over from the stopped read would show here.
    EXPECT_EQ(binbuf_read(x, write_bytes("whole.vrlb", small_compiled).c_str(), 0, 1), 0);
    EXPECT_EQ(described(x), "sym:foo long:1 semi sym:foo dollar:1");
    EXPECT_TRUE(posted_texts().empty());
}

// 0x40 is 64, the number in the report, and the valid 0x51 after it is not read, as the read does
// not pick up again. The others end early: 0x12 wants two bytes and gets one, 0x14 wants four and
// gets three, 0x24 wants four and gets two, and the text "fo" has no closing zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, OldfilesStop,
    ::testing::Values(StopCase{"InvalidKind", "\x40\x51", "bad file byte 64"},
                      StopCase{"LongHalf", "\x12\x2C", "%s: error -39 reading file"},
                      StopCase{"LongThreeQuarters", "\x14\x01\x02\x03", "%s: error -39 reading file"},
                      StopCase{"FloatHalf", std::string("\x24\0\0", 3), "%s: error -39 reading file"},
                      StopCase{"TextWithoutZero", "\x71" "fo", "%s: error -39 reading file"},
                      StopCase{"IndexMissing", "\x31", "%s: error -39 reading file"},
                      StopCase{"DollarIndexHalf", "\xD2\x01", "%s: error -39 reading file"}),
    CaseName());

}  // namespace
}  // namespace vorl::test
