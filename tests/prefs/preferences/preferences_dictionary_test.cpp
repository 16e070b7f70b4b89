// preferences_dictionary_test.cpp: a dictionary kept in a file of the preferences folder reads back as
// written; under the development target nothing is written; a file that is not there reads as an error
// and no dictionary.
#include <gtest/gtest.h>

#include <filesystem>

#include "kernel/core/init.h"
#include "kernel/object/object_test_support.h"
#include "platform/folders.h"
#include "prefs/preferences/preferences_dictionary.h"
#include "support/kernel/fresh_process.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

long width_in(_dictionary *d)
{
    long width = 0;
    dictionary_getlong(d, gensym("value"), &width);
    return width;
}

TEST(PreferencesDictionary, AWrittenDictionaryReadsBackAndTheDevelopmentTargetWritesNothing)
{
    in_fresh_process([] {
        objects_up();
        const auto file = std::filesystem::path(platform::settings_folder()) / "widths.vorlpref";
        std::filesystem::remove(file);
        _dictionary *read = nullptr;
        EXPECT_NE(preferences_readdictionary("widths.vorlpref", &read), 0) << "no file yet";
        EXPECT_EQ(read, nullptr);
        _dictionary *d = dictionary_new();
        dictionary_appendlong(d, gensym("value"), 140);
        ASSERT_EQ(preferences_writedictionary(d, "widths.vorlpref"), 0);
        ASSERT_EQ(preferences_readdictionary("widths.vorlpref", &read), 0);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(width_in(read), 140);
        object_free(read);
        const int flags = vorl_target_flags_exchange(VORL_TARGET_EDITOR | VORL_TARGET_DEVELOPMENT);
        dictionary_appendlong(d, gensym("value"), 210);
        EXPECT_EQ(preferences_writedictionary(d, "widths.vorlpref"), 0);
        vorl_target_flags_exchange(flags);
        ASSERT_EQ(preferences_readdictionary("widths.vorlpref", &read), 0);
        EXPECT_EQ(width_in(read), 140) << "the development target wrote nothing";
        object_free(read);
        object_free(d);
        EXPECT_EQ(preferences_writedictionary(nullptr, "widths.vorlpref"), -2);
    });
}

}  // namespace
}  // namespace vorl::test
