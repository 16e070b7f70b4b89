// readtextfile_test.cpp: text files read into handles: line breaks made those asked for (also across
// the reader's pieces), encodings judged and converted, binary data refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/object/object_test_support.h"
#include "vorl/charset.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::test;

class ReadTextFile : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the tests share one object layer and one
    // set of charset tables.
    static void SetUpTestSuite()
    {
        objects_up();
        charset_init();
    }

    // Reads the bytes as a file in memory with the flags; the handle's text, or "refused".
    static std::string read(const std::string &bytes, long flags)
    {
        char **data = sysmem_newhandle(static_cast<long>(bytes.size()));
        std::memcpy(*data, bytes.data(), bytes.size());
        sysfile_handle file = nullptr;
        // SYSFILE_DISPOSE hands the data handle to the file, which is why only text is freed
        // below.
        sysfile_openhandle(data, SYSFILE_DISPOSE, &file);
        char **text = sysmem_newhandle(0);
        const vorl_err err = sysfile_readtextfile(file, text, 0, flags);
        // The length comes from the handle's size, not from a terminator, so zero bytes in the
        // result count in the comparisons.
        std::string result = err ? "refused" : std::string(*text, static_cast<std::size_t>(sysmem_handlesize(text)));
        sysmem_freehandle(text);
        sysfile_close(file);
        return result;
    }
};

TEST_F(ReadTextFile, LineBreaksBecomeThoseAskedFor)
{
    // One break of each kind. The 7 bytes become 9 with TEXT_LB_PC and 6 with TEXT_LB_UNIX;
    // without a flag they stay as they are.
    const std::string lines = "a\r\nb\rc\n";
    EXPECT_EQ(read(lines, TEXT_LB_PC), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(read(lines, TEXT_LB_UNIX), "a\nb\nc\n");
    EXPECT_EQ(read(lines, 0), lines);
}

TEST_F(ReadTextFile, PairSplitBetweenPiecesIsOneBreak)
{
    // The return lands at offset 4095 and the line feed at 4096, so a boundary at 4096 falls
    // between them. Judged apart, they would give two breaks instead of one.
    const std::string text = std::string(4095, 'x') + "\r\ny";
    EXPECT_EQ(read(text, TEXT_LB_UNIX), std::string(4095, 'x') + "\ny");
}

TEST_F(ReadTextFile, EncodingsAreConvertedAndBinaryRefused)
{
    EXPECT_EQ(read("\xEF\xBB\xBFok", 0), "ok");
    // 0x8E alone is not valid UTF-8; it is taken as Mac Roman, where it is an e with an acute
    // accent, two bytes in UTF-8.
    EXPECT_EQ(read("caf\x8E", 0), "caf\xC3\xA9");
    // The length is given because the UTF-16 text holds zero bytes, at which a plain literal would
    // end.
    EXPECT_EQ(read(std::string("\xFF\xFEh\0i\0", 6), 0), "hi");
    EXPECT_EQ(read(std::string("a\0\0b", 4), 0), "refused");
    EXPECT_EQ(read(std::string("a\0\0b", 4), TEXT_ENCODING_RAW), std::string("a\0\0b", 4));
    EXPECT_EQ(read("ab", TEXT_NULL_TERMINATE), std::string("ab\0", 3));
    EXPECT_EQ(read(std::string(64, '\0'), 0), "refused");
}

TEST_F(ReadTextFile, LimitCutsOnlyUnconvertedText)
{
    char **data = sysmem_newhandle(6);
    std::memcpy(*data, "ab\ncd\n", 6);
    sysfile_handle file = nullptr;
    sysfile_openhandle(data, SYSFILE_DISPOSE, &file);
    char **text = sysmem_newhandle(0);
    // The limit keeps "ab\n", and the terminator comes on top of it, so the handle holds 4 bytes.
    ASSERT_EQ(sysfile_readtextfile_low(file, text, 3, TEXT_NULL_TERMINATE), 0);
    EXPECT_EQ(std::string(*text, static_cast<std::size_t>(sysmem_handlesize(text))), std::string("ab\n\0", 4));
    sysfile_setpos(file, 1, 0);
    // The same limit of 3 does not cut here: converting the breaks takes in all 6 bytes and gives
    // 8.
    ASSERT_EQ(sysfile_readtextfile_low(file, text, 3, TEXT_LB_PC), 0);
    EXPECT_EQ(std::string(*text, static_cast<std::size_t>(sysmem_handlesize(text))), "ab\r\ncd\r\n");
    sysmem_freehandle(text);
    sysfile_close(file);
}

}  // namespace
