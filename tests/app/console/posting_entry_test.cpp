// posting_entry_test.cpp: what a post does besides its row: its log copy and its listeners; the first
// post of a process makes the console; obtrusive errors and reveal without a patcher.
#include <string>

#include "console_fixture.h"

#include "app/console/object_poststring.h"
#include "app/console/object_reveal.h"
#include "logging/vorllog.h"
#include "objects/messaging/listeners.h"
#include "support/kernel/fresh_process.h"
#include "support/logging/log_capture.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Kind 0 reaches the post listeners and kind 1 the error listeners. Kind 3 is logged as an error
// too, yet no listener hears it, so the log level does not decide who is told.
TEST_F(ConsoleTest, EachKindIsLoggedAndHeardByItsListeners)
{
    struct Case {
        long kind;
        int level;
        long errors_heard;
        long posts_heard;
    } const cases[] = {
        {0, VORLLOG_INFO, 0, 1}, {1, VORLLOG_ERROR, 1, 0}, {2, VORLLOG_WARN, 0, 0},
        {3, VORLLOG_ERROR, 0, 0}, {4, VORLLOG_INFO, 0, 0},
    };
    Speaker *foo = speaker_new("foo");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // New observers in each round start their counts at zero. One sits on each list, so a post
        // that went to the wrong list would show as well.
        Observer *errors = observer_new();
        Observer *posts = observer_new();
        error_subscribe(&errors->ob);
        vorl::objects::post_listeners().subscribe(&posts->ob);
        LogCapture capture;
        object_poststring(&foo->ob, c.kind, 7, "said");
        // Both leave their lists before they are freed, or the next post would call a dead object.
        error_unsubscribe(&errors->ob);
        vorl::objects::post_listeners().unsubscribe(&posts->ob);
        EXPECT_EQ(capture.entries(), (std::vector<LogEntry>{{c.level, "foo: said"}}));
        EXPECT_EQ(*errors->listened, c.errors_heard);
        EXPECT_EQ(*posts->listened, c.posts_heard);
        object_free(errors);
        object_free(posts);
    }
    object_free(foo);
}

// Needs a process of its own: other tests here have already made the global console, and the
// symbol would not be empty.
TEST(FirstPost, MakesTheConsole)
{
    in_fresh_process([] {
        symbol *const global = gensym("__vorlwindow__");
        EXPECT_EQ(global->thing, nullptr);
        object_poststring(nullptr, 0, 7, "the first line");
        ASSERT_NE(global->thing, nullptr);
        // The row is still in the queue, as nothing has run the main queue; it shows that the post
        // which made the console was not itself lost.
        const std::vector<PostrowPtr> rows = vorlwindow_queue(vorlwindow_global()).dequeue(10);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]->text(), "the first line");
    });
}

// The speaker lies in no patcher, so there is nothing to reveal with either flag. The obtrusive
// error is still formatted and ends as one ordinary row of kind 1 under the speaker's name.
TEST_F(ConsoleTest, WithoutAPatcherNothingIsRevealedAndObtrusiveErrorsArePlain)
{
    Speaker *foo = speaker_new("foo");
    EXPECT_EQ(object_reveal(nullptr, 1), nullptr);
    EXPECT_EQ(object_reveal(&foo->ob, 1), nullptr);
    EXPECT_EQ(object_reveal(&foo->ob, 0), nullptr);
    object_error_obtrusive(&foo->ob, "bad %s %ld", "value", 3L);
    // The row reaches the console's list only once the main queue has run.
    pump();
    ASSERT_EQ(size(), 1);
    const Postrow &row = *vorlwindow_rows(console)[0];
    EXPECT_EQ(row.text(), "bad value 3");
    EXPECT_EQ(row.kind, 1);
    EXPECT_EQ(row.name, gensym("foo"));
    object_free(foo);
}

}  // namespace
}  // namespace vorl::test
