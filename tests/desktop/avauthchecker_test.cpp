// Audio capture permission as the audio side uses it: asking only when never asked, the answer reaching
// the receiver on the main thread's queue, and the warning after a refusal.
#include <gtest/gtest.h>

#include <vector>

#include "../kernel/sched/sched_fixture.h"
#include "desktop/avauthchecker.h"
#include "kernel/base/method_cast.h"
#include "support/kernel/core_double.h"
#include "vorl/class.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Permission answers are sent as "audiocaptureauth" messages to a receiver object, whose method
// collects them in a shared list. They arrive only when the main queue is drained, so each test
// asks, drains and then looks at the list. The permission state is set by hand to play the cases
// that Linux itself does not give, and it is put back after each test.
std::vector<long> g_answers;

void receiver_answer(object *, long granted) { g_answers.push_back(granted); }

class AvAuthTest : public SchedTest {
protected:
    void SetUp() override
    {
        SchedTest::SetUp();
        g_answers.clear();
        static vorlclass *const c = [] {
            vorlclass *made = class_new("avauthtestreceiver", nullptr, nullptr, sizeof(object), nullptr, 0);
            class_addmethod(made, as_method(receiver_answer), "audiocaptureauth", AT_LONG, 0);
            return made;
        }();
        receiver_ = static_cast<object *>(object_alloc(c));
    }
    void TearDown() override
    {
        // Answers still queued for the receiver are delivered before it is freed, since they would
        // otherwise reach a released object.
        drain_main_queue();
        object_free(receiver_);
        // The state is shared by the whole program, so it goes back to authorised for the tests
        // that follow.
        vorl::desktop::set_audio_authorization(avauth_authorised);
        SchedTest::TearDown();
    }
    // What the audio side does when it opens a device with inputs.
    void open_input_device()
    {
        // The order matters: permission already given needs nothing more, a question already
        // answered with no leads to the warning, and only a state never asked about leads to a
        // request.
        if (avauthchecker_hasaudioauthorization())
            return;
        if (avauthchecker_hasrequestedaudioauthorization())
            avauthchecker_warnaudiocapturedenied();
        else
            avauthchecker_requestaudioauthorization(receiver_);
    }

    object *receiver_ = nullptr;
};

// Without any state set by hand the permission counts as both asked for and given, yet a request
// is still answered, with 1.
TEST_F(AvAuthTest, LinuxAnswersAuthorised)
{
    EXPECT_EQ(avauthchecker_hasaudioauthorization(), 1);
    EXPECT_EQ(avauthchecker_hasrequestedaudioauthorization(), 1);
    avauthchecker_requestaudioauthorization(receiver_);
    EXPECT_TRUE(g_answers.empty());  // not from within the request
    drain_main_queue();
    EXPECT_EQ(g_answers, std::vector<long>{1});
}

// The second argument of set_audio_authorization is the reply that the coming request will get.
// With false the receiver hears 0 and the permission stays refused, but it now counts as
// requested, so opening again would take the warning branch.
TEST_F(AvAuthTest, NeverAskedAsksAndWarnsOnlyAfterARefusal)
{
    struct Case {
        bool grant;
        long answer, authorised;
    } cases[] = {{true, 1, 1}, {false, 0, 0}};
    for (const Case &c : cases) {
        g_answers.clear();
        core_double().clear();
        vorl::desktop::set_audio_authorization(avauth_not_determined, c.grant);
        open_input_device();
        EXPECT_FALSE(was_posted("audio capture not authorized"));
        drain_main_queue();
        // Comparing the whole list also proves that the answer came exactly once.
        EXPECT_EQ(g_answers, std::vector<long>{c.answer});
        EXPECT_EQ(avauthchecker_hasaudioauthorization(), c.authorised);
        EXPECT_EQ(avauthchecker_hasrequestedaudioauthorization(), 1);
    }
}

// A denial counts as already requested, so the warning is posted during the call and nothing is
// queued for the receiver.
TEST_F(AvAuthTest, AfterADenialOpeningWarnsAtOnceWithoutAsking)
{
    vorl::desktop::set_audio_authorization(avauth_denied);
    open_input_device();
    EXPECT_TRUE(was_posted("audio capture not authorized"));
    drain_main_queue();
    EXPECT_TRUE(g_answers.empty());
}

// The request still settles the state when there is nobody to tell: the permission reads as given
// afterwards.
TEST_F(AvAuthTest, ANullReceiverIsSentNothingAndTheClassIsRegisteredOnce)
{
    vorl::desktop::set_audio_authorization(avauth_not_determined, true);
    avauthchecker_requestaudioauthorization(nullptr);
    drain_main_queue();
    EXPECT_TRUE(g_answers.empty());
    EXPECT_EQ(avauthchecker_hasaudioauthorization(), 1);

    // A second init must do no harm, and the class can still be instantiated by name afterwards.
    avauthchecker_init();
    avauthchecker_init();
    object *checker = static_cast<object *>(object_new(gensym("nobox"), gensym("avauthchecker")));
    ASSERT_NE(checker, nullptr);
    object_free(checker);
}

}  // namespace
}  // namespace vorl::test
