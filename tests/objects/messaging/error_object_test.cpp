// The "error" box: listening from its argument or an int, the message it outputs for an error line,
// and the order of several listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/objects/builtin_patcher_run.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/typedcall.h"

namespace {

using vorl::test::ConsoleLine;
using vorl::test::posted;
using ErrorBoxTest = vorl::test::BuiltinPatcherRun;

// A box called "first" hears both dispatches, and the arguments choose the shape of the line: with
// speaker name "foo" it reads "error foo: bad 3 things", while with an empty name and no object
// both the name and its colon drop out, giving "error nobody spoke".
TEST_F(ErrorBoxTest, AListeningBoxOutputsTheSpeakerWithAColonAndTheTextAsAtoms)
{
    object *patcher = load("objects/messaging/error.vorlpat");
    ASSERT_NE(patcher, nullptr);
    error_dispatch(named(patcher, "second"), "foo", "bad 3 things");
    error_dispatch(nullptr, "", "nobody spoke");
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("first", "error foo: bad 3 things"),
                                                   posted("first", "error nobody spoke")}));
}

TEST_F(ErrorBoxTest, ListenersHearInTheOrderTheyStartedAndStopOnZero)
{
    object *patcher = load("objects/messaging/error.vorlpat");
    ASSERT_NE(patcher, nullptr);
    object *first = named(patcher, "first");
    object *second = named(patcher, "second");
    // The float is cut to an integer before it is judged: 1.5 counts as 1 and starts listening,
    // while 0.5 further down counts as 0 and stops.
    object_method_double(second, _common_symbols->s_float, 1.5, nullptr);
    // A second start on a box that already listens must not enter it twice, or "second" would post
    // "error one" two times.
    object_method(second, _common_symbols->s_int, int64_t{1});
    error_dispatch(nullptr, "", "one");
    object_method(first, _common_symbols->s_int, int64_t{0});
    error_dispatch(nullptr, "", "two");
    object_method_double(second, _common_symbols->s_float, 0.5, nullptr);
    error_dispatch(nullptr, "", "three");
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("first", "error one"), posted("second", "error one"),
                                                   posted("second", "error two")}));
}

TEST_F(ErrorBoxTest, AFreedListenerHearsNothingMore)
{
    object *patcher = load("objects/messaging/error.vorlpat");
    ASSERT_NE(patcher, nullptr);
    // Closing frees the boxes, so the listener has to leave the list by then, or the dispatch
    // below would call into freed memory.
    close(patcher);
    error_dispatch(nullptr, "", "after");
    EXPECT_TRUE(console().empty());
}

}  // namespace
