// interface_preferences_impl_test.cpp: once the preferences' table is installed, what a user sets in the
// preferences is what the patcher layer's editing code reads, and what it declares is a preference.
#include <gtest/gtest.h>

#include "kernel/object/object_test_support.h"
#include "patcher/interface/interface_preferences.h"
#include "prefs/interface/interface_preferences_impl.h"
#include "prefs/preferences/preferences.h"
#include "support/kernel/fresh_process.h"
#include "support/prefs/global_object.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

TEST(PreferencesInterface, TheEditingCodeReadsWhatIsSetAndNothingForAnUnknownName)
{
    in_fresh_process([] {
        preferences_up();
        set_preferences_interface(&vorl::prefs::preferences_interface());
        EXPECT_EQ(interface_preferences_getlong(gensym("autofixwidth")), 1);
        preferences_setlong("autofixwidth", 0);
        EXPECT_EQ(interface_preferences_getlong(gensym("autofixwidth")), 0);
        preferences_setlong("loadbangonpaste", 1);
        EXPECT_EQ(interface_preferences_getlong(gensym("loadbangonpaste")), 1);
        object_attr_setsym(vorl::prefs::preferences_object(), gensym("crashrecovery"), gensym("Never"));
        EXPECT_EQ(interface_preferences_getsym(gensym("crashrecovery")), gensym("Never"));
        EXPECT_EQ(interface_preferences_getlong(gensym("nosuchpreference")), 0);
        EXPECT_EQ(interface_preferences_getsym(gensym("nosuchpreference")), gensym(""));
        EXPECT_STREQ(interface_preferences_localize(gensym("transactions"), gensym("typing")), "Typing")
            << "the localised tables keep the patcher layer's answers";
        set_preferences_interface(nullptr);
    });
}

// A preference declared through the table is one of the preferences, which then read and keep it.
TEST(PreferencesInterface, APreferenceDeclaredThroughTheTableIsKept)
{
    in_fresh_process([] {
        preferences_up();
        EXPECT_EQ(interface_preferences_define("tableprobe", "long", "Probe", "onoff", "Patching", 0, nullptr, nullptr,
                                               0),
                  nullptr)
            << "nothing above the patcher layer declares it";
        set_preferences_interface(&vorl::prefs::preferences_interface());
        EXPECT_NE(interface_preferences_define("tableprobe", "long", "Probe", "onoff", "Patching", 0, nullptr, nullptr,
                                               0),
                  nullptr);
        EXPECT_EQ(preferences_setlong("tableprobe", 1), 0);
        EXPECT_EQ(interface_preferences_getlong(gensym("tableprobe")), 1);
        set_preferences_interface(nullptr);
    });
}

}  // namespace
}  // namespace vorl::test
