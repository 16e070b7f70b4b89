// A host driving the hub by host index: values set before a tick are announced once at the tick, ramps
// at every tick until they end, a jump in the past waits for the tick, modulation during a restore is
// lost, values set on the box reach the host's automation output, gestures are written only for the
// partner's device (and a value set on the box begins one only there), the device state is stored only
// once there is a list to tell, and the hub is in a preset's end only while its own device ends one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/hub_doubles.h"
#include "../support/hub_fixture.h"
#include "vorl/attribute.h"
#include "vorl/eventcontext.h"
#include "vorl/message.h"
#include "vorl/parameter.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::HubFixture;

// Holds a patcher of two parameters whose host indices follow the boxes, 0 for Cutoff and 1 for
// Gain, and a clock that the test moves by hand. Values go in through set, time advances through
// tick_at, and the listener on the hub counts what was announced.
class HubAutomation : public HubFixture {
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        p = patcher_of(param_box("a", "Cutoff", R"(,"parameter_mmax":100.0,"parameter_speedlim":0.0)") + "," +
                       param_box("b", "Gain", R"(,"parameter_mmax":100.0,"parameter_speedlim":0.0)"));
        ASSERT_NE(p, nullptr);
        hub = hub_of(p);
        ASSERT_NE(hub, nullptr);
        // Builds the list through which host indices find their parameters, so it has to come
        // before any message that carries an index.
        param_hub_gatherandswap(hub);
        clock = scheduler_fromobject(&record(p, "a")->ob);
        scheduler_is_run_by_pluginterface(clock);
        // Starting well above zero leaves room for times in the past, such as now - 5.
        now = 1000;
        scheduler_settime(clock, now);
        listener = vorl::test::hub_listener_new(&hub->ob);
    }
    void TearDown() override
    {
        // The listener is attached to the hub, so it is freed before the base fixture tears down.
        object_free(listener);
        HubFixture::TearDown();
    }
    void set(const char *message, long index, double value, double time, double duration)
    {
        // The message takes its arguments in this order: host index, value, the time at which the
        // value is reached, and the length of the ramp, where 0 means a jump. The fifth argument
        // stays 0 in these tests.
        atom args[5];
        atom_setlong(&args[0], index);
        atom_setfloat(&args[1], value);
        atom_setfloat(&args[2], time);
        atom_setfloat(&args[3], duration);
        atom_setfloat(&args[4], 0);
        object_method_typed(hub, gensym(message), 5, args, nullptr);
    }
    void tick_at(double time)
    {
        // The clock moves before the tick, because the tick works out ramps and due values from
        // the current time. The field follows along so that later calls can give times relative to
        // it.
        now = time;
        scheduler_settime(clock, now);
        object_method(hub, gensym("tick"));
    }
    // Counts from the creation of the listener and is never reset, so an unchanged number after
    // another tick means that nothing new was announced.
    long announced() { return vorl::test::heard_count(listener, "parameter_valuemodified"); }

    object *p = nullptr;
    _param_hub *hub = nullptr;
    scheduler *clock = nullptr;
    double now = 0;
    vorl::test::HubListener *listener = nullptr;
};

TEST_F(HubAutomation, TwoValuesBeforeATickAreAnnouncedOnceAtTheTick)
{
    set("setautomationvalue", 0, 30, now, 0);
    set("setautomationvalue", 0, 150, now, 0);
    EXPECT_EQ(announced(), 0) << "not when set";
    // The second value replaced the first and was cut from 150 to the parameter's maximum of 100,
    // already before the tick.
    EXPECT_DOUBLE_EQ(record(p, "a")->parameter_automation_value, 100) << "clamped";
    tick_at(now + 1);
    ASSERT_EQ(announced(), 1);
    EXPECT_EQ(vorl::test::heard(listener, "parameter_valuemodified")[0].data, gensym("Cutoff"));
    EXPECT_DOUBLE_EQ(held(p, "a"), 100);
    tick_at(now + 1);
    EXPECT_EQ(announced(), 1) << "nothing queued";
    float value = 0;
    // Index 0 travels as a null pointer, and a null result means success. This getter writes a
    // float, whereas the one by name writes a double; the pointer is untyped, so the variable must
    // have the right width. Index 7 lies beyond the two parameters and gives -1.
    EXPECT_EQ(object_method(hub, gensym("getparamvalue"), reinterpret_cast<void *>(0), &value), nullptr);
    EXPECT_FLOAT_EQ(value, 100);
    EXPECT_EQ(object_method(hub, gensym("getparamvalue"), reinterpret_cast<void *>(7), &value),
              reinterpret_cast<void *>(-1));
}

TEST_F(HubAutomation, ARampIsAnnouncedAtEveryTickUntilItEnds)
{
    set("setautomationvalue", 1, 100, now + 30, 30);
    std::vector<double> values;
    for (int i = 1; i <= 5; ++i) {
        // Counted from the fixed start of 1000, since tick_at changes now and steps relative to it
        // would add up.
        tick_at(1000 + 10 * i);
        values.push_back(held(p, "b"));
    }
    EXPECT_EQ(announced(), 3) << "each tick of the ramp, the one that ends it included";
    // The ramp runs from 1000 to 1030, from 0 to 100. The tick at 1010 is a third of the way, 1020
    // two thirds, and 1030 the end; the last two ticks find the value at rest and announce
    // nothing.
    const double expected[] = {100.0 / 3, 200.0 / 3, 100, 100, 100};
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], expected[i], 1e-9) << i;
}

TEST_F(HubAutomation, AJumpInThePastWaitsForTheTick)
{
    set("setautomationvalue", 0, 40, now - 5, 0);
    // The time 995 is already behind the clock at 1000, so the value is held back until the next
    // tick.
    EXPECT_DOUBLE_EQ(held(p, "a"), 0);
    tick_at(now + 1);
    EXPECT_DOUBLE_EQ(held(p, "a"), 40);
    // In the present or the future it is applied at once.
    set("setautomationvalue", 0, 60, now, 0);
    EXPECT_DOUBLE_EQ(held(p, "a"), 60);
}

TEST_F(HubAutomation, ModulationDuringARestoreIsLostAndAutomationWaitsForItsEnd)
{
    object_attr_setlong(record(p, "a"), gensym("parameter_modmode"), 4);
    // Between begin and end the two kinds of value part ways: automation is kept and applied by
    // the end itself, without a tick, while modulation is dropped and not replayed.
    param_hub_beginrestore(hub);
    set("setclipmodulationvalue", 0, 20, now, 0);
    set("setautomationvalue", 0, 70, now, 0);
    EXPECT_DOUBLE_EQ(record(p, "a")->parameter_clipmodulation_value, 0);
    EXPECT_DOUBLE_EQ(held(p, "a"), 0);
    param_hub_endrestore(hub);
    EXPECT_DOUBLE_EQ(record(p, "a")->parameter_automation_value, 70);
    EXPECT_DOUBLE_EQ(held(p, "a"), 70);
    EXPECT_DOUBLE_EQ(record(p, "a")->parameter_clipmodulation_value, 0);
    // Outside a restore the modulation is applied, unclamped, and queued like automation.
    set("setclipmodulationvalue", 0, 200, now, 0);
    // The parameter's maximum is 100, so 200 shows that modulation passes where automation would
    // be clamped.
    EXPECT_DOUBLE_EQ(record(p, "a")->parameter_clipmodulation_value, 200);
    tick_at(now + 1);
    // The automation released by the restore and the modulation belong to the same parameter, and
    // the whole test yields a single announcement.
    EXPECT_EQ(announced(), 1);
}

TEST_F(HubAutomation, ValuesSetOnTheBoxReachTheHostAndGesturesOnlyThePartnersDevice)
{
    // A hosted patcher: its device and interface stand in the holder before its parameters register.
    const struct {
        const char *device;
        // How many records a begin and an end add to the output together: one each for the
        // partner's device, none for the other.
        size_t gesture_records;
    } cases[] = {{"vorltilde_plugdevice", 0}, {"zarnowner", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.device);
        // The box is not yet a parameter. Naming it comes after the device and the interface are
        // in place, and the hub then finds the device by itself.
        object *q = patcher_of(plain_box("a"));
        vorl::test::PlugDevice *device = vorl::test::plug_device_new(q, c.device);
        vorl::test::PlugInterface *plug = vorl::test::plug_interface_new(q);
        device->parameter_state = 3;
        name_parameter(q, "a", "Level");
        _param_hub *h = hub_of(q);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->plug_device, &device->ob);
        param_hub_gatherandswap(h);
        object_attr_setfloat(object_of(q, "a"), gensym("valueof"), 64);
        ASSERT_FALSE(plug->written->empty());
        EXPECT_EQ(plug->written->back().index, 0);
        // The output receives the real value, 64, and not one scaled to the range from 0 to 1.
        EXPECT_FLOAT_EQ(plug->written->back().value, 64);
        const size_t before = plug->written->size();
        object_method(h, gensym("begingesture"));
        object_method(h, gensym("endgesture"));
        EXPECT_EQ(plug->written->size() - before, c.gesture_records);
        if (c.gesture_records) {
            // A gesture record carries this reserved index in place of a host index, and the value
            // 0 marks the end of the gesture, the last record written.
            EXPECT_EQ(plug->written->back().index, 999999);
            EXPECT_FLOAT_EQ(plug->written->back().value, 0);
        }
        // A full output writes nothing.
        plug->room = 0;
        object_attr_setfloat(object_of(q, "a"), gensym("valueof"), 10);
        // The count has not moved since the gestures, so the value 10 was dropped.
        EXPECT_EQ(plug->written->size() - before, c.gesture_records);
        free_patcher(q);
    }
}

TEST_F(HubAutomation, AValueSetOnTheBoxBeginsAGestureOnlyOnThePartnersDevice)
{
    const struct {
        const char *device;
        long gestures;
    } cases[] = {{"vorltilde_plugdevice", 0}, {"zarnowner", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.device);
        object *q = patcher_of(plain_box("a"));
        vorl::test::PlugDevice *device = vorl::test::plug_device_new(q, c.device);
        vorl::test::plug_interface_new(q);
        name_parameter(q, "a", "Level");
        param_hub_gatherandswap(hub_of(q));
        double normalized = 0;
        double real = 30;
        // The real value, 30, is the one the box takes; the 0 passed as the normalized value does
        // not override it.
        EXPECT_EQ(object_parameter_value_set(object_of(q, "a"), 1, &normalized, &real, 1), 0);
        EXPECT_DOUBLE_EQ(held(q, "a"), 30);
        EXPECT_EQ(device->gestures, c.gestures);
        free_patcher(q);
    }
}

TEST_F(HubAutomation, TheDeviceStateIsStoredOnlyOnceThereIsAListToTell)
{
    // This listener sits on a parameter's record, not on the hub, because the hub passes the
    // change on to the parameters in its list.
    vorl::test::HubListener *heard_by_record = vorl::test::hub_listener_new(&record(p, "a")->ob);
    object_method(hub, gensym("devicestate"), reinterpret_cast<void *>(6), reinterpret_cast<void *>(1));
    EXPECT_EQ(reinterpret_cast<long>(object_method(hub, gensym("getdevicestate"))), 6);
    EXPECT_EQ(vorl::test::heard_count(heard_by_record, "devicestatechanged"), 1);
    // The second argument says whether the given bits are set or cleared: 6 was set above, and
    // clearing 2 leaves 4.
    object_method(hub, gensym("devicestate"), reinterpret_cast<void *>(2), reinterpret_cast<void *>(0));
    EXPECT_EQ(reinterpret_cast<long>(object_method(hub, gensym("getdevicestate"))), 4);
    object_free(heard_by_record);
    object *fresh = patcher_of(plain_box("a"));
    name_parameter(fresh, "a", "Lonely");
    _param_hub *never = hub_of(fresh);
    param_hub_slot *kept = never->current;
    never->current = nullptr;  // as before the first gather
    object_method(never, gensym("devicestate"), reinterpret_cast<void *>(1), reinterpret_cast<void *>(1));
    // The list goes back before the state is read, so the 0 below shows that the message itself
    // stored nothing, and the hub has its list again for teardown.
    never->current = kept;
    EXPECT_EQ(reinterpret_cast<long>(object_method(never, gensym("getdevicestate"))), 0);
}

TEST_F(HubAutomation, TheHubIsInAPresetsEndOnlyWhileItsOwnDeviceEndsOne)
{
    object *q = patcher_of(plain_box("a"));
    vorl::test::PlugDevice *device = vorl::test::plug_device_new(q, "vorltilde_plugdevice");
    vorl::test::plug_interface_new(q);
    name_parameter(q, "a", "Level");
    _param_hub *h = hub_of(q);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->plug_device, &device->ob);
    symbol *asked = gensym("is_in_endrestorepreset");
    EXPECT_EQ(object_method(h, asked), nullptr) << "no context open";
    eventcontext_begin(k_param_context_kind, 0, k_param_preset_end | k_param_notify, &device->ob);
    EXPECT_EQ(object_method(h, asked), reinterpret_cast<void *>(1));
    // Asked while the same context is still open: the answer depends on whether the context's
    // device is the hub's own, not merely on a preset ending somewhere.
    EXPECT_EQ(object_method(hub, asked), nullptr) << "a hub without that device";
    // Closed before the next begin, so that the second question meets the setting context alone.
    eventcontext_end();
    eventcontext_begin(k_param_context_kind, 0, k_param_set | k_param_notify, &device->ob);
    EXPECT_EQ(object_method(h, asked), nullptr) << "a setting context is no preset's end";
    eventcontext_end();
    free_patcher(q);
}

TEST_F(HubAutomation, ByNameTheHubSetsAndReadsItsActiveParameters)
{
    atom args[2];
    atom_setsym(&args[0], gensym("Gain"));
    atom_setfloat(&args[1], 25);
    EXPECT_EQ(object_method_typed(hub, gensym("setparamvaluebyname"), 2, args, nullptr), 0);
    EXPECT_DOUBLE_EQ(held(p, "b"), 25);
    double value = 0;
    EXPECT_EQ(object_method(hub, gensym("getparamvaluebyname"), gensym("Gain"), &value), nullptr);
    EXPECT_DOUBLE_EQ(value, 25);
    EXPECT_EQ(object_method(hub, gensym("getparamvaluebyname"), gensym("Nobody"), &value),
              reinterpret_cast<void *>(-1));
    atom info[6];
    atom *out = info;
    long count = 6;
    // The count goes in as the room available and comes back as the number of atoms written. The
    // result is laid out as names followed by their values, so "min" stands at 0 and the maximum's
    // value, 100, at 3.
    object_method(hub, gensym("getparaminfobyname"), gensym("Gain"), &count, &out);
    ASSERT_EQ(count, 6);
    EXPECT_EQ(atom_getsym(&info[0]), gensym("min"));
    EXPECT_DOUBLE_EQ(atom_getfloat(&info[3]), 100);
    atom untouched;
    atom_setlong(&untouched, 99);
    out = &untouched;
    count = 1;
    object_method(hub, gensym("getparaminfobyname"), gensym("Nobody"), &count, &out);
    // An unknown name writes nothing to the caller's atom, so a caller has to put its own default
    // there first.
    EXPECT_EQ(atom_getlong(&untouched), 99);
}

}  // namespace
