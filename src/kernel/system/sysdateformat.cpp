// sysdateformat.cpp: dates read from text and written as text in the user's locale (ICU's default
// locale and the host's time zone), and the locale's first day of the week (the environment's time
// locale where it names one, else ICU's default locale).
#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <string>

#include "kernel/system/systime.h"
#include "platform/time_locale.h"
#include "vorl/charset.h"

namespace {

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, exact whatever the length of
// the days between (so that a change to or from summer time does not shift "yesterday").
int64_t day_number(int64_t year, int64_t month, int64_t day)
{
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t year_of_era = year - era * 400;
    const int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

// How many days before today the record's day is: 0 today, 1 yesterday, negative in the future.
int64_t days_ago(const _datetime *d)
{
    _datetime now{};
    systime_datetime(&now);
    return day_number(now.year, now.month, now.day) - day_number(d->year, d->month, d->day);
}

// The record as an instant of ICU in the host's time zone; false when ICU refuses it.
bool instant_of(const _datetime *d, const icu::TimeZone &zone, UDate &instant)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(zone, status);
    if (U_FAILURE(status))
        return false;
    calendar.clear();
    calendar.set(static_cast<int32_t>(d->year), static_cast<int32_t>(d->month) - 1, static_cast<int32_t>(d->day),
                 static_cast<int32_t>(d->hour), static_cast<int32_t>(d->minute), static_cast<int32_t>(d->second));
    calendar.set(UCAL_MILLISECOND, static_cast<int32_t>(d->millisecond));
    instant = calendar.getTime(status);
    return U_SUCCESS(status);
}

// The record written by ICU in the default locale: the short time alone, or the medium date with it.
std::string formatted(const _datetime *d, bool time_only)
{
    // The host's zone is read again each time, so that a change of TZ is followed.
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
    std::unique_ptr<icu::DateFormat> format(
        time_only ? icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, icu::Locale::getDefault())
                  : icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort,
                                                            icu::Locale::getDefault()));
    UDate instant = 0;
    if (!zone || !format || !instant_of(d, *zone, instant))
        return {};
    format->setTimeZone(*zone);
    icu::UnicodeString text;
    format->format(instant, text);
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

}  // namespace

void sysdateformat_strftimetodatetime(const char *text, _datetime *d)
{
    if (!d)
        return;
    int fields[6] = {};
    if (text)
        std::sscanf(text, "%d-%d-%d %d:%d:%d", &fields[0], &fields[1], &fields[2], &fields[3], &fields[4], &fields[5]);
    *d = _datetime{static_cast<uint32_t>(fields[0]), static_cast<uint32_t>(fields[1]), static_cast<uint32_t>(fields[2]),
                   static_cast<uint32_t>(fields[3]), static_cast<uint32_t>(fields[4]), static_cast<uint32_t>(fields[5]),
                   0};
}

void sysdateformat_formatdatetime(const _datetime *d, long dateflags, long, char *buffer, long size)
{
    if (!buffer || size <= 0)
        return;
    buffer[0] = '\0';
    if (!d)
        return;
    const int64_t ago = dateflags & SYSDATEFORMAT_RELATIVE ? days_ago(d) : -1;
    const bool today = ago == 0, yesterday = ago == 1;
    std::string text = formatted(d, today || yesterday);
    if (today)
        text = "Today " + text;
    else if (yesterday)
        text = "Yesterday " + text;
    charset_copyutf8range(text.c_str(), buffer, LONG_MAX, size);
}

long sysdateformat_getfirstweekday()
{
    if (const int first = vorl::platform::environment_first_weekday())
        return first;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(icu::Locale::getDefault(), status));
    if (U_FAILURE(status) || !calendar)
        return 1;
    const UCalendarDaysOfWeek first = calendar->getFirstDayOfWeek(status);
    return U_FAILURE(status) ? 1 : static_cast<long>(first);
}
