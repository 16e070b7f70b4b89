// The first weekday comes from the environment's time locale (LC_ALL before LC_TIME before LANG, then
// the user's language remembered when LANG was taken away), not from the process's own locale; neutral
// or missing locales give no answer. A Monday-first locale is compiled into a scratch folder that LOCPATH
// points at, since the machine may have none installed.
#include <gtest/gtest.h>

#include "platform/time_locale.h"
#include "support/platform/locale_scratch.h"
#include "support/platform/scratch_folder.h"

// glibc keeps a block of the LOCPATH search list for each locale it loads from such a folder and drops
// the last pointer to it; the leak is the C library's, and only this test of the program sets LOCPATH.
#ifdef __SANITIZE_ADDRESS__
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:__argz_add_sep\n";
}
#endif

namespace {

using vorl::test::compile_locale;
using vorl::test::ScopedEnvironment;

TEST(TimeLocale, TheFirstWeekdayFollowsTheEnvironmentsTimeLocale)
{
    const vorl::test::ScratchFolder folder("locales");
    if (!compile_locale(folder.path().string(), "de_DE", "de_DE.UTF-8") ||
        !compile_locale(folder.path().string(), "en_US", "en_US.UTF-8"))
        GTEST_SKIP() << "no locale sources to compile";
    struct Case {
        const char *all, *time, *lang, *remembered;
        int first;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, 0},
        {nullptr, nullptr, "C.UTF-8", nullptr, 0},
        {nullptr, "POSIX", "de_DE.UTF-8", nullptr, 0},
        {nullptr, nullptr, "de_DE.UTF-8", nullptr, 2},
        {nullptr, "de_DE.UTF-8", "en_US.UTF-8", nullptr, 2},
        {nullptr, "en_US.UTF-8", "de_DE.UTF-8", nullptr, 1},
        {"de_DE.UTF-8", "en_US.UTF-8", nullptr, nullptr, 2},
        {nullptr, "xx_YY.UTF-8", nullptr, nullptr, 0},
        // The user's LANG, remembered when it was taken out of the environment, counts only when the
        // environment names nothing.
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", 2},
        {nullptr, nullptr, "en_US.UTF-8", "de_DE.UTF-8", 1},
        {nullptr, "en_US.UTF-8", nullptr, "de_DE.UTF-8", 1},
        {nullptr, nullptr, nullptr, "C.UTF-8", 0},
        {nullptr, nullptr, nullptr, "xx_YY.UTF-8", 0},
    };
    for (const Case &c : cases) {
        const ScopedEnvironment env{
            {"LOCPATH", folder.path().c_str()}, {"LC_ALL", c.all}, {"LC_TIME", c.time}, {"LANG", c.lang}};
        vorl::platform::remember_user_language(c.remembered);
        EXPECT_EQ(vorl::platform::environment_first_weekday(), c.first)
            << (c.all ? c.all : "-") << " " << (c.time ? c.time : "-") << " " << (c.lang ? c.lang : "-") << " "
            << (c.remembered ? c.remembered : "-");
    }
    vorl::platform::remember_user_language(nullptr);
}

}  // namespace
