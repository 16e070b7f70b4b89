// Capturing standard output and standard error: what comes back, what is posted, and that the stream
// and the temporary folder are as they were afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "support/kernel/core_double.h"
#include "support/logging/log_capture.h"
#include "support/platform/scratch_folder.h"
#include "vorl/post.h"
#include "vorl/redirect.h"
#include "vorl/sysmem.h"

namespace fs = std::filesystem;
using vorl::test::core_double;

namespace {

// Each test gets its own temporary folder through TMPDIR, restored afterwards.
class Redirect : public ::testing::Test {
protected:
    // Empties the shared core double, so lines posted by an earlier test are not counted, and then
    // points TMPDIR at this test's folder.
    void SetUp() override
    {
        core_double().clear();
        const char *old = std::getenv("TMPDIR");
        // Kept apart from the text because an unset variable and one set to an empty string must
        // be restored differently.
        had_tmpdir_ = old != nullptr;
        // Copied before setenv runs, since changing the environment may invalidate the pointer
        // getenv returned.
        old_tmpdir_ = old ? old : "";
        setenv("TMPDIR", folder_.c_str(), 1);
    }
    void TearDown() override
    {
        if (had_tmpdir_)
            setenv("TMPDIR", old_tmpdir_.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    bool folder_is_empty() const { return fs::is_empty(folder_); }

    vorl::test::ScratchFolder scratch_{"redirect"};
    // Must stay below scratch_: members are initialised in order of declaration, and this one
    // reads the path from it.
    const fs::path folder_ = scratch_.path();

private:
    bool had_tmpdir_ = false;
    std::string old_tmpdir_;
};

// Device and inode together identify the file behind a descriptor, so equal values before and
// after a capture mean the descriptor leads to the same file again.
struct Identity {
    dev_t device;
    ino_t inode;
    bool operator==(const Identity &) const = default;
};

Identity identity_of(int fd)
{
    struct stat info {};
    fstat(fd, &info);
    return {info.st_dev, info.st_ino};
}

// Writes through the three ways code reaches standard error.
void write_lines_to_stderr()
{
    // The carriage return must not reach the posted text: the cases expect "a", not "a" with a
    // trailing return.
    std::fprintf(stderr, "a\r\n");
    std::cerr << "b\n";
    // Adds an empty third line, which must not be posted. That is why each case expects two texts
    // for three writes.
    ASSERT_EQ(write(2, "\n", 1), 1);
}

TEST_F(Redirect, PostsEachNonEmptyLineByKind)
{
    struct Case {
        long kind;
        long posted_kind;
        std::vector<std::string> texts;
    };
    // Kind 0 also puts a space before each text, while kinds 1 and 2 post it unchanged.
    const Case cases[] = {
        {0, POST_KIND_ERROR, {" a", " b"}},
        {1, POST_KIND_WARNING, {"a", "b"}},
        {2, POST_KIND_POST, {"a", "b"}},
    };
    for (const Case &c : cases) {
        core_double().clear();
        redirect_record *record = redirect_open(1);
        ASSERT_NE(record, nullptr);
        write_lines_to_stderr();
        redirect_close_and_post(record, nullptr, c.kind);
        const auto lines = core_double().lines();
        ASSERT_EQ(lines.size(), c.texts.size()) << "kind " << c.kind;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, c.texts[i]) << "kind " << c.kind;
            EXPECT_EQ(lines[i].kind, c.posted_kind) << "kind " << c.kind;
        }
    }
    EXPECT_TRUE(folder_is_empty());
}

TEST_F(Redirect, HandsBackWhatWasWrittenAndRestoresTheStream)
{
    struct Case {
        long which;
        int fd;
        FILE *stream;
    };
    // The last row shows that a number other than 0 or 1, here -7, captures standard error just as
    // 1 does.
    const Case cases[] = {{0, 1, stdout}, {1, 2, stderr}, {-7, 2, stderr}};
    for (const Case &c : cases) {
        const Identity before = identity_of(c.fd);
        redirect_record *record = redirect_open(c.which);
        ASSERT_NE(record, nullptr);
        // While the capture is open, the descriptor itself leads to another file, so raw writes
        // are caught as well as stream output.
        EXPECT_NE(identity_of(c.fd), before) << "which " << c.which;
        // Left in the stream's buffer: closing must flush it into the capture.
        std::fputs("one\ntwo", c.stream);
        char **handle = nullptr;
        redirect_close(record, &handle);
        EXPECT_EQ(identity_of(c.fd), before) << "which " << c.which;
        ASSERT_NE(handle, nullptr);
        // The size includes the terminating zero: "one", the newline and "two" make 3 + 1 + 3 = 7
        // characters, plus 1.
        EXPECT_EQ(sysmem_handlesize(handle), 8);
        EXPECT_STREQ(*handle, "one\ntwo");
        // The handle belongs to the caller once the capture is closed.
        sysmem_freehandle(handle);
        EXPECT_TRUE(folder_is_empty()) << "which " << c.which;
    }
}

TEST_F(Redirect, NothingWrittenGivesAnEmptyTextAndNoPost)
{
    redirect_record *record = redirect_open(1);
    ASSERT_NE(record, nullptr);
    char **handle = nullptr;
    redirect_close(record, &handle);
    ASSERT_NE(handle, nullptr);
    // Even an empty capture yields a handle, holding just the terminating zero.
    EXPECT_EQ(sysmem_handlesize(handle), 1);
    EXPECT_EQ(**handle, '\0');
    sysmem_freehandle(handle);

    record = redirect_open(1);
    ASSERT_NE(record, nullptr);
    redirect_close_and_post(record, nullptr, 0);
    EXPECT_TRUE(core_double().lines().empty());
    // Without a handle pointer the capture is thrown away.
    record = redirect_open(1);
    ASSERT_NE(record, nullptr);
    std::fputs("dropped\n", stderr);
    redirect_close(record, nullptr);
    EXPECT_TRUE(core_double().lines().empty());
    EXPECT_TRUE(folder_is_empty());
}

TEST_F(Redirect, NoTemporaryFileLeavesTheStreamAlone)
{
    // Nothing creates this subfolder, so no temporary file can be made in it. TearDown puts TMPDIR
    // back however the test ends.
    setenv("TMPDIR", (folder_ / "missing").c_str(), 1);
    const Identity before = identity_of(2);
    vorl::test::LogCapture log;
    EXPECT_EQ(redirect_open(1), nullptr);
    // A failed open must not have moved the descriptor, because without a record there is nothing
    // to close that would restore it.
    EXPECT_EQ(identity_of(2), before);
    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "redirect_open: failed to get temp filename!");
    EXPECT_EQ(entries[0].level, 4);
}

TEST_F(Redirect, ClosingNoRecordIsABug)
{
    for (int post : {0, 1}) {
        core_double().clear();
        char **handle = reinterpret_cast<char **>(&handle);
        if (post)
            redirect_close_and_post(nullptr, nullptr, 0);
        else
            redirect_close(nullptr, &handle);
        const auto lines = core_double().lines();
        // Fatal on a mismatch, since lines[0] is read next and would not exist in an empty list.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].kind, POST_KIND_BUG);
        EXPECT_EQ(lines[0].text, "trying to close NULL redirect");
    }
}

}  // namespace
