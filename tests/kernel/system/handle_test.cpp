// handle_test.cpp: relocatable handles: sizes and their reports, locking, and filling handles.
#include <gtest/gtest.h>

#include <string>

#include "kernel/system/memory.h"
#include "support/logging/log_capture.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::LogCapture;

// A handle holding exactly these bytes.
char **handle_of(const std::string &bytes)
{
    char **h = sysmem_newhandle(static_cast<long>(bytes.size()));
    if (!bytes.empty())
        bytes.copy(*h, bytes.size());
    return h;
}

// Takes the length from the handle, so zero bytes inside and at the end are part of what is
// compared.
std::string contents(char **h) { return std::string(*h, static_cast<size_t>(sysmem_handlesize(h))); }

using namespace std::string_literals;

TEST(Handle, NewHandleHasTheRequestedSize)
{
    // Set up before the first handle is made, so that a report from any call in the loop would be
    // caught by the check at the end.
    LogCapture log;
    // Zero is a valid size: it gives a handle whose data pointer is not null, unlike a negative
    // one.
    for (long size : {0L, 1L, 100L, 65536L}) {
        char **h = sysmem_newhandleclear(size);
        ASSERT_NE(h, nullptr);
        ASSERT_NE(*h, nullptr);
        EXPECT_EQ(sysmem_handlesize(h), size);
        EXPECT_EQ(contents(h), std::string(static_cast<size_t>(size), '\0'));
        sysmem_freehandle(h);
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST(Handle, UngrantedSizeIsReported)
{
    LogCapture log;
    EXPECT_EQ(sysmem_newhandle(-5), nullptr);
    // The report names the size obtained, 0, next to the size asked for.
    EXPECT_TRUE(log.contains("sysmem_newhandle: allocsize 0 is not equal to requested size -5"));
    EXPECT_EQ(sysmem_newhandleclear(-5), nullptr);
}

TEST(Handle, ResizeKeepsContentsAndLockedState)
{
    for (long lock : {0L, 1L}) {
        char **h = handle_of("abcdef");
        sysmem_lockhandle(h, lock);
        // Resizing works on a locked handle as well, and the lock is still there afterwards.
        EXPECT_EQ(sysmem_resizehandle(h, 3), 0);
        EXPECT_EQ(contents(h), "abc");
        EXPECT_EQ(sysmem_resizehandle(h, 1000), 0);
        // Only the first 3 bytes are compared, as the shrink to 3 gave up the rest and nothing is
        // promised about the 997 bytes added.
        EXPECT_EQ(contents(h).substr(0, 3), "abc");
        // Unlocking answers the state before it, which makes it the way to see whether the lock
        // outlived both resizes.
        EXPECT_EQ(sysmem_lockhandle(h, 0), lock ? 0x80 : 0);
        sysmem_freehandle(h);
    }
}

TEST(Handle, FailedResizeIsReportedAndLeavesTheHandle)
{
    char **h = handle_of("xyz");
    LogCapture log;
    EXPECT_EQ(sysmem_resizehandle(h, -1), -1);
    // The size in the report is the 3 bytes the handle still has: a failed resize changes neither
    // size nor contents.
    EXPECT_TRUE(log.contains("sysmem_resizehandle: allocsize 3 is not equal to requested size -1"));
    EXPECT_EQ(contents(h), "xyz");
    EXPECT_EQ(sysmem_resizehandle(nullptr, 4), -1);
    sysmem_freehandle(h);
}

TEST(Handle, LockhandleAnswersThePreviousState)
{
    char **h = sysmem_newhandle(4);
    EXPECT_EQ(sysmem_lockhandle(h, 1), 0);
    // Locks do not nest: after two locks a single unlock is enough, and it answers 0x80 like the
    // second lock did.
    EXPECT_EQ(sysmem_lockhandle(h, 1), 0x80);
    EXPECT_EQ(sysmem_lockhandle(h, 0), 0x80);
    // sysmem_hlock and sysmem_hunlock set the same state, which is read back here through the
    // answer of sysmem_lockhandle.
    sysmem_hlock(h);
    EXPECT_EQ(sysmem_lockhandle(h, 0), 0x80);
    sysmem_hunlock(h);
    EXPECT_EQ(sysmem_lockhandle(h, 0), 0);
    sysmem_freehandle(h);
}

struct InsertCase {
    std::string before;
    std::string bytes;
    std::string appended;
    std::string prepended;

    // Found by googletest through the argument's type; a failing case is then printed with its
    // zero bytes escaped and readable.
    friend void PrintTo(const InsertCase &c, std::ostream *os)
    {
        *os << testing::PrintToString(c.before) << " with " << testing::PrintToString(c.bytes);
    }
};

class HandleInsert : public testing::TestWithParam<InsertCase> {};

TEST_P(HandleInsert, AppendsAndPrepends)
{
    const InsertCase &c = GetParam();
    for (bool append : {true, false}) {
        char **h = handle_of(c.before);
        long size = static_cast<long>(c.bytes.size());
        // Both take the size explicitly, so the bytes need no terminator and none is added.
        EXPECT_EQ(append ? sysmem_ptrandhand(c.bytes.data(), h, size) : sysmem_ptrbeforehand(c.bytes.data(), h, size),
                  0);
        EXPECT_EQ(contents(h), append ? c.appended : c.prepended);
        sysmem_freehandle(h);
    }
}

// In the last case zero bytes are plain data: 2 bytes joined to 2 give 4, whichever end they go
// to. The s suffix keeps them, as a string made from the bare literal would stop at the first
// zero.
INSTANTIATE_TEST_SUITE_P(Cases, HandleInsert,
                         testing::Values(InsertCase{"", "abc", "abc", "abc"},
                                         InsertCase{"xy", "abc", "xyabc", "abcxy"},
                                         InsertCase{"x\0"s, "\0a"s, "x\0\0a"s, "\0ax\0"s}));

TEST(Handle, InsertRefusesMissingArguments)
{
    char **h = handle_of("q");
    const char *bytes = "abc";
    for (auto insert : {sysmem_ptrandhand, sysmem_ptrbeforehand}) {
        EXPECT_EQ(insert(nullptr, h, 3), -1);
        EXPECT_EQ(insert(bytes, nullptr, 3), -1);
        // A size of 0 is refused like a null argument, not accepted as an insertion of nothing.
        EXPECT_EQ(insert(bytes, h, 0), -1);
    }
    EXPECT_EQ(contents(h), "q");
    sysmem_freehandle(h);
}

struct TextCase {
    std::string before;
    // Passed without a size, so the text ends at its first zero byte.
    const char *text;
    std::string after;

    friend void PrintTo(const TextCase &c, std::ostream *os)
    {
        *os << testing::PrintToString(c.before) << " with " << testing::PrintToString(c.text);
    }
};

class HandleAppendText : public testing::TestWithParam<TextCase> {};

TEST_P(HandleAppendText, EndsWithOneTerminator)
{
    const TextCase &c = GetParam();
    char **h = handle_of(c.before);
    // A zero byte at the end of the handle is taken as the old terminator and overwritten. "abc\0"
    // with "abc" therefore gives 7 bytes and not 8; "ab" without one loses nothing.
    EXPECT_EQ(sysmem_appendtextptrtohand(c.text, h), 0);
    EXPECT_EQ(contents(h), c.after);
    sysmem_freehandle(h);
}

// An empty text still ends in one terminator: "ab\0" stays at 3 bytes, and an empty handle grows
// to 1.
INSTANTIATE_TEST_SUITE_P(Cases, HandleAppendText,
                         testing::Values(TextCase{"", "abc", "abc\0"s}, TextCase{"abc\0"s, "abc", "abcabc\0"s},
                                         TextCase{"ab", "c", "abc\0"s}, TextCase{"ab\0"s, "", "ab\0"s},
                                         TextCase{"", "", "\0"s}));

TEST(Handle, AppendTextTwiceGivesOneTerminator)
{
    char **h = sysmem_newhandle(0);
    EXPECT_EQ(sysmem_appendtextptrtohand("abc", h), 0);
    EXPECT_EQ(sysmem_handlesize(h), 4);
    // The second text starts at offset 3, over the first one's zero byte, and the size goes from 4
    // to 7.
    EXPECT_EQ(sysmem_appendtextptrtohand("abc", h), 0);
    EXPECT_EQ(contents(h), "abcabc\0"s);
    // A null text or handle is refused with -1.
    EXPECT_EQ(sysmem_appendtextptrtohand(nullptr, h), -1);
    EXPECT_EQ(sysmem_appendtextptrtohand("abc", nullptr), -1);
    sysmem_freehandle(h);
}

class HandleNullTerminate : public testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(HandleNullTerminate, AddsATerminatorOnlyWhenMissing)
{
    char **h = handle_of(GetParam().first);
    EXPECT_EQ(sysmem_nullterminatehandle(h), 0);
    EXPECT_EQ(contents(h), GetParam().second);
    sysmem_freehandle(h);
}

// Only the last byte decides. "\0a" has a zero in front but ends in "a", so it grows to 3 bytes,
// while "abc\0" is left alone.
INSTANTIATE_TEST_SUITE_P(Cases, HandleNullTerminate,
                         testing::Values(std::pair{""s, "\0"s}, std::pair{"abc"s, "abc\0"s},
                                         std::pair{"abc\0"s, "abc\0"s}, std::pair{"\0a"s, "\0a\0"s}));

TEST(Handle, NullHandles)
{
    EXPECT_EQ(sysmem_nullterminatehandle(nullptr), -1);
    // For a null handle the size and lock calls answer 0, the same as for an empty or unlocked
    // one, so a caller cannot tell these apart. Freeing null does nothing.
    EXPECT_EQ(sysmem_handlesize(nullptr), 0);
    EXPECT_EQ(sysmem_lockhandle(nullptr, 1), 0);
    sysmem_freehandle(nullptr);
}

}  // namespace
