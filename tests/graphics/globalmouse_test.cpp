// globalmouse_test.cpp: the shared global mouse: made by its first listener and deleted with its last,
// each listener once and dropped when freed, the wheel movement between polls summed into one call,
// and the timer's poll only when something moved; and the displays' answers for indices and points
// that name no display.
#include "graphics/devices/globalmouse.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jmouse.h"

namespace vorl::test {
namespace {

// Drives the shared global mouse through a small test class whose objects write down the messages
// they get. Each Listener points to a Heard owned by the test, and its two handlers add wheel
// messages to it and count moves. The fixture allocates one listener; the tests add it, feed in
// wheel movement by hand or poll directly, and compare the record. Teardown removes and frees the
// listener and expects no global mouse to be left, so no state passes from one test to the next.
// The last test needs no listener and puts out-of-range indices and fractional points to the
// display functions.
struct Heard {
    std::vector<double> wheel_dx;
    std::vector<double> wheel_dy;
    std::vector<long> smooth;
    long moves = 0;
};

// The object header comes first, so that the allocated memory can be used as an object * as well
// as a Listener *. The record is borrowed and must outlive the listener.
struct Listener {
    object ob;
    Heard *heard;
};

// All three vectors grow together, so one index names the same message in each.
void listener_wheel(Listener *x, long smooth, long, double dx, double dy)
{
    x->heard->wheel_dx.push_back(dx);
    x->heard->wheel_dy.push_back(dy);
    x->heard->smooth.push_back(smooth);
}

void listener_move(Listener *x, object *, double, double, long) { ++x->heard->moves; }

vorlclass *listener_class()
{
    // Made and registered on the first call only; later calls return the same class. The
    // constructor may return null because the tests allocate with object_alloc instead.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("mouselistener", vorl::as_method(+[]() -> void * { return nullptr; }), nullptr, sizeof(Listener), nullptr, 0);
        class_addmethod(made, vorl::as_method(listener_wheel), "mousewheelmove", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(listener_move), "mousemove", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

juce::MouseWheelDetails wheel(float dx, float dy, bool smooth)
{
    // Zeroed first, so the fields not set here, such as the inertial flag, are false.
    juce::MouseWheelDetails d{};
    d.deltaX = dx;
    d.deltaY = dy;
    d.isSmooth = smooth;
    return d;
}

class GlobalMouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        x = static_cast<Listener *>(object_alloc(listener_class()));
        // Must be set before the listener is added: adding polls at once, and the handlers use
        // this pointer unchecked.
        x->heard = &heard;
    }
    void TearDown() override
    {
        // A test may free the listener itself.
        if (x) {
            // Some tests have already removed the listener, so this also covers a removal when no
            // global mouse exists.
            globalmouse_removelistener(&x->ob);
            object_free(x);
        }
        EXPECT_EQ(vorl::graphics::GlobalMouse::instance(), nullptr);
    }
    // Declared first, so the toolkit is up before the other members exist and goes down after
    // TearDown has run.
    juce::ScopedJuceInitialiser_GUI gui;
    Heard heard;
    Listener *x = nullptr;
};

TEST_F(GlobalMouseTest, AddingPollsAtOnceAndOnlyOnce)
{
    globalmouse_addlistener(&x->ob);
    globalmouse_addlistener(&x->ob);
    ASSERT_NE(vorl::graphics::GlobalMouse::instance(), nullptr);
    EXPECT_EQ(vorl::graphics::GlobalMouse::instance()->listener_count(), 1);
    // One move for two adds: the second add neither polls nor lists the object again.
    EXPECT_EQ(heard.moves, 1);
    ASSERT_EQ(heard.wheel_dx.size(), 1u);
    EXPECT_EQ(heard.wheel_dx[0], 0.0);
    globalmouse_removelistener(&x->ob);
    EXPECT_EQ(vorl::graphics::GlobalMouse::instance(), nullptr);
}

TEST_F(GlobalMouseTest, WheelMovesBetweenPollsArriveSummedOnce)
{
    globalmouse_addlistener(&x->ob);
    auto *mouse = vorl::graphics::GlobalMouse::instance();
    // Sums to dx 0.25 + 0.5 = 0.75 and dy 1 - 3 = -2. The result is at index 1, as adding the
    // listener already recorded index 0.
    mouse->wheel().gather(wheel(0.25f, 1.0f, false));
    mouse->wheel().gather(wheel(0.5f, -3.0f, true));
    mouse->timerCallback();
    ASSERT_EQ(heard.wheel_dx.size(), 2u);
    EXPECT_FLOAT_EQ(static_cast<float>(heard.wheel_dx[1]), 0.75f);
    EXPECT_FLOAT_EQ(static_cast<float>(heard.wheel_dy[1]), -2.0f);
    EXPECT_EQ(heard.smooth[1], 1);
    // A direct poll calls the listener even without movement, and its zeros show that the last
    // poll used up the sum.
    mouse->poll();
    ASSERT_EQ(heard.wheel_dx.size(), 3u);
    EXPECT_EQ(heard.wheel_dx[2], 0.0);
    EXPECT_EQ(heard.smooth[2], 0);
}

TEST_F(GlobalMouseTest, StillMouseIsNotPolled)
{
    globalmouse_addlistener(&x->ob);
    vorl::graphics::GlobalMouse::instance()->timerCallback();
    // The single move is the one from adding.
    EXPECT_EQ(heard.moves, 1);
}

TEST_F(GlobalMouseTest, RemovingAStrangerKeepsTheListeners)
{
    globalmouse_addlistener(&x->ob);
    auto *other = static_cast<object *>(object_alloc(listener_class()));
    globalmouse_removelistener(other);
    EXPECT_NE(vorl::graphics::GlobalMouse::instance(), nullptr);
    object_free(other);
}

TEST_F(GlobalMouseTest, AddedTwiceRemovedOnceLeavesNoListener)
{
    globalmouse_addlistener(&x->ob);
    globalmouse_addlistener(&x->ob);
    globalmouse_removelistener(&x->ob);
    EXPECT_EQ(vorl::graphics::GlobalMouse::instance(), nullptr);
}

TEST_F(GlobalMouseTest, FreedListenerIsDroppedAndNeverCalledAgain)
{
    Heard other_heard;
    auto *other = static_cast<Listener *>(object_alloc(listener_class()));
    other->heard = &other_heard;
    globalmouse_addlistener(&other->ob);
    globalmouse_addlistener(&x->ob);
    // Read here rather than fixed at a number, since adding the second listener polls again and
    // may reach this one too.
    const long heard_before_free = other_heard.moves;
    object_free(other);
    auto *mouse = vorl::graphics::GlobalMouse::instance();
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->listener_count(), 1);
    mouse->poll();
    EXPECT_EQ(other_heard.moves, heard_before_free);
    // One move from being added and one from the poll above.
    EXPECT_EQ(heard.moves, 2);
    // The last listener freed takes the global mouse with it.
    object_free(x);
    x = nullptr;
    EXPECT_EQ(vorl::graphics::GlobalMouse::instance(), nullptr);
}

TEST(Displays, IndicesAndPointsThatNameNoDisplay)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const long count = jmonitor_getnumdisplays();
    EXPECT_DOUBLE_EQ(jmonitor_getdisplayscalefactor(-1), 1.0);
    // The count is one past the last valid index.
    EXPECT_DOUBLE_EQ(jmonitor_getdisplayscalefactor(count), 1.0);
    // Starts at ones, so the zeros below prove that the call wrote to it.
    t_rect r{1, 1, 1, 1};
    jmonitor_getdisplayrect(1, count, &r);
    EXPECT_EQ(r.width, 0.0);
    EXPECT_EQ(r.x, 0.0);
    // With scale 1 (or no display at all) a point only loses its fraction, halves going to even.
    if (jmonitor_getdisplayscalefactor_forpoint({2.5, 3.5}) == 1.0) {
        // 2.5 gives 2 where rounding halves up would give 3; 3.5 gives 4 under both rules.
        const t_pt p = jmonitor_scale_pt({2.5, 3.5});
        EXPECT_EQ(p.x, 2.0);
        EXPECT_EQ(p.y, 4.0);
        const t_pt q = jmonitor_unscale_pt({-1.5, 7.2});
        EXPECT_EQ(q.x, -2.0);
        EXPECT_EQ(q.y, 7.0);
    }
}

}  // namespace
}  // namespace vorl::test
