// object_poststring_test.cpp: a posted line becomes a row of the global console and a log line.
#include <climits>
#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/support/application_global.h"
#include "app/console/object_poststring.h"
#include "app/console/vorlwindow.h"
#include "kernel/object/object_test_support.h"
#include "objects/messaging/messaging.h"
#include "objects/print/print.h"
#include "support/kernel/core_double.h"
#include "vorl/outlet.h"
#include "vorl/atomarray.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "logging/vorllog.h"
#include "support/logging/log_capture.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::LogCapture;
using vorl::test::LogEntry;

// Reads the console's queue directly and does not run the main queue, so these tests see rows as
// posted, before the console takes them.
class ObjectPoststring : public ::testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::objects_up();
        vorl::test::application_global();  // the console's preferences are declared on its class
        // The queue belongs to the global console and outlives a test; rows left by an earlier one
        // would upset the counts below.
        take_rows();
    }

    // Taking removes the rows, so each call returns just what was posted since the last one.
    static std::vector<PostrowPtr> take_rows() { return vorlwindow_queue(vorlwindow_global()).dequeue(INT_MAX); }
};

// The whole run of CR and LF at the end goes, in any mix: "mixed\r\n\n" becomes "mixed". Cutting
// stops at the first other character, so "spaces \n" keeps its space, and breaks at the start or
// inside stay.
TEST_F(ObjectPoststring, TextLosesItsTrailingLineBreaks)
{
    struct Case {
        const char *text;
        const char *row_text;
    } const cases[] = {
        {"plain", "plain"},
        {"one\n", "one"},
        {"mixed\r\n\n", "mixed"},
        {"\n", ""},
        {"\r\r", ""},
        {"", ""},
        {"inner\nbreak\r", "inner\nbreak"},
        {"\nleading", "\nleading"},
        {"spaces \n", "spaces "},
    };
    for (const Case &c : cases)
        object_poststring(nullptr, 0, 7, c.text);
    const auto rows = take_rows();
    // Texts made only of line breaks still count as rows, empty ones. The loop indexes both lists
    // by i, so the sizes must agree first.
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->text(), cases[i].row_text) << i;
}

// Kind 4 turns into row kind 0, while 7 stays 7 and is logged as information. Flags go into the
// row unchanged and do not affect the log level: kind 1 is logged as an error with flags 7 and
// with flags 2.
TEST_F(ObjectPoststring, KindsBecomeRowsAndLogLevels)
{
    struct Case {
        long kind;
        long flags;
        int row_kind;
        int log_level;
    } const cases[] = {
        {0, 7, 0, VORLLOG_INFO},  {1, 7, 1, VORLLOG_ERROR}, {2, 7, 2, VORLLOG_WARN},
        {3, 7, 3, VORLLOG_ERROR}, {4, 7, 0, VORLLOG_INFO},  {7, 7, 7, VORLLOG_INFO},
        {0, 23, 0, VORLLOG_INFO}, {1, 2, 1, VORLLOG_ERROR},
    };
    // Must exist before the first post, since it records only what is logged during its life.
    LogCapture capture;
    std::vector<LogEntry> expected_log;
    for (const Case &c : cases) {
        const std::string text = "kind " + std::to_string(c.kind) + " flags " + std::to_string(c.flags);
        // The line break is added to the post but not to the expected entry, which shows that the
        // log copy is trimmed like the row.
        object_poststring(nullptr, c.kind, c.flags, (text + "\n").c_str());
        expected_log.push_back({c.log_level, text});
    }
    const auto rows = take_rows();
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->kind, cases[i].row_kind);
        EXPECT_EQ(rows[i]->flags, cases[i].flags);
        EXPECT_EQ(rows[i]->badge, 0);
        EXPECT_EQ(rows[i]->name, ps_);  // no object: the empty name
    }
    EXPECT_EQ(capture.entries(), expected_log);
}

// Null text is taken as "": the row is still made and the log level still follows the kind.
TEST_F(ObjectPoststring, NullTextPostsAnEmptyLine)
{
    LogCapture capture;
    object_poststring(nullptr, 1, 7, nullptr);
    const auto rows = take_rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->text(), "");
    EXPECT_EQ(capture.entries(), (std::vector<LogEntry>{{VORLLOG_ERROR, ""}}));
}

// Between the shut-down and the next start-up a post reaches the log only: no console is made that
// nothing would free.
TEST_F(ObjectPoststring, AfterTheShutDownALineGoesToTheLogAloneUntilTheConsoleIsMadeAgain)
{
    vorlwindow_shutdown();
    {
        // The inner block ends this capture before the console is made again. Its checks are
        // EXPECTs, so a failure here still reaches vorlwindow_initclass and later tests get their
        // console back.
        LogCapture capture;
        object_poststring(nullptr, 0, 7, "late");
        EXPECT_EQ(vorlwindow_global(), nullptr);
        EXPECT_EQ(capture.entries(), (std::vector<LogEntry>{{VORLLOG_INFO, "late"}}));
    }
    // Makes a new console; the line posted while there was none must not turn up in its queue,
    // hence the count of one below.
    vorlwindow_initclass();
    ASSERT_NE(vorlwindow_global(), nullptr);
    object_poststring(nullptr, 0, 7, "again");
    const auto rows = take_rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->text(), "again");
}

// A print box names itself (its first label) through "postname"; any other object by its class.
TEST_F(ObjectPoststring, TheRowAndTheLogLineNameTheSource)
{
    vorl::test::objects_up();
    print_initclass();
    atom label;
    atom_setsym(&label, gensym("got"));
    auto *print = static_cast<object *>(object_new_typed(gensym("box"), gensym("print"), 1, &label));
    ASSERT_NE(print, nullptr);
    // An atomarray serves as the object without a name of its own, so its class name is expected.
    auto *other = reinterpret_cast<object *>(atomarray_new(0, nullptr));
    LogCapture capture;
    object_poststring(print, 0, 7, "bang");
    object_poststring(other, 1, 7, "odd");
    object_poststring(nullptr, 0, 7, "plain");
    const auto rows = take_rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->name, gensym("got"));
    EXPECT_EQ(rows[1]->name, gensym("atomarray"));
    EXPECT_EQ(rows[2]->text(), "plain");
    // The log has no name column, so the source goes in front of the text, as in "got: bang". A
    // post without an object gets neither name nor colon.
    EXPECT_EQ(capture.entries(), (std::vector<LogEntry>{{VORLLOG_INFO, "got: bang"}, {VORLLOG_ERROR, "atomarray: odd"},
                                                        {VORLLOG_INFO, "plain"}}));
    object_free(other);
    object_free(print);
}

// An error line reaches the listening "error" boxes, which pass it on (here to a print box, whose line
// the test's interface table records); other kinds do not.
TEST_F(ObjectPoststring, ErrorLinesReachTheErrorListeners)
{
    vorl::test::objects_up();
    print_initclass();
    error_initclass();
    atom on;
    // The argument 1 creates the box already listening.
    atom_setlong(&on, 1);
    auto *listener = static_cast<object *>(object_new_typed(gensym("box"), gensym("error"), 1, &on));
    auto *print = static_cast<object *>(object_new_typed(gensym("box"), gensym("print"), 0, nullptr));
    ASSERT_NE(listener, nullptr);
    ASSERT_NE(print, nullptr);
    // The box's first outlet feeds the print box, whose post is the visible proof that the error
    // was passed on.
    outlet_add(static_cast<outlet *>(outlet_nth(listener, 0)), print);
    auto *speaker = reinterpret_cast<object *>(atomarray_new(0, nullptr));
    // Lines recorded during the set-up would be counted below, so the record is emptied just
    // before the posts.
    vorl::test::core_double().clear();
    // Kinds 0, 2 and 1 in turn. Only the last may come through, and its text arrives with the
    // source's name in front: "error atomarray: bad 2".
    object_poststring(speaker, 0, 7, "fine");
    object_poststring(speaker, 2, 7, "careful");
    object_poststring(speaker, 1, 7, "bad 2");
    take_rows();
    const auto lines = vorl::test::core_double().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "error atomarray: bad 2");
    object_free(speaker);
    object_free(listener);
    object_free(print);
}

// The variable does not silence the log copy of a post: the warning is still captured with its
// level.
TEST_F(ObjectPoststring, PostsReachTheLogWhenCpostIsDisabled)
{
    setenv("VORL_LOGGING", "disabled", 1);
    LogCapture capture;
    object_poststring(nullptr, 2, 7, "a warning");
    EXPECT_EQ(capture.entries(), (std::vector<LogEntry>{{VORLLOG_WARN, "a warning"}}));
}

TEST_F(ObjectPoststring, FloodKeepsWhatFitsInOrder)
{
    // The counter runs on across tests, so only the difference is compared.
    const long dropped_before = vorlwindow_dropped(vorlwindow_global());
    std::thread poster([] {
        for (int i = 0; i < 20000; ++i)
            object_poststring(nullptr, 0, 7, ("line " + std::to_string(i) + "\n").c_str());
    });
    // Joined before reading; taking rows during the flood would free places and make the number
    // kept depend on timing.
    poster.join();

    const auto rows = take_rows();
    ASSERT_EQ(rows.size(), 9999u);
    for (size_t i = 0; i < rows.size(); ++i)
        ASSERT_EQ(rows[i]->text(), "line " + std::to_string(i));
    EXPECT_EQ(vorlwindow_dropped(vorlwindow_global()) - dropped_before, 20000 - 9999);
}

TEST_F(ObjectPoststring, ConcurrentPostersLoseNothingBelowCapacity)
{
    constexpr int kThreads = 8;
    constexpr int kEach = 1200;  // 9600 rows: just below what the queue holds
    const long dropped_before = vorlwindow_dropped(vorlwindow_global());
    std::vector<std::thread> posters;
    // The thread number is captured by value, as the loop variable changes while the threads run.
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([t] {
            for (int i = 0; i < kEach; ++i)
                object_poststring(nullptr, 0, 7, (std::to_string(t) + " " + std::to_string(i)).c_str());
        });
    for (std::thread &poster : posters)
        poster.join();

    // With all posters joined the queue is complete: 8 times 1200 rows are below the limit of
    // 9999, so each one must be there.
    const auto rows = take_rows();
    ASSERT_EQ(rows.size(), size_t{kThreads * kEach});
    EXPECT_EQ(vorlwindow_dropped(vorlwindow_global()), dropped_before);
    std::vector<int> next(kThreads, 0);  // each poster's rows arrive in its own order
    for (const auto &row : rows) {
        int t = 0, i = 0;
        ASSERT_EQ(std::sscanf(std::string(row->text()).c_str(), "%d %d", &t, &i), 2);
        // Threads may interleave freely, but each one's own rows must come in sequence. The row "3
        // 17" passes only when next[3] is 17, which then becomes 18; a lost, doubled or swapped
        // row breaks the chain.
        ASSERT_EQ(i, next[static_cast<size_t>(t)]++) << "poster " << t;
    }
}

}  // namespace
