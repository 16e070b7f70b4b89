// sysfile_test.cpp: open files in memory and on disk (opened by their native path): positions, windows
// into files, the caller's blocks, growth of a writable handle, whole files into blocks, copies between
// files, uncached reads and writes and text written with converted line breaks. Opening and reading files
// by name is the path code's (tests/files/path/path_sysfile_test.cpp).
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "kernel/object/object_test_support.h"
#include "kernel/sysfile/sysfile_native.h"
#include "kernel/sysfile/sysfile_test_support.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::test;
using vorl::platform::ForkAccess;

class Sysfile : public ::testing::Test {
protected:
    void SetUp() override { objects_up(); }
};

TEST_F(Sysfile, MemoryPositionsStayInsideTheData)
{
    char **h = sysmem_newhandle(20);
    sysfile_handle f = nullptr;
    ASSERT_EQ(sysfile_openhandle(h, 0, &f), 0);
    int64_t position = -1;
    // Mode 2 counts from the end and mode 3 from the current position: 20 + 0, then 20 - 10 = 10.
    sysfile_setpos(f, 2, 0);
    sysfile_setpos(f, 3, -10);
    sysfile_getpos(f, &position);
    EXPECT_EQ(position, 10);
    // 10 - 100 would be -90; a move before the start stops at 0 and is no error.
    sysfile_setpos(f, 3, -100);
    sysfile_getpos(f, &position);
    EXPECT_EQ(position, 0);
    sysfile_setpos(f, 2, -40);
    sysfile_getpos(f, &position);
    EXPECT_EQ(position, 0);
    sysfile_setpos(f, 2, 0);
    // The count goes in as the bytes wanted and comes back as the bytes read. At the end of a file
    // in memory that is 0, and the call still answers 0.
    uint64_t count = 5;
    char buffer[5];
    EXPECT_EQ(sysfile_read(f, &count, buffer), 0);
    EXPECT_EQ(count, 0u);
    sysfile_close(f);
    sysmem_freehandle(h);
}

TEST_F(Sysfile, AGrowingHandleDoublesPastTheEnd)
{
    char **h = sysmem_newhandle(4);
    sysfile_handle f = nullptr;
    sysfile_openhandle(h, SYSFILE_WRITABLE | SYSFILE_GROWS, &f);
    // Length and handle size are separate things: the file is emptied here, and the write below
    // then sets the length to 10 while the handle grows further.
    sysfile_seteof(f, 0);
    uint64_t count = 10;
    ASSERT_EQ(sysfile_write(f, &count, "0123456789"), 0);
    int64_t length = 0;
    sysfile_geteof(f, &length);
    EXPECT_EQ(length, 10);
    // Room is made for twice the end of the write: 2 * 10 = 20. The spare half goes when the file
    // is closed.
    EXPECT_EQ(sysmem_handlesize(h), 20);
    sysfile_close(f);  // trims the handle to the length and leaves it to the caller
    EXPECT_EQ(sysmem_handlesize(h), 10);
    sysmem_freehandle(h);
}

TEST_F(Sysfile, TextIsWrittenWithTheAskedLineBreaksAndTheFileCut)
{
    const std::string path = temp_file("lines.txt");
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the file is opened again.
    std::ofstream(path) << "a much longer text than what follows";
    const char text[] = "one\r\ntwo\rthree\n";
    char **h = sysmem_newhandle(sizeof text);  // with its zero byte, which is not written
    std::memcpy(*h, text, sizeof text);
    // Each round overwrites the result of the one before. The 14 bytes of the TEXT_LB_UNIX round
    // follow 17 from the TEXT_LB_PC round, so a file left uncut would end in three stale bytes.
    for (const auto &[flags, expected] : {std::pair{long{TEXT_LB_PC}, "one\r\ntwo\r\nthree\r\n"},
                                          std::pair{long{TEXT_LB_UNIX}, "one\ntwo\nthree\n"},
                                          std::pair{0L, "one\r\ntwo\rthree\n"}}) {
        sysfile_handle f = nullptr;
        ASSERT_EQ(sysfile_open_native(path.c_str(), ForkAccess::read_write, true, &f), 0);
        ASSERT_EQ(sysfile_writetextfile(f, h, flags), 0);
        // Closed before the contents are compared, so that nothing written can still be held back
        // in a buffer.
        sysfile_close(f);
        EXPECT_EQ(contents(path), expected);
    }
    sysmem_freehandle(h);
}

// Positions of a window of 10 bytes at 5 in a file of 20, as memory and as a file on disk.
TEST_F(Sysfile, WindowsBoundEveryMoveAndRead)
{
    const std::string path = temp_file("window.bin");
    std::ofstream(path) << "abcdefghijklmnopqrst";
    char **h = sysmem_newhandle(20);
    std::memcpy(*h, "abcdefghijklmnopqrst", 20);
    sysfile_handle memory = nullptr;
    sysfile_openhandle(h, SYSFILE_DISPOSE, &memory);
    sysfile_handle disk = nullptr;
    ASSERT_EQ(sysfile_open_native(path.c_str(), ForkAccess::read, false, &disk), 0);
    struct Move {
        long mode;
        int64_t offset;
        int64_t expected;
    };
    // The entries run in order and those of mode 3 start from where the previous one stopped: {1,
    // 4} leaves 4, then {3, 2} gives 6 and {3, -99} stops at 0. Mode 0 leaves the position alone,
    // so its offset of 7 has no effect. Inserting or reordering entries changes the expected
    // values after them.
    const Move moves[] = {{1, 3, 3}, {1, -4, 0}, {1, 99, 10}, {2, 5, 10}, {2, -4, 6}, {2, -20, 0},
                          {1, 4, 4},  {3, 2, 6},  {3, -99, 0}, {3, 99, 10}, {3, -10, 0}, {0, 7, 0}};
    for (sysfile_handle f : {memory, disk}) {
        // From here on positions count from the window's start, 0 to 10, and the length is the
        // window's and not the 20 bytes of the file.
        sysfile_subfile(f, 5, 10);
        int64_t length = 0;
        sysfile_geteof(f, &length);
        EXPECT_EQ(length, 10);
        for (const Move &m : moves) {
            ASSERT_EQ(sysfile_setpos(f, m.mode, m.offset), 0);
            int64_t at = -1;
            sysfile_getpos(f, &at);
            EXPECT_EQ(at, m.expected) << "mode " << m.mode << " offset " << m.offset;
        }
        // Position 7 of the window is byte 12 of the file, the "m". The window ends before byte
        // 15, so 3 of the 8 bytes asked for arrive, and a read cut short by the window answers 0.
        sysfile_setpos(f, 1, 7);
        char buffer[8] = {};
        uint64_t count = 8;
        EXPECT_EQ(sysfile_read(f, &count, buffer), 0);
        EXPECT_EQ(std::string(buffer, count), "mno");
        // The previous read changed the count to 3, so it is set again before each call.
        count = 8;
        // With nothing left in the window the two kinds differ: the file on disk answers -39, the
        // one in memory 0. The count is 0 for both, so it is the count that tells the end in
        // either case.
        EXPECT_EQ(sysfile_read(f, &count, buffer), f == disk ? -39 : 0);
        EXPECT_EQ(count, 0u);
    }
    uint64_t count = 1;
    // The file was opened with ForkAccess::read, so the write is refused.
    EXPECT_EQ(sysfile_write(disk, &count, "x"), -1);
    sysfile_close(disk);
    // Opened with SYSFILE_DISPOSE, the memory file disposes of h itself; freeing h here as well
    // would free it twice.
    sysfile_close(memory);
}

TEST_F(Sysfile, CallersBlockIsReadInPlaceAndNeverGrows)
{
    char block[] = "0123456789";
    sysfile_handle f = nullptr;
    // A block of the caller's cannot be moved to a larger place, so asking for growth fails at
    // opening.
    EXPECT_EQ(sysfile_openptrsize(block, 10, SYSFILE_WRITABLE | SYSFILE_GROWS, &f), -1);
    ASSERT_EQ(sysfile_openptrsize(block, 10, SYSFILE_WRITABLE, &f), 0);
    sysfile_setpos(f, 1, 8);
    uint64_t count = 5;
    // Only bytes 8 and 9 are left, so "ab" is written and the rest dropped. The call still answers
    // 0; a caller learns of the short write from the count alone.
    ASSERT_EQ(sysfile_write(f, &count, "abcde"), 0);
    EXPECT_EQ(count, 2u);
    EXPECT_STREQ(block, "01234567ab");
    // The length may shrink but not pass the block's 10 bytes. Cutting it to 4 changes only what
    // the file shows; the bytes behind it stay, as the last check proves.
    EXPECT_EQ(sysfile_seteof(f, 11), -1);
    EXPECT_EQ(sysfile_seteof(f, 4), 0);
    // sysfile_readtoptr reads from the position to the end, so without this move it would not
    // begin at the first byte.
    sysfile_setpos(f, 1, 0);
    char *copy = nullptr;
    ASSERT_EQ(sysfile_readtoptr(f, &copy), 0);
    EXPECT_EQ(std::string(copy, sysmem_ptrsize(copy)), "0123");
    sysmem_freeptr(copy);
    // The first read left the position at the end, so there is nothing to read. The call fails and
    // sets the pointer to null, so the freed block's address does not linger in it.
    EXPECT_EQ(sysfile_readtoptr(f, &copy), -1);
    EXPECT_EQ(copy, nullptr);
    sysfile_close(f);  // the block stays the caller's
    EXPECT_STREQ(block, "01234567ab");
}

TEST_F(Sysfile, SpoolCopyCutsTheDestinationAtItsPosition)
{
    const std::string path = temp_file("spool.txt");
    std::ofstream(path) << "old contents that are longer";
    char source[] = "new text";
    sysfile_handle from = nullptr;
    sysfile_openptrsize(source, 8, 0, &from);
    sysfile_handle to = nullptr;
    ASSERT_EQ(sysfile_open_native(path.c_str(), ForkAccess::read_write, true, &to), 0);
    // A count of 0 copies all that is left of the source. In the second round the file holds the 8
    // bytes of the first, and copying 3 leaves just "new": the destination ends where the copy
    // stopped.
    for (const auto &[count, expected] : {std::pair{0L, "new text"}, std::pair{3L, "new"}}) {
        sysfile_setpos(from, 1, 0);
        sysfile_setpos(to, 1, 0);
        ASSERT_EQ(sysfile_spoolcopy(from, to, count), 0);
        // Read through a second stream while the destination is still open, so the copied bytes
        // must have reached the file by the time the call returns.
        EXPECT_EQ(contents(path), expected);
    }
    // Four bytes are too few for the 8 copied, so the copy has to make the handle grow.
    char **h = sysmem_newhandle(4);
    sysfile_handle memory = nullptr;
    sysfile_openhandle(h, SYSFILE_WRITABLE | SYSFILE_GROWS, &memory);
    sysfile_setpos(from, 1, 0);
    ASSERT_EQ(sysfile_spoolcopy(from, memory, 0), 0);
    int64_t length = 0;
    sysfile_geteof(memory, &length);
    EXPECT_EQ(length, 8);
    // The handle is dereferenced only after the copy, as growing may have moved its data. The
    // length is given because the handle may hold spare room until the file is closed.
    EXPECT_EQ(std::string(*h, 8), "new text");
    sysfile_close(memory);
    sysmem_freehandle(h);
    sysfile_close(to);
    sysfile_close(from);
}

TEST_F(Sysfile, UncachedReadsAndWritesMoveLikeOthers)
{
    const std::string path = temp_file("uncached.txt");
    sysfile_handle f = nullptr;
    ASSERT_EQ(sysfile_open_native(path.c_str(), ForkAccess::read_write, true, &f), 0);
    uint64_t count = 5;
    // The write moves the position to 5, so the test goes back to 1 before reading.
    ASSERT_EQ(sysfile_write_possibly_unbuffered(f, &count, "hello", 0), 0);
    sysfile_setpos(f, 1, 1);
    char buffer[8] = {};
    count = 8;
    // Eight bytes are asked for and 4 are there: running into the end of the file itself answers
    // -39, yet the bytes read are delivered and counted.
    EXPECT_EQ(sysfile_read_possibly_unbuffered(f, &count, buffer, 0), -39);
    EXPECT_EQ(std::string(buffer, count), "ello");
    sysfile_close(f);
}

}  // namespace
