// The key-state calls: each key alone, the modifier bits together, the command-period request only
// with the application in front, codes outside the tracked range, and the modifiers the windows report
// through the toolkit.
#include "desktop/keystate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <initializer_list>
#include <thread>

#include "graphics/context/jgraphics_juce.h"
#include "platform/keys.h"

namespace {

using namespace vorl::platform;

// Reports key, mouse and front changes the way the windows would and checks what the query calls
// then answer. The state belongs to the process, not to a test, so release_all runs after each
// fixture test, and hold starts from it to leave just the named codes down. The closing test
// stands outside the fixture and reports juce modifier flags instead; its last row, all zeros,
// leaves the modifiers and the button released.
class KeyStateTest : public testing::Test {
protected:
    void TearDown() override { release_all(); }
    static void release_all()
    {
        for (int code = 0; code < virtual_key_count; ++code)
            virtual_key_changed(code, false);
        left_mouse_button_changed(false);
        application_front_changed(false);
    }
    static void hold(std::initializer_list<int> codes)
    {
        release_all();
        for (const int code : codes)
            virtual_key_changed(code, true);
    }
};

TEST_F(KeyStateTest, EachModifierAnswersAloneAndGivesItsBit)
{
    struct Case {
        int code;
        long (*call)();
        long bit;
    } cases[] = {
        {virtual_key_option, OptionKeyDown, 2048}, {virtual_key_shift, ShiftKeyDown, 512},
        {virtual_key_command, CmdKeyDown, 256},     {virtual_key_caps_lock, AlphaLockDown, 1024},
        {virtual_key_control, CtrlKeyDown, 4096},
    };
    for (const Case &k : cases) {
        hold({k.code});
        // Rows are matched by address, so the held key's own call must give 1 and the other four
        // 0.
        for (const Case &other : cases)
            EXPECT_EQ(other.call(), &other == &k ? 1 : 0) << k.code << " held, asking " << other.code;
        EXPECT_EQ(CurrentOptionKeysDown(), k.bit);
        EXPECT_EQ(IsKeyDown(k.code), 1);
    }
    hold({});
    EXPECT_EQ(CurrentOptionKeysDown(), 0);
}

TEST_F(KeyStateTest, CommandAndShiftTogetherGive768)
{
    hold({virtual_key_command, virtual_key_shift});
    // The bits add up: command 256 plus shift 512.
    EXPECT_EQ(CurrentOptionKeysDown(), 768);
    hold({virtual_key_command, virtual_key_shift, virtual_key_option, virtual_key_control, virtual_key_caps_lock});
    // All five modifiers: 256 + 512 + 1024 + 2048 + 4096 = 7936, which is 0x1f00.
    EXPECT_EQ(CurrentOptionKeysDown(), 0x1f00);
}

TEST_F(KeyStateTest, CommandPeriodCountsOnlyWithTheApplicationInFront)
{
    struct Case {
        bool front, command, period;
        long down;
    } cases[] = {{true, true, true, 1}, {false, true, true, 0}, {true, false, true, 0}, {true, true, false, 0}};
    // Each of the last three rows takes away one condition, and any one missing gives 0.
    for (const Case &k : cases) {
        release_all();
        application_front_changed(k.front);
        command_key_changed(k.command);
        key_changed('.', k.period);
        EXPECT_EQ(CmdPeriodDown(), k.down) << k.front << k.command << k.period;
        EXPECT_EQ(IsKeyDown(47), k.period ? 1 : 0);  // the key itself reads down in front or not
    }
}

TEST_F(KeyStateTest, AnyKeyNeverAndCodesOutOfRangeNeverDown)
{
    hold({0, 127});
    EXPECT_EQ(AnyKeyDown(), 0);
    EXPECT_EQ(IsKeyDown(0), 1);
    EXPECT_EQ(IsKeyDown(127), 1);
    virtual_key_changed(128, true);  // ignored
    // Keys 0 and 127 are still held, so a code wrapped into range would answer 1: 128 masked to
    // seven bits is 0, -1 is 127, and 1L << 40 cut to 32 bits is 0.
    for (const long code : {-1L, 128L, 1L << 40})
        EXPECT_EQ(IsKeyDown(code), 0) << code;
}

// The timer thread asks for command-period while the windows report keys on the main thread.
TEST_F(KeyStateTest, AnotherThreadReadsWhatTheWindowsReport)
{
    application_front_changed(true);
    command_key_changed(true);
    std::atomic<bool> stop{false};
    std::atomic<long> seen_down{0};
    std::thread reader([&] {
        while (!stop.load()) {
            seen_down += CmdPeriodDown();
            // The & binds tighter than ?:, so this adds 1 when the shift bit is set.
            seen_down += CurrentOptionKeysDown() & KEYSTATE_SHIFT ? 1 : 0;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        key_changed('.', i % 2 == 0);
        virtual_key_changed(virtual_key_shift, i % 3 == 0);
    }
    // The loop ends at i = 1999, which releases both period (odd) and shift (1999 % 3 is 1).
    // Without this press the wait below could spin forever if the reader had seen neither key
    // down.
    key_changed('.', true);
    while (seen_down.load() == 0)
        std::this_thread::yield();
    // Must come before join, since the reader loops until it sees the flag.
    stop = true;
    reader.join();
    // Still 1 after the reader's many queries: asking does not use up the request.
    EXPECT_EQ(CmdPeriodDown(), 1);
}

TEST_F(KeyStateTest, LeftMouseButton)
{
    EXPECT_EQ(IsLeftMouseButtonDown(), 0);
    left_mouse_button_changed(true);
    EXPECT_EQ(IsLeftMouseButtonDown(), 1);
    EXPECT_EQ(cocoa_utils_leftmousebuttondown(), 1);
}

}  // namespace

// The modifiers the windows report through the toolkit are the ones the key-state calls answer.
TEST(Jkeyboard, ReportedModifiersAreWhatTheKeyStateCallsAnswer)
{
    using M = juce::ModifierKeys;
    // The toolkit's ctrlModifier counts as command (256), not as control (4096), so with shift it
    // gives 768.
    struct Case {
        int flags;
        long bits;
        long left_button;
    } cases[] = {{M::ctrlModifier | M::shiftModifier, 768, 0},
                 {M::altModifier, 2048, 0},
                 {0x400, 1024, 0},  // caps lock
                 {M::leftButtonModifier, 0, 1},
                 {M::ctrlModifier | M::shiftModifier | M::altModifier | 0x400 | M::leftButtonModifier, 0xf00, 1},
                 {0, 0, 0}};
    for (const Case &c : cases) {
        // A report replaces the one before it: the second row expects 2048 alone, with nothing
        // left of the first row's 768.
        jkeyboard_report_modifiers(M(c.flags));
        EXPECT_EQ(CurrentOptionKeysDown(), c.bits) << std::hex << c.flags;
        EXPECT_EQ(IsLeftMouseButtonDown(), c.left_button) << std::hex << c.flags;
    }
}
