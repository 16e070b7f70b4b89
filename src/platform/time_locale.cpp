// time_locale.cpp: the first weekday of the environment's time locale through glibc's locale data.
// The locale is loaded on its own (newlocale) so that the process's global locale, which the start-up
// fixes for number text, does not hide the user's choice; nor does the start-up taking LANG away, since
// it hands the user's LANG here first.
#include "platform/time_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace vorl::platform {

namespace {

bool is_neutral(const char *name)
{
    return !name || !*name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
           std::strncmp(name, "C.", 2) == 0;
}

// The weekday (0 = Sunday) of a date written as the number YYYYMMDD.
int weekday_of(long yyyymmdd)
{
    std::tm t{};
    t.tm_year = static_cast<int>(yyyymmdd / 10000) - 1900;
    t.tm_mon = static_cast<int>(yyyymmdd / 100 % 100) - 1;
    t.tm_mday = static_cast<int>(yyyymmdd % 100);
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::mktime(&t) == static_cast<std::time_t>(-1) ? 0 : t.tm_wday;
}

std::string &remembered_language()
{
    static std::string lang;
    return lang;
}

bool is_set(const char *variable)
{
    const char *value = std::getenv(variable);
    return value && *value;
}

}  // namespace

void remember_user_language(const char *lang) { remembered_language() = lang ? lang : ""; }

const char *remembered_user_language() { return remembered_language().c_str(); }

int environment_first_weekday()
{
    // An empty name asks the C library to read the environment as it is.
    const bool environment_names_none = !is_set("LC_ALL") && !is_set("LC_TIME") && !is_set("LANG");
    const char *name = environment_names_none ? remembered_language().c_str() : "";
    locale_t time_locale = newlocale(LC_TIME_MASK, name, nullptr);
    if (!time_locale)
        return 0;
    int result = 0;
    if (!is_neutral(nl_langinfo_l(_NL_LOCALE_NAME(LC_TIME), time_locale))) {
        // The first weekday counts from 1 at the day of the week's reference date (a Sunday in most
        // locales, 1997-11-30). The date is a 32-bit word handed back in a pointer's place: only the
        // pointer's low 32 bits hold it.
        const auto reference = static_cast<long>(
            static_cast<uint32_t>(reinterpret_cast<uintptr_t>(nl_langinfo_l(_NL_TIME_WEEK_1STDAY, time_locale))));
        const int first = static_cast<unsigned char>(*nl_langinfo_l(_NL_TIME_FIRST_WEEKDAY, time_locale));
        if (first >= 1 && first <= 7)
            result = (weekday_of(reference) + first - 1) % 7 + 1;
    }
    freelocale(time_locale);
    return result;
}

}  // namespace vorl::platform
