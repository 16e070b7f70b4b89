// The audio controls. The output level slider: a stereo peak at -6 dB shows level 86, +0.1 dB 104 with the
// top zone lit; one value shows two columns, 24 show 16; a double-click sets 100, a press within 8 pixels of
// the top 127, at h - 8 or below 0, each setting the gain control's gain; a gain of 0.5 set elsewhere puts
// the knob at 86; the mixer objects are told the patcher's unique name. The CPU meter: clicks cycle CPU,
// world 1, world 2, CPU; deleting the shown world switches to the other, deleting both back to CPU; a new
// world in a patcher without mixer owner switches the meter at the end of the edit, with an owner it stays
// on CPU; 59.6 fps shows "60 fps"; with audio off the text is disabled-coloured, with no engine nothing is
// drawn. The audio switch: a click toggles the owner's audio (not an Option-click, a popup click, or
// without owner); running audio is drawn in the audio colour, local audio in the local one.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <vector>

#include "audiomidi/standins/audio_standins.h"
#include "audiomidi/mixer/mixer_standins.h"
#include "control_fixture.h"
#include "kernel/base/method_cast.h"
#include "objects/outside/video_worlds.h"
#include "patcher/editing/jpatcher_makers.h"
#include "views/controls/toolbar_audiopower.h"
#include "views/controls/toolbar_cpumeter.h"
#include "views/controls/toolbar_meterslider.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::PatcherToolbarComponent;

// The two colours lie far apart in red and blue, so no pixel can count as both within the
// tolerance of ink().
const juce::Colour kAudio(250, 200, 0), kLocalAudio(0, 200, 250);

// The patcher's mixer owner as the controls see it: audio on or off, and the "audiopower" commands it ran.
struct t_fakeowner {
    // The object header comes first, so a pointer to the record is also a pointer to the object,
    // as the casts in this file need.
    object ob;
    int64_t started;
    int64_t exclusivepatcher;
    symbol *uniquename;
};
// The argument of each "audiopower" command in the order received. It is shared by all the tests,
// and SetUp empties it.
std::vector<long> s_powered;

// Without an argument the command counts as off. It also sets "started", so that the next click
// finds the new state: two clicks in a row record 1 and then 0.
long fakeowner_audiopower(t_fakeowner *x, symbol *, long argc, atom *argv, atom *)
{
    const long on = argc > 0 ? atom_getlong(argv) : 0;
    s_powered.push_back(on);
    object_attr_setlong(x, gensym("started"), on);
    return 0;
}

vorlclass *fakeowner_class()
{
    // The static initialiser builds and registers the class once per process, however many tests
    // ask for it.
    static vorlclass *c = [] {
        // The constructor must be a plain function pointer, so its lambda captures nothing and
        // looks the class up by name when it runs. By then the class has been registered.
        vorlclass *made = class_new("audiotestmixerowner", as_method(+[](symbol *, long, atom *) {
                                        return object_alloc(class_findbyname(_common_symbols->s_nobox,
                                                                             gensym("audiotestmixerowner")));
                                    }),
                                    nullptr, sizeof(t_fakeowner), nullptr, AT_VARARGS, 0);
        // The attributes read and write the record at the given offsets, so a field's type has to
        // match its attribute: int64_t under a long, a symbol pointer under a symbol.
        class_addattr(made, static_cast<object *>(attr_offset_new("started", _common_symbols->s_long, 0, nullptr,
                                                                   nullptr, offsetof(t_fakeowner, started))));
        class_addattr(made, static_cast<object *>(attr_offset_new("exclusivepatcher", _common_symbols->s_long, 0,
                                                                   nullptr, nullptr,
                                                                   offsetof(t_fakeowner, exclusivepatcher))));
        class_addattr(made, static_cast<object *>(attr_offset_new("uniquename", _common_symbols->s_symbol, 0, nullptr,
                                                                   nullptr, offsetof(t_fakeowner, uniquename))));
        class_addcommand(made, as_method(fakeowner_audiopower), nullptr, nullptr, "audiopower");
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// The audio engine's global object: its CPU load and whether audio runs.
struct t_fakeengine {
    object ob;
    double cpu;
    int64_t dspstate;
};

vorlclass *fakeengine_class()
{
    static vorlclass *c = [] {
        // No constructor is given, so the instances come straight from object_alloc in addEngine,
        // which fills in the fields itself.
        vorlclass *made = class_new("audiotestengine", nullptr, nullptr, sizeof(t_fakeengine), nullptr, 0);
        class_addattr(made, static_cast<object *>(attr_offset_new("attr_cpu", _common_symbols->s_float64, 0, nullptr,
                                                                   nullptr, offsetof(t_fakeengine, cpu))));
        class_addattr(made, static_cast<object *>(attr_offset_new("attr_dspstate", _common_symbols->s_long, 0,
                                                                   nullptr, nullptr, offsetof(t_fakeengine, dspstate))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// How many pixels are within a small distance of the colour.
int ink(const juce::Image &image, juce::Colour colour)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x) {
            const juce::Colour p = image.getPixelAt(x, y);
            // Mostly transparent pixels are left out by the alpha test. Each channel may differ by
            // up to 11, which lets through slight blending: a red of 250 matches from 239 up. The
            // channels are promoted to int before the subtraction, so a negative difference does
            // not wrap.
            if (p.getAlpha() > 200 && std::abs(p.getRed() - colour.getRed()) < 12 &&
                std::abs(p.getGreen() - colour.getGreen()) < 12 && std::abs(p.getBlue() - colour.getBlue()) < 12)
                ++count;
        }
    return count;
}

class AudioControls : public ControlTest {
protected:
    void SetUp() override
    {
        // The base class goes first on the way in and last on the way out, so what this fixture
        // adds lives inside the base's set-up.
        ControlTest::SetUp();
        mixer_standins_initclass();
        audiostandins_initclass();
        video_worlds_initclass();
        toolbaraudiopower_initclass();
        toolbarcpumeter_initclass();
        toolbarmeterslider_initclass();
        theme("audiocolor", kAudio);
        theme("local_audiocolor", kLocalAudio);
        s_powered.clear();
        // The log outlives a test, so it is emptied here. Otherwise an entry left by an earlier
        // test could satisfy a search in a later one.
        audiomidi::mixer_message_log().clear();
        // The engine is each test's own: none unless it adds one; the stand-in engine is bound again after.
        engine_before = gensym("dsp")->thing;
        gensym("dsp")->thing = nullptr;
    }
    void TearDown() override
    {
        // The symbol is bound back before the engine is freed, so "dsp" never points at a freed
        // object.
        gensym("dsp")->thing = engine_before;
        if (engine)
            object_free(engine);
        ControlTest::TearDown();
    }

    // A mixer owner for the patcher, which the patcher keeps.
    t_fakeowner *addOwner(const char *uniquename = "u1")
    {
        // The owner is stored in the patcher under the key by which the controls find it. The
        // tests call this before showControl, so that the owner is there when the control is made.
        auto *owner = static_cast<t_fakeowner *>(object_alloc(fakeowner_class()));
        owner->uniquename = gensym(uniquename);
        object_obex_store(patcher, gensym("##mixerpatcherowner##"), &owner->ob);
        return owner;
    }
    t_fakeengine *addEngine(double cpu, int64_t dspstate)
    {
        // The symbol "dsp" only points at the engine. The fixture owns it through this field, and
        // TearDown frees it. An engine may be added after the control is shown, as the CPU meter's
        // colour test does.
        engine = static_cast<object *>(object_alloc(fakeengine_class()));
        auto *e = reinterpret_cast<t_fakeengine *>(engine);
        e->cpu = cpu;
        e->dspstate = dspstate;
        gensym("dsp")->thing = engine;
        return e;
    }
    t_jbox *addWorld(const char *name = nullptr)
    {
        // The result is the box and not the world in it. The controls deal in worlds, so the tests
        // pass it through jbox_getobject before comparing.
        return name ? newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher),
                                        "@vorlclass newobj @text \"plq.world %s\"", name)
                    : newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher), "@vorlclass newobj @text plq.world");
    }
    template <typename Record>
    Record *controlObject() const
    {
        // The first item of the top toolbar is the control under test. The cast is unchecked, so
        // Record has to be the record of the control that was shown.
        views::PatcherToolbarItemComponent *it = item(PatcherToolbarComponent::top, 0);
        return it ? reinterpret_cast<Record *>(it->getControlObject()) : nullptr;
    }
    template <typename Component>
    Component &shown() const
    {
        // Unlike the cast in controlObject, this one yields null for a component of another class,
        // which the check reports.
        auto *made = dynamic_cast<Component *>(component(PatcherToolbarComponent::top));
        EXPECT_NE(made, nullptr);
        return *made;
    }

    object *engine = nullptr;
    // Borrowed: it is only put back in TearDown, never freed here.
    void *engine_before = nullptr;
};

// ---- The output level slider ----

TEST(MeterSliderLaw, LevelsOfPeaks)
{
    const struct {
        // 0 dB is level 100 and the scale goes on to 127 at +10 dB. Anything far below, such as
        // -200 dB, stops at 0.
        double decibels;
        int level;
    } cases[] = {{-6, 86}, {0.1, 104}, {0, 100}, {-200, 0}, {10, 127}, {-29, 49}};
    for (const auto &c : cases)
        EXPECT_EQ(views::meterslider_levelfordecibels(c.decibels), c.level) << c.decibels << " dB";
    // A gain of 0.5 is about -6.02 dB, which rounds to the same 86 as -6 dB.
    EXPECT_EQ(views::meterslider_positionforgain(0.5), 86);
    // A gain of 0 has no finite decibel value, so this end needs an answer of its own.
    EXPECT_EQ(views::meterslider_positionforgain(0), 0);
    // The top of the scale is +10 dB, and 10 to the power of 10/20 is 3.1623.
    EXPECT_NEAR(views::meterslider_gainforposition(127), 3.1623, 1e-4) << "+10 dB";
    EXPECT_DOUBLE_EQ(views::meterslider_gainforposition(100), 1.0);
}

TEST(MeterSliderLaw, MeterColumns)
{
    // Two columns of 7 pixels and a gap of 4 take 18 of the 40 pixels, which leaves 11 on either
    // side. The height loses 2 pixels, from 30 to 28.
    const auto two = views::ToolbarMeterSliderComponent::getMeterBounds(40, 30, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], juce::Rectangle<int>(11, 0, 7, 28));
    EXPECT_EQ(two[1], juce::Rectangle<int>(22, 0, 7, 28)) << "4 pixels between the two columns";
    // With 16 columns in 64 pixels each step is 4: 2 for the column and 2 for the gap. The last
    // column therefore starts at 1 + 15 * 4 = 61.
    const auto sixteen = views::ToolbarMeterSliderComponent::getMeterBounds(64, 30, 16);
    ASSERT_EQ(sixteen.size(), 16u);
    EXPECT_EQ(sixteen[0], juce::Rectangle<int>(1, 0, 2, 28));
    EXPECT_EQ(sixteen[15], juce::Rectangle<int>(61, 0, 2, 28));
    // 20 pixels for 16 columns leave little more than one pixel for a column with its gap, so the
    // width has to be held at 1.
    const auto narrow = views::ToolbarMeterSliderComponent::getMeterBounds(20, 30, 16);
    EXPECT_EQ(narrow[0].getWidth(), 1) << "a column is at least one pixel wide";
}

TEST_F(AudioControls, MeterSliderReadsPeaksIntoChannels)
{
    addOwner();
    showControl("toolbarmeterslider");
    auto *x = controlObject<t_toolbarmeterslider>();
    ASSERT_NE(x, nullptr);
    ASSERT_NE(x->levelmeter, nullptr) << "a patcher with audio gets its mixer objects";
    auto &slider = shown<views::ToolbarMeterSliderComponent>();
    // The peaks are written to the level meter object and read at once by an explicit readLevels,
    // so the test waits for no timer. The temporary float array lives until the end of the call
    // that uses its data.
    const auto peaks = [&](std::vector<double> values) {
        object_attr_setfloat_array(x->levelmeter, gensym("peakvalue"), static_cast<long>(values.size()),
                                   std::vector<float>(values.begin(), values.end()).data());
        slider.readLevels();
    };
    peaks({-6, -6});
    EXPECT_EQ(slider.getChannelCount(), 2);
    EXPECT_EQ(slider.getLevel(0), 86);
    EXPECT_EQ(slider.getLevel(1), 86);
    peaks({0.1, -6});
    EXPECT_EQ(slider.getLevel(0), 104);
    // The second column stood at 86 before. It must fall to 0 when its value is gone, and not keep
    // the old level.
    peaks({-6});
    EXPECT_EQ(slider.getChannelCount(), 2) << "one value still shows two columns";
    EXPECT_EQ(slider.getLevel(1), 0);
    peaks(std::vector<double>(24, -6));
    EXPECT_EQ(slider.getChannelCount(), 16);
}

TEST_F(AudioControls, MeterSliderLightsTheTopZoneAboveUnity)
{
    addOwner();
    showControl("toolbarmeterslider");
    auto *x = controlObject<t_toolbarmeterslider>();
    ASSERT_NE(x, nullptr);
    auto &slider = shown<views::ToolbarMeterSliderComponent>();
    // A fixed size makes the pixel positions below hold: at a width of 40 the first column covers
    // x 11 to 17, and x 13 lies inside it.
    slider.setSize(40, 64);
    slider.getItem()->setEnabled(true);
    slider.setEnabled(true);
    // The comparison below is exact, so this must be the very shade that the slider derives from
    // the audio colour.
    const juce::Colour top = kAudio.brighter(0.65f);
    // Column 0 at x 11; with 64 pixels the level-100 line lies at 13.6: the segment at 12 is the top zone's.
    const auto segmentAt12 = [&](double decibels) {
        float both[2] = {static_cast<float>(decibels), static_cast<float>(decibels)};
        object_attr_setfloat_array(x->levelmeter, gensym("peakvalue"), 2, both);
        slider.readLevels();
        return ControlTest::picture(slider).getPixelAt(13, 13);
    };
    EXPECT_EQ(segmentAt12(0.1), top);
    EXPECT_NE(segmentAt12(-6), top) << "level 86 leaves the top zone dark";
    // At a height of 64 the columns are 62 pixels tall, so y 61 is their bottom row, which is lit
    // at level 86.
    EXPECT_EQ(ControlTest::picture(slider).getPixelAt(13, 61), kAudio) << "the lower zone in the audio colour";
}

TEST_F(AudioControls, MeterSliderPressesSetPositionAndGain)
{
    addOwner();
    showControl("toolbarmeterslider");
    auto *x = controlObject<t_toolbarmeterslider>();
    ASSERT_NE(x, nullptr);
    ASSERT_NE(x->gaincontrol, nullptr);
    auto &slider = shown<views::ToolbarMeterSliderComponent>();
    const int h = slider.getHeight();
    // The knob's travel leaves out 8 pixels at each end, so a slider of 16 pixels or less would
    // have no travel to test.
    ASSERT_GT(h, 16);
    // The double-click comes first at half height, where a single press would give about 63, so
    // 100 can only come from the click count. The last case lies below the slider and must be held
    // at 0.
    const struct {
        float y;
        int clicks;
        int position;
    } cases[] = {{static_cast<float>(h) / 2, 2, 100}, {3, 1, 127}, {8, 1, 127}, {static_cast<float>(h - 8), 1, 0},
                 {static_cast<float>(h + 5), 1, 0}};
    for (const auto &c : cases) {
        slider.getItem()->setEnabled(true);
        const juce::Point<float> at{10, c.y};
        // The event is built by hand because the click count matters, and mouseDown is called
        // directly, so a point outside the component also arrives.
        slider.mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, {}, 1.0f, 0, 0, 0, 0,
                                          &slider, &slider, juce::Time::getCurrentTime(), at,
                                          juce::Time::getCurrentTime(), c.clicks, false));
        EXPECT_EQ(slider.getValue(), c.position) << "y " << c.y << ", clicks " << c.clicks;
        EXPECT_DOUBLE_EQ(object_attr_getfloat(x->gaincontrol, gensym("gain")),
                         views::meterslider_gainforposition(c.position));
    }
    // Half of the travel is 63.5, which is cut down to 63.
    EXPECT_EQ(views::ToolbarMeterSliderComponent::positionForY(8 + (h - 16) / 2.0f, h), 63);
    // A plain press at y 3 would give 127, so a value still at 0 from the last case shows that the
    // popup click was ignored.
    press(slider, juce::ModifierKeys::rightButtonModifier, 10, 3);
    EXPECT_EQ(slider.getValue(), 0) << "a popup click belongs to the toolbar";

    // No press and no readLevels comes between the change and the check.
    object_attr_setfloat(x->gaincontrol, gensym("gain"), 0.5);
    EXPECT_EQ(slider.getValue(), 86) << "a gain set elsewhere moves the knob";
}

TEST_F(AudioControls, MeterSliderNamesItsMixerObjectsAfterTheOwner)
{
    addOwner("proj7");
    showControl("toolbarmeterslider");
    const auto &log = audiomidi::mixer_message_log();
    // The search compares whole entries, so the wording and the order of the arguments in the
    // message are part of what is tested.
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "mixer_global patcher proj7 audiooutput Output gaincontrol proj7.OutputGain"),
              log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "mixer_audiometer patcher proj7 audiooutput Output"), log.end());
    EXPECT_EQ(object_attr_getsym(controlObject<t_toolbarmeterslider>()->gaincontrol, gensym("name")),
              gensym("proj7.OutputGain"));
}

TEST_F(AudioControls, MeterSliderWithoutAudioMakesNoMixer)
{
    showControl("toolbarmeterslider");
    auto *x = controlObject<t_toolbarmeterslider>();
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->mixer, nullptr);
    EXPECT_EQ(x->gaincontrol, nullptr);
    auto &slider = shown<views::ToolbarMeterSliderComponent>();
    // With no owner there is no gain control, and the press has to cope with that null pointer
    // while still setting its own value.
    press(slider, {}, 10, 3);
    EXPECT_EQ(slider.getValue(), 127) << "the knob still moves, with no gain to set";
}

// ---- The CPU meter ----

TEST_F(AudioControls, CpuMeterClicksCycleThroughTheWorlds)
{
    // The worlds are added before the control is shown, so it finds them when it is made and
    // starts on the first one. In the next test the world comes later and has to be noticed.
    addWorld();
    addWorld();
    showControl("toolbarcpumeter");
    auto *x = controlObject<t_toolbarcpumeter>();
    ASSERT_NE(x, nullptr);
    // World 1 is the first in patcher order.
    auto *first = reinterpret_cast<t_jbox *>(jpatcher_get_firstobject(patcher));
    auto *second = reinterpret_cast<t_jbox *>(jbox_get_nextobject(first));
    ASSERT_NE(second, nullptr);
    object *w1 = jbox_getobject(first), *w2 = jbox_getobject(second);
    // The current world is asked for by message, and null stands for the CPU display.
    const auto current = [&] { return static_cast<object *>(object_method(&x->head.ob, gensym("getcurrentworld"))); };
    EXPECT_EQ(x->mode, 1) << "worlds found at creation are shown";
    EXPECT_EQ(current(), w1);
    auto &meter = shown<views::ToolbarCPUMeterComponent>();
    press(meter, {});
    EXPECT_EQ(current(), w2);
    press(meter, {});
    EXPECT_EQ(current(), nullptr);
    EXPECT_EQ(object_attr_getlong(&x->head.ob, gensym("mode")), 0);
    // An ordinary click here would move on to world 1. The mode staying at 0 shows that this one
    // was not counted, and the next click does go to world 1.
    press(meter, juce::ModifierKeys::altModifier);
    EXPECT_EQ(x->mode, 0) << "an Option-click does nothing";
    press(meter, {});
    EXPECT_EQ(current(), w1);

    // Freeing the box takes its world along. w1 is not used after this, and the meter must let go
    // of it too.
    object_free(first);
    EXPECT_EQ(current(), w2) << "deleting the shown world shows the other";
    object_free(second);
    EXPECT_EQ(current(), nullptr);
    EXPECT_EQ(x->mode, 0);
}

TEST_F(AudioControls, CpuMeterTakesUpANewWorldAtTheEndOfAnEdit)
{
    for (bool withOwner : {false, true}) {
        SCOPED_TRACE(withOwner ? "with a mixer owner" : "without audio");
        // Each pass needs a patcher and a control of its own. The framework has already run SetUp
        // once and runs TearDown once at the end, so tearing down first and setting up again keeps
        // the calls paired.
        TearDown();
        SetUp();
        if (withOwner)
            addOwner();
        showControl("toolbarcpumeter");
        auto *x = controlObject<t_toolbarcpumeter>();
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->mode, 0);
        object *world = jbox_getobject(addWorld());
        EXPECT_EQ(x->mode, 0) << "nothing changes before the edit ends";
        // The view sends this notice when an edit ends, and only then does the meter look at the
        // new world.
        object_notify(view, gensym("endtransaction"), nullptr);
        EXPECT_EQ(x->mode, withOwner ? 0 : 1);
        EXPECT_EQ(x->world, withOwner ? nullptr : world);
    }
}

TEST_F(AudioControls, CpuMeterTextsAndCaptions)
{
    using views::ToolbarCPUMeterComponent;
    // The rate is rounded to a whole number, and the unit is dropped for three digits: 99.4 keeps
    // its "fps", 120 does not.
    EXPECT_EQ(ToolbarCPUMeterComponent::framesText(59.6), "60 fps");
    EXPECT_EQ(ToolbarCPUMeterComponent::framesText(99.4), "99 fps");
    EXPECT_EQ(ToolbarCPUMeterComponent::framesText(120), "120");

    addWorld("main");
    showControl("toolbarcpumeter");
    auto *x = controlObject<t_toolbarcpumeter>();
    ASSERT_NE(x, nullptr);
    const char *text = nullptr;
    // The method writes a pointer into text, so it is called again after each change before the
    // next comparison.
    object_method(&x->head.ob, gensym("getcaptioninfo"), &text);
    EXPECT_STREQ(text, "main FPS Meter");
    // A world without a name is captioned with its class name instead.
    object_attr_setsym(x->world, gensym("name"), _common_symbols->s_empty);
    object_method(&x->head.ob, gensym("getcaptioninfo"), &text);
    EXPECT_STREQ(text, "plq.world FPS Meter");
    // The message takes the same step as a click. With one world, the step after it is the CPU
    // display.
    object_method(&x->head.ob, gensym("mousedown"));
    object_method(&x->head.ob, gensym("getcaptioninfo"), &text);
    EXPECT_STREQ(text, "Audio CPU Meter");
}

TEST_F(AudioControls, CpuMeterColoursTheLoadByAudioState)
{
    showControl("toolbarcpumeter", 80);
    // The colours checked below are those of a control in an active window, so the test is skipped
    // where the window cannot become active.
    if (!activateWindow())
        GTEST_SKIP() << "the window never became active";
    auto &meter = shown<views::ToolbarCPUMeterComponent>();
    meter.getItem()->setEnabled(true);
    meter.setEnabled(true);
    EXPECT_EQ(ink(picture(meter), kEnabledOff) + ink(picture(meter), kDisabledActive), 0)
        << "with no audio engine nothing is drawn";
    t_fakeengine *e = addEngine(42.7, 1);
    EXPECT_GT(ink(picture(meter), kEnabledOff), 0) << "audio on: the off colour";
    EXPECT_EQ(ink(picture(meter), kDisabledActive), 0);
    // The field is written directly and no notice is sent, so the meter has to read the audio
    // state when it draws.
    e->dspstate = 0;
    EXPECT_GT(ink(picture(meter), kDisabledActive), 0) << "audio off: the disabled colour";
    EXPECT_EQ(ink(picture(meter), kEnabledOff), 0);
}

// ---- The audio switch ----

TEST_F(AudioControls, AudioSwitchTogglesTheOwnersAudio)
{
    icon("audiopower.svg");
    t_fakeowner *owner = addOwner();
    showControl("toolbaraudiopower");
    auto &power = shown<views::ToolbarAudioPowerComponent>();
    press(power, {});
    EXPECT_EQ(s_powered, std::vector<long>{1});
    press(power, {});
    EXPECT_EQ(s_powered, (std::vector<long>{1, 0}));
    press(power, juce::ModifierKeys::altModifier);
    press(power, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(s_powered.size(), 2u) << "Option-clicks and popup clicks do nothing";

    // This writes the field and not the command, so s_powered stays as it was and only the drawing
    // is affected.
    owner->started = 1;
    power.getItem()->setEnabled(true);
    EXPECT_GT(ink(picture(power), kAudio), 0) << "running audio in the audio colour";
    owner->exclusivepatcher = 1;
    EXPECT_TRUE(power.isLocal());
    EXPECT_GT(ink(picture(power), kLocalAudio), 0);
    // The local colour replaces the audio colour and is not added to it.
    EXPECT_EQ(ink(picture(power), kAudio), 0);
}

TEST_F(AudioControls, AudioSwitchWithoutAudioDoesNothing)
{
    showControl("toolbaraudiopower");
    auto *x = controlObject<t_toolbaraudiopower>();
    ASSERT_NE(x, nullptr);
    press(shown<views::ToolbarAudioPowerComponent>(), {});
    EXPECT_TRUE(s_powered.empty());
    EXPECT_EQ(x->owner, nullptr);
}

TEST_F(AudioControls, AudioSwitchInThePreferencesWindowAddsAHiddenOutput)
{
    // Definitions are looked up by name, so unique names keep this test clear of those made by
    // others.
    const std::string id = unique("power"), bar = unique("bar");
    control(id, "Audio", 40, 40, "toolbaraudiopower");
    definition(bar, {id.c_str()});
    symbol *b = gensym(bar.c_str());
    // The same toolbar is given for all four places of the group, so more than one switch may be
    // made, and the count at the end is only checked from below.
    jtoolbargroup_new(gensym("preferenceswindow_group"), b, b, b, b);
    makeFrame("preferenceswindow_group", 1);
    int outputs = 0;
    for (object *box = jpatcher_get_firstobject(patcher); box;
         box = jbox_get_nextobject(reinterpret_cast<t_jbox *>(box))) {
        // Symbols are unique for each name, so comparing the pointers compares the class names.
        if (object_classname(jbox_getobject(reinterpret_cast<t_jbox *>(box))) != gensym("dac~"))
            continue;
        ++outputs;
        EXPECT_TRUE(jbox_get_hidden(reinterpret_cast<t_jbox *>(box)));
    }
    EXPECT_GE(outputs, 1) << "each toolbar's switch adds one";
}

}  // namespace
}  // namespace vorl::test
