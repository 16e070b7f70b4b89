// The first weekday comes from the environment's time locale (LC_ALL before LC_TIME before LANG), not
// from the process's own locale; neutral or missing locales give no answer. A Monday-first locale is
// compiled into a scratch folder that LOCPATH points at, since the machine may have none installed.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/time_locale.h"
#include "support/platform/scratch_folder.h"

// glibc keeps a block of the LOCPATH search list for each locale it loads from such a folder and drops
// the last pointer to it; the leak is the C library's, and only this test sets LOCPATH.
#ifdef __SANITIZE_ADDRESS__
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:__argz_add_sep\n";
}
#endif

namespace {

// Sets the variables (null unsets) while it lives and puts them back afterwards.
class Environment {
public:
    Environment(std::initializer_list<std::pair<const char *, const char *>> values)
    {
        for (const auto &[name, value] : values) {
            const char *old = std::getenv(name);
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
    }
    ~Environment()
    {
        for (const auto &[name, value] : saved_)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Compiles the locale into the folder; false when the machine has no locale sources to compile.
bool compile_locale(const std::string &folder, const char *source, const char *name)
{
    const long pid = vorl::platform::spawn_program(
        "localedef", {"--no-archive", "-i", source, "-f", "UTF-8", folder + "/" + name});
    int status = 0;
    return pid > 0 && waitpid(static_cast<pid_t>(pid), &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) <= 1;
}

TEST(TimeLocale, TheFirstWeekdayFollowsTheEnvironmentsTimeLocale)
{
    const vorl::test::ScratchFolder folder("locales");
    if (!compile_locale(folder.path().string(), "de_DE", "de_DE.UTF-8") ||
        !compile_locale(folder.path().string(), "en_US", "en_US.UTF-8"))
        GTEST_SKIP() << "no locale sources to compile";
    struct Case {
        const char *all, *time, *lang;
        int first;
    } cases[] = {
        {nullptr, nullptr, nullptr, 0},
        {nullptr, nullptr, "C.UTF-8", 0},
        {nullptr, "POSIX", "de_DE.UTF-8", 0},
        {nullptr, nullptr, "de_DE.UTF-8", 2},
        {nullptr, "de_DE.UTF-8", "en_US.UTF-8", 2},
        {nullptr, "en_US.UTF-8", "de_DE.UTF-8", 1},
        {"de_DE.UTF-8", "en_US.UTF-8", nullptr, 2},
        {nullptr, "xx_YY.UTF-8", nullptr, 0},
    };
    for (const Case &c : cases) {
        const Environment env{
            {"LOCPATH", folder.path().c_str()}, {"LC_ALL", c.all}, {"LC_TIME", c.time}, {"LANG", c.lang}};
        EXPECT_EQ(vorl::platform::environment_first_weekday(), c.first)
            << (c.all ? c.all : "-") << " " << (c.time ? c.time : "-") << " " << (c.lang ? c.lang : "-");
    }
}

}  // namespace
