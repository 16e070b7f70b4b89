// sysfile_test.cpp: open files in memory and on disk: positions, growth of a writable handle, whole
// files into handles and text written with converted line breaks.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>

#include "kernel/object/object_test_support.h"
#include "vorl/path.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::test;

class Sysfile : public ::testing::Test {
protected:
    void SetUp() override { objects_up(); }

    static std::string temp_file(const char *name)
    {
        const auto folder = std::filesystem::path(VORL_BINARY_DIR) / "test-home";
        std::filesystem::create_directories(folder);
        return (folder / name).string();
    }

    static std::string contents(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(Sysfile, MemoryPositionsStayInsideTheData)
{
    char **h = sysmem_newhandle(20);
    sysfile_handle f = nullptr;
    ASSERT_EQ(sysfile_openhandle(h, 0, &f), 0);
    int64_t position = -1;
    sysfile_setpos(f, 2, 0);
    sysfile_setpos(f, 3, -10);
    sysfile_getpos(f, &position);
    EXPECT_EQ(position, 10);
    sysfile_setpos(f, 3, -100);
    sysfile_getpos(f, &position);
    EXPECT_EQ(position, 0);
    sysfile_setpos(f, 2, -40);
    sysfile_getpos(f, &position);
    EXPECT_EQ(position, 0);
    sysfile_setpos(f, 2, 0);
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
    sysfile_seteof(f, 0);
    uint64_t count = 10;
    ASSERT_EQ(sysfile_write(f, &count, "0123456789"), 0);
    int64_t length = 0;
    sysfile_geteof(f, &length);
    EXPECT_EQ(length, 10);
    EXPECT_EQ(sysmem_handlesize(h), 20);
    sysfile_close(f);  // trims the handle to the length and leaves it to the caller
    EXPECT_EQ(sysmem_handlesize(h), 10);
    sysmem_freehandle(h);
}

TEST_F(Sysfile, TextIsWrittenWithTheAskedLineBreaksAndTheFileCut)
{
    const std::string path = temp_file("lines.txt");
    std::ofstream(path) << "a much longer text than what follows";
    const char text[] = "one\r\ntwo\rthree\n";
    char **h = sysmem_newhandle(sizeof text);  // with its zero byte, which is not written
    std::memcpy(*h, text, sizeof text);
    for (const auto &[flags, expected] : {std::pair{long{TEXT_LB_PC}, "one\r\ntwo\r\nthree\r\n"},
                                          std::pair{long{TEXT_LB_UNIX}, "one\ntwo\nthree\n"},
                                          std::pair{0L, "one\r\ntwo\rthree\n"}}) {
        sysfile_handle f = nullptr;
        ASSERT_EQ(path_createsysfile(path.c_str(), 0, 0, &f), 0);
        ASSERT_EQ(sysfile_writetextfile(f, h, flags), 0);
        sysfile_close(f);
        EXPECT_EQ(contents(path), expected);
    }
    sysmem_freehandle(h);
}

TEST_F(Sysfile, WholeFileIntoAHandle)
{
    const std::string path = temp_file("whole.txt");
    std::ofstream(path) << "hello";
    sysfile_handle f = nullptr;
    ASSERT_EQ(path_opensysfile(path.c_str(), 0, &f, READ_PERM), 0);
    char **h = nullptr;
    ASSERT_EQ(sysfile_readtohandle(f, &h), 0);
    EXPECT_EQ(std::string(*h, static_cast<size_t>(sysmem_handlesize(h))), "hello");
    sysfile_close(f);
    sysmem_freehandle(h);
    EXPECT_EQ(path_opensysfile("/nonexistent/x", 0, &f, READ_PERM), -1);
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(path_opensysfile("relative.txt", 0, &f, READ_PERM), -1);
}

}  // namespace
