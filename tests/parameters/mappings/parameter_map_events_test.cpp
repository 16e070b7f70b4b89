// Source events driving real parameters: MIDI controllers (and their 14-bit pairs), notes and keys set
// the parameters mapped to them through the value rules of each mapping (steps, relative encoders,
// trigger modes, pickup); mapping mode learns and deletes mappings for the box with the learning focus,
// with undo steps that follow a mapping learned off the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "map_fixture.h"
#include "parameters/api/parameter_api.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

// Sends MIDI and key events to mapped parameters and checks the values, the saved mappings and the
// undo steps that result. Each test starts from its own standard_patcher and makes its mappings
// either directly with map or by learning in mapping mode. The tables of steps are sequences, not
// separate cases: a parameter keeps its value from row to row, so rows cannot be reordered or
// dropped without working out the later ones again. The last tests cover edits made through the
// mapping table's own calls and events arriving on another thread during edits.
class MapEvents : public MapFixture {};

TEST_F(MapEvents, ControllersPairsAndNotesReachTheirParameters)
{
    object *p = standard_patcher();
    ASSERT_TRUE(p);
    // zaz is the top of the mapped range: here 127 gives 100 and 100 gives 100 * 100 / 127, about
    // 78.74. A mapping made with map and no zaz tops out at 1, whatever the parameter's own range.
    ASSERT_EQ(map(p, "midi", "7.ctrl.0.chan.midi", "Volume", {{"zaz", "100."}}), 0);
    ASSERT_EQ(map(p, "midi", "7.ctrl14.0.chan.midi", "Level"), 0);
    // Controller 39 is 7 + 32, the low half of controller 7 in MIDI's 14-bit pairs. Mapping it
    // plainly as well, on two channels, shows when it is taken as half of a pair and when it
    // stands alone.
    ASSERT_EQ(map(p, "midi", "39.ctrl.0.chan.midi", "Fine"), 0);
    ASSERT_EQ(map(p, "midi", "39.ctrl.1.chan.midi", "Pan"), 0);
    ASSERT_EQ(map(p, "midi", "60.note.0.chan.midi", "Gate", {{"trigger", "1"}}), 0);
    struct Step {
        const char *what;
        uint8_t kind, data1, data2;
        int64_t channel;
        double volume, level, fine, pan, gate;
    };
    // Controller 7 gives the high seven bits and 39 the low seven: 100 * 128 + 5 = 12805, out of
    // 127 * 128 + 127 = 16383, about 0.7816.
    const double pair = (100 * 128 + 5) / 16383.0;
    // Level moves only when the low half arrives, so the later CC7 rows change Volume and leave
    // Level at the pair. Channel 1 has had no CC7, so its CC39 goes straight to Pan. After
    // controller 96 the CC39 on channel 0 reaches Fine, and Level stays where it was.
    const Step steps[] = {
        {"CC7 100 sets the controller's parameter", 3, 7, 100, 0, 100 * 100 / 127.0, 0, 0, 0, 0},
        {"CC39 5 then makes the 14-bit pair", 3, 39, 5, 0, 100 * 100 / 127.0, pair, 0, 0, 0},
        {"CC7 again", 3, 7, 127, 0, 100, pair, 0, 0, 0},
        {"CC39 on another channel stays plain", 3, 39, 127, 1, 100, pair, 0, 1, 0},
        {"CC7 once more", 3, 7, 0, 0, 0, pair, 0, 1, 0},
        {"a controller above 95", 3, 96, 1, 0, 0, pair, 0, 1, 0},
        {"breaks the pair: CC39 is plain", 3, 39, 127, 0, 0, pair, 1, 1, 0},
        {"note on", 1, 60, 100, 0, 0, pair, 1, 1, 1},
        {"note off gives 0", 0, 60, 64, 0, 0, pair, 1, 1, 0},
        {"note on again", 1, 60, 1, 0, 0, pair, 1, 1, 1},
        {"velocity 0 gives 0", 1, 60, 0, 0, 0, pair, 1, 1, 0},
        {"a program change is no source", 4, 7, 0, 0, 0, pair, 1, 1, 0},
    };
    for (const Step &s : steps) {
        // The five parameters are read after each event, so an event that also reached a wrong
        // parameter shows up in the row that caused it.
        midi(s.kind, s.data1, s.data2, s.channel);
        EXPECT_NEAR(value(p, "Volume"), s.volume, 1e-6) << s.what;
        EXPECT_NEAR(value(p, "Level"), s.level, 1e-6) << s.what;
        EXPECT_NEAR(value(p, "Fine"), s.fine, 1e-6) << s.what;
        EXPECT_NEAR(value(p, "Pan"), s.pan, 1e-6) << s.what;
        EXPECT_NEAR(value(p, "Gate"), s.gate, 1e-6) << s.what;
    }
}

TEST_F(MapEvents, PortsAndBendsNameTheirOwnSources)
{
    object *p = standard_patcher();
    ASSERT_EQ(map(p, "midi", "7.ctrl.15.chan.2.port.midi", "Level"), 0);
    ASSERT_EQ(map(p, "midi", "bend.3.chan.midi", "Fine"), 0);
    midi(3, 7, 127, 15);
    EXPECT_EQ(value(p, "Level"), 0) << "the same controller without the port";
    midi(3, 7, 127, 15, 2);
    EXPECT_EQ(value(p, "Level"), 1);
    // A bend carries its low seven bits first: 0x7F + 0x7F * 128 = 16383, the full range.
    midi(6, 0x7F, 0x7F, 3);
    EXPECT_NEAR(value(p, "Fine"), 1, 1e-9);
    // The middle of a bend is 8192 of 16383, about 0.50003 and not exactly a half, so the expected
    // value is worked out and not written as 0.5.
    midi(6, 0, 0x40, 3);
    EXPECT_NEAR(value(p, "Fine"), 0x40 * 128 / 16383.0, 1e-9);
}

TEST_F(MapEvents, RelativeEncodersStepFromThePresentValue)
{
    object *p = standard_patcher();
    ASSERT_EQ(map(p, "midi", "20.ctrl.0.chan.midi", "Volume", {{"zaz", "100."}, {"flags", "2"}, {"relative", "2"}}),
              0);
    // Relative mode 1 counts up from 0 and down from 128, so 3 is three ticks up and 127 one tick
    // down. Mode 2, used for Volume, counts from 64, so 61 is three ticks down.
    ASSERT_EQ(map(p, "midi", "21.ctrl.0.chan.midi", "Level", {{"flags", "2"}, {"relative", "1"}}), 0);
    set(p, "Volume", 50);
    set(p, "Level", 0.5);
    // One tick moves a hundredth of the range and n ticks (n - 1) * 4 hundredths. Volume goes 50 +
    // 1 = 51, 51 - 8 = 43, then 43 + 5 * 4 = 63; Level goes 0.5 - 0.01 = 0.49, then 0.49 + 0.08 =
    // 0.57.
    const struct {
        uint8_t number, v;
        double volume, level;
    } steps[] = {
        {20, 65, 51, 0.5},   // one tick up: +1
        {20, 61, 43, 0.5},   // three down: (3 - 1) * 4
        {20, 64, 43, 0.5},   // the middle is no tick
        {20, 70, 63, 0.5},   // six up: 20
        {21, 127, 63, 0.49}, // mode 1, one down, on a range of 1: 0.01
        {21, 3, 63, 0.57},   // three up: 8 hundredths
        {21, 64, 63, 0.57},  // outside mode 1's ranges
    };
    for (const auto &s : steps) {
        cc(s.number, s.v);
        EXPECT_NEAR(value(p, "Volume"), s.volume, 1e-6) << int(s.number) << " " << int(s.v);
        EXPECT_NEAR(value(p, "Level"), s.level, 1e-6) << int(s.number) << " " << int(s.v);
    }
}

TEST_F(MapEvents, KeysSwitchByTheirTriggerModes)
{
    object *p = standard_patcher();
    // Without a trigger entry a press toggles and a release does nothing. With trigger 1 the value
    // is held while the key is down, and with trigger 2 each press moves one step on.
    ASSERT_EQ(map(p, "key", "0.modifiers.0.code.key", "Level", {{"flags", "1"}}), 0);
    ASSERT_EQ(map(p, "key", "0.modifiers.1.code.key", "Fine", {{"flags", "1"}, {"trigger", "1"}}), 0);
    // Mode has four enum entries, values 0 to 3, so the top must be 3 for the presses to pass
    // through 1, 2 and 3 and return to 0 on the fourth.
    ASSERT_EQ(map(p, "key", "0.modifiers.2.code.key", "Mode", {{"flags", "1"}, {"trigger", "2"}, {"zaz", "3."}}),
              0);
    // 98 is the character b. Its steps send code 11, which no mapping here names, so only the
    // character can match; the a, s and d steps match by codes 0, 1 and 2.
    ASSERT_EQ(map(p, "key", "98.char.key", "Gate", {{"flags", "1"}, {"trigger", "1"}}), 0);
    struct Step {
        const char *what;
        bool press;
        long character, code;
        double level, fine, mode, gate;
    };
    const Step steps[] = {
        {"a toggles Level on", true, 'a', 0, 1, 0, 0, 0},
        {"its release is ignored", false, 'a', 0, 1, 0, 0, 0},
        {"and toggles it off", true, 'a', 0, 0, 0, 0, 0},
        {"s holds Fine", true, 's', 1, 0, 1, 0, 0},
        {"and lets it go", false, 's', 1, 0, 0, 0, 0},
        {"d cycles Mode", true, 'd', 2, 0, 0, 1, 0},
        {"d", true, 'd', 2, 0, 0, 2, 0},
        {"d", true, 'd', 2, 0, 0, 3, 0},
        {"back to the start", true, 'd', 2, 0, 0, 0, 0},
        {"a key mapped by its character only", true, 'b', 11, 0, 0, 0, 1},
        {"let go", false, 'b', 11, 0, 0, 0, 0},
    };
    for (const Step &s : steps) {
        key(s.press, s.character, s.code, 0, s.character);
        EXPECT_EQ(value(p, "Level"), s.level) << s.what;
        EXPECT_EQ(value(p, "Fine"), s.fine) << s.what;
        EXPECT_EQ(value(p, "Mode"), s.mode) << s.what;
        EXPECT_EQ(value(p, "Gate"), s.gate) << s.what;
    }
}

TEST_F(MapEvents, PickupWaitsForTheControllerToCrossTheValue)
{
    object *p = standard_patcher();
    ASSERT_EQ(map(p, "midi", "21.ctrl.0.chan.midi", "Volume", {{"zaz", "100."}, {"pickup", "1"}}), 0);
    ASSERT_EQ(map(p, "midi", "22.ctrl.0.chan.midi", "Level", {{"pickup", "2"}}), 0);
    set(p, "Volume", 50);
    set(p, "Level", 0.5);
    // Volume stands at 50. Positions 127 and 100 stand for 100 and 78.7, both above it, so nothing
    // moves; 60 stands for 47.2, which is past 50, and from there the parameter follows. Level
    // uses the scaling pickup, where the first event only sets the starting point.
    const struct {
        uint8_t number, v;
        double volume, level;
    } steps[] = {
        {21, 127, 50, 0.5},                   // the first event is judged against the threshold only
        {21, 100, 50, 0.5},                   // still above the value
        {21, 60, 60 * 100 / 127.0, 0.5},      // crossed it: caught
        {21, 127, 100, 0.5},                  // and follows from then on
        {22, 127, 100, 0.5},                  // scaling waits for a second event
        {22, 127, 100, 0.5},                  // a source that does not move moves nothing
        {22, 0, 100, 0},                      // moving down all the way takes the value down with it
    };
    for (const auto &s : steps) {
        cc(s.number, s.v);
        EXPECT_NEAR(value(p, "Volume"), s.volume, 1e-6) << int(s.number) << " " << int(s.v);
        EXPECT_NEAR(value(p, "Level"), s.level, 1e-6) << int(s.number) << " " << int(s.v);
    }
    ASSERT_EQ(map(p, "midi", "22.ctrl.0.chan.midi", "Level", {{"pickup", "2"}}), 0);
    set(p, "Level", 0.5);
    // Only gives the source a starting point at the bottom. If it set the parameter, Level would
    // drop to 0 and the check for more than 0.5 would fail.
    cc(22, 0);
    // 127 / 4 is integer division, 31. Taken as a plain position that would be about 0.24, below
    // the present 0.5, so a result above 0.5 shows scaling and not a jump.
    cc(22, 127 / 4);
    EXPECT_GT(value(p, "Level"), 0.5) << "moving up from below scales toward the top";
    EXPECT_LT(value(p, "Level"), 1);
}

TEST_F(MapEvents, MappingModeLearnsOffTheMainThreadWithItsUndoStepFollowing)
{
    object *p = standard_patcher();
    _parameter_map *table = parameter_map_get(p);
    ASSERT_TRUE(table);
    // A refused type must also leave mapping mode off, which the next check confirms.
    EXPECT_EQ(parameter_map_enablemapping(table, gensym("osc"), 1), -1) << "an unknown source type";
    EXPECT_EQ(table->mappingmode, 0);
    ASSERT_EQ(parameter_map_enablemapping(table, gensym("midi"), 1), 0);
    // The first view of the patcher has the focus.
    MapView *first = reinterpret_cast<MapView *>(jpatcher_get_firstview(p));
    // Learning maps the box that the view reports as its focus, so the focus is set before the
    // first controller event.
    first->focus = parameter_api_box_fromparamname(p, gensym("Volume"));
    ASSERT_TRUE(first->focus);
    const long before = undo_count(p);
    // The thread is joined before anything is read, so the mapping is known to be complete and
    // only the queued undo step is still to come.
    std::thread timer([] { cc(10, 64); });
    timer.join();
    EXPECT_EQ(saved_map(p), "parameter_map: {midi: {Volume: {srcname: 10.ctrl.0.chan.midi min: 0. zaz: 100. flags: 2}}}")
        << "made at once, the parameter's range its own";
    EXPECT_EQ(value(p, "Volume"), 0) << "a learning event sets nothing";
    EXPECT_EQ(undo_count(p), before) << "the undo step waits for the main thread";
    drain_queue();
    EXPECT_EQ(undo_count(p), before + 1);
    // Mapping mode is still on, but this controller is already the one mapped to the focused box,
    // so it sets the value: 127 gives 100 by the learned range.
    cc(10, 127);
    EXPECT_EQ(value(p, "Volume"), 100) << "the mapped controller drives the focused parameter";
    // Sent from the main thread this time, so its undo step is there for the undo below without
    // draining the queue.
    cc(11, 0);
    EXPECT_EQ(saved_map(p), "parameter_map: {midi: {Volume: {srcname: 11.ctrl.0.chan.midi min: 0. zaz: 100. flags: 2}}}")
        << "another controller replaces the mapping";
    undo(p);
    EXPECT_EQ(saved_map(p), "parameter_map: {midi: {Volume: {srcname: 10.ctrl.0.chan.midi min: 0. zaz: 100. flags: 2}}}");
    // The second undo takes back the first learned mapping as well; with none left, the saved form
    // has no "parameter_map" entry at all.
    undo(p);
    EXPECT_EQ(saved_map(p), "");
}

TEST_F(MapEvents, BackspaceInMappingModeDeletesOnlyTheFocusedMapping)
{
    object *p = standard_patcher();
    // Volume is mapped from both midi and key, and Level from midi, so a delete that went by
    // parameter alone or by source type alone would take too much and show in the text.
    ASSERT_EQ(map(p, "midi", "10.ctrl.0.chan.midi", "Volume"), 0);
    ASSERT_EQ(map(p, "midi", "11.ctrl.0.chan.midi", "Level"), 0);
    ASSERT_EQ(map(p, "key", "0.modifiers.0.code.key", "Volume"), 0);
    _parameter_map *table = parameter_map_get(p);
    ASSERT_EQ(parameter_map_enablemapping(table, gensym("midi"), 1), 0);
    reinterpret_cast<MapView *>(jpatcher_get_firstview(p))->focus = parameter_api_box_fromparamname(p, gensym("Volume"));
    // Character 8 is backspace. It applies to the source type being mapped, midi, and to the
    // focused box, Volume.
    key(true, 8, 51, 0, -7);
    EXPECT_EQ(saved_map(p), "parameter_map: {midi: {Level: {srcname: 11.ctrl.0.chan.midi min: 0. zaz: 1.}} "
                            "key: {Volume: {srcname: 0.modifiers.0.code.key min: 0. zaz: 1.}}}");
    undo(p);
    EXPECT_TRUE(parameter_map_ismapped_imp(p, gensym("midi"), gensym("Volume")));
    // The undo has brought the mapping back, so the same key press can now be tried with mapping
    // mode off, where it must leave the mapping alone.
    parameter_map_enablemapping(table, gensym("midi"), 0);
    key(true, 8, 51, 0, -7);
    EXPECT_TRUE(parameter_map_ismapped_imp(p, gensym("midi"), gensym("Volume"))) << "outside mapping mode";
}

TEST_F(MapEvents, MappingModeReachesEveryViewWithTheSourcesColour)
{
    object *p = standard_patcher();
    MapView *view = reinterpret_cast<MapView *>(jpatcher_get_firstview(p));
    symbol *mode = nullptr;
    EXPECT_EQ(parameter_map_ismapping(p, &mode), 0);
    parameter_map_mappingenabled(p, gensym("key"), 1);
    EXPECT_EQ(parameter_map_ismapping(p, &mode), 1);
    EXPECT_EQ(mode, gensym("key"));
    parameter_map_mappingenabled(p, gensym("key"), 0);
    EXPECT_EQ(parameter_map_ismapping(p, &mode), 0);
    EXPECT_EQ(mode, _common_symbols->s_empty) << "the empty symbol when off";
    ASSERT_EQ(view->heard->size(), 2u);
    // Only the start of the text is compared, as the red part of the key colour is not fixed by
    // this test.
    EXPECT_EQ(view->heard->at(0).rfind("mappingenabled 1 key ", 0), 0u);
    EXPECT_EQ(view->heard->at(1), "mappingenabled 0 none 1.000000") << "red when off";
}

TEST_F(MapEvents, TheWindowsEditsAreUndoableSteps)
{
    object *p = standard_patcher();
    ASSERT_EQ(map(p, "midi", "7.ctrl.0.chan.midi", "Volume"), 0);
    ASSERT_EQ(map(p, "key", "97.char.key", "Level"), 0);
    // Taken after the two mappings are made, so the count below covers only the edits that follow.
    const long steps = undo_count(p);
    _parameter_mapinfo r{};
    ASSERT_EQ(parameter_map_getmapping(p, gensym("midi"), gensym("Volume"), &r), 0);
    _parameter_mapinfo *stored = nullptr;
    _parameter_mapinfo changed = r;
    changed.active = 0;
    // The refused call stores nothing, but active stays 0 in changed, so the next call, which has
    // a new steps value, saves both.
    EXPECT_EQ(parameter_map_updatemap(p, &r, &changed), -1) << "the active switch alone is no change";
    changed.steps = 4;
    EXPECT_EQ(parameter_map_updatemap(p, &r, &changed), 0);
    EXPECT_EQ(saved_map(p), "parameter_map: {midi: {Volume: {srcname: 7.ctrl.0.chan.midi min: 0. zaz: 1. steps: 4. active: 0}} "
                            "key: {Level: {srcname: 97.char.key min: 0. zaz: 1.}}}");
    // r is a copy from before the update, so it is read again to describe the mapping as it now
    // stands.
    ASSERT_EQ(parameter_map_getmapping(p, gensym("midi"), gensym("Volume"), &r), 0);
    // The flag 0 replaces the source and 1 the parameter. The text form counts channels from 1 and
    // the stored name from 0, so "CC#9/2" becomes "9.ctrl.1.chan.midi".
    EXPECT_EQ(parameter_map_updatesrcdst(p, &r, gensym("CC#9/2"), 0, &stored), 0);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->srcname, gensym("9.ctrl.1.chan.midi"));
    EXPECT_EQ(parameter_map_updatesrcdst(p, stored, gensym("Nobody"), 1, nullptr), -1) << "no such parameter";
    EXPECT_EQ(parameter_map_updatesrcdst(p, stored, gensym("PC#1"), 0, nullptr), -1) << "no such source";
    EXPECT_EQ(parameter_map_deletemaps(p, nullptr), 0);
    EXPECT_EQ(saved_map(p), "");
    // Three steps for the three edits that succeeded: the update, the new source and the deletion,
    // which removes both mappings in one step. The three refused calls add none.
    EXPECT_EQ(undo_count(p), steps + 3);
    for (int i = 0; i < 3; ++i)
        undo(p);
    // The same mappings again; the source types may stand in another order, the midi type having gone
    // with its last mapping while it moved.
    ASSERT_EQ(parameter_map_getmapping(p, gensym("midi"), gensym("Volume"), &r), 0);
    EXPECT_EQ(r.srcname, gensym("7.ctrl.0.chan.midi"));
    EXPECT_EQ(r.steps, 0);
    EXPECT_EQ(r.active, 1);
    ASSERT_EQ(parameter_map_getmapping(p, gensym("key"), gensym("Level"), &r), 0);
    EXPECT_EQ(r.srcname, gensym("97.char.key"));
    EXPECT_EQ(parameter_map_mapcount_forsource(p, gensym("midi")), 1);
    EXPECT_EQ(parameter_map_deletemap_forsource_imp(p, gensym("midi"), gensym("Pan")), 255) << "not mapped";
}

TEST_F(MapEvents, ControllersOnATimerThreadWhileTheMainThreadEdits)
{
    object *p = standard_patcher();
    ASSERT_EQ(map(p, "midi", "7.ctrl.0.chan.midi", "Level"), 0);
    // Both flags are written on one thread and read on the other, so they must be atomic.
    std::atomic<bool> editing{false}, done{false};
    // The controllers start once the edits have, so that the two overlap however the threads are run.
    std::thread timer([&] {
        while (!editing)
            std::this_thread::yield();
        for (int i = 0; i < 2000; ++i)
            cc(7, static_cast<uint8_t>(i % 128));
        done = true;
    });
    int edits = 0;
    // The body has to run before done is tested, because the timer thread waits for editing, which
    // is set only in here.
    do {
        // Edit 0 maps Pan and deletes Fine, edit 1 maps Fine and deletes Pan, and so on. The
        // source is the one the timer sends, so its mappings change under the events, while the
        // one to Level is never touched and must remain at the end.
        map(p, "midi", "7.ctrl.0.chan.midi", edits % 2 ? "Fine" : "Pan");
        _dictionary *d = full_form("midi", "7.ctrl.0.chan.midi", edits % 2 ? "Pan" : "Fine");
        parameter_map_dodelete_direct(p, d);
        object_free(d);
        ++edits;
        editing = true;
    } while (!done);
    timer.join();
    EXPECT_TRUE(parameter_map_ismapped_imp(p, gensym("midi"), gensym("Level")));
}

}  // namespace

}  // namespace vorl::test
