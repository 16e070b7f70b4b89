// Time objects: storing values in each kind of unit, the positive minimum, quantizing, phase, values in
// bars, beats and units following the time signature, scheduling on a clock or the transport, limited
// scheduling, listening to the tempo and moving to another transport.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "itm_fixture.h"
#include "kernel/base/method_cast.h"
#include "kernel/sched/timeobj_interface.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/obex.h"
#include "vorl/sysmem.h"
#include "vorl/timeobj.h"

namespace {

using vorl::test::PrintTo;
using vorl::test::TransportTest;

// The owner whose attributes the time objects stand behind. The vector is held by pointer: SetUp
// makes it after the object is allocated and owner_free deletes it with the owner.
struct owner_object {
    object ob;
    double listened;
    long calls;
    std::vector<time_object *> *rescheduled;
};

// The task handed to time_new. It only counts, so a test can tell how often an event fired.
void callback(owner_object *owner, long, time_object *) { ++owner->calls; }

// Receives the reschedule message, sent when the owner changes to another transport, and records
// which time object it was about.
void reschedule(owner_object *owner, time_object *x) { owner->rescheduled->push_back(x); }

void owner_free(owner_object *owner) { delete owner->rescheduled; }

// Made on the first call and shared by all tests, since the static local is initialised once. The
// flags given to each time attribute decide which companion attributes the class gets and how a
// lone number is read.
vorlclass *owner_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("timetestowner", nullptr, vorl::as_method(owner_free), sizeof(owner_object),
                                    nullptr, 0);
        class_addmethod(made, vorl::as_method(reschedule), "reschedule", AT_DIRECT, 0);
        class_addattr(made, static_cast<object *>(attr_offset_new("listened", gensym("float64"), 0, nullptr, nullptr,
                                                                  offsetof(owner_object, listened))));
        class_time_addattr(made, "interval", "Interval", TIME_FLAGS_TICKSONLY | TIME_FLAGS_TRANSPORT);
        class_time_addattr(made, "delay", "Delay", TIME_FLAGS_SAMPLEDEFAULT | TIME_FLAGS_CHECKSCHEDULE);
        class_time_addattr(made, "quantize", "Quantize", 0);
        return made;
    }();
    return c;
}

std::vector<atom> words(const std::vector<const char *> &list)
{
    std::vector<atom> out;
    for (const char *w : list) {
        out.emplace_back();
        char *end = nullptr;
        // A word is a number only if strtod reads it to the end: 250 and -3 become floats, while
        // 4n stops at the n and 3.1.0 at its second dot, so both become symbols.
        const double f = std::strtod(w, &end);
        if (*end == '\0')
            atom_setfloat(&out.back(), f);
        else
            atom_setsym(&out.back(), gensym(w));
    }
    return out;
}

// Gives each test an owner on the private scheduler and a transport to seek. Tests first make a
// time object, then set its value through the owner's attribute of the same name, and read the
// result from the time object.
class TimeObjectTest : public TransportTest {
protected:
    void SetUp() override
    {
        TransportTest::SetUp();
        owner_ = static_cast<owner_object *>(object_alloc(owner_class()));
        owner_->rescheduled = new std::vector<time_object *>;
        // The owner carries the private scheduler from the start, before its interface and its
        // time objects are made, so that events are timed from start_ms and run by run_until.
        object_obex_store(owner_, gensym("#S"), reinterpret_cast<object *>(sched_));
        transport_ = make();
        // Has to come before use_transport, which looks up the interface record of the owner and
        // writes to it.
        itm_interface_new(&owner_->ob, gensym(""));
        use_transport(transport_);
    }
    void TearDown() override
    {
        // Time objects go before the owner they belong to. A test that frees one itself must also
        // clear this list, or it would be freed twice.
        for (time_object *x : made_objects_)
            object_free(x);
        object_free(owner_);
        TransportTest::TearDown();
    }
    // The owner's time objects take their time from a transport of the private scheduler.
    void use_transport(itm *t)
    {
        vorl::timeobj::Interface *record = vorl::timeobj::interface_of(&owner_->ob);
        // The record holds one reference to its transport. The new one is taken before the old one
        // is given up, so that passing the transport already in use cannot drop its count to zero
        // in between.
        itm_reference(t);
        itm_dereference(record->transport);
        record->transport = t;
    }
    time_object *make_time(const char *name, long flags)
    {
        time_object *x = time_new(&owner_->ob, gensym(name), vorl::as_method(callback), flags);
        made_objects_.push_back(x);
        return x;
    }
    void set(const char *name, const std::vector<const char *> &value)
    {
        std::vector<atom> av = words(value);
        object_attr_setvalueof(owner_, gensym(name), static_cast<long>(av.size()), av.data());
    }
    std::string get(const char *name)
    {
        long ac = 0;
        // Starts out null, so the getter allocates the atoms, and this function has to free them.
        atom *av = nullptr;
        object_attr_getvalueof(owner_, gensym(name), &ac, &av);
        std::string text;
        for (long i = 0; i < ac; ++i) {
            if (i)
                text += ' ';
            // A float is cut to its whole part and given .0: 250 reads 250.0, but 250.7 would read
            // the same, so this suits whole values only.
            text += av[i].type == AT_FLOAT ? std::to_string(static_cast<long>(atom_getfloat(&av[i]))) + ".0"
                                           : atom_string(&av[i]);
        }
        sysmem_freeptr(av);
        return text;
    }
    // The position is in ticks, 480 to a quarter note.
    void at(double position) { itm_seek(transport_, 1, 0.0, position); }

    owner_object *owner_ = nullptr;
    itm *transport_ = nullptr;
    std::vector<time_object *> made_objects_;
};

TEST_F(TimeObjectTest, ATicksOnlyValueStartsInTicksAndTakesNoteValuesAndNumbersAsTicks)
{
    time_object *x = make_time("interval", TIME_FLAGS_TICKSONLY);
    EXPECT_EQ(x->unit, gensym("ticks"));
    EXPECT_EQ(time_getticks(x), 0.0);
    set("interval", {"4n"});
    EXPECT_EQ(time_getticks(x), 480.0);
    EXPECT_EQ(x->unit, gensym("notevalues"));
    // Not fixed, because the length of a note value in milliseconds depends on the tempo.
    EXPECT_EQ(time_isfixedunit(x), 0);
    set("interval", {"250"});
    EXPECT_EQ(time_getticks(x), 250.0);
    EXPECT_EQ(x->unit, gensym("ticks"));
    EXPECT_EQ(get("interval"), "250.0 ticks");
}

// The same 500 ms is reached in two ways. The first value is stored as milliseconds; the second is
// a quarter note, worked out from the tempo as 60000 / 120. Only the fixed-unit answer tells them
// apart.
TEST_F(TimeObjectTest, AFixedValueIsKeptInMilliseconds)
{
    time_object *x = make_time("quantize", 0);
    EXPECT_EQ(x->unit, gensym("ms"));
    set("quantize", {"500"});
    EXPECT_EQ(time_isfixedunit(x), 1);
    EXPECT_EQ(time_getms(x), 500.0);
    EXPECT_EQ(get("quantize"), "500.0 ms");
    set("quantize", {"4n"});
    EXPECT_EQ(time_isfixedunit(x), 0);
    EXPECT_EQ(time_getms(x), 500.0) << "480 ticks at 120 bpm";
}

TEST_F(TimeObjectTest, AnUnreadableValueLeavesTheOldOne)
{
    time_object *x = make_time("quantize", 0);
    set("quantize", {"500"});
    set("quantize", {"later"});
    // Both the value and its unit must survive: a word that is neither a number nor a known unit
    // changes nothing.
    EXPECT_EQ(time_getms(x), 500.0);
    EXPECT_EQ(x->unit, gensym("ms"));
}

TEST_F(TimeObjectTest, ALoneNumberMeansSamplesWhereTheAttributeSaysSo)
{
    time_object *x = make_time("delay", 0);
    set("delay", {"441"});
    EXPECT_EQ(x->unit, gensym("samples"));
    EXPECT_EQ(x->samples, 441.0);
    // At 44100 samples per second, 441 samples last 441 / 44.1 = 10 ms.
    EXPECT_DOUBLE_EQ(time_getms(x), 10.0);
}

TEST_F(TimeObjectTest, TheOwnerClassGetsTheCompanionsItsFlagsAskFor)
{
    vorlclass *c = owner_class();
    EXPECT_NE(class_attr_get(c, gensym("transport")), nullptr);
    EXPECT_NE(class_attr_get(c, gensym("defer")), nullptr);
    // No attribute of the owner class asks for these two, so they must be absent.
    EXPECT_EQ(class_attr_get(c, gensym("eventlist")), nullptr);
    EXPECT_EQ(class_attr_get(c, gensym("lookahead")), nullptr);
    // The ticks-only flag leaves out the fixed units, such as ms and samples.
    EXPECT_EQ(object_attr_getsym(class_attr_get(c, gensym("interval")), gensym("units")),
              gensym("ticks bars.beats.units notevalues"));
    // The companion notes which time attribute it belongs to, and that name leads from the owner
    // to the right time object.
    EXPECT_EQ(object_attr_getsym(class_attr_get(c, gensym("defer")), gensym("timeobj")), gensym("delay"));
}

TEST_F(TimeObjectTest, TheDeferCompanionReachesItsTimeObject)
{
    time_object *x = make_time("delay", 0);
    object_attr_setfloat(owner_, gensym("defer"), 1.0);
    // The attribute is set on the owner, but the value lives in the time object, and reading it
    // back goes the same way.
    EXPECT_EQ(x->defer, 1);
    EXPECT_EQ(object_attr_getfloat(owner_, gensym("defer")), 1.0);
}

// Position, delay and grid are in ticks. The result is a delay counted from the position, not a
// place on the grid.
struct QuantizeCase {
    const char *name;
    double position;
    double delay;
    double grid;
    double result;
};

class TimeQuantize : public TimeObjectTest, public testing::WithParamInterface<QuantizeCase> {};

TEST_P(TimeQuantize, LandsOnTheNearestGridPointRoundingUpAboveHalf)
{
    const QuantizeCase &c = GetParam();
    time_object *x = make_time("interval", TIME_FLAGS_TICKSONLY);
    time_object *q = make_time("quantize", TIME_FLAGS_TICKSONLY);
    time_setticks(x, c.delay);
    time_setticks(q, c.grid);
    at(c.position);
    // The target is position plus delay, moved to the grid, less the position. For 470 and 480
    // that is 950, nearest to 960, so 490. For 200 and 960 it is 1160, nearest to 960, so 760.
    EXPECT_DOUBLE_EQ(time_calcquantize(x, transport_, q), c.result);
    // Without a quantizing object the delay comes back unchanged, as it does with a grid of 0.
    EXPECT_EQ(time_calcquantize(x, transport_, nullptr), c.delay);
}

// The first case is special: 100 lies nearest to 0, which has already passed, so the next grid
// point is taken and 480 - 100 = 380 ticks remain.
INSTANTIATE_TEST_SUITE_P(Cases, TimeQuantize,
                         testing::Values(QuantizeCase{"NoDelayRoundsUp", 100, 0, 480, 380},
                                         QuantizeCase{"AboveHalfRoundsUp", 470, 480, 480, 490},
                                         QuantizeCase{"BelowHalfRoundsDown", 200, 960, 480, 760},
                                         QuantizeCase{"OnTheGridStays", 480, 480, 480, 480},
                                         QuantizeCase{"NoGrid", 100, 50, 0, 50}),
                         vorl::test::CaseName());

TEST_F(TimeObjectTest, APhaseIsThePositionWithinTheLength)
{
    time_object *x = make_time("interval", TIME_FLAGS_TICKSONLY);
    time_setticks(x, 480.0);
    at(720.0);
    double phase = -1;
    double slope = -1;
    double ticks = -1;
    time_getphase(x, &phase, &slope, &ticks);
    // 720 ticks is one full length of 480 and 240 more, and 240 / 480 = 0.5.
    EXPECT_DOUBLE_EQ(phase, 0.5);
    EXPECT_EQ(ticks, 720.0);
    EXPECT_EQ(slope, 0.0) << "stopped";
    set("interval", {"1", "0", "0", "bars.beats.units"});
    at(480.0);
    // Outputs that are not wanted may be null. One bar of 4/4 is 1920 ticks, so position 480 is a
    // quarter of the way.
    time_getphase(x, &phase, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(phase, 0.25);
}

TEST_F(TimeObjectTest, ThePhaseOfARunningTransportRisesPerSample)
{
    itm *t = make_running();
    // SetUp gave the owner a stopped transport, on which the slope would be 0.
    use_transport(t);
    time_object *x = make_time("interval", TIME_FLAGS_TICKSONLY);
    time_setticks(x, 480.0);
    double phase = 0;
    double slope = 0;
    time_getphase(x, &phase, &slope, nullptr);
    // 480 ticks at 125 bpm last 480 ms, 21168 samples.
    EXPECT_DOUBLE_EQ(slope, 1.0 / 21168.0);
}

TEST_F(TimeObjectTest, ALengthInBarsFollowsTheTimeSignature)
{
    time_object *x = make_time("interval", TIME_FLAGS_TICKSONLY);
    set("interval", {"2", "0", "0", "bbu"});
    // Two bars of four beats are 2 * 4 * 480 = 3840 ticks. The value is kept as bars, which the
    // source flag marks, so in 3/4 the same setting gives 2 * 3 * 480 = 2880 without being set
    // again.
    EXPECT_EQ(time_getticks(x), 3840.0);
    EXPECT_TRUE(x->flags & TIME_FLAGS_BBUSOURCE);
    itm_settimesignature(transport_, 3, 4);
    EXPECT_EQ(time_getticks(x), 2880.0);
}

TEST_F(TimeObjectTest, APermanentPositionMovesWithTheTimeSignature)
{
    time_object *x = make_time("interval", TIME_FLAGS_LOCATION | TIME_FLAGS_EVENTS | TIME_FLAGS_PERMANENT);
    set("interval", {"3.1.0"});
    ASSERT_EQ(x->transportclock->transport, transport_);
    // A location counts bars and beats from 1, unlike a length: bar 3, beat 1 has two whole bars
    // before it. When a bar shrinks from 1920 to 1440 ticks, the pending event moves from 3840 to
    // 2880 by itself.
    EXPECT_EQ(x->transportclock->position, 1920.0 * 2);
    itm_settimesignature(transport_, 3, 4);
    EXPECT_EQ(x->transportclock->position, 1440.0 * 2);
}

TEST_F(TimeObjectTest, APositiveMinimumKeepsSmallerValuesOut)
{
    time_object *x = make_time("quantize", TIME_FLAGS_POSITIVE);
    set("quantize", {"-3", "ms"});
    EXPECT_EQ(time_getms(x), 0.0) << "no minimum: below 0 is 0";
    std::vector<atom> minimum = words({"10", "ms"});
    EXPECT_EQ(object_attr_setvalueof(x, gensym("positiveminimum"), 2, minimum.data()), 0);
    set("quantize", {"20", "ms"});
    EXPECT_EQ(time_getms(x), 20.0);
    // A value below the minimum is refused rather than raised to it: the result stays at the
    // earlier 20, not 10.
    for (const char *value : {"5", "-3"}) {
        set("quantize", {value, "ms"});
        EXPECT_EQ(time_getms(x), 20.0) << value;
    }
    long ac = 0;
    atom *av = nullptr;
    object_attr_getvalueof(x, gensym("positiveminimum"), &ac, &av);
    ASSERT_EQ(ac, 2);
    EXPECT_EQ(atom_getfloat(&av[0]), 10.0);
    sysmem_freeptr(av);
}

TEST_F(TimeObjectTest, APositiveMinimumNeedsItsFlag)
{
    time_object *x = make_time("quantize", 0);
    std::vector<atom> minimum = words({"10", "ms"});
    auto *attr = static_cast<_attr *>(object_attr_get(x, gensym("positiveminimum")));
    // The setter is called directly so that its own return value can be checked. The cast restores
    // the signature that the stored method pointer has lost.
    auto setter = vorl::as_fn<long (*)(void *, void *, long, atom *)>(attr->setter);
    EXPECT_EQ(setter(x, attr, 2, minimum.data()), -1);
    EXPECT_EQ(x->positive_minimum, nullptr);
}

TEST_F(TimeObjectTest, ARelativeValueIsScheduledOnTheTransportOnTheGrid)
{
    time_object *x = make_time("interval", TIME_FLAGS_TICKSONLY | TIME_FLAGS_EVENTS);
    time_object *q = make_time("quantize", TIME_FLAGS_TICKSONLY);
    time_setticks(x, 480.0);
    time_setticks(q, 480.0);
    at(470.0);
    time_schedule(x, q);
    // Now at 470, the interval ends at 950, and the grid moves that to 960. The transport clock
    // holds this absolute position, not the delay of 490.
    EXPECT_EQ(x->transportclock->position, 960.0);
    EXPECT_EQ(x->transportclock->quantum, 480);
    time_stop(x);
    // A stopped event is detached from its transport, so a null transport means that nothing is
    // pending.
    EXPECT_EQ(x->transportclock->transport, nullptr);
    // Scheduling for now leaves out the interval and still keeps to the grid: the next point after
    // 470 is 480.
    time_now(x, q);
    EXPECT_EQ(x->transportclock->position, 480.0);
}

TEST_F(TimeObjectTest, AFixedValueIsScheduledOnItsClock)
{
    time_object *x = make_time("quantize", TIME_FLAGS_EVENTS);
    set("quantize", {"250", "ms"});
    time_schedule(x, nullptr);
    ASSERT_TRUE(clock_isset_nolock(x->clock));
    // A fixed value does not depend on the transport, so it goes on the object's own clock, at an
    // absolute scheduler time.
    EXPECT_EQ(x->clock->logical, start_ms + 250.0);
    time_stop(x);
    EXPECT_FALSE(clock_isset_nolock(x->clock));
}

// One value and the time its event should take. Fixed and relative values share the cases because
// both must end in the same single call, whether a clock or the transport runs it.
struct FiringCase {
    const char *name;
    std::vector<const char *> value;
    double fires_after_ms;  // at 125 bpm a tick lasts 1 ms
};

class TimeFiring : public TimeObjectTest, public testing::WithParamInterface<FiringCase> {};

TEST_P(TimeFiring, TheOwnersEventFiresWhenTheValueHasPassed)
{
    const FiringCase &c = GetParam();
    use_transport(make_running());
    make_time("quantize", TIME_FLAGS_EVENTS | TIME_FLAGS_CHECKSCHEDULE);
    set("quantize", c.value);
    time_schedule(time_getnamed(&owner_->ob, gensym("quantize")), nullptr);
    // The two runs bracket the moment by 1 ms on each side, and the long run after them shows that
    // the event does not repeat.
    run_until(start_ms + c.fires_after_ms - 1.0);
    EXPECT_EQ(owner_->calls, 0);
    run_until(start_ms + c.fires_after_ms + 1.0);
    EXPECT_EQ(owner_->calls, 1);
    run_until(start_ms + 10.0 * c.fires_after_ms);
    EXPECT_EQ(owner_->calls, 1);
}

// An eighth note is 240 ticks, hence 240 ms at this tempo.
INSTANTIATE_TEST_SUITE_P(Cases, TimeFiring,
                         testing::Values(FiringCase{"FixedOnTheClock", {"300", "ms"}, 300.0},
                                         FiringCase{"RelativeOnTheTransport", {"300", "ticks"}, 300.0},
                                         FiringCase{"NoteValueOnTheTransport", {"8n"}, 240.0}),
                         vorl::test::CaseName());

TEST_F(TimeObjectTest, LimitedSchedulingCallsAtMostOncePerInterval)
{
    time_object *x = make_time("interval", TIME_FLAGS_TICKSONLY | TIME_FLAGS_EVENTS | TIME_FLAGS_CHECKSCHEDULE);
    time_setticks(x, 480.0);
    at(0.0);
    // Nothing has been called yet, so this call goes through at once and blocks further ones until
    // 480.
    time_schedule_limit(x, nullptr);
    EXPECT_EQ(owner_->calls, 1);
    at(100.0);
    time_schedule_limit(x, nullptr);
    EXPECT_EQ(owner_->calls, 1);
    EXPECT_EQ(x->waiting, 1);
    // The request at 100 comes too early and is not lost: it waits as an event at 480.
    EXPECT_EQ(x->transportclock->position, 480.0);
    at(480.0);
    // Called by hand because the transport is stopped. It delivers the waiting call and moves the
    // next allowed position one interval on, from 480 to 960.
    time_tick(x);  // what the transport runs at 480
    EXPECT_EQ(owner_->calls, 2);
    EXPECT_EQ(x->next_allowed, 960.0);
    at(0.0);
    // Position 0 is below the 960 allowed next, yet the call is made, since otherwise a rewind
    // would silence the object until 960.
    time_schedule_limit(x, nullptr);
    EXPECT_EQ(owner_->calls, 3) << "a jump back does not block";
}

TEST_F(TimeObjectTest, ARestartOfTheSchedulerEndsTheWait)
{
    time_object *x = make_time("interval", TIME_FLAGS_TICKSONLY | TIME_FLAGS_EVENTS | TIME_FLAGS_CHECKSCHEDULE);
    time_setticks(x, 480.0);
    time_schedule_limit(x, nullptr);
    at(100.0);
    time_schedule_limit(x, nullptr);
    ASSERT_EQ(x->waiting, 1);
    sched_stop();
    // Stopping alone keeps the wait; it is the restart that clears it.
    EXPECT_EQ(x->waiting, 1);
    sched_restart();
    EXPECT_EQ(x->waiting, 0);
}

TEST_F(TimeObjectTest, AFixedValueDisablesTheQuantumAndTheTransport)
{
    time_object *x = make_time("quantize", 0);
    set("quantize", {"500"});
    // Brings the disabled state in line with the present unit, so it is called again after the
    // unit changes. A value in ms runs on a clock, where neither grid nor transport matters.
    time_enable_attributes(x);
    EXPECT_EQ(object_attr_getdisabled(owner_, gensym("quantize")), 1);
    EXPECT_EQ(object_attr_getdisabled(owner_, gensym("transport")), 1);
    set("quantize", {"4n"});
    time_enable_attributes(x);
    EXPECT_EQ(object_attr_getdisabled(owner_, gensym("quantize")), 0);
}

TEST_F(TimeObjectTest, MovingToASettableClockKeepsTheTimeLeft)
{
    time_object *x = make_time("quantize", TIME_FLAGS_EVENTS);
    set("quantize", {"250", "ms"});
    time_schedule(x, nullptr);
    // Lets 50 of the 250 ms pass. Starting the full delay again would give start_ms + 300, so the
    // check below tells keeping the remainder from restarting.
    scheduler_settime(sched_, start_ms + 50.0);
    time_setclock(x, gensym("nosuchsetclock"));
    ASSERT_TRUE(clock_isset_nolock(x->clock));
    EXPECT_EQ(x->clock->logical, start_ms + 250.0) << "no setclock: the scheduler again, 200 ms from now";
    // The name is kept even though no such object exists.
    EXPECT_EQ(x->setclock_name, gensym("nosuchsetclock"));
}

TEST_F(TimeObjectTest, AListenedAttributeFollowsTheTempo)
{
    time_object *x = make_time("interval", TIME_FLAGS_TICKSONLY);
    time_setticks(x, 480.0);
    time_listen(x, gensym("listened"));
    // Listening writes the present length in milliseconds at once: a quarter note is 500 at 120
    // bpm. Halving the tempo then doubles it with no call from the owner.
    EXPECT_EQ(owner_->listened, 500.0);
    object_attr_setfloat(transport_, gensym("tempo"), 60.0);
    EXPECT_EQ(owner_->listened, 1000.0);
}

TEST_F(TimeObjectTest, ANewTransportTakesThePendingEventsAndAsksForReschedules)
{
    time_object *x = make_time("interval", TIME_FLAGS_TICKSONLY | TIME_FLAGS_EVENTS);
    time_setticks(x, 100.0);
    time_schedule(x, nullptr);
    ASSERT_EQ(x->transportclock->transport, transport_);
    std::vector<atom> name = words({"timeobjectmoved"});
    object_attr_setvalueof(owner_, gensym("transport"), 1, name.data());
    // The pending event is taken off the old transport and not carried over. The owner is told
    // which time object lost its event and has to schedule it again itself.
    EXPECT_EQ(x->transportclock->transport, nullptr);
    EXPECT_EQ(*owner_->rescheduled, std::vector<time_object *>{x});
    EXPECT_EQ(object_attr_getsym(owner_, gensym("transport")), gensym("timeobjectmoved"));
    EXPECT_EQ(time_getitm(x), itm_getnamed(gensym("timeobjectmoved"), nullptr, nullptr, 0));
}

TEST_F(TimeObjectTest, TimeObjectsAreFoundByTheirAttributeAndForgottenWhenFreed)
{
    time_object *x = make_time("interval", 0);
    EXPECT_EQ(time_getnamed(&owner_->ob, gensym("interval")), x);
    EXPECT_EQ(time_getowner(x), &owner_->ob);
    object_free(x);
    // Already freed above, so TearDown must not find it in the list.
    made_objects_.clear();
    EXPECT_EQ(time_getnamed(&owner_->ob, gensym("interval")), nullptr);
}

}  // namespace
