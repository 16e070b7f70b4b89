// systime_test.cpp: the system's clocks, the conversions between seconds since 1904 and local
// date-time records, and dates read from and written as text. Each test that depends on the zone or
// the locale sets them and puts the process's own back.
#include <gtest/gtest.h>

#include <time.h>
#include <unicode/locid.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "kernel/system/systime.h"

namespace vorl::test {
namespace {

// Feeds fixed instants and dates to the time functions and compares the results as text or whole
// seconds. Expected values build on this constant, the distance from the start of 1904 to that of
// 1970: 24107 days of 86400 seconds. ZoneAndLocale must be created before the first conversion or
// formatting in a test, since both settings belong to the whole process. Clock readings are
// checked between bounds taken around them, and the dates for the relative words are derived from
// the current day.
constexpr int64_t seconds_1970 = 2082844800;

// Sets the zone (a TZ value) and the ICU locale for the life of the object.
class ZoneAndLocale {
public:
    ZoneAndLocale(const char *zone, const char *locale) : locale_(icu::Locale::getDefault())
    {
        // Copied into a string, because the pointer from getenv may become invalid once setenv
        // changes the variable.
        if (const char *old = std::getenv("TZ"))
            zone_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library take over the new TZ value; localtime_r is not required to look at
        // the variable by itself.
        tzset();
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(locale), status);
    }
    // An unset TZ is not the same as an empty one, so it is removed again rather than set to "".
    // Two objects in one scope are destroyed in reverse order, each restoring what it found.
    ~ZoneAndLocale()
    {
        if (zone_)
            setenv("TZ", zone_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(locale_, status);
    }

private:
    std::optional<std::string> zone_;
    icu::Locale locale_;
};

constexpr const char *utc = "UTC0";
// One hour east of UTC, two in summer (the rules of central Europe), without the zone database.
constexpr const char *central_europe = "CET-1CEST,M3.5.0,M10.5.0/3";

// Only the date is required and the time defaults to midnight. The values are passed by position,
// so the order here must match the members of _datetime.
_datetime record(uint32_t y, uint32_t mo, uint32_t d, uint32_t h = 0, uint32_t mi = 0, uint32_t s = 0, uint32_t ms = 0)
{
    return _datetime{y, mo, d, h, mi, s, ms};
}

// One text for the whole record, so a failure shows all fields at once. The year is not padded: an
// all-zero record reads "0-00-00 00:00:00.000".
std::string text_of(const _datetime &d)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%u-%02u-%02u %02u:%02u:%02u.%03u", d.year, d.month, d.day, d.hour, d.minute,
                  d.second, d.millisecond);
    return buffer;
}

TEST(Systime, SecondsCountFrom1904)
{
    EXPECT_EQ(vorl::system::seconds_of_milliseconds(0), seconds_1970);
    // 1999 milliseconds are one full second; the rest is cut off, not rounded up.
    EXPECT_EQ(vorl::system::seconds_of_milliseconds(1999), seconds_1970 + 1);
    // time() reads the coarse clock, which lags the precise one by up to a tick: across the turn of a
    // second it may still give the second before. The bounds are read from the precise clock.
    const auto precise_seconds = [] {
        timespec t{};
        clock_gettime(CLOCK_REALTIME, &t);
        return static_cast<int64_t>(t.tv_sec) + seconds_1970;
    };
    const int64_t before = precise_seconds();
    const int64_t now = systime_seconds();
    const int64_t after = precise_seconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
    const int64_t milliseconds = systime_datetime_milliseconds();
    // The millisecond clock counts from 1970, so the offset is taken off the bound again. It is
    // read after that bound and may already be in the next second, hence the 1.
    EXPECT_LE(milliseconds / 1000 - (after - seconds_1970), 1);
}

TEST(Systime, TicksAreSixtyASecondOfTheMillisecondCounter)
{
    const uint32_t first = systime_ms();
    // Read between two readings of the millisecond counter, so it must lie between their converted
    // values. Sixty ticks a second are 0.06 per millisecond: 1000 ms give 60.
    const int64_t ticks = systime_ticks();
    const uint32_t last = systime_ms();
    EXPECT_LE(first, last);
    EXPECT_GE(ticks, static_cast<int64_t>(first * 0.06));
    EXPECT_LE(ticks, static_cast<int64_t>(last * 0.06));
}

struct DateCase {
    const char *name;
    int64_t seconds;
    const char *zone;
    const char *expected;
};

class SystimeDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(SystimeDates, SecondsToLocalRecordsAndBack)
{
    const ZoneAndLocale setting(GetParam().zone, "en_US");
    _datetime d{};
    systime_secondstodate(GetParam().seconds, &d);
    EXPECT_EQ(text_of(d), GetParam().expected);
    EXPECT_EQ(systime_datetoseconds(&d), GetParam().seconds);
    // The largest millisecond value would reach the next second if the conversion rounded.
    d.millisecond = 999;
    EXPECT_EQ(systime_datetoseconds(&d), GetParam().seconds) << "the millisecond is dropped";
}

// The leap day adds 3661 seconds, 1 h 1 min 1 s, to midnight UTC. The two central European cases
// are both midnight UTC and differ only by summer time: 01:00 and 02:00. The last case is -1 in
// Unix time, the value mktime also uses for failure, so the way back shows that it is still taken
// as a date.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystimeDates,
    ::testing::Values(DateCase{"Epoch1970", seconds_1970, utc, "1970-01-01 00:00:00.000"},
                      DateCase{"Start1904", 0, utc, "1904-01-01 00:00:00.000"},
                      DateCase{"LeapDay", seconds_1970 + 1709164800 + 3661, utc, "2024-02-29 01:01:01.000"},
                      DateCase{"WinterInCentralEurope", seconds_1970 + 1704067200, central_europe,
                               "2024-01-01 01:00:00.000"},
                      DateCase{"SummerInCentralEurope", seconds_1970 + 1719792000, central_europe,
                               "2024-07-01 02:00:00.000"},
                      DateCase{"BeforeSeventy", seconds_1970 - 1, central_europe, "1970-01-01 00:59:59.000"}),
    [](const auto &case_info) { return std::string(case_info.param.name); });

TEST(Systime, LocalSecondsFollowTheWinterOffsetAllYear)
{
    const ZoneAndLocale setting(central_europe, "en_US");
    const int64_t winter = seconds_1970 + 1704067200, summer = seconds_1970 + 1719792000;
    EXPECT_EQ(systime_seconds_to_localseconds(winter), winter + 3600);
    EXPECT_EQ(systime_seconds_to_localseconds(summer), summer + 3600) << "summer time is not followed";
    // The way back subtracts the same winter offset, so the pair cancels out in summer as well.
    EXPECT_EQ(systime_localseconds_to_seconds(summer + 3600), summer);
    const int64_t difference = systime_seconds_local() - systime_seconds();
    EXPECT_TRUE(difference == 3600 || difference == 3601) << difference;

    const ZoneAndLocale west("EST5EDT,M3.2.0,M11.1.0", "en_US");
    // In July this zone is four hours behind UTC, but the winter offset of five is used.
    EXPECT_EQ(systime_seconds_to_localseconds(summer), summer - 5 * 3600);
}

TEST(Systime, TheCurrentRecordIsTheLocalNow)
{
    const ZoneAndLocale setting(utc, "en_US");
    // The bounds come from the precise real-time clock: time() reads a coarser one, which can still
    // show the last second when the precise clock has just passed into the next.
    const auto now_seconds = [] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return static_cast<int64_t>(now.tv_sec);
    };
    const int64_t before = now_seconds();
    _datetime d{};
    systime_datetime(&d);
    // The record is local time and is converted back in the same zone, so it can be compared with
    // the real-time clock. Its milliseconds are cut off, which keeps it from passing the upper
    // bound.
    const int64_t seconds = systime_datetoseconds(&d) - seconds_1970;
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, now_seconds());
    EXPECT_LT(d.millisecond, 1000u);
    systime_datetime(nullptr);
}

TEST(Systime, ToolkitTimesAreMillisecondsOfLocalDates)
{
    const ZoneAndLocale setting(central_europe, "en_US");
    const _datetime d = record(1970, 1, 2, 0, 30, 0, 250);
    const int64_t time = systime_datetime_to_jucetime(&d);
    EXPECT_EQ(time, (23 * 3600 + 30 * 60) * 1000 + 250) << "00:30 in the zone is 23:30 UTC the day before";
    // Rounding down to a UTC day would give 0 here; the local day began at 23:00 UTC, which is
    // 82800 seconds.
    EXPECT_EQ(systime_jucetime_floor_days(time), 23 * 3600 * 1000) << "the zone's midnight";
}

struct ParseCase {
    const char *name;
    const char *text;
    const char *expected;
};

class SystimeParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SystimeParse, FieldsTheTextDoesNotGiveAreZero)
{
    // Every field starts at 9, so one that the parser left alone would show in the result.
    _datetime d = record(9, 9, 9, 9, 9, 9, 9);
    sysdateformat_strftimetodatetime(GetParam().text, &d);
    EXPECT_EQ(text_of(d), GetParam().expected);
}

// A text that does not parse, an empty one and null all clear the whole record, the date included;
// nothing of the old values stays.
INSTANTIATE_TEST_SUITE_P(Cases, SystimeParse,
                         ::testing::Values(ParseCase{"Whole", "2023-07-04 09:05:00", "2023-07-04 09:05:00.000"},
                                           ParseCase{"DateOnly", "2023-07-04", "2023-07-04 00:00:00.000"},
                                           ParseCase{"Malformed", "July 4th", "0-00-00 00:00:00.000"},
                                           ParseCase{"Empty", "", "0-00-00 00:00:00.000"},
                                           ParseCase{"None", nullptr, "0-00-00 00:00:00.000"}),
                         [](const auto &case_info) { return std::string(case_info.param.name); });

// A record of the local day that lies days before today, at 09:05.
_datetime days_before_today(int days)
{
    const time_t now = time(nullptr);
    tm fields{};
    localtime_r(&now, &fields);
    // May fall to 0 or below; mktime brings it back into range, so one day before 1 March becomes
    // the last day of February. A negative number of days gives a later date.
    fields.tm_mday -= days;
    fields.tm_hour = 9;
    fields.tm_min = 5;
    fields.tm_sec = 0;
    // Lets the library decide about summer time for the new day. Today's setting could be wrong
    // across a change and move the hour.
    fields.tm_isdst = -1;
    mktime(&fields);
    // Read only after mktime has normalised the fields. tm counts years from 1900 and months from
    // 0.
    return record(static_cast<uint32_t>(fields.tm_year + 1900), static_cast<uint32_t>(fields.tm_mon + 1),
                  static_cast<uint32_t>(fields.tm_mday), 9, 5);
}

// The buffer starts full of X and the result is read up to the first zero byte, so a missing
// terminator would let the X's show.
std::string formatted(const _datetime &d, long flags, long size = 128)
{
    std::string buffer(static_cast<size_t>(size), 'X');
    sysdateformat_formatdatetime(&d, flags, 0, buffer.data(), size);
    return buffer.c_str();
}

constexpr const char *short_time = "9:05\u202fAM";  // ICU's en_US short time, with its narrow no-break space

TEST(SysdateFormat, OrdinaryDatesAreMediumDateAndShortTime)
{
    const ZoneAndLocale setting(central_europe, "en_US");
    EXPECT_EQ(formatted(record(2023, 7, 4, 9, 5), 0), std::string("Jul 4, 2023, ") + short_time);
    EXPECT_EQ(formatted(record(2023, 7, 4, 9, 5), 0x10), std::string("Jul 4, 2023, ") + short_time);
    EXPECT_EQ(formatted(record(2024, 1, 15, 21, 5), 0), "Jan 15, 2024, 9:05\u202fPM");

    // Created while the English setting is still alive, it replaces the locale for the rest of the
    // scope.
    const ZoneAndLocale german(central_europe, "de_DE");
    EXPECT_EQ(formatted(record(2023, 7, 4, 9, 5), 0), "04.07.2023, 09:05");
}

TEST(SysdateFormat, TodayAndYesterdayOnlyWithTheRelativeFlag)
{
    const ZoneAndLocale setting(central_europe, "en_US");
    struct Case {
        int days_ago;
        long flags;
        bool relative_word;
        const char *word;
    };
    // The bit 0x10 alone asks for the words: 0x1F contains it, while 0x0F sets all the lower bits
    // without it. Tomorrow and the day before yesterday have no word and fall back to the ordinary
    // date.
    const Case cases[] = {
        {0, 0x10, true, "Today "},  {1, 0x10, true, "Yesterday "}, {2, 0x10, false, ""},
        {-1, 0x10, false, ""},       {0, 0, false, ""},              {1, 0x1F, true, "Yesterday "},
        {1, 0x0F, false, ""},
    };
    for (const Case &c : cases) {
        const _datetime d = days_before_today(c.days_ago);
        const std::string text = formatted(d, c.flags);
        if (c.relative_word) {
            EXPECT_EQ(text, std::string(c.word) + short_time) << c.days_ago << " " << c.flags;
        } else {
            EXPECT_EQ(text, formatted(d, 0)) << c.days_ago << " " << c.flags;
            // Both "Today" and "Yesterday" contain "day", and the ordinary English date names no
            // weekday, so one search covers both.
            EXPECT_EQ(text.find("day"), std::string::npos) << text;
        }
    }
}

TEST(SysdateFormat, ACutTextKeepsWholeCharactersAndItsTerminator)
{
    const ZoneAndLocale setting(central_europe, "en_US");
    const _datetime yesterday = days_before_today(1);
    // The size counts bytes with the terminator. The narrow blank takes 3 bytes in UTF-8, so the
    // text has 10 + 4 + 3 + 2 = 19 and just fits 20.
    EXPECT_EQ(formatted(yesterday, 0x10, 20), std::string("Yesterday ") + short_time);
    EXPECT_EQ(formatted(yesterday, 0x10, 19), "Yesterday 9:05\u202fA");
    // Sixteen bytes of room hold the 14 up to "9:05" and only two of the blank's three, so the
    // blank is left out entirely.
    EXPECT_EQ(formatted(yesterday, 0x10, 17), "Yesterday 9:05") << "the narrow blank is not split";
    EXPECT_EQ(formatted(yesterday, 0x10, 1), "");
    std::string untouched = "X";
    // With size 0 there is no room even for a terminator, so the buffer must not be touched.
    sysdateformat_formatdatetime(&yesterday, 0x10, 0, untouched.data(), 0);
    EXPECT_EQ(untouched, "X");
    char buffer[8] = "X";
    // Without a record the old text must not remain: the buffer is set to an empty string.
    sysdateformat_formatdatetime(nullptr, 0, 0, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "");
}

TEST(SysdateFormat, FirstWeekdayOfTheLocale)
{
    {
        const ZoneAndLocale setting(utc, "en_US");
        // Days count from 1 for Sunday, as in ICU, so the German Monday below is 2.
        EXPECT_EQ(sysdateformat_getfirstweekday(), 1);
    }
    const ZoneAndLocale setting(utc, "de_DE");
    EXPECT_EQ(sysdateformat_getfirstweekday(), 2);
}

}  // namespace
}  // namespace vorl::test
