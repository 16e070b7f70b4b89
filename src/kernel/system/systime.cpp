// systime.cpp: the system's clocks and its conversions between seconds since 1904, milliseconds since
// 1970 and local date-time records, through the C library's view of the local time zone (TZ).
#include "kernel/system/systime.h"

#include <time.h>

#include <atomic>

namespace {

using vorl::system::seconds_1904_to_1970;

int64_t clock_milliseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Milliseconds divided into whole seconds and the rest, rounding toward the past.
int64_t floor_div(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

void fill_record(int64_t milliseconds, _datetime *d)
{
    const time_t seconds = static_cast<time_t>(floor_div(milliseconds, 1000));
    tm local{};
    localtime_r(&seconds, &local);
    d->year = static_cast<uint32_t>(local.tm_year + 1900);
    d->month = static_cast<uint32_t>(local.tm_mon + 1);
    d->day = static_cast<uint32_t>(local.tm_mday);
    d->hour = static_cast<uint32_t>(local.tm_hour);
    d->minute = static_cast<uint32_t>(local.tm_min);
    d->second = static_cast<uint32_t>(local.tm_sec);
    d->millisecond = static_cast<uint32_t>(milliseconds - static_cast<int64_t>(seconds) * 1000);
}

// Seconds since 1970 of the record's fields read as local time (the millisecond left out).
int64_t local_seconds_of(const _datetime *d)
{
    tm fields{};
    fields.tm_year = static_cast<int>(d->year) - 1900;
    fields.tm_mon = static_cast<int>(d->month) - 1;
    fields.tm_mday = static_cast<int>(d->day);
    fields.tm_hour = static_cast<int>(d->hour);
    fields.tm_min = static_cast<int>(d->minute);
    fields.tm_sec = static_cast<int>(d->second);
    fields.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&fields));
}

// The local zone's offset from UTC as seconds to add to an instant, taken at 2011-12-31 00:00: the
// instant of those fields read as UTC less the instant of the same fields read as local time.
int64_t local_offset()
{
    tm fields{};
    fields.tm_year = 112;
    fields.tm_mday = 0;  // the day before 1 January 2012
    tm local_fields = fields;
    local_fields.tm_isdst = -1;
    return static_cast<int64_t>(timegm(&fields)) - static_cast<int64_t>(mktime(&local_fields));
}

std::atomic<vorl::system::wall_clock> s_wall_clock{nullptr};

}  // namespace

vorl::system::wall_clock vorl::system::set_wall_clock(wall_clock clock) { return s_wall_clock.exchange(clock); }

uint32_t systime_ms(void) { return static_cast<uint32_t>(clock_milliseconds(CLOCK_MONOTONIC)); }

int64_t systime_ticks(void) { return static_cast<int64_t>(systime_ms() * 0.06); }

int64_t systime_datetime_milliseconds(void)
{
    const vorl::system::wall_clock clock = s_wall_clock.load();
    return clock ? clock() : clock_milliseconds(CLOCK_REALTIME);
}

void systime_datetime(_datetime *d)
{
    if (d)
        fill_record(systime_datetime_milliseconds(), d);
}

int64_t systime_seconds(void) { return vorl::system::seconds_of_milliseconds(systime_datetime_milliseconds()); }

int64_t systime_seconds_local(void) { return systime_seconds_to_localseconds(systime_seconds()); }

int64_t systime_seconds_to_localseconds(int64_t seconds) { return seconds + local_offset(); }

int64_t systime_localseconds_to_seconds(int64_t localseconds) { return localseconds - local_offset(); }

void systime_secondstodate(int64_t seconds, _datetime *d)
{
    if (d)
        fill_record((seconds - seconds_1904_to_1970) * 1000, d);
}

int64_t systime_datetoseconds(const _datetime *d)
{
    return d ? local_seconds_of(d) + seconds_1904_to_1970 : 0;
}

int64_t systime_datetime_to_jucetime(const _datetime *d)
{
    return d ? local_seconds_of(d) * 1000 + d->millisecond : 0;
}

int64_t systime_jucetime_floor_days(int64_t time)
{
    _datetime day{};
    fill_record(time, &day);
    day.hour = day.minute = day.second = day.millisecond = 0;
    return systime_datetime_to_jucetime(&day);
}
