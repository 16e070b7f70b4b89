// posting_test.cpp: what the kernel's reporting calls hand to the console and to the log.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "logging/vorllog.h"
#include "kernel/containers/string_object_internal.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "kernel/object/object_test_support.h"
#include "kernel/post/post.h"
#include "support/core_double.h"
#include "support/log_capture.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/jsonwriter.h"
#include "vorl/namedvalue.h"
#include "vorl/registry.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Any address stands for an object: the kernel passes it on without looking at it.
alignas(16) char g_storage[64];
object *const g_object = reinterpret_cast<object *>(g_storage);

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
        SCOPED_TRACE(c.what);
        core_double().clear();
        c.call();
        const auto lines = core_double().lines();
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
    text[2046] = 'L';  // the last byte that fits
    error("%s", text.c_str());
    ASSERT_EQ(posted_texts().size(), 1u);
    EXPECT_EQ(posted_texts()[0], text.substr(0, 2047));
}

TEST_F(Posting, NullFormatPostsAnEmptyLine)
{
    post_va_helper(nullptr, POST_KIND_ERROR, nullptr);
    EXPECT_EQ(posted_texts(), std::vector<std::string>{""});
}

// Runs body, writes each of its failed checks to standard error, and gives their number.
template <typename Body>
int failed_checks(Body body)
{
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(&failures);
        body();
    }
    for (int i = 0; i < failures.size(); ++i) {
        const ::testing::TestPartResult &failure = failures.GetTestPartResult(i);
        std::fprintf(stderr, "%s:%d: %s\n", failure.file_name(), failure.line_number(), failure.summary());
    }
    return failures.size();
}

// cpost reads VORL_LOGGING once for the whole process, so each of these tests runs in a fresh process
// of its own, where no cpost has run yet; the parent shows the child's failed checks.
template <typename Body>
void in_fresh_process(Body body)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(failed_checks(body) ? 1 : 0), testing::ExitedWithCode(0), "");
}

TEST_F(Posting, CpostWritesToTheLogOnly)
{
    in_fresh_process([] {
        unsetenv("VORL_LOGGING");
        LogCapture capture;
        cpost("cpost %d", 1);
        cpost("ends in a line feed\n");
        EXPECT_EQ(capture.entries(),
                  (std::vector<LogEntry>{{VORLLOG_INFO, "cpost 1"}, {VORLLOG_INFO, "ends in a line feed"}}));
        EXPECT_TRUE(posted_texts().empty());
    });
}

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

// Whole values: strings, arrays and dictionaries, named or not, posted with the flags 23 and never cut.
class ValuePosting : public Posting {
protected:
    std::vector<object *> values;

    void SetUp() override
    {
        objects_up();
        jsonwriter_initclass();
        Posting::SetUp();
    }
    void TearDown() override
    {
        for (object *v : values) {
            object_unregister(v);
            object_free(v);
        }
    }
    template <typename T>
    T *kept(T *value)
    {
        values.push_back(&value->ob);
        return value;
    }
    // The one line posted, from g_object with the kind 2 and the flags of whole values.
    std::string the_line() const
    {
        const auto lines = core_double().lines();
        if (lines.size() != 1u) {
            ADD_FAILURE() << "lines posted: " << testing::PrintToString(posted_texts());
            return {};
        }
        EXPECT_EQ(lines[0].x, g_object);
        EXPECT_EQ(lines[0].kind, POST_KIND_WARNING);
        EXPECT_EQ(lines[0].flags, 23);
        return lines[0].text;
    }
};

TEST_F(ValuePosting, AStringIsPostedWithItsNameAndWholeText)
{
    const std::string long_text(5000, 's');
    struct Case {
        const char *what;
        _string *(*make)(const char *);
        std::string text;
        const char *name;  // registered under, or null
        std::string line;
    } const cases[] = {
        {"named", string_new, "say \"hi\" 100%", "ps-str", "string ps-str = \"say \"hi\" 100%\""},
        {"unnamed", string_new, "x", nullptr, "string <unknown> = \"x\""},
        {"thread-safe", string_new_lock, "locked", "ps-locked", "string ps-locked = \"locked\""},
        {"long", string_new, long_text, nullptr, "string <unknown> = \"" + long_text + "\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        core_double().clear();
        _string *s = kept(c.make(c.text.c_str()));
        if (c.name) {
            symbol *name = gensym(c.name);
            stringobj_register(&s->ob, &name);
        }
        object_poststringobj(g_object, s, POST_KIND_WARNING);
        EXPECT_EQ(the_line(), c.line);
    }
    core_double().clear();
    object_poststringobj(g_object, kept(string_new(nullptr)), POST_KIND_WARNING);
    EXPECT_EQ(the_line(), "string <unknown> = \"\"");
}

TEST_F(ValuePosting, AnArrayIsPostedWithItsNameAndJsonText)
{
    std::vector<atom> atoms = make_atoms({L(1), F(2.5), S("foo")});
    _atomarray *named = kept(atomarray_new(static_cast<long>(atoms.size()), atoms.data()));
    symbol *name = gensym("ps-array");
    arrayobj_register(&named->ob, &name);
    object_postatomarray(g_object, named, POST_KIND_WARNING);
    EXPECT_EQ(the_line(), "array ps-array = [ 1, 2.5, \"foo\" ]");

    core_double().clear();
    object_postatomarray(g_object, kept(atomarray_new(0, nullptr)), POST_KIND_WARNING);
    EXPECT_EQ(the_line(), "array <unknown> = [  ]");
}

TEST_F(ValuePosting, ADictionaryIsPostedWholeAsItsPlainText)
{
    _dictionary *d = kept(dictionary_new());
    for (int i = 0; i < 300; ++i)
        dictionary_appendlong(d, gensym(("ps-key-" + std::to_string(i)).c_str()), i);
    char *text = nullptr;
    ASSERT_EQ(dictionary_stringify(d, &text), 0);
    const std::string expected = text;
    sysmem_freeptr(text);
    ASSERT_GT(expected.size(), 2047u);
    object_postdictionary(g_object, d, POST_KIND_WARNING);
    EXPECT_EQ(the_line(), expected);
}

TEST_F(ValuePosting, NothingIsPostedForNoValueOrAnEmptyDictionary)
{
    object_poststringobj(g_object, nullptr, POST_KIND_POST);
    object_postatomarray(g_object, nullptr, POST_KIND_POST);
    object_postdictionary(g_object, nullptr, POST_KIND_POST);
    object_postdictionary(g_object, kept(dictionary_new()), POST_KIND_POST);
    EXPECT_TRUE(posted_texts().empty()) << testing::PrintToString(posted_texts());
}

}  // namespace
}  // namespace vorl::test
