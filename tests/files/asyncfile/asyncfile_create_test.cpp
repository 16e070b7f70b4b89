// asyncfile_create_test.cpp: handles of the queued file I/O made by name: created files, opened files,
// files that cannot be opened and handles without a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kernel/object/object_test_support.h"
#include "kernel/sysfile/sysfile_test_support.h"
#include "vorl/asyncfile.h"
#include "vorl/path.h"

namespace {

// Drives asyncfile_create through a fresh path opened for writing, an existing file opened for
// reading and names that yield no file, then uses the returned handle with the other asyncfile
// calls. A handle comes back even when the create call reports an error, so each test closes the
// one it was given. The parameterised suite derives from the plain fixture, so its cases get the
// same object set-up.
constexpr uint32_t text_type = 0x54455854;  // four characters: TEXT

class AsyncfileCreate : public testing::Test {
protected:
    void SetUp() override { vorl::test::objects_up(); }
};

TEST_F(AsyncfileCreate, ACreatedFileTakesQueuedWrites)
{
    const std::string path = vorl::test::temp_file("asyncfile_created");
    // A file left by an earlier run would turn this into a test of opening, not creating.
    std::filesystem::remove(path);
    _asyncfile *handle = nullptr;
    ASSERT_EQ(asyncfile_create(path.c_str(), 0, RW_PERM, text_type, &handle, 42), 0);
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(handle->file, nullptr);
    EXPECT_EQ(handle->mode, RW_PERM);
    EXPECT_EQ(handle->value, 42);
    char text[] = "written";
    _asyncfile_params p{};
    p.file = handle;
    // The result is read right after the call, so the request has to be waited for; p and text are
    // locals and must stay alive until it is done.
    p.flags = ASYNCFILE_FLAG_WAIT;
    // The seven letters of "written", without the terminating zero.
    p.requestcount = 7;
    p.buffer = text;
    ASSERT_EQ(asyncfile_write(&p), 0);
    EXPECT_EQ(p.result, 0);
    EXPECT_EQ(asyncfile_close(handle), 0);
    EXPECT_EQ(vorl::test::contents(path), "written");
}

TEST_F(AsyncfileCreate, AnExistingFileOpensForReading)
{
    const std::string path = vorl::test::temp_file("asyncfile_opened");
    std::ofstream(path, std::ios::binary) << "present";
    _asyncfile *handle = nullptr;
    ASSERT_EQ(asyncfile_create(path.c_str(), 0, READ_PERM, 0, &handle, 0), 0);
    int64_t eof = 0;
    EXPECT_EQ(asyncfile_geteof(handle, &eof), 0);
    EXPECT_EQ(eof, 7);
    asyncfile_close(handle);
}

struct NoFileCase {
    const char *name;
    const char *file;  // null: no name at all
};

class AsyncfileCreateNoFile : public AsyncfileCreate, public testing::WithParamInterface<NoFileCase> {};

TEST_P(AsyncfileCreateNoFile, GivesAHandleWithoutAFile)
{
    _asyncfile *handle = nullptr;
    // An error is returned and yet the handle is set, with a null file inside; asking it for its
    // length gives -1, and it must still be closed.
    EXPECT_NE(asyncfile_create(GetParam().file, 0, READ_PERM, 0, &handle, 0), 0);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->file, nullptr);
    int64_t eof = 0;
    EXPECT_EQ(asyncfile_geteof(handle, &eof), -1);
    EXPECT_EQ(asyncfile_close(handle), 0);
}

INSTANTIATE_TEST_SUITE_P(Names, AsyncfileCreateNoFile,
                         testing::Values(NoFileCase{"NullName", nullptr},
                                         NoFileCase{"MissingFile", "/nonexistent/asyncfile"}),
                         vorl::test::CaseName{});

}  // namespace
