// A host reading and addressing a hub: every property by host index (an invalid index answering -1
// with its outputs cleared), enumerations handed out per calling thread, the default inside and outside
// the hosted edition, a box's rectangle through the boxes that show its patchers, the mapping texts; the
// focus moved and the device told; file parameters opened, cleared and decoded (inside a restore only
// at its end); the remote-like objects counted, indexed by "lastindex" and relinked; and the values and
// gestures written to the host's automation output.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "../support/hub_doubles.h"
#include "../support/hub_fixture.h"
#include "../support/ptest.h"
#include "../support/remote_doubles.h"
#include "kernel/core/init.h"
#include "parameters/object/object_parameter.h"
#include "support/logging/log_capture.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/parameter.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::HubFixture;

// Messages carry their arguments as pointers, so a host index, a flag or a kind is cast to one.
// Negative numbers such as -1 pass the same way.
void *as_arg(long n) { return reinterpret_cast<void *>(n); }

// The tests speak to the hub as a host does, through messages with output pointers, and look at
// records directly only to set something up or to check an effect.
class HubHost : public HubFixture {
protected:
    // The base fixture is set up first and the doubles after it, before a test builds a patcher
    // whose text names zarn.remote~ or zarn.modulate~.
    void SetUp() override
    {
        HubFixture::SetUp();
        vorl::test::remote_doubles_up();
    }
    // Level (float 0..100, short name Lvl, bipolar modulation), Shape (enum of three), Steps (int in
    // modulation mode 2), Label (a blob: no host index).
    object *instrument()
    {
        // None of the boxes gives an order, so the names decide: Level is 0, Shape 1 and Steps 2
        // ('h' sorts before 't'). The tests below rely on these numbers.
        object *p = patcher_of(
            param_box("a", "Level", R"(,"parameter_shortname":"Lvl","parameter_mmax":100.0,"parameter_modmode":2,)"
                                    R"("parameter_modmin":-10.0,"parameter_modmax":10.0,"parameter_unitstyle":1)") +
            "," + param_box("b", "Shape", R"(,"parameter_type":2,"parameter_enum":["sine","square","saw"])") + "," +
            param_box("c", "Steps", R"(,"parameter_type":1,"parameter_mmax":10.0,"parameter_modmode":2)") + "," +
            param_box("d", "Label", R"(,"parameter_type":3)"));
        // The gather and swap happen here, so the host indices hold as soon as the patcher is
        // returned. A patcher that could not be built comes back as null.
        if (p)
            param_hub_gatherandswap(hub_of(p));
        return p;
    }
    // Sends a message to the patcher's hub with four arguments at most; those left out go as null.
    static void *call(object *p, const char *message, void *a = nullptr, void *b = nullptr, void *c = nullptr,
                      void *d = nullptr)
    {
        return object_method(hub_of(p), gensym(message), a, b, c, d);
    }
    // Turns a message's pointer result back into a number: 0 for success and -1 for failure in the
    // parameter getters below.
    static long answer(void *result) { return reinterpret_cast<long>(result); }
};

TEST_F(HubHost, EveryPropertyIsReadByHostIndex)
{
    object *p = instrument();
    ASSERT_NE(p, nullptr);
    // Outputs start at values the test does not expect, such as -1 here and -7 below, so a message
    // that returns 0 without writing its output still fails.
    int64_t count = -1;
    EXPECT_EQ(answer(call(p, "getparamcount", &count)), 0);
    EXPECT_EQ(count, 3) << "the blob has no host index";
    // Written before the loop so that the row for Level can expect 25 both as its current value
    // and as its default.
    object_attr_setfloat(object_of(p, "a"), gensym("valueof"), 25);
    // Shape's range of 0 to 2 follows from its three enum texts. Steps was built with modulation
    // mode 2 and still reports 0, while Level, a float, reports the 2 it was given.
    const struct {
        long index;
        const char *name, *shortname;
        int32_t type;
        float min, max;
        int32_t modmode;
        double value;
    } cases[] = {{0, "Level", "Lvl", 0, 0, 100, 2, 25}, {1, "Shape", "Shape", 2, 0, 2, 0, 0},
                 {2, "Steps", "Steps", 1, 0, 10, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const char *text = nullptr;
        EXPECT_EQ(answer(call(p, "getparamname", as_arg(c.index), &text)), 0);
        EXPECT_STREQ(text, c.name);
        EXPECT_EQ(answer(call(p, "getparamshortname", as_arg(c.index), &text)), 0);
        EXPECT_STREQ(text, c.shortname);
        int32_t number = -7;
        EXPECT_EQ(answer(call(p, "getparamtype", as_arg(c.index), &number)), 0);
        EXPECT_EQ(number, c.type);
        float lo = -1, hi = -1;
        EXPECT_EQ(answer(call(p, "getparamvaluerange", as_arg(c.index), &lo, &hi)), 0);
        EXPECT_FLOAT_EQ(lo, c.min);
        EXPECT_FLOAT_EQ(hi, c.max);
        EXPECT_EQ(answer(call(p, "getparammodmode", as_arg(c.index), &number)), 0);
        EXPECT_EQ(number, c.modmode);
        double value = -1;
        EXPECT_EQ(answer(call(p, "getparamcurrentvalue", as_arg(c.index), &value)), 0);
        EXPECT_DOUBLE_EQ(value, c.value);
        float def = -1;
        int32_t has = -1;
        EXPECT_EQ(answer(call(p, "getparamdefault", as_arg(c.index), &def, &has)), 0);
        EXPECT_EQ(has, 1) << "outside the hosted edition every parameter has one";
        // The default is compared with the current value: Level was not given an initial value and
        // answers 25, the value written to it above.
        EXPECT_FLOAT_EQ(def, static_cast<float>(c.value));
        symbol *boxclass = nullptr;
        EXPECT_EQ(answer(call(p, "getparamboxclass", as_arg(c.index), &boxclass)), 0);
        EXPECT_STREQ(boxclass ? boxclass->name : "", "ptest");
    }
    float lo = 0, hi = 0;
    EXPECT_EQ(answer(call(p, "getparammodrange", as_arg(0), &lo, &hi)), 0);
    EXPECT_FLOAT_EQ(lo, -10);
    EXPECT_FLOAT_EQ(hi, 10);
    const char *text = nullptr;
    EXPECT_EQ(answer(call(p, "getparamvalueeditstring", as_arg(0), &text)), 0);
    EXPECT_STREQ(text, "25.00");
    float parsed = 0;
    // The output pointer comes before the text here, the reverse of what one might expect from a
    // parser. The cast is needed only because messages take untyped, non-const pointers.
    EXPECT_EQ(answer(call(p, "geteditstringparamvalue", as_arg(0), &parsed, const_cast<char *>("40"))), 0);
    EXPECT_FLOAT_EQ(parsed, 40);
    // An int parameter modulates only in mode 4.
    object_attr_setlong(record(p, "c"), gensym("parameter_modmode"), 4);
    int32_t mode = 0;
    call(p, "getparammodmode", as_arg(2), &mode);
    EXPECT_EQ(mode, 4);
    // An invalid index: -1, the outputs as stated.
    for (long bad : {-1L, 3L, 99L}) {
        SCOPED_TRACE(bad);
        text = "x";
        EXPECT_EQ(answer(call(p, "getparamname", as_arg(bad), &text)), -1);
        EXPECT_EQ(text, nullptr);
        int32_t type = 5;
        EXPECT_EQ(answer(call(p, "getparamtype", as_arg(bad), &type)), -1);
        EXPECT_EQ(type, -1);
        float a = 3, b = 3;
        EXPECT_EQ(answer(call(p, "getparamvaluerange", as_arg(bad), &a, &b)), -1);
        // Both outputs start at 3, so if only one of them were cleared the sum would be 3 and not
        // 0.
        EXPECT_EQ(a + b, 0);
        text = "x";
        EXPECT_EQ(answer(call(p, "getparamvaluestring", as_arg(bad), &text)), -1);
        // On a bad index the value text becomes an empty string, whereas the name becomes null.
        // Callers of the two messages have to expect different things.
        EXPECT_STREQ(text, "");
    }
    // The mapping texts a host gives back; other kinds are ignored.
    const struct {
        long kind;
        const char *text;
        const char *attribute;
    } assignments[] = {{1, "CC 7", "parameter_assignment_text_midi"},
                       {2, "K", "parameter_assignment_text_key"},
                       {3, nullptr, "parameter_assignment_text_macro"}};
    for (const auto &a : assignments) {
        // Each attribute is first set to "before", so the row with a null text shows that null
        // empties the mapping text and does not leave the old one.
        object_attr_setsym(record(p, "a"), gensym(a.attribute), gensym("before"));
        EXPECT_EQ(answer(call(p, "assignment_changed", as_arg(0), as_arg(a.kind), const_cast<char *>(a.text))), 0);
        EXPECT_EQ(object_attr_getsym(record(p, "a"), gensym(a.attribute)), gensym(a.text ? a.text : ""));
    }
    // A kind outside 1 to 3 still answers 0, so the result does not tell the host that its text
    // was ignored.
    EXPECT_EQ(answer(call(p, "assignment_changed", as_arg(0), as_arg(9), const_cast<char *>("x"))), 0);
}

TEST_F(HubHost, EnumTextsAreHandedOutPerCallingThread)
{
    object *p = instrument();
    const auto names_of = [&](long index) {
        // The pointer starts out as a non-null dummy, so a failed call that forgot to write null
        // would be noticed. The count starts at -1, which keeps the loop from touching the dummy
        // if neither output is written.
        const char **names = reinterpret_cast<const char **>(1);
        int32_t count = -1;
        const long result = answer(call(p, "getparamenumnames", as_arg(index), &names, &count));
        std::vector<std::string> out;
        // The texts are copied into strings, so the comparison does not depend on how long the hub
        // keeps its array.
        for (int32_t i = 0; names && i < count; ++i)
            out.push_back(names[i]);
        return std::pair{result, out};
    };
    EXPECT_EQ(names_of(1), (std::pair{0L, std::vector<std::string>{"sine", "square", "saw"}}));
    EXPECT_EQ(names_of(0), (std::pair{-1L, std::vector<std::string>{}})) << "a float has none: null and 0";
    // One thread's call does not take away the array another thread holds.
    const char **mine = nullptr;
    int32_t count = 0;
    // This array is kept while another thread asks for the same enum a hundred times, and is read
    // again afterwards. The join comes before that read, so what is checked is how long the array
    // lives, not simultaneous access.
    call(p, "getparamenumnames", as_arg(1), &mine, &count);
    std::thread other([&] {
        for (int i = 0; i < 100; ++i)
            names_of(1);
    });
    other.join();
    // A wrong count ends the test here, before the third element is read.
    ASSERT_EQ(count, 3);
    EXPECT_STREQ(mine[2], "saw");
    // Icons the same way.
    atom icons[3];
    for (int i = 0; i < 3; ++i)
        atom_setsym(&icons[i], gensym(("icon" + std::to_string(i)).c_str()));
    // The icons are set on the record without another gather, and the same count and array outputs
    // are used to fetch them.
    object_attr_setvalueof(record(p, "b"), gensym("parameter_enum_icons"), 3, icons);
    const char **names = nullptr;
    EXPECT_EQ(answer(call(p, "getparamenumicons", as_arg(1), &names, &count)), 0);
    ASSERT_EQ(count, 3);
    EXPECT_STREQ(names[1], "icon1");
}

TEST_F(HubHost, InTheHostedEditionTheEnabledInitialValueIsTheDefault)
{
    // The exchange returns the previous flags, which are put back at the end so that the edition
    // does not carry over into later tests.
    const int flags = vorl_target_flags_exchange(VORL_TARGET_HOSTED);
    object *p = patcher_of(
        param_box("a", "Level", R"(,"parameter_mmax":100.0,"parameter_initial_enable":1,"parameter_initial":[40.0])") +
        "," + param_box("b", "Pan", R"(,"parameter_mmax":100.0)"));
    ASSERT_NE(p, nullptr);
    param_hub_gatherandswap(hub_of(p));
    // Pan has no initial value and answers its current value, 30, as its default. Level has an
    // enabled initial value of 40 and answers that. Both report that a default exists.
    object_attr_setfloat(object_of(p, "b"), gensym("valueof"), 30);
    const struct {
        long index;
        float def;
        int32_t has;
    } cases[] = {{0, 40, 1}, {1, 30, 1}};
    for (const auto &c : cases) {
        float def = 0;
        int32_t has = -1;
        EXPECT_EQ(answer(call(p, "getparamdefault", as_arg(c.index), &def, &has)), 0);
        EXPECT_FLOAT_EQ(def, c.def) << c.index;
        EXPECT_EQ(has, c.has) << c.index;
    }
    // The patcher is freed here and not left to the fixture, so it goes while the hosted flags it
    // was built under are still set.
    free_patcher(p);
    vorl_target_flags_exchange(flags);
}

TEST_F(HubHost, ARectangleIsMovedByTheBoxesThatShowItsPatchers)
{
    std::string shown = param_box("a", "Level");
    // The presentation keys are spliced in just before "patching_rect". That key has to be in the
    // box text: without it find gives npos and insert throws.
    shown.insert(shown.find("\"patching_rect\""), R"("presentation":1,"presentation_rect":[10,10,40,20],)");
    // Level sits in the inner patcher of the box "holder" and Flat in the top one. Flat sorts
    // before Level, so Flat is index 0 and Level index 1.
    object *p = patcher_of(
        R"({"box":{"id":"holder","vorlclass":"newobj","text":"p inner","patching_rect":[0,0,60,20],)"
        R"("presentation":1,"presentation_rect":[100,50,200,100],"patcher":{"boxes":[)" + shown + "]}}}," + param_box("b", "Flat"));
    ASSERT_NE(p, nullptr);
    t_jbox *holder = jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(p), gensym("holder"));
    ASSERT_NE(holder, nullptr);
    // The offset is added to the holder as an attribute of two floats, and it shifts what the
    // holder shows by -20 across and 0 down.
    ASSERT_EQ(object_addattr_format(holder, "offset", _common_symbols->s_float64, 0, "ff", -20.0, 0.0), 0);
    param_hub_gatherandswap(hub_of(p));
    double rect[4] = {0, 0, 0, 0};
    EXPECT_EQ(answer(call(p, "getparamrect", as_arg(1), rect)), 0);
    // Level's own corner is (10, 10). Adding the holder's corner (100, 50) and its offset (-20, 0)
    // gives (90, 60); the size of 40 by 20 is not changed.
    EXPECT_EQ(std::vector<double>(rect, rect + 4), (std::vector<double>{90, 60, 40, 20})) << "moved by (80, 50)";
    EXPECT_EQ(answer(call(p, "getparamrect", as_arg(0), rect)), 0);
    EXPECT_EQ(std::vector<double>(rect, rect + 2), (std::vector<double>{0, 0})) << "shown in the top patcher";
    EXPECT_EQ(answer(call(p, "getparamrect", as_arg(5), rect)), -1);
    int32_t showing = -1;
    EXPECT_EQ(answer(call(p, "getparamisshowing", as_arg(0), &showing)), 0);
    EXPECT_EQ(showing, 0) << "no view shows it";
}

TEST_F(HubHost, TheFocusMovesAndTheDeviceIsTold)
{
    object *p = instrument();
    vorl::test::PlugDevice *device = vorl::test::plug_device_new(p, "zarnowner");
    // The device double is attached to the hub by hand. It writes each message it is told as a
    // line of text, and the checks below compare those lines.
    hub_of(p)->plug_device = &device->ob;
    _param_object *level = record(p, "a");
    _param_object *label = record(p, "d");
    call(p, "wantsfocus", level);
    EXPECT_EQ(level->parameter_focus, 1);
    // The hub has one focused record at a time, so giving the focus to Label takes it from Level.
    call(p, "wantsfocus", label);
    EXPECT_EQ(level->parameter_focus, 0);
    EXPECT_EQ(label->parameter_focus, 1);
    EXPECT_EQ(hub_of(p)->focused, &label->ob);
    call(p, "setparamactive", level, as_arg(1));
    call(p, "setparamactive", label, as_arg(1));
    // Four calls leave three lines. Level has host index 0 and is told by number. Label is a blob
    // without an index: its focus is told as "deviceselected", and its setparamactive is not told.
    EXPECT_EQ(*device->told, (std::vector<std::string>{"focus 0", "deviceselected", "setparamactive 0 1"}));
    device->told->clear();
    // A click on a box that does not handle its own focus drops it and selects the device.
    call(p, "boxclicked", jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(p), gensym("b")));
    EXPECT_EQ(label->parameter_focus, 0);
    EXPECT_EQ(hub_of(p)->focused, nullptr);
    EXPECT_EQ(*device->told, std::vector<std::string>{"deviceselected"});
    call(p, "wantsfocus", level);
    // The call fails because the box cannot be shown, but the focus Level had is gone all the
    // same.
    EXPECT_EQ(answer(call(p, "selectparambyindex", as_arg(0))), -1) << "no view shows the box";
    EXPECT_EQ(level->parameter_focus, 0);
    call(p, "wantsfocus", level);
    call(p, "unselectdevice");
    EXPECT_EQ(hub_of(p)->focused, nullptr);
    // Through the object: without a hub nothing is asked, and nothing is cached.
    vorl::test::PTest *loose = vorl::test::ptest_new();
    object_attr_setlong(loose, gensym("parameter_enable"), 1);
    EXPECT_EQ(object_parameter_wants_focus(&loose->ob), -1);
    ASSERT_NE(vorl::parameters::record_of(&loose->ob), nullptr);
    EXPECT_EQ(vorl::parameters::record_of(&loose->ob)->hub_cached, 0);
    object_free(loose);
    // Steps has host index 2, which is the number in the last line the device hears.
    EXPECT_EQ(object_parameter_wants_focus(object_of(p, "c")), 0);
    EXPECT_EQ(hub_of(p)->focused, &record(p, "c")->ob);
    EXPECT_EQ(device->told->back(), "focus 2");
}

TEST_F(HubHost, FileParametersAreOpenedClearedAndDecodedByName)
{
    object *p = patcher_of(param_box("f", "Sample", R"(,"parameter_type":4)") + "," + param_box("a", "Level"));
    ASSERT_NE(p, nullptr);
    vorl::test::PlugDevice *device = vorl::test::plug_device_new(p, "zarnowner");
    hub_of(p)->plug_device = &device->ob;
    int64_t count = -1;
    // File parameters have no host index, so they are counted and numbered by messages of their
    // own, starting at 0. An index past the end gives an empty name, not null.
    call(p, "getfilerefcount", &count);
    EXPECT_EQ(count, 1);
    const char *name = nullptr;
    call(p, "getfilerefname", as_arg(0), &name);
    EXPECT_STREQ(name, "Sample");
    call(p, "getfilerefname", as_arg(1), &name);
    EXPECT_STREQ(name, "");
    _param_object *r = record(p, "f");
    // Joins path, display name and display path with bars, so one comparison covers the three
    // fields and "||" means that they are all empty.
    const auto fields = [&] {
        return std::string(r->parameter_fileref_path->name) + "|" + r->parameter_fileref_displayname->name + "|" +
               r->parameter_fileref_displaypath->name;
    };
    // Reads what the owning object holds, as opposed to the record's fields. The two differ while
    // a restore is open.
    const auto held_by = [&] { return vorl::test::held_text(reinterpret_cast<vorl::test::PTest *>(object_of(p, "f"))); };
    char sample[] = "Sample";
    // The message takes the parameter's name, the display name, the display path and last the
    // path, which is not the order in which the fields are joined above.
    call(p, "openfileref", sample, const_cast<char *>("kick"), const_cast<char *>("Drums/kick"),
         const_cast<char *>("/data/kick.wav"));
    EXPECT_EQ(fields(), "/data/kick.wav|kick|Drums/kick");
    EXPECT_EQ(held_by(), "/data/kick.wav");
    // Inside a restore the fields change at once and the owner at its end.
    param_hub_beginrestore(hub_of(p));
    call(p, "openfileref", sample, const_cast<char *>("snare"), const_cast<char *>("Drums/snare"),
         const_cast<char *>("/data/snare.wav"));
    EXPECT_EQ(fields(), "/data/snare.wav|snare|Drums/snare");
    EXPECT_EQ(held_by(), "/data/kick.wav");
    param_hub_endrestore(hub_of(p));
    EXPECT_EQ(held_by(), "/data/snare.wav");
    call(p, "clearfileref", sample);
    EXPECT_EQ(fields(), "||");
    // Unknown names and no name change nothing.
    call(p, "openfileref", const_cast<char *>("Level"), nullptr, nullptr, const_cast<char *>("/x"));
    call(p, "clearfileref", nullptr);
    EXPECT_EQ(fields(), "||");
    // The pair of messages sets a mark on the record and takes it back: "fileref_indecode" is 1
    // after the begin and 0 after the end.
    call(p, "filerefdecode_begin", sample);
    long decoding = 0;
    EXPECT_EQ(object_obex_lookuplong(r, gensym("fileref_indecode"), &decoding), 0);
    EXPECT_EQ(decoding, 1);
    call(p, "filerefdecode_end", sample);
    object_obex_lookuplong(r, gensym("fileref_indecode"), &decoding);
    EXPECT_EQ(decoding, 0);
    // A new path on the record is told to the device.
    device->told->clear();
    object_attr_setsym(r, gensym("parameter_fileref_path"), gensym("/data/hat.wav"));
    EXPECT_EQ(*device->told, std::vector<std::string>{"fileref_changed Sample /data/hat.wav"});
}

TEST_F(HubHost, FileParametersAreFoundByNameAmongManyAndAFreedOneLeavesTheTable)
{
    std::string boxes;
    // Forty file parameters are made beside one float, so the expected count of 40 also shows that
    // Level is left out.
    for (int i = 0; i < 40; ++i)
        boxes += (i ? "," : "") + param_box(("f" + std::to_string(i)).c_str(), ("File" + std::to_string(i)).c_str(),
                                            R"(,"parameter_type":4)");
    object *p = patcher_of(boxes + "," + param_box("a", "Level"));
    ASSERT_NE(p, nullptr);
    int64_t count = -1;
    call(p, "getfilerefcount", &count);
    ASSERT_EQ(count, 40);
    std::vector<std::string> names;
    for (long i = 0; i < count; ++i) {
        const char *name = nullptr;
        call(p, "getfilerefname", as_arg(i), &name);
        names.emplace_back(name);
    }
    // std::unique only finds equal neighbours, so the names have to be sorted first. They sort as
    // text: File10 to File39 come before File4, and File9 is last.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << "each file parameter is listed once";
    EXPECT_EQ(names.front(), "File0");
    EXPECT_EQ(names.back(), "File9");
    // The first two names are the ends of the range. File40 is one past it and was not registered,
    // and Level exists but is not a file parameter, so neither takes a path.
    const struct {
        const char *name, *path;
        bool opened;
    } cases[] = {
        {"File0", "/a.wav", true}, {"File39", "/b.wav", true}, {"File40", "/c.wav", false}, {"Level", "/d.wav", false}};
    for (const auto &c : cases) {
        call(p, "openfileref", const_cast<char *>(c.name), const_cast<char *>("n"), const_cast<char *>("p"),
             const_cast<char *>(c.path));
        _param_object *r = registered(p, c.name);
        const bool opened = r && r->parameter_fileref_path == gensym(c.path);
        EXPECT_EQ(opened, c.opened) << c.name;
    }
    // A file parameter freed outright is no longer found, counted or listed.
    _param_object *freed = record(p, "f7");
    // As with a record freed in the gather test, the registry and the owner let go of the record
    // before it is freed. Without a gather, the count must drop from 40 to 39.
    hashtab_chuckkey(param_hub_registry(hub_of(p)), gensym("File7"));
    object_obex_chuck(object_of(p, "f7"), gensym("_parameter"));
    object_free(freed);
    call(p, "getfilerefcount", &count);
    EXPECT_EQ(count, 39);
    for (long i = 0; i < count; ++i) {
        const char *name = nullptr;
        call(p, "getfilerefname", as_arg(i), &name);
        EXPECT_STRNE(name, "File7");
    }
    // No check follows. The call only has to come back without reaching the freed record.
    call(p, "openfileref", const_cast<char *>("File7"), nullptr, nullptr, const_cast<char *>("/x"));
}

TEST_F(HubHost, RemoteLikeObjectsAreIndexedByTheirLastIndex)
{
    // The box with @lastindex 2 stands before the one with 1. The numbering goes by the stored
    // numbers and starts at 0, so r2 gets 0 and r1 gets 1, the reverse of their place in the text.
    object *p = patcher_of(
        R"({"box":{"id":"r1","vorlclass":"newobj","text":"zarn.remote~ @lastindex 2","patching_rect":[0,0,40,20]}},)"
        R"({"box":{"id":"r2","vorlclass":"newobj","text":"zarn.remote~ @lastindex 1","patching_rect":[0,0,40,20]}},)"
        R"({"box":{"id":"m1","vorlclass":"newobj","text":"zarn.modulate~","patching_rect":[0,0,40,20]}},)" +
        param_box("a", "Level"));
    ASSERT_NE(p, nullptr);
    int64_t count = -1;
    call(p, "getremotecount", &count);
    EXPECT_EQ(count, 2);
    call(p, "getmodulatecount", &count);
    EXPECT_EQ(count, 1);
    const auto remote = [&](const char *id) { return reinterpret_cast<vorl::test::RemoteDouble *>(object_of(p, id)); };
    EXPECT_EQ(remote("r2")->index, 0);
    EXPECT_EQ(remote("r1")->index, 1);
    // The modulate object is numbered in its own series, so it is 0 as well, the same as r2.
    EXPECT_EQ(remote("m1")->index, 0);
    // The index is looked up by path within one kind: m1 is unknown to getremoteindex but 0 for
    // getmodulateindex. Unlike the parameter getters, these messages answer 0 even for an unknown
    // path, and only the output says -1.
    const struct {
        const char *message, *path;
        int64_t index;
    } cases[] = {{"getremoteindex", "r1", 1}, {"getremoteindex", "r2", 0}, {"getremoteindex", "nosuch", -1},
                 {"getremoteindex", "m1", -1}, {"getmodulateindex", "m1", 0}};
    for (const auto &c : cases) {
        int64_t index = 7;
        EXPECT_EQ(answer(call(p, c.message, gensym(c.path), &index)), 0);
        EXPECT_EQ(index, c.index) << c.message << " " << c.path;
    }
    // The message reaches the two remotes, two relinks in total, and passes over the modulate
    // object.
    call(p, "resendremotes");
    EXPECT_EQ(remote("r1")->relinks + remote("r2")->relinks, 2);
    EXPECT_EQ(remote("m1")->relinks, 0);
}

TEST_F(HubHost, BoxChangesAndGesturesReachTheAutomationOutputUntilItIsFull)
{
    // The box starts as a plain one, and becomes the parameter Level only after the device and the
    // plug interface are in the patcher.
    object *q = patcher_of(plain_box("a"));
    vorl::test::plug_device_new(q, "zarnowner");
    vorl::test::PlugInterface *plug = vorl::test::plug_interface_new(q);
    name_parameter(q, "a", "Level");
    param_hub_gatherandswap(hub_of(q));
    object_attr_setfloat(object_of(q, "a"), gensym("valueof"), 0.5);
    object_method(hub_of(q), gensym("begingesture"));
    object_method(hub_of(q), gensym("endgesture"));
    ASSERT_EQ(plug->written->size(), 3U);
    // The change of value is written under host index 0. The gestures go to index 999999, with 1
    // for the begin and 0 for the end, so their place in the sequence matters.
    const struct {
        int64_t index;
        float value;
    } written[] = {{0, 0.5}, {999999, 1.0}, {999999, 0.0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*plug->written)[i].index, written[i].index) << i;
        EXPECT_FLOAT_EQ((*plug->written)[i].value, written[i].value) << i;
    }
    // The capture has to exist before the write it is meant to hear. With no room left, the new
    // value 0.25 is not written, the count stays at 3 and a message is logged.
    vorl::test::LogCapture log;
    plug->room = 0;
    object_attr_setfloat(object_of(q, "a"), gensym("valueof"), 0.25);
    EXPECT_EQ(plug->written->size(), 3U);
    EXPECT_TRUE(log.contains("create_param_automation: parambuffer is full!"));
}

}  // namespace
