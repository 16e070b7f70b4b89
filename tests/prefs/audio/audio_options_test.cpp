// audio_options_test.cpp: the driver's options relabel the option preferences and enable what the
// driver has, against a stand-in engine bound to "dsp"; without an engine nothing changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prefs/audio/audio_preferences.h"
#include "prefs/preferences/preferences.h"
#include "support/prefs/driver_engine.h"
#include "support/prefs/global_object.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// The global object with the four preferences the relabelling governs, declared as the Audio tab does.
object *audio_global()
{
    // Runs on each call, while the definitions below run once per process: a function-local static
    // is initialised on the first call only, so the second test meets the same four preferences,
    // with the labels the first one left.
    object *x = preferences_up();
    static const bool declared = [] {
        for (const char *name : {"dsp_inputdevice", "dsp_outputdevice"})
            preferences_define(name, "symbol", name, "enumindex", "Audio", 0, nullptr, nullptr, 0);
        preferences_define("dsp_option1", "symbol", "Option 1", "enumindex", "Audio", 0, nullptr, nullptr, 0);
        preferences_define("dsp_option2", "symbol", "Option 2", "enumindex", "Audio", 0, nullptr, nullptr, 0);
        return true;
    }();
    (void)declared;
    return x;
}

// The label belongs to the class attribute, not to the object, so it is shared by whoever uses the
// class. An absent label reads as "", which fails a comparison instead of dereferencing null.
std::string label_of(const char *name)
{
    symbol *label = object_attr_getsym(class_attr_get(preferences_class(), gensym(name)), gensym("label"));
    return label ? label->name : "";
}

struct Expected {
    bool input, output;
    const char *option1;  // null: disabled, labelled "Option 1"
    const char *option2;
};

void expect_options(object *x, const Expected &e, const std::string &what)
{
    // The attribute stores "disabled", the opposite of what Expected holds, hence 0 for a
    // preference that should be usable.
    EXPECT_EQ(object_attr_getdisabled(x, gensym("dsp_inputdevice")), e.input ? 0 : 1) << what;
    EXPECT_EQ(object_attr_getdisabled(x, gensym("dsp_outputdevice")), e.output ? 0 : 1) << what;
    EXPECT_EQ(object_attr_getdisabled(x, gensym("dsp_option1")), e.option1 ? 0 : 1) << what;
    EXPECT_EQ(object_attr_getdisabled(x, gensym("dsp_option2")), e.option2 ? 0 : 1) << what;
    EXPECT_EQ(label_of("dsp_option1"), e.option1 ? e.option1 : "Option 1") << what;
    EXPECT_EQ(label_of("dsp_option2"), e.option2 ? e.option2 : "Option 2") << what;
}

TEST(AudioOptions, TheDriversOptionsLabelTheOptionPreferencesAndEnableWhatItHas)
{
    object *x = audio_global();
    const struct {
        const char *name;
        std::vector<std::string> options;
        Expected expected;
    } cases[] = {
        {"devices and one option", {"Input Device", "Output Device", "Buffer Count"}, {true, true, "Buffer Count", nullptr}},
        {"two options, no input", {"Clock Source", "", "Output Device", "Period"}, {false, true, "Clock Source", "Period"}},
        {"more than two: the last names the second", {"A", "B", "C"}, {false, false, "A", "C"}},
        {"none: the labels come back", {}, {false, false, nullptr, nullptr}},
    };
    // The rows run in order on one object, each with its own engine. {"A", "B", "C"} leaves the
    // labels "A" and "C", with "B" shown nowhere; the empty list that follows must then undo both,
    // so it has to stay after a row that changed them.
    for (const auto &c : cases) {
        DriverEngine engine(c.options);
        audiopreferences_setoptions();
        expect_options(x, c.expected, c.name);
    }
}

TEST(AudioOptions, WithoutAnEngineNothingChanges)
{
    object *x = audio_global();
    {
        // The engine is gone when this scope closes, so the second call finds none. Input enabled,
        // output disabled and "Latency" must all survive it.
        DriverEngine engine({"Input Device", "Latency"});
        audiopreferences_setoptions();
    }
    audiopreferences_setoptions();
    expect_options(x, {true, false, "Latency", nullptr}, "after the engine went");
}

}  // namespace
}  // namespace vorl::test
