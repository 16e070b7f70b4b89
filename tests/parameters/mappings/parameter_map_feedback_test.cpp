// What goes out and what is kept: MIDI feedback of mapped parameters through the output ports that take
// part in mapping, mappings saved with their patcher and read back, mapping files written and read (the
// read undoable), the "mappings" box, and the table following its parameters' changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "map_fixture.h"
#include "parameters/record/param_object.h"
#include "patcher/editing/jpatcher_paste.h"
#include "support/platform/scratch_folder.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

// Drives mapped parameters from both ends, incoming MIDI and the box itself, then checks the bytes
// sent, the mappings saved and the files written. The fixture lets two fake output ports take part
// in mapping and keeps its own clock, so delayed feedback runs when run_for moves that clock on. A
// test makes a patcher, maps parameters by name, triggers a change and compares the whole mapping
// table as one line of text. Dictionaries from full_form stay the test's own and are freed after
// the call that reads them.
class MapFeedback : public MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        midi_manager.output(0)->mapping = 1;
        midi_manager.output(1)->mapping = 1;
        // The clock starts at the scheduler's own time because run_for hands over absolute times;
        // counting from 0 could ask for a moment already past.
        scheduler_gettime(scheduler_get(), &now_);
    }
    void run_for(double ms)
    {
        // The time adds up over calls: runs of 150, 150 and 100 end 400 ms after the start, not
        // 100.
        now_ += ms;
        scheduler_run(scheduler_get(), now_);
    }
    // The box's own value changes, as when the user moves it: it tells its parameter.
    void from_box(object *p, const char *id, double v)
    {
        object *owner = object_of(p, id);
        atom a;
        atom_setfloat(&a, v);
        // The value count travels as a pointer-sized argument, hence the cast. Storing the value
        // comes first, so that whoever hears "modified" below reads the new one.
        object_method(owner, gensym("setvalueof"), reinterpret_cast<void *>(1), &a);
        object_notify(owner, gensym("modified"), nullptr);
    }
    double now_ = 0;
};

TEST_F(MapFeedback, MappedMidiEventsAreAnsweredOnceTheyStopAtTheChannelOfEachPort)
{
    // The three names cover a 14-bit controller, a plain controller on the second port and a pitch
    // bend, so a test step can tell by the bytes which mapping answered.
    object *p = standard_patcher();
    ASSERT_EQ(map(p, "midi", "7.ctrl14.1.chan.midi", "Level"), 0);
    ASSERT_EQ(map(p, "midi", "20.ctrl.17.chan.midi", "Fine"), 0);
    ASSERT_EQ(map(p, "midi", "bend.0.chan.midi", "Pan"), 0);
    // Reading the sent list also empties it, as the later checks show by listing just the newest
    // messages. This call throws away whatever the mapping itself sent.
    midi_manager.sent();
    cc(7, 100, 1);
    // Controller 39 is 7 + 32, the low half of the 14-bit pair whose high half is controller 7.
    cc(39, 5, 1);
    run_for(150);
    // The same values again restart the wait. The first pair is 300 ms old at the check below, the
    // second just 150 ms, and still nothing may have gone out.
    cc(7, 100, 1);
    cc(39, 5, 1);
    run_for(150);
    EXPECT_TRUE(midi_manager.sent().empty()) << "nothing while events keep coming";
    // A delay set outside the scheduler's run counts from the real time since that run began, so the
    // steps below leave room for a loaded machine's late events.
    run_for(100);
    // 0xB1 is a control change on channel index 1; 0x07 and 0x64 are controller 7 with 100, 0x27
    // and 0x05 are controller 39 with 5.
    EXPECT_EQ(midi_manager.sent(), (std::vector<std::string>{"Fake Out A: B1 07 64", "Fake Out A: B1 27 05"}))
        << "high half on the controller, low half 32 above, on channel 1 of the port at offset 0 only";
    // Channel 17 is 16 + 1: the second port, channel index 1. The answer is therefore B1 on Fake
    // Out B, with 0x14 for 20 and 0x40 for 64.
    cc(20, 64, 17);
    run_for(250);
    EXPECT_EQ(midi_manager.sent(), (std::vector<std::string>{"Fake Out B: B1 14 40"}));
    // The top of the range gives the highest 14-bit bend, 16383, sent as 7F 7F. It arrives within
    // 50 ms, a time too short for the delay that answers to MIDI wait out.
    from_box(p, "e", 1);
    run_for(50);
    EXPECT_EQ(midi_manager.sent(), (std::vector<std::string>{"Fake Out A: E0 7F 7F"})) << "a change from elsewhere goes at once";
    midi_manager.output(0)->mapping = 0;
    midi_manager.output(1)->mapping = 0;
    // Going from 1 back to 0 is a real change, so the silence comes from the ports' flags and not
    // from an unchanged value.
    from_box(p, "e", 0);
    run_for(50);
    EXPECT_TRUE(midi_manager.sent().empty()) << "no port takes part";
}

TEST_F(MapFeedback, MappingsTravelWithTheirPatcher)
{
    object *p = standard_patcher();
    ASSERT_EQ(map(p, "midi", "7.ctrl.0.chan.midi", "Volume", {{"zaz", "100."}, {"steps", "4"}}), 0);
    ASSERT_EQ(map(p, "key", "97.char.key", "Gate", {{"active", "0"}}), 0);
    const std::string text = saved(p);
    object *again = from_text(text);
    ASSERT_TRUE(again);
    // The range ends are written even at 0 and 1, as Gate shows, while steps and active appear
    // because they were changed. The steps, given as 4, come back as a float.
    EXPECT_EQ(saved_map(again), "parameter_map: {midi: {Volume: {srcname: 7.ctrl.0.chan.midi min: 0. zaz: 100. steps: 4.}} "
                                "key: {Gate: {srcname: 97.char.key min: 0. zaz: 1. active: 0}}}");
    // 127 is the top of a 7-bit controller and so lands on the far end of the range, 100, whatever
    // the 4 steps do in between.
    cc(7, 127);
    EXPECT_EQ(value(again, "Volume"), 100) << "the reloaded patcher's mapping works";
}

TEST_F(MapFeedback, ANarrowerRangeBringsTheMappingInsideKeepingItsDirection)
{
    object *p = standard_patcher();
    // The range runs downwards, from 90 to 10, so that clipping it could swap the ends by mistake.
    ASSERT_EQ(map(p, "midi", "7.ctrl.0.chan.midi", "Volume", {{"min", "90."}, {"zaz", "10."}}), 0);
    ASSERT_EQ(map(p, "midi", "8.ctrl.0.chan.midi", "Level", {{"min", "0.25"}, {"zaz", "0.75"}}), 0);
    atom range[2];
    atom_setfloat(range, 20);
    atom_setfloat(range + 1, 50);
    // For Volume the new limits are 20 to 50: 90 comes down to 50 and 10 goes up to 20, so the
    // mapping still falls.
    object_attr_setvalueof(record(p, "a"), gensym("parameter_range"), 2, range);
    atom_setfloat(range, 0);
    atom_setfloat(range + 1, 0.8);
    // Level's 0.25 to 0.75 already fits into 0 to 0.8 and must stay as it is.
    object_attr_setvalueof(record(p, "b"), gensym("parameter_range"), 2, range);
    EXPECT_EQ(saved_map(p), "parameter_map: {midi: {Volume: {srcname: 7.ctrl.0.chan.midi min: 50. zaz: 20.} "
                            "Level: {srcname: 8.ctrl.0.chan.midi min: 0.25 zaz: 0.75}}}");
}

TEST_F(MapFeedback, ARenamedParameterKeepsItsMappingsAndAFreedOneLosesThem)
{
    object *p = standard_patcher();
    ASSERT_EQ(map(p, "midi", "7.ctrl.0.chan.midi", "Volume"), 0);
    ASSERT_EQ(map(p, "key", "97.char.key", "Volume"), 0);
    ASSERT_EQ(map(p, "midi", "8.ctrl.0.chan.midi", "Level"), 0);
    // The rename must reach both source types. The renamed entry now follows Level in the saved
    // text, although Volume had been mapped first.
    object_attr_setsym(record(p, "a"), gensym("parameter_longname"), gensym("Loudness"));
    EXPECT_EQ(saved_map(p), "parameter_map: {midi: {Level: {srcname: 8.ctrl.0.chan.midi min: 0. zaz: 1.} "
                            "Loudness: {srcname: 7.ctrl.0.chan.midi min: 0. zaz: 1.}} "
                            "key: {Loudness: {srcname: 97.char.key min: 0. zaz: 1.}}}");
    // Leaving parameter mode frees the parameter of box "b", and its Level mapping goes with it.
    // The midi type remains because Loudness still has an entry there.
    object_attr_setlong(object_of(p, "b"), gensym("parameter_enable"), 0);
    EXPECT_EQ(saved_map(p), "parameter_map: {midi: {Loudness: {srcname: 7.ctrl.0.chan.midi min: 0. zaz: 1.}} "
                            "key: {Loudness: {srcname: 97.char.key min: 0. zaz: 1.}}}");
}

TEST_F(MapFeedback, MappingFilesAreWrittenUnderTheirSuffixAndReadAsOneUndoableStep)
{
    ScratchFolder folder("mapping-files");
    object *p = standard_patcher();
    ASSERT_EQ(map(p, "midi", "7.ctrl.0.chan.midi", "Volume"), 0);
    const std::string written = (folder.path() / "x.txt").string();
    ASSERT_EQ(parameter_map_savemappings(p, gensym(written.c_str())), 0);
    const auto file = folder.path() / "x.vorlmap";
    ASSERT_TRUE(std::filesystem::exists(file)) << "the suffix replaced";
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "x.txt"));
    std::ifstream in(file);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_NE(content.str().find("\"parameter_map\""), std::string::npos) << content.str();
    EXPECT_NE(content.str().find("7.ctrl.0.chan.midi"), std::string::npos) << content.str();
    const std::string bare = (folder.path() / "y").string();
    ASSERT_EQ(parameter_map_savemappings(p, gensym(bare.c_str())), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "y.vorlmap")) << "appended to a name without one";

    ASSERT_EQ(map(p, "midi", "9.ctrl.0.chan.midi", "Level"), 0);
    // Level is added and Volume removed, so the patcher and the file share no mapping. Loading
    // must then both bring one in and drop one.
    _dictionary *gone = full_form("midi", "7.ctrl.0.chan.midi", "Volume");
    parameter_map_dodelete_direct(p, gone);
    object_free(gone);
    const std::string mine = saved_map(p);
    const long before = undo_count(p);
    ASSERT_EQ(parameter_map_loadmappings(p, gensym(file.string().c_str())), 0);
    EXPECT_EQ(saved_map(p), "parameter_map: {midi: {Volume: {srcname: 7.ctrl.0.chan.midi min: 0. zaz: 1.}}}")
        << "the file's mappings replace the patcher's";
    EXPECT_EQ(undo_count(p), before + 1);
    // One undo has to restore the whole earlier table, which is why the count may grow by just 1
    // above.
    undo(p);
    EXPECT_EQ(saved_map(p), mine);

    const auto foreign = folder.path() / "foreign.vorlmap";
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before it is loaded.
    std::ofstream(foreign) << R"({"parameter_map":{"midi":{"Nobody":{"srcname":"1.ctrl.0.chan.midi","min":0.0,"zaz":1.0},)"
                              R"("Pan":{"srcname":"2.ctrl.0.chan.midi","min":0.0,"zaz":1.0}}}})";
    ASSERT_EQ(parameter_map_loadmappings(p, gensym(foreign.string().c_str())), 0);
    EXPECT_EQ(saved_map(p), "parameter_map: {midi: {Pan: {srcname: 2.ctrl.0.chan.midi min: 0. zaz: 1.}}}")
        << "a parameter no box has is dropped";
    undo(p);

    // The undo brought Level back as the one mapping left; deleting it makes the next file a saved
    // table without entries.
    _dictionary *all = full_form("midi", "9.ctrl.0.chan.midi", "Level");
    parameter_map_dodelete_direct(p, all);
    object_free(all);
    const std::string empty = (folder.path() / "empty.vorlmap").string();
    ASSERT_EQ(parameter_map_savemappings(p, gensym(empty.c_str())), 0);
    // Something must be mapped again, or an unwanted clearing by the load could not be seen.
    ASSERT_EQ(map(p, "midi", "9.ctrl.0.chan.midi", "Level"), 0);
    EXPECT_EQ(parameter_map_loadmappings(p, gensym(empty.c_str())), 0);
    EXPECT_EQ(saved_map(p), "parameter_map: {midi: {Level: {srcname: 9.ctrl.0.chan.midi min: 0. zaz: 1.}}}")
        << "a file without mappings changes nothing";
}

TEST_F(MapFeedback, TheMappingsBoxSwitchesModesAndReadsItsFileOnce)
{
    ScratchFolder folder("mapping-box");
    object *p = standard_patcher();
    ASSERT_EQ(map(p, "midi", "7.ctrl.0.chan.midi", "Volume"), 0);
    const std::string file = (folder.path() / "kept.vorlmap").string();
    ASSERT_EQ(parameter_map_savemappings(p, gensym(file.c_str())), 0);
    // With the mapping deleted after saving, a Volume mapping seen at the end can have come from
    // nowhere but the file.
    _dictionary *gone = full_form("midi", "7.ctrl.0.chan.midi", "Volume");
    parameter_map_dodelete_direct(p, gone);
    object_free(gone);

    t_jbox *box = nullptr;
    {
        _dictionary *d = parsed(R"({"box":{"id":"m","vorlclass":"newobj","text":"mappings","patching_rect":[0,0,40,20]}})");
        atom holder;
        atom_setobj(&holder, d);
        atom made;
        // The result atom starts as null, so a box that could not be made is caught by the check
        // below.
        atom_setobj(&made, nullptr);
        jpatcher_newobject(reinterpret_cast<_jpatcher *>(p), nullptr, 1, &holder, &made);
        box = static_cast<t_jbox *>(atom_getobj(&made));
    }
    ASSERT_TRUE(box);
    object *m = jbox_getobject(box);
    atom one;
    atom_setlong(&one, 1);
    // The mode is switched by a message to the box but asked of the patcher, which shows that the
    // box acts on the patcher it sits in.
    object_method_typed(m, gensym("key"), 1, &one, nullptr);
    symbol *mode = nullptr;
    EXPECT_TRUE(parameter_map_ismapping_imp(p, &mode));
    EXPECT_EQ(mode, gensym("key"));
    atom zero;
    atom_setlong(&zero, 0);
    object_method_typed(m, gensym("key"), 1, &zero, nullptr);
    // The mode pointer may be null when just the yes or no is wanted.
    EXPECT_FALSE(parameter_map_ismapping_imp(p, nullptr));
    object_attr_setsym(m, gensym("file"), gensym(file.c_str()));
    // Queued work is run before the table is compared, so a read put off by the attribute has been
    // done by then.
    drain_queue();
    EXPECT_EQ(saved_map(p), "parameter_map: {midi: {Volume: {srcname: 7.ctrl.0.chan.midi min: 0. zaz: 1.}}}");
    EXPECT_EQ(object_attr_getsym(m, gensym("file")), gensym("")) << "the attribute reads back empty";
}

}  // namespace

}  // namespace vorl::test
