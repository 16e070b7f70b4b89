// Transports: a fresh transport's state, tempo changes and their refusal, the position inside events,
// ordinary passes and their window, permanent events across seeks, moving events by a seek, time
// signatures with bars, beats and units, conversions, clock sources, pause and resume, the sync record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

#include "itm_fixture.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/itm.h"
#include "vorl/obex.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::g_test_source;
using vorl::test::PrintTo;
using vorl::test::TransportTest;

// Tests that drive a transport through its public functions and compare its position, state and
// event lists. Scheduled events call one plain callback, which appends to a global list the
// position seen inside the event and the position asked for; the fixture frees the clocks and
// clears that list between tests. Time moves in two ways: on the internal clock by running the
// scheduler forward, or with the test source by setting its ticks and calling the pass functions
// by hand. A test whose events run must first name its transport in the global pointer, because
// the callback reads the position from there.
struct Ran {
    double stamp;   // itm_getticks inside the event
    double position;
};
// Global because the callback is a plain function with no access to the fixture. Entries are
// appended as events run, so their order is the order of execution.
std::vector<Ran> g_ran;
itm *g_transport = nullptr;

// The first argument is the pointer given to itmclock_new as the clock's owner. Here it is the
// address of a double, so it must not be treated as an object.
void record(void *clock_position, long, void *)
{
    g_ran.push_back({itm_getticks(g_transport), *static_cast<double *>(clock_position)});
}

// Owns the clocks and the doubles that their events read, so a test can install events without
// cleaning up after itself.
class ItmTest : public TransportTest {
protected:
    void SetUp() override
    {
        TransportTest::SetUp();
        g_ran.clear();
    }
    void TearDown() override
    {
        // The clocks are freed while the doubles they point at still exist, since those are
        // members and outlive TearDown. A clock made outside the helper is not in this list and
        // must be freed by its test.
        for (itmclock *c : clocks_)
            itmclock_free(c);
        g_transport = nullptr;
        TransportTest::TearDown();
    }
    // A clock whose event records the position it sees and the position it was set for.
    itmclock *clock(long permanent = 0)
    {
        // Each double has its own allocation because the clock keeps its address. Doubles stored
        // directly in the vector would move when it grows and leave earlier clocks with dangling
        // pointers.
        positions_.push_back(std::make_unique<double>(0.0));
        itmclock *c = itmclock_new(reinterpret_cast<object *>(positions_.back().get()), nullptr,
                                   vorl::as_method(record), nullptr, permanent);
        clocks_.push_back(c);
        return c;
    }
    // Installs an event at an absolute position. The double keeps the position given here, so
    // after a later itmclock_set or a seek the recorded position is still the first one, while
    // c->position shows the current one.
    itmclock *set_at(itm *t, double position, long permanent = 0)
    {
        // clock() appends the new double, so positions_.back() below is the one that belongs to
        // this clock; no other clock may be made in between.
        itmclock *c = clock(permanent);
        *positions_.back() = position;
        itmclock_set(c, t, nullptr, position);
        return c;
    }
    // Drops the stamps, for tests that care only about which events ran and in what order.
    std::vector<double> ran_positions() const
    {
        std::vector<double> out;
        for (const Ran &r : g_ran)
            out.push_back(r.position);
        return out;
    }
    std::vector<itmclock *> clocks_;
    std::vector<std::unique_ptr<double>> positions_;
};

// Checks a position against bars, beats and units in the transport's current time signature. The
// ticks are printed on failure because one test calls this for several positions.
void expect_bbu(itm *t, double ticks, long bars, long beats, double units)
{
    long b = 0;
    long bt = 0;
    double u = 0.0;
    // The 1 asks for a position, where bars and beats count from one. With 0 the same call gives a
    // length that counts from zero.
    itm_tickstobarbeatunits(t, &b, &bt, &u, 1, ticks);
    EXPECT_EQ(b, bars) << ticks;
    EXPECT_EQ(bt, beats) << ticks;
    EXPECT_DOUBLE_EQ(u, units) << ticks;
}

TEST_F(ItmTest, AFreshTransportStandsStoppedAtTickZeroIn120Bpm44)
{
    itm *t = make();
    EXPECT_EQ(itm_getticks(t), 0.0);
    EXPECT_EQ(itm_getstate(t), 0);
    EXPECT_EQ(itm_gettempo(t), 120.0);
    long numerator = 0;
    long denominator = 0;
    itm_gettimesignature(t, &numerator, &denominator);
    EXPECT_EQ(numerator, 4);
    EXPECT_EQ(denominator, 4);
    expect_bbu(t, itm_getticks(t), 1, 1, 0.0);
    EXPECT_EQ(t->sync->beatlength, 1.0f);
    EXPECT_EQ(itm_getsr(t), 44100.0);
}

TEST_F(ItmTest, TheDefaultNameWithoutSchedulerOrSourceIsTheGlobalTransport)
{
    for (const char *name : {"", "<default>"})
        EXPECT_EQ(itm_getnamed(gensym(name), nullptr, nullptr, 0), itm_getglobal()) << name;
    EXPECT_EQ(itm_getname(itm_getglobal()), gensym("internal"));
    // The global transport's sync record can also be reached through the thing of this symbol, so
    // both must be the same pointer.
    EXPECT_EQ(gensym("##plugsync_host##")->thing, itm_getglobal()->sync);
}

// Scheduler and name together select a transport. The last argument of itm_getnamed decides what
// happens when there is none: 0 gives null, 1 creates it.
TEST_F(ItmTest, OneNameGivesOneTransportPerScheduler)
{
    itm *t = make();
    EXPECT_EQ(itm_getnamed(itm_getname(t), sched_, nullptr, 1), t);
    itm *on_global = itm_getnamed(itm_getname(t), nullptr, nullptr, 0);
    EXPECT_EQ(on_global, nullptr);
    on_global = itm_getnamed(itm_getname(t), nullptr, nullptr, 1);
    ASSERT_NE(on_global, nullptr);
    EXPECT_NE(on_global, t);
    EXPECT_EQ(itm_getnamed(itm_getname(t), nullptr, nullptr, 0), on_global);
    // Taking one reference and giving it back brings the count to zero, which frees the transport:
    // the next lookup finds nothing. The transport of the same name on the other scheduler must
    // survive this.
    itm_reference(on_global);
    itm_dereference(on_global);
    EXPECT_EQ(itm_getnamed(itm_getname(t), nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(itm_getnamed(itm_getname(t), sched_, nullptr, 0), t);
}

TEST_F(ItmTest, ATempoNotAboveZeroIsRefusedAndTheRateKept)
{
    itm *t = make();
    // Kept for comparison, because the rate is a separate field from the tempo and a refused value
    // must change neither.
    const double rate = t->ticks_per_ms;
    for (double bpm : {0.0, -5.0}) {
        // Cleared on each round, or the message posted for 0 would also satisfy the check for -5.
        vorl::test::core_double().clear();
        object_attr_setfloat(t, gensym("tempo"), bpm);
        EXPECT_TRUE(vorl::test::was_posted("cannot set master clock tempo negative or zero")) << bpm;
        EXPECT_EQ(t->ticks_per_ms, rate) << bpm;
        EXPECT_EQ(itm_gettempo(t), 120.0) << bpm;
    }
    object_attr_setfloat(t, gensym("tempo"), 60.0);
    EXPECT_EQ(itm_gettempo(t), 60.0);
    // A quarter note has 480 ticks and a minute 60000 ms, so 60 BPM gives 60 * 480 / 60000 = 0.48
    // ticks per ms.
    EXPECT_DOUBLE_EQ(t->ticks_per_ms, 60.0 * 480.0 / 60000.0);
    EXPECT_DOUBLE_EQ(object_attr_getfloat(t, gensym("tempo")), 60.0);
}

// The transport runs at one tick per millisecond here, so the event at tick 960 is due 960 ms
// after the start and the position after 2000 ms is 2000.
TEST_F(ItmTest, AnEventSeesItsOwnTickHoweverLateItRuns)
{
    itm *t = make_running();
    g_transport = t;
    set_at(t, 960.0);
    run_until(start_ms + 2000.0);  // the clock fired at 960 ms; outside, the position has moved on
    ASSERT_EQ(g_ran.size(), 1u);
    // Compared exactly, since the stamp is the event's own position and not one computed from
    // elapsed time. The position outside needs a tolerance.
    EXPECT_EQ(g_ran[0].stamp, 960.0);
    EXPECT_NEAR(itm_getticks(t), 2000.0, 1e-6);
}

// Tick zero is the exception to the rule that an event sees its own position: the event is set for
// 0 but reads 2, where the source stands.
TEST_F(ItmTest, AnEventAtTickZeroSeesTheSourcesPosition)
{
    g_test_source.running = 1;
    // Two ticks past the event is still inside the window of a pass, so the event runs and the two
    // possible stamps, 0 and 2, can be told apart.
    g_test_source.ticks = 2.0;
    itm *t = make("testsource");
    g_transport = t;
    set_at(t, 0.0);
    itm_tick(t);
    ASSERT_EQ(g_ran.size(), 1u);
    EXPECT_EQ(g_ran[0].stamp, 2.0);
}

// p is where the source stands when the pass runs; the events are placed relative to it. Zero is
// tried as well as a later position because tick zero is treated specially.
struct PassCase {
    const char *name;
    double p;
};

class ItmPass : public ItmTest, public testing::WithParamInterface<PassCase> {};

// With p = 1000 the events lie at 1004, 1002, 1003 and 1000. The pass runs 1000, 1002 and 1003,
// sorted although they were installed in another order, and leaves 1004 in the list.
TEST_P(ItmPass, RunsTheEventsWithinThreeTicksAndArmsForTheNext)
{
    const double p = GetParam().p;
    g_test_source.running = 1;
    g_test_source.ticks = p;
    itm *t = make("testsource");
    g_transport = t;
    for (double d : {4.0, 2.0, 3.0, 0.0})
        set_at(t, p + d);
    // Removes whatever arming is left from installing the events, so that the clock found set
    // below was set by the pass itself.
    clock_unset(t->tickclock);
    itm_tick(t);
    EXPECT_EQ(ran_positions(), (std::vector<double>{p, p + 2, p + 3}));
    ASSERT_NE(t->ordinary.head, nullptr);
    EXPECT_EQ(t->ordinary.head->position, p + 4);
    EXPECT_TRUE(clock_isset_nolock(t->tickclock));
    // The next event is 4 ticks away. At 125 BPM a tick lasts 60000 / (125 * 480) = 1 ms, so the
    // clock is due 4 ms after the start.
    EXPECT_DOUBLE_EQ(t->tickclock->logical, start_ms + 4.0 * 60000.0 / (125.0 * 480.0));
}

INSTANTIATE_TEST_SUITE_P(Cases, ItmPass, testing::Values(PassCase{"AtZero", 0.0}, PassCase{"Later", 1000.0}),
                         vorl::test::CaseName());

TEST_F(ItmTest, AStoppedTransportRunsNoPass)
{
    itm *t = make("testsource");
    g_transport = t;
    // The event is due at the very position where the transport stands, so being stopped is what
    // keeps it from running.
    set_at(t, 0.0);
    itm_tick(t);
    itm_permtick(t);
    EXPECT_TRUE(g_ran.empty());
}

// The list is sorted by position, and a clock joins behind those with an equal position.
// Installing 5, 5, 1 gives c, a, b; moving c to 5 as well gives a, b, c.
TEST_F(ItmTest, EqualPositionsRunInTheOrderOfInstalling)
{
    g_test_source.running = 1;
    itm *t = make("testsource");
    g_transport = t;
    itmclock *a = set_at(t, 5.0);
    itmclock *b = set_at(t, 5.0);
    itmclock *c = set_at(t, 1.0);
    EXPECT_EQ(t->ordinary.head, c);
    EXPECT_EQ(c->next, a);
    EXPECT_EQ(a->next, b);
    itmclock_set(c, t, nullptr, 5.0);  // moving a clock takes it out first
    EXPECT_EQ(t->ordinary.head, a);
    EXPECT_EQ(b->next, c);
    EXPECT_EQ(t->ordinary.tail, c);
    // Unsetting takes the clock out of the list and clears its transport, but the clock itself
    // lives on and is freed in TearDown.
    itmclock_unset(a);
    EXPECT_EQ(a->transport, nullptr);
    EXPECT_EQ(t->ordinary.head, b);
}

// Permanent events stay in their list after running, so the transport has to remember which one
// comes next. scheduled_permanent holds that position, and a seek must set it back for the events
// to run again.
TEST_F(ItmTest, APermanentEventFiredLateRunsStampedAtItsTickAndAgainAfterASeekBeforeIt)
{
    g_test_source.running = 1;
    itm *t = make("testsource");
    g_transport = t;
    set_at(t, 1000.0, 1);
    EXPECT_EQ(t->scheduled_permanent, 1000.0);
    // Three ticks late, yet the stamp must be 1000 and not 1003.
    g_test_source.ticks = 1003.0;
    itm_permtick(t);
    ASSERT_EQ(g_ran.size(), 1u);
    EXPECT_EQ(g_ran[0].stamp, 1000.0);
    g_test_source.ticks = 1010.0;
    itm_permtick(t);
    EXPECT_EQ(g_ran.size(), 1u) << "already run";
    ASSERT_NE(t->permanent.head, nullptr) << "permanent events stay";
    // The source is moved before the seek is announced, because the transport takes its position
    // from the source and itm_seek does not move the source.
    g_test_source.ticks = 0.0;
    itm_seek(t, 0, 1010.0, 0.0);
    EXPECT_EQ(t->scheduled_permanent, 1000.0);
    g_test_source.ticks = 1001.0;
    itm_permtick(t);
    ASSERT_EQ(g_ran.size(), 2u);
    EXPECT_EQ(g_ran[1].stamp, 1000.0);
}

// The same rule on the internal clock, where the scheduler does the calling. After the seek to 0
// at 1500 ms the event is due again 1000 ms later, at 2500: nothing runs by 2499, and it has run
// by 2700.
TEST_F(ItmTest, APermanentEventRunsWhenPlayedThroughAndAgainAfterASeekOnTheScheduler)
{
    itm *t = make_running();
    g_transport = t;
    set_at(t, 1000.0, 1);
    run_until(start_ms + 1500.0);
    ASSERT_EQ(g_ran.size(), 1u);
    EXPECT_EQ(g_ran[0].stamp, 1000.0);
    itm_seek(t, 0, 0.0, 0.0);
    run_until(start_ms + 1500.0 + 999.0);
    EXPECT_EQ(g_ran.size(), 1u);
    run_until(start_ms + 1500.0 + 1200.0);
    ASSERT_EQ(g_ran.size(), 2u);
    EXPECT_EQ(g_ran[1].stamp, 1000.0);
}

// An ordinary event leaves the list when it runs. After the seek back to 0 the transport passes
// tick 100 a second time, but the event is no longer there.
TEST_F(ItmTest, AnOrdinaryEventRunsOnce)
{
    itm *t = make_running();
    g_transport = t;
    set_at(t, 100.0);
    run_until(start_ms + 500.0);
    itm_seek(t, 0, 0.0, 0.0);
    run_until(start_ms + 1000.0);
    EXPECT_EQ(ran_positions(), (std::vector<double>{100.0}));
    EXPECT_EQ(t->ordinary.head, nullptr);
}

// from and to are the two ends of the seek, position is where the event starts and moved is where
// it must end. A quantum of 0 means the event has no grid.
struct SeekCase {
    const char *name;
    double position;
    double quantum;
    double from;
    double to;
    double moved;
};

class ItmSeek : public ItmTest, public testing::WithParamInterface<SeekCase> {};

TEST_P(ItmSeek, MovesTheEventsByTheDistanceOrToTheGrid)
{
    const SeekCase &c = GetParam();
    itm *t = make();
    itmclock *e = clock();
    // The transport stands at 0, so a delay of c.position puts the event at that position. The
    // quantum is stored with the clock and decides how the seek moves it.
    itmclock_delay(e, t, nullptr, c.quantum, c.position);
    // The old position comes from the caller: the transport really stands at 0 here, yet the
    // distance is counted from c.from.
    itm_seek(t, 0, c.from, c.to);
    EXPECT_EQ(e->position, c.moved);
    EXPECT_EQ(itm_getticks(t), c.to);
}

// Without a quantum the event moves by to - from: 1200 - 1000 = 200, while 500 - 1000 would be
// negative and is held at 0. With a quantum of 480 it goes to the next grid point at or after the
// new position: 300 gives 480, 1500 gives 1920 and 960 stays 960. The grid point 1440 is only 2
// ticks behind 1442, within the window of a pass, so it is kept instead of 1920.
INSTANTIATE_TEST_SUITE_P(Cases, ItmSeek,
                         testing::Values(SeekCase{"BackByTheDistance", 1200, 0, 1000, 0, 200},
                                         SeekCase{"PassedEventsOfAStoppedTransportStayAhead", 500, 0, 1000, 0, 0},
                                         SeekCase{"QuantumUpToTheGrid", 1440, 480, 1000, 300, 480},
                                         SeekCase{"QuantumOnPastTheGrid", 1440, 480, 1000, 1500, 1920},
                                         SeekCase{"QuantumOnTheGrid", 1440, 480, 1000, 960, 960},
                                         SeekCase{"QuantumWithinThreeTicksStays", 1440, 480, 1000, 1442, 1440}),
                         vorl::test::CaseName());

// Before the seek the plain event at 1400 comes before the quantized one at 1440. The two move by
// different rules and change places, so the list has to be sorted again, because passes take
// events from its head.
TEST_F(ItmTest, ASeekKeepsTheEventsSorted)
{
    itm *t = make();
    itmclock *quantized = clock();
    itmclock_delay(quantized, t, nullptr, 480, 1440);
    itmclock *plain = set_at(t, 1400.0);
    itm_seek(t, 0, 900.0, 1500.0);  // the plain one moves to 2000, the quantized one to 1920
    EXPECT_EQ(t->ordinary.head, quantized);
    EXPECT_EQ(quantized->position, 1920.0);
    EXPECT_EQ(t->ordinary.tail, plain);
    EXPECT_EQ(plain->position, 2000.0);
}

struct BbuCase {
    const char *name;
    long numerator;
    long denominator;
    double ticks;
    long bars;
    long beats;
    double units;
};

class ItmBbu : public ItmTest, public testing::WithParamInterface<BbuCase> {};

// Converts ticks to bars, beats and units and back again, so that the two functions are also held
// to agree with each other.
TEST_P(ItmBbu, CountsPositionsFromBarOneBeatOne)
{
    const BbuCase &c = GetParam();
    long bars = 0;
    long beats = 0;
    double units = 0.0;
    itm_tickstobarbeatunits_timesig(c.numerator, c.denominator, &bars, &beats, &units, 1, c.ticks);
    EXPECT_EQ(bars, c.bars);
    EXPECT_EQ(beats, c.beats);
    EXPECT_DOUBLE_EQ(units, c.units);
    double back = 0.0;
    // The tick result is written through the pointer in the middle of the arguments; the units
    // that go in come last.
    itm_barbeatunitstoticks_timesig(c.numerator, c.denominator, bars, beats, &back, 1, units);
    EXPECT_DOUBLE_EQ(back, c.ticks);
}

// A 4/4 bar has 1920 ticks, so 3840 is two whole bars and starts bar 3. Positions before zero
// round down: -240 lies in bar 0, which starts at -1920, and 1680 ticks into it is beat 4 plus
// 240. In 6/8 a beat is an eighth of 240 ticks and a bar 1440, so 1500 is bar 2, beat 1, unit 60.
INSTANTIATE_TEST_SUITE_P(Cases, ItmBbu,
                         testing::Values(BbuCase{"Zero", 4, 4, 0, 1, 1, 0}, BbuCase{"SecondBeat", 4, 4, 720, 1, 2, 240},
                                         BbuCase{"ThirdBar", 4, 4, 3840, 3, 1, 0},
                                         BbuCase{"HalfABeatBeforeZero", 4, 4, -240, 0, 4, 240},
                                         BbuCase{"OneBarBeforeZero", 4, 4, -1920, 0, 1, 0},
                                         BbuCase{"SixEightBeats", 6, 8, 1500, 2, 1, 60}),
                         vorl::test::CaseName());

// 3120 = 1920 + 2 * 480 + 240, which gives 1 bar, 2 beats and 240 units. Read as a position, the
// same ticks would be bar 2, beat 3.
TEST_F(ItmTest, ALengthCountsFromZero)
{
    itm *t = make();
    long bars = 0;
    long beats = 0;
    double units = 0.0;
    itm_tickstobarbeatunits(t, &bars, &beats, &units, 0, 3120.0);
    EXPECT_EQ(bars, 1);
    EXPECT_EQ(beats, 2);
    EXPECT_EQ(units, 240.0);
}

// Tick 3840 starts bar 3 in 4/4, and must still do so in 3/4. It is 8 quarter notes from zero,
// while two bars of 3/4 are only 6, so the offset is -2. From there a bar lasts 1440 ticks, which
// puts bar 4 at 5280.
TEST_F(ItmTest, ChangingTheSignatureKeepsTheBarAndMovesTheNextOne)
{
    itm *t = make();
    itm_seek(t, 0, 0.0, 3840.0);
    itm_settimesignature(t, 3, 4);
    EXPECT_DOUBLE_EQ(t->bar_offset, -2.0);
    expect_bbu(t, 3840.0, 3, 1, 0.0);
    expect_bbu(t, 5280.0, 4, 1, 0.0);
    expect_bbu(t, 4800.0, 3, 3, 0.0);
    EXPECT_EQ(t->timesig_changed, 1);
}

// Here the caller says which bar starts where, so the number does not follow from the ticks: bar 5
// starts at 3840, and bar 6 follows 1440 ticks later.
TEST_F(ItmTest, ABarFromTheClockSourceStartsAtItsPosition)
{
    itm *t = make();
    itm_settimesignature_base(t, 3, 4, 5, 3840.0);
    expect_bbu(t, 3840.0, 5, 1, 0.0);
    expect_bbu(t, 3840.0 + 1440.0, 6, 1, 0.0);
}

// The length of a beat is found by dividing by the denominator, so zero must never be stored.
TEST_F(ItmTest, ADenominatorOfZeroIsStoredAsOne)
{
    itm *t = make();
    itm_settimesignature(t, 4, 0);
    EXPECT_EQ(t->denominator, 1);
}

// In 6/8 a beat is 240 ticks, so 140 are left at tick 100. Tick 480 is exactly two beats, and the
// answer there is 0 and not a whole beat.
TEST_F(ItmTest, TheNextBeatCountsToTheBeatOfTheDenominator)
{
    itm *t = make();
    itm_settimesignature(t, 6, 8);
    itm_seek(t, 1, 0.0, 100.0);
    EXPECT_EQ(itm_nextbeat(t), 140.0);
    itm_seek(t, 1, 0.0, 480.0);
    EXPECT_EQ(itm_nextbeat(t), 0.0) << "on a boundary";
    // The same count with a unit of the caller's choice: from 480 the next multiple of 100 is 500,
    // 20 ticks away.
    EXPECT_EQ(itm_nextunit(t, 100.0), 20.0);
}

struct ConversionCase {
    const char *name;
    double tempo;  // of the test source; not above 0 falls back
    double ticks;
    double ms;
};

// Each case is checked in both directions. At 120 BPM a quarter note of 480 ticks lasts 500 ms; a
// source tempo of 0 or -3 is replaced by 120, so 960 ticks last 1000 ms.
class ItmConversion : public ItmTest, public testing::WithParamInterface<ConversionCase> {};

TEST_P(ItmConversion, ConvertsTicksAndMillisecondsAtTheSourcesTempo)
{
    const ConversionCase &c = GetParam();
    g_test_source.tempo = c.tempo;
    itm *t = make("testsource");
    EXPECT_DOUBLE_EQ(itm_tickstoms(t, c.ticks), c.ms);
    EXPECT_DOUBLE_EQ(itm_mstoticks(t, c.ms), c.ticks);
}

INSTANTIATE_TEST_SUITE_P(Cases, ItmConversion,
                         testing::Values(ConversionCase{"At120", 120, 480, 500}, ConversionCase{"At60", 60, 480, 1000},
                                         ConversionCase{"TempoZeroIs120", 0, 480, 500},
                                         ConversionCase{"NegativeTempoIs120", -3, 960, 1000}),
                         vorl::test::CaseName());

// 441 samples at 44100 per second are a hundredth of a second, 10 ms.
TEST_F(ItmTest, SamplesConvertAt44100WithoutASampleRate)
{
    itm *t = make();
    EXPECT_DOUBLE_EQ(itm_sampstoms(t, 441.0), 10.0);
    EXPECT_DOUBLE_EQ(itm_mstosamps(t, 10.0), 441.0);
}

TEST_F(ItmTest, ASourceMadeByNameReports127UntilItsOwnerFillsIt)
{
    // Asking for an unknown clock source by name creates one, and it appears in the list of
    // sources. Until something fills it in, the tempo it reports is 127 and not the 120 of a fresh
    // internal transport.
    itm *t = make("madebyname");
    EXPECT_EQ(itm_gettempo(t), 127.0);
    EXPECT_EQ(object_attr_getlong(t, gensym("externalsync")), 1);
    long count = 0;
    symbol **names = nullptr;
    // The array is allocated for the caller, who frees it. The symbols in it are not freed.
    itm_getclocksources(&count, &names);
    EXPECT_NE(std::find(names, names + count, gensym("madebyname")), names + count);
    sysmem_freeptr(names);
}

// At one tick per millisecond, 100 ms give tick 100. The 200 ms spent paused do not count, so 50
// ms after resuming the position is 150 and not 350.
TEST_F(ItmTest, PauseFreezesThePositionAndResumeGoesOn)
{
    itm *t = make_running();
    run_until(start_ms + 100.0);
    EXPECT_NEAR(itm_getticks(t), 100.0, 1e-9);
    itm_pause(t);
    EXPECT_EQ(itm_getstate(t), 0);
    run_until(start_ms + 300.0);
    EXPECT_NEAR(itm_getticks(t), 100.0, 1e-9);
    itm_resume(t);
    run_until(start_ms + 350.0);
    EXPECT_NEAR(itm_getticks(t), 150.0, 1e-9);
}

TEST_F(ItmTest, PauseAndResumeLeaveAnExternalSourceAlone)
{
    g_test_source.running = 1;
    itm *t = make("testsource");
    itm_pause(t);
    // The transport's own flag and its reported state are different things: with an external
    // source the state comes from the source, which is still running.
    EXPECT_EQ(t->running, 0);
    EXPECT_EQ(itm_getstate(t), 1);
}

// The meaning of the data pointer depends on the message: a long for updatestate, where null means
// stop, and two doubles, the old and the new position, for seek.
TEST_F(ItmTest, TheSourceStartsAndStopsTheTransportThroughItsNotifications)
{
    itm *t = make();
    // 125 BPM makes a tick last one millisecond, so 40 ms of running give tick 40.
    object_attr_setfloat(t, gensym("tempo"), 125.0);
    long on = 1;
    itm_notify(t, nullptr, gensym("updatestate"), nullptr, &on);
    EXPECT_EQ(itm_getstate(t), 1);
    run_until(start_ms + 40.0);
    EXPECT_NEAR(itm_getticks(t), 40.0, 1e-9);
    itm_notify(t, nullptr, gensym("updatestate"), nullptr, nullptr);
    EXPECT_EQ(itm_getstate(t), 0);
    double positions[2] = {40.0, 1000.0};
    itm_notify(t, nullptr, gensym("seek"), nullptr, positions);
    EXPECT_EQ(itm_getticks(t), 1000.0);
}

// Must have the layout that the transport reads through the pointer in the record below; the
// compiler cannot check this, because the record is passed as void.
struct TimesigRecord {
    int64_t numerator;
    int64_t denominator;
    double position;
    int64_t bar;
};

// Several changes in one message. The flags say which fields count: 1 tempo, 2 state, 4 seek, 8
// time signature. state points to a long, as in updatestate.
struct NotifyMultRecord {
    int64_t flags;
    double tempo;
    double oldposition;
    double newposition;
    void *state;
    TimesigRecord *timesig;
};

struct NotifyMultCase {
    const char *name;
    int64_t flags;
    long running;
    double tempo;
    double position;
    long numerator;
};

class ItmNotifyMult : public ItmTest, public testing::WithParamInterface<NotifyMultCase> {};

TEST_P(ItmNotifyMult, AppliesTheFlaggedChanges)
{
    const NotifyMultCase &c = GetParam();
    itm *t = make();
    long on = 1;
    TimesigRecord timesig{3, 4, 0.0, 1};
    // Each field holds a value that differs from the fresh transport's, whatever the flags, so a
    // change applied without its flag would be noticed.
    NotifyMultRecord r{c.flags, 90.0, 0.0, 960.0, &on, &timesig};
    itm_notify(t, nullptr, gensym("notifymult"), nullptr, &r);
    EXPECT_EQ(itm_getstate(t), c.running);
    EXPECT_EQ(itm_gettempo(t), c.tempo);
    EXPECT_EQ(itm_getticks(t), c.position);
    EXPECT_EQ(t->numerator, c.numerator);
}

// The last case combines 1 + 4 + 8 = 13: tempo, position and signature change together, while the
// state stays stopped because 2 is missing.
INSTANTIATE_TEST_SUITE_P(Cases, ItmNotifyMult,
                         testing::Values(NotifyMultCase{"Nothing", 0, 0, 120, 0, 4},
                                         NotifyMultCase{"Tempo", 1, 0, 90, 0, 4},
                                         NotifyMultCase{"State", 2, 1, 120, 0, 4},
                                         NotifyMultCase{"Seek", 4, 0, 120, 960, 4},
                                         NotifyMultCase{"TimeSignature", 8, 0, 120, 0, 3},
                                         NotifyMultCase{"TempoSeekAndSignature", 13, 0, 90, 960, 3}),
                         vorl::test::CaseName());

// The transport compares the thread's current scheduler with its own. The same message is sent
// twice, and it works once the scheduler is put back, which shows that nothing else was wrong with
// it.
TEST_F(ItmTest, NotificationsFromAnotherSchedulersThreadAreIgnored)
{
    itm *t = make();
    double tempo = 90.0;
    scheduler_set(nullptr);
    itm_notify(t, nullptr, gensym("tempo"), nullptr, &tempo);
    scheduler_set(sched_);
    EXPECT_EQ(itm_gettempo(t), 120.0);
    itm_notify(t, nullptr, gensym("tempo"), nullptr, &tempo);
    EXPECT_EQ(itm_gettempo(t), 90.0);
}

TEST_F(ItmTest, AnotherClockSourceTakesOverTempoAndPosition)
{
    g_test_source.ticks = 500.0;
    g_test_source.tempo = 100.0;
    itm *t = make();
    // The transport stands at 50 and the event at 100, so the event is 50 ticks ahead. The new
    // source stands at 500, and keeping that distance puts the event at 550.
    itm_seek(t, 0, 0.0, 50.0);
    itmclock *c = set_at(t, 100.0);
    itm_clocksource_assign(t, gensym("testsource"));
    EXPECT_EQ(object_attr_getlong(t, gensym("externalsync")), 1);
    EXPECT_EQ(object_attr_getsym(t, gensym("clocksource")), gensym("testsource"));
    EXPECT_EQ(t->tempo, 100.0);
    // 100 * 480 / 60000 = 0.8 ticks per ms. The rate has to follow the source's tempo, or
    // conversions would go on using the old one.
    EXPECT_DOUBLE_EQ(t->ticks_per_ms, 100.0 * 480.0 / 60000.0);
    EXPECT_EQ(c->position, 550.0) << "moved with the position";
    itm_clocksource_assign(t, gensym("default"));
    EXPECT_EQ(object_attr_getlong(t, gensym("externalsync")), 0);
}

TEST_F(ItmTest, TheSampleRateCannotBeSet)
{
    itm *t = make();
    // Setting this attribute is ignored and the value read afterwards is unchanged.
    object_attr_setfloat(t, gensym("sr"), 48000.0);
    EXPECT_EQ(object_attr_getfloat(t, gensym("sr")), 44100.0);
}

TEST_F(ItmTest, AnObjectOutsideAPluginUsesTheTransportOfTheNameOnTheGlobalScheduler)
{
    object *owner = new_owner();
    itm *t = itm_getfromarg(owner, gensym("fromargtransport"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->sched, g_global_scheduler);
    EXPECT_EQ(itm_getname(t), gensym("fromargtransport"));
    EXPECT_EQ(itm_getfromarg(owner, gensym("")), itm_getglobal());
    // Gives the new transport back: without this pair it would stay registered under its name
    // after the test.
    itm_reference(t);
    itm_dereference(t);
    object_free(owner);
}

// A minimal plugin interface. The object header comes first, so that a pointer to it is also a
// pointer to the whole struct.
struct plug_interface {
    object ob;
    long plugcontext;
};

struct PlugCase {
    const char *name;
    long plugcontext;
    bool own_scheduler;
};

class ItmFromArgInPlugin : public ItmTest, public testing::WithParamInterface<PlugCase> {};

// Builds the chain by which an object is found to be in a plugin: its stored scheduler, that
// scheduler's owner, the plugin interface stored in the owner, and the plugcontext attribute
// there. When plugcontext is 0 the transport goes to the global scheduler although the rest of the
// chain is the same.
TEST_P(ItmFromArgInPlugin, KeepsTheObjectsSchedulerOnlyInAPluginContext)
{
    // Static, so that the class is made once and shared by both cases.
    static vorlclass *const plug_class = [] {
        vorlclass *c = class_new("itmtestplug", nullptr, nullptr, sizeof(plug_interface), nullptr, 0);
        // The attribute reads the field by its offset, so the lookup can ask for plugcontext by
        // name without knowing this struct.
        class_addattr(c, static_cast<object *>(attr_offset_new("plugcontext", gensym("long"), 0, nullptr, nullptr,
                                                               offsetof(plug_interface, plugcontext))));
        return c;
    }();
    auto *plug = static_cast<plug_interface *>(object_alloc(plug_class));
    plug->plugcontext = GetParam().plugcontext;
    object *host = new_owner();
    object_obex_store(host, gensym("##pluginterface##"), &plug->ob);
    sched_->owner = host;
    object *x = new_owner();
    object_obex_store(x, gensym("#S"), reinterpret_cast<object *>(sched_));
    itm *t = itm_getfromarg(x, gensym("pluggedtransport"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->sched, GetParam().own_scheduler ? sched_ : g_global_scheduler);
    itm_reference(t);
    itm_dereference(t);
    object_free(x);
    // The scheduler belongs to the fixture and outlives the host, so its pointer is cleared before
    // the host is freed.
    sched_->owner = nullptr;
    object_free(host);
}

INSTANTIATE_TEST_SUITE_P(Cases, ItmFromArgInPlugin,
                         testing::Values(PlugCase{"InAPluginContext", 1, true},
                                         PlugCase{"OutsideAPluginContext", 0, false}),
                         vorl::test::CaseName());

// 720 ticks are 720 / 480 = 1.5 quarter notes: bar 1, beat 2, halfway through the beat.
TEST_F(ItmTest, TheSyncRecordTellsThePositionInQuarterNotes)
{
    itm *t = make();
    itm_seek(t, 0, 0.0, 720.0);
    itm_syncinfo record;
    // Filled with ones beforehand, so that a field the function does not write shows up as wrong,
    // zero1 included, which must be written as 0.
    std::memset(&record, 0xff, sizeof record);
    itm_to_plugsync_info(t, &record);
    EXPECT_EQ(record.quarters, 1.5);
    EXPECT_EQ(record.bar, 1);
    EXPECT_EQ(record.beat, 2);
    EXPECT_EQ(record.beatfraction, 0.5);
    EXPECT_EQ(record.numerator, 4);
    EXPECT_EQ(record.denominator, 4);
    EXPECT_EQ(record.beatlength, 1.0f);
    EXPECT_EQ(record.flags, 0x1e);
    EXPECT_EQ(record.tempo, 120.0);
    EXPECT_EQ(record.samplesperbeat, 60.0 * 44100.0 / 120.0);
    EXPECT_EQ(record.transport, t);
    EXPECT_EQ(record.update, itm_syncproc);
    EXPECT_EQ(record.zero1, 0.0);
}

// Made with itm_new and not with the fixture's make, because the test itself frees it. One
// ordinary and one permanent clock are installed, since they are in separate lists and both must
// be detached: the clocks are freed later, when the transport no longer exists.
TEST_F(ItmTest, FreeingATransportLeavesItsClocksUninstalled)
{
    itm *t = itm_new(gensym("shortlived"), sched_, nullptr);
    itmclock *c = set_at(t, 10.0);
    itmclock *p = set_at(t, 10.0, 1);
    itm_reference(t);
    itm_dereference(t);
    EXPECT_EQ(c->transport, nullptr);
    EXPECT_EQ(p->transport, nullptr);
    EXPECT_EQ(itm_getnamed(gensym("shortlived"), sched_, nullptr, 0), nullptr);
}

TEST_F(ItmTest, DeletingANamedEventListUninstallsItsClocks)
{
    itm *t = make();
    itmclock *c = clock(1);
    // A clock set with a list name goes into that named list, which is why the transport's default
    // permanent list is still empty below.
    itmclock_set(c, t, gensym("verse"), 100.0);
    long count = 0;
    symbol **names = nullptr;
    itm_geteventlistnames(t, &count, &names);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(names[0], gensym("verse"));
    sysmem_freeptr(names);
    EXPECT_EQ(t->permanent.head, nullptr);
    itm_eventlistseek(t);
    EXPECT_EQ(t->eventlist_changed, 1);
    // The flag is reset by hand so that the next calls can show whether they set it.
    t->eventlist_changed = 0;
    // An unknown name leaves the transport with no current list, and then there is no change to
    // report.
    itm_switcheventlist(t, gensym("nosuchlist"));
    EXPECT_EQ(t->current_eventlist, nullptr);
    EXPECT_EQ(t->eventlist_changed, 0) << "no current list";
    itm_switcheventlist(t, gensym("verse"));
    EXPECT_EQ(t->eventlist_changed, 1);
    // The list being deleted is the current one, so the transport must fall back to its default
    // permanent list and not keep a pointer to freed memory. The clock is detached but not freed.
    itm_deleteeventlist(t, gensym("verse"));
    EXPECT_EQ(c->transport, nullptr);
    EXPECT_EQ(t->current_eventlist, &t->permanent);
}

TEST_F(ItmTest, TheDumpNamesOwnersAndPositions)
{
    itm *t = make();
    // Made directly with a null owner. The clock helper passes a double as owner, which the dump
    // could not read as an object when it looks for a name.
    itmclock *c = itmclock_new(nullptr, nullptr, vorl::as_method(record), nullptr, 0);
    itmclock_set(c, t, nullptr, 12.0);
    vorl::test::core_double().clear();
    itm_dump(t);
    const std::string name = itm_getname(t)->name;
    EXPECT_TRUE(vorl::test::was_posted(name + " regular list:"));
    EXPECT_TRUE(vorl::test::was_posted("<no owner> 12.00"));
    EXPECT_TRUE(vorl::test::was_posted(name + " permanent list:"));
    itmclock_free(c);
}

}  // namespace
