// toolfile_test.cpp: the buffered byte reader and writer: writing across buffer flushes, reading
// across refills, seeking, reading from a handle, moving the rest of a file into memory, and the
// version check of compiled files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "kernel/object/object_test_support.h"
#include "kernel/sysfile/sysfile_test_support.h"
#include "vorl/sysmem.h"
#include "vorl/toolfile.h"

namespace {

using namespace vorl::test;

// These tests write and read a small file through t_toolfile and check return values, file size
// and contents. A file is written, freed so that its size on disk can be checked, then opened
// again for reading. The other tests start from a handle or from a file made by a plain stream.
// Each test frees its t_toolfile through the ob member, and a handle it made stays its own to free
// afterwards.
class ToolFile : public ::testing::Test {
protected:
    void SetUp() override { objects_up(); }

    // 1300 bytes, so that reading and writing cross the 512-byte buffer twice.
    static std::string sample()
    {
        std::string bytes;
        // Neighbouring bytes differ by 7 modulo 256, so a byte lost or doubled at a buffer edge
        // shifts the rest and shows in the comparison. Byte 1000, for example, is 7000 % 256 = 88.
        for (int i = 0; i < 1300; ++i)
            bytes += static_cast<char>(i * 7 % 256);
        return bytes;
    }
};

TEST_F(ToolFile, WritesAndReadsAcrossTheBuffer)
{
    const std::string path = temp_file("tool.bin");
    std::ofstream(path) << std::string(5000, 'x');  // emptied when made for writing
    const std::string bytes = sample();
    t_toolfile *out = toolfile_new(path.c_str(), 0, 0x54455854);
    ASSERT_NE(out, nullptr);
    // One byte goes first, so the block write after it starts at offset 1 and does not line up
    // with the buffer.
    EXPECT_EQ(toolfile_putc(out, bytes[0]), 0);
    EXPECT_EQ(toolfile_fwrite(out, bytes.data() + 1, 1299), 1299);
    EXPECT_EQ(toolfile_fwrite(out, bytes.data(), 0), 0);
    EXPECT_EQ(toolfile_error(out), 0);
    // Freed before the size is looked at, since the last part of the 1300 bytes may still be in
    // the buffer until then.
    freeobject(&out->ob);
    EXPECT_EQ(std::filesystem::file_size(path), 1300u);

    t_toolfile *in = toolfile_new(path.c_str(), 0, 0);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(toolfile_length(in), 1300);
    std::string read(1300, '\0');
    EXPECT_EQ(toolfile_getc(in), static_cast<unsigned char>(bytes[0]));
    // More is asked for than is left: the answer is the 1299 bytes really read, which is also all
    // the room there is behind the first one.
    EXPECT_EQ(toolfile_fread(in, read.data() + 1, 2000), 1299);
    read[0] = bytes[0];
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(toolfile_getc(in), -1);
    // Seeking back works even after a read has met the end of the file.
    toolfile_seek(in, 1000);
    EXPECT_EQ(toolfile_getc(in), static_cast<unsigned char>(bytes[1000]));
    freeobject(&in->ob);
    EXPECT_EQ(toolfile_new("/nonexistent/tool.bin", 0, 0), nullptr);
}

TEST_F(ToolFile, ReadsFromAHandleAndKeepsItsLockState)
{
    char **h = sysmem_newhandle(4);
    std::memcpy(*h, "abcd", 4);
    t_toolfile *tf = toolfile_fromhandle(h, 3);
    ASSERT_NE(tf, nullptr);
    char buffer[8] = {};
    // Reading stops after the 3 bytes given to toolfile_fromhandle, although the handle holds 4
    // and toolfile_length answers 4. The zeroed buffer ends the text for the string comparison.
    EXPECT_EQ(toolfile_fread(tf, buffer, 8), 3);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(toolfile_getc(tf), -1);
    toolfile_seek(tf, 1);
    EXPECT_EQ(toolfile_getc(tf), 'b');
    EXPECT_EQ(toolfile_length(tf), 4);
    freeobject(&tf->ob);
    EXPECT_EQ(sysmem_lockhandle(h, 0), 0);  // unlocked again, as it was
    sysmem_freehandle(h);
}

TEST_F(ToolFile, BurpMovesTheRestIntoMemory)
{
    const std::string path = temp_file("burp.bin");
    const std::string bytes = sample();
    std::ofstream(path, std::ios::binary) << bytes;
    t_toolfile *tf = toolfile_new(path.c_str(), 0, 0);
    ASSERT_NE(tf, nullptr);
    EXPECT_EQ(toolfile_getc(tf), static_cast<unsigned char>(bytes[0]));
    // One byte is already taken, so memory receives the other 1299 and reading goes on at
    // bytes[1].
    toolfile_burp(tf);
    EXPECT_EQ(tf->file, nullptr);
    EXPECT_EQ(tf->from_memory, 1);
    std::string rest(1299, '\0');
    EXPECT_EQ(toolfile_fread(tf, rest.data(), 1299), 1299);
    EXPECT_EQ(rest, bytes.substr(1));
    // The data moved into memory is released by its own call, while tf still exists to name it.
    toolfile_freedata(tf);
    freeobject(&tf->ob);
}

TEST_F(ToolFile, OnlyVersionsTwoAndThreeAreRead)
{
    char **h = sysmem_newhandle(1);
    t_toolfile *tf = toolfile_fromhandle(h, 1);
    for (const auto &[code, expected] : {std::pair{0L, 1L}, {1L, 1L}, {2L, 0L}, {3L, 0L}, {4L, 1L}}) {
        // The answer is 0 for a version that is read and 1 for one that is refused; the version is
        // stored in tf either way.
        EXPECT_EQ(toolfile_check(tf, code), expected) << code;
        EXPECT_EQ(tf->version, code);
    }
    freeobject(&tf->ob);
    sysmem_freehandle(h);
}

}  // namespace
