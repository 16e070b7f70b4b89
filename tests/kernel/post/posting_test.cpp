// posting_test.cpp: what the kernel's reporting calls hand to the console and to the log.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "logging/vorllog.h"
#include "kernel/post/post.h"
#include "support/kernel/core_double.h"
#include "support/kernel/fresh_process.h"
#include "support/logging/log_capture.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Any address stands for an object: the kernel passes it on without looking at it.
alignas(16) char g_storage[64];
object *const g_object = reinterpret_cast<object *>(g_storage);

// object_post_va takes a va_list, which only a variadic function can produce, so the table's
// lambdas go through this one.
void post_va_helper(object *x, long kind, const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    object_post_va(x, kind, fmt, args);
    va_end(args);
}

// Each test starts from an empty console.
class Posting : public ::testing::Test {
protected:
    void SetUp() override { core_double().clear(); }
};

// Each row makes one call and names the object, kind and finished text of the line it must send.
// The poststring row holds percent signs and braces to show that its argument is plain text and
// not a format, and null is sent as an empty line.
TEST_F(Posting, EachCallSendsOneLine)
{
    struct Case {
        const char *what;
        std::function<void()> call;
        object *x;
        long kind;
        std::string text;
    } const cases[] = {
        {"post", [] { post("%d apples", 3); }, nullptr, POST_KIND_POST, "3 apples"},
        {"error", [] { error("bad %s", "thing"); }, nullptr, POST_KIND_ERROR, "bad thing"},
        {"warn", [] { warn("mind %c", 'x'); }, nullptr, POST_KIND_WARNING, "mind x"},
        {"bug", [] { bug("%s", "oops"); }, nullptr, POST_KIND_BUG, "oops"},
        {"object_post", [] { object_post(g_object, "from %s", "it"); }, g_object, POST_KIND_POST, "from it"},
        {"object_post null", [] { object_post(nullptr, "nobody"); }, nullptr, POST_KIND_POST, "nobody"},
        {"object_error", [] { object_error(g_object, "e%d", 1); }, g_object, POST_KIND_ERROR, "e1"},
        {"object_warn", [] { object_warn(g_object, "w"); }, g_object, POST_KIND_WARNING, "w"},
        {"object_bug", [] { object_bug(g_object, "b"); }, g_object, POST_KIND_BUG, "b"},
        {"object_post_va", [] { post_va_helper(g_object, 4, "%s-%s", "a", "b"); }, g_object, 4, "a-b"},
        {"poststring", [] { poststring("100% {raw} %s"); }, nullptr, POST_KIND_POST, "100% {raw} %s"},
        {"poststring null", [] { poststring(nullptr); }, nullptr, POST_KIND_POST, ""},
        {"xsetpost", [] { xsetpost(); }, nullptr, POST_KIND_POST, "\n"},
        {"line feeds stay", [] { post("two\n\n"); }, nullptr, POST_KIND_POST, "two\n\n"},
    };
    for (const Case &c : cases) {
        // Names the row in a failure message, since all rows share the same checks.
        SCOPED_TRACE(c.what);
        // SetUp clears once per test, not once per row, so the loop has to do it again.
        core_double().clear();
        c.call();
        const auto lines = core_double().lines();
        // Stops the whole test, not just this row, because lines[0] may not exist.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].x, c.x);
        EXPECT_EQ(lines[0].kind, c.kind);
        EXPECT_EQ(lines[0].flags, 7);
        EXPECT_EQ(lines[0].text, c.text);
    }
}

TEST_F(Posting, LongLineIsCutTo2047Bytes)
{
    std::string text(3000, 'e');
    // Index 2046 is the 2047th byte. The marker must be the last character of the posted line, so
    // a cut one byte too early loses it and one too late adds an 'e'.
    text[2046] = 'L';  // the last byte that fits
    error("%s", text.c_str());
    ASSERT_EQ(posted_texts().size(), 1u);
    EXPECT_EQ(posted_texts()[0], text.substr(0, 2047));
}

// A null format still sends a line, an empty one, instead of nothing.
TEST_F(Posting, NullFormatPostsAnEmptyLine)
{
    post_va_helper(nullptr, POST_KIND_ERROR, nullptr);
    EXPECT_EQ(posted_texts(), std::vector<std::string>{""});
}

// cpost reads VORL_LOGGING once for the whole process, so each of these tests runs in a fresh process
// of its own, where no cpost has run yet.
TEST_F(Posting, CpostWritesToTheLogOnly)
{
    in_fresh_process([] {
        // A value inherited from the environment of the test run could otherwise silence cpost.
        unsetenv("VORL_LOGGING");
        LogCapture capture;
        cpost("cpost %d", 1);
        // The log entry loses its closing line feed, unlike post, which passes line feeds on
        // unchanged.
        cpost("ends in a line feed\n");
        EXPECT_EQ(capture.entries(),
                  (std::vector<LogEntry>{{VORLLOG_INFO, "cpost 1"}, {VORLLOG_INFO, "ends in a line feed"}}));
        EXPECT_TRUE(posted_texts().empty());
    });
}

// The switch governs cpost alone: post still reaches the console with logging disabled.
TEST_F(Posting, CpostIsSilentWhenLoggingIsDisabled)
{
    in_fresh_process([] {
        setenv("VORL_LOGGING", "disabled", 1);
        LogCapture capture;
        cpost("never written");
        post("still posted");
        EXPECT_TRUE(capture.entries().empty());
        EXPECT_TRUE(was_posted("still posted"));
    });
}

// The first cpost finds "disable", which does not switch logging off, and that decision stays. The
// later change to "disabled" has no effect, so both texts arrive.
TEST_F(Posting, CpostReadsTheEnvironmentOnce)
{
    in_fresh_process([] {
        LogCapture capture;
        setenv("VORL_LOGGING", "disable", 1);  // not exactly "disabled"
        cpost("first");
        setenv("VORL_LOGGING", "disabled", 1);  // too late: the switch is set
        cpost("second");
        EXPECT_EQ(capture.texts(), (std::vector<std::string>{"first", "second"}));
    });
}

}  // namespace
}  // namespace vorl::test
