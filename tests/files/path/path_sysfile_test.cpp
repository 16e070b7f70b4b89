// path_sysfile_test.cpp: files opened and read whole by their native names (path identifier 0) through
// the path code, and the names it cannot open or read.
#include <string>

#include "path_support.h"
#include "vorl/path.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using Sysfile = PathTest;

TEST_F(Sysfile, WholeFileIntoAHandle)
{
    const std::string path = make_file("whole.txt", "hello");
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

TEST_F(Sysfile, TextFileByNameReportsWhyItFailed)
{
    const std::string path = make_file("byname.txt", "a\r\nb");
    char **h = nullptr;
    long size = 0;
    ASSERT_EQ(readtohandle(path.c_str(), 0, &h, &size), 0);
    EXPECT_EQ(std::string(*h, static_cast<size_t>(size)), "a\nb");
    sysmem_freehandle(h);
    EXPECT_EQ(readtohandle("/nonexistent/x", 0, &h, &size), 1);
    EXPECT_EQ(h, nullptr);
}

}  // namespace
}  // namespace vorl::test
