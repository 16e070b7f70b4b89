// vorl_prefswindow_test.cpp: what the global object does to the inspector window that shows it as the
// Preferences window when the window customises itself: the name column's width, the clue lookup, and
// the audio options relabelled from the engine's driver.
#include "global_object.h"

#include <cstddef>

#include "support/prefs/driver_engine.h"
#include "vorl/attribute.h"
#include "vorl/preferences.h"

namespace vorl::test {
namespace {

using PrefsWindow = GlobalObject;

// Stands in for the inspector with an object that has just the two attributes the test reads back.
// The test declares preferences, starts a driver with named options, sends inspector_customize
// with this object, and then checks its fields and the attributes of the preferences class. The
// order matters: the preferences and the driver have to exist before the window is customised.
struct inspector_double {
    object ob;
    long name_width;
    long cluelookupattr;
};

object *new_inspector_double()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("globalobject_prefs_inspector", nullptr, nullptr, sizeof(inspector_double), nullptr, 0);
        // Each attribute is tied to a field by its offset, so a value set by name lands in the
        // struct, where the test reads it without a getter.
        for (const auto &[name, offset] : {std::pair{"name_width", offsetof(inspector_double, name_width)},
                                           std::pair{"cluelookupattr", offsetof(inspector_double, cluelookupattr)}})
            class_addattr(made, static_cast<object *>(attr_offset_new(name, _common_symbols->s_long, 0, nullptr,
                                                                      nullptr, static_cast<long>(offset))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

TEST_F(PrefsWindow, CustomisingTheWindowSetsItsColumnAndCluesAndRelabelsTheAudioOptions)
{
    // Only these two are declared; dsp_outputdevice is left out on purpose for the last check.
    preferences_define("dsp_option1", "symbol", "Option 1", "enumindex", "Audio", 0, nullptr, nullptr, 0);
    preferences_define("dsp_inputdevice", "symbol", "Input Device", "enumindex", "Audio", 0, nullptr, nullptr, 0);
    DriverEngine engine({"Input Device", "Sample Clock"});
    auto *inspector = reinterpret_cast<inspector_double *>(new_inspector_double());
    object_method(global_object(), gensym("inspector_customize"), inspector);
    EXPECT_EQ(inspector->name_width, 266);
    EXPECT_EQ(inspector->cluelookupattr, 1);
    // "Input Device" has a preference of its own, so the driver's other option, "Sample Clock",
    // gives its name to dsp_option1 in place of "Option 1".
    EXPECT_EQ(object_attr_getsym(class_attr_get(preferences_class(), gensym("dsp_option1")), gensym("label")),
              gensym("Sample Clock"));
    EXPECT_EQ(object_attr_getdisabled(global_object(), gensym("dsp_inputdevice")), 0);
    EXPECT_EQ(object_attr_getdisabled(global_object(), gensym("dsp_outputdevice")), 0)
        << "a preference not declared yet is not marked";
    object_free(&inspector->ob);
}

}  // namespace
}  // namespace vorl::test
