// The activity calendar: nothing recorded while the application starts, one event per file and type
// a day (the latest), the file it keeps (its keys in their order), days read back from it (noon for an
// event without a time, keys that are no day dropped), the named ranges of days and the search through
// which lessons learn their state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/recent_items.h"
#include "app/learning/calendar.h"
#include "app/learning/calendar_fixture.h"
#include "kernel/system/systime.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using Calendar = CalendarRun;

symbol *S(const char *name) { return gensym(name); }

// A day without events comes back from the calendar as null and gives an empty vector here, so a
// test can compare both cases with one expression.
std::vector<std::string> kinds_of_day(long year, long month, long day)
{
    std::vector<std::string> kinds;
    if (const auto *events = calendar_dayevents(year, month, day))
        for (const auto &e : *events)
            kinds.push_back(e->kind->name);
    return kinds;
}

// Before the recent files are read at start-up, nothing is recorded: this runs first in its program.
TEST_F(Calendar, NothingIsRecordedDuringStartUpAndTheLatestEventOfADayWins)
{
    const std::string lesson = file("basics.vorllesson");
    ASSERT_TRUE(recent_initializing()) << "the first test of its program";
    // This event is dropped, not kept for later: after recent_init the day holds just the one
    // event added by the second call.
    calendar_addevent(lesson.c_str(), "Basics", S("lesson"), S("lesson"));
    EXPECT_EQ(calendar_dayevents(2024, 5, 15), nullptr);
    EXPECT_EQ(calendar_text(), "");

    recent_init();
    calendar_addevent(lesson.c_str(), "Basics", S("lesson"), S("lesson"));
    EXPECT_EQ(kinds_of_day(2024, 5, 15), std::vector<std::string>{"lesson"});
    // The day's state is 0 without events, 1 with a lesson that was only opened, and 2 once a
    // lesson was completed.
    EXPECT_EQ(calendar_daystate(2024, 5, 15), 1);
    // Same file and same type as before, so the new event takes the place of the old one instead
    // of joining it; only the kind changes.
    calendar_addevent(lesson.c_str(), "Basics", S("lesson"), S("completed_lesson"));
    EXPECT_EQ(kinds_of_day(2024, 5, 15), std::vector<std::string>{"completed_lesson"});
    EXPECT_EQ(calendar_daystate(2024, 5, 15), 2);
    EXPECT_EQ(calendar_todaystate(), 2);
    EXPECT_EQ(calendar_daystate(2024, 5, 14), 0);
}

TEST_F(Calendar, TheFileKeepsEachDaysEventsWithTheirKeysInOrder)
{
    recent_init();
    const std::string lesson = file("basics.vorllesson");
    calendar_addevent(lesson.c_str(), "Basics", S("lesson"), S("lesson"));
    calendar_addevent(lesson.c_str(), "Basics", S("lesson"), S("completed_lesson"));
    // 2024-05-15 15:00 at UTC+3 is 12:00 UTC: 3798619200 seconds since 1904, 3798630000 local.
    std::string expected = ScratchFolder::read(std::string(VORL_TEST_DATA_DIR) + "/app/learning/vorlcalendar_golden.json");
    // The scratch folder's path differs from run to run, so the golden file holds the eight
    // characters @LESSON@ where the lesson's path belongs.
    expected.replace(expected.find("@LESSON@"), 8, lesson);
    EXPECT_EQ(calendar_text(), expected);

    // Read back, the same event on the same day.
    calendar_close();
    // The calendar in memory is gone after the close, so what follows can come only from the file
    // just compared.
    calendar_init();
    const auto *events = calendar_dayevents(2024, 5, 15);
    ASSERT_NE(events, nullptr);
    ASSERT_EQ(events->size(), 1u);
    // In memory the time is UTC seconds: the local 3798630000 less 3 * 3600 = 10800 gives
    // 3798619200.
    EXPECT_EQ(events->front()->time, 3798619200);
    EXPECT_EQ(events->front()->pathname, lesson);
    EXPECT_EQ(events->front()->name, "Basics");
    EXPECT_EQ(events->front()->kind, S("completed_lesson"));
    EXPECT_EQ(events->front()->type, S("lesson"));
}

TEST_F(Calendar, DaysReadBackTakeNoonWithoutATimeAndDropKeysThatAreNoDay)
{
    const std::string a = file("a.vorlpat");
    // The time argument is either empty or a whole key with its value and a trailing comma, since
    // the pathname follows it directly in the object.
    auto event = [&](const std::string &time) {
        return "[{" + time + "\"pathname\": \"" + a + "\", \"name\": \"A\", \"kind\": \"document\", \"type\": \"JSON\"}]";
    };
    // Days 7 to 9 are good keys with different times. The others each fail in one way: a month of
    // one digit, no day, ten characters without dashes, an empty list, and a file in a folder that
    // does not exist.
    reopen_with("{\"2024-03-07\": " + event("\"timestring\": \"0\", ") + ", \"2024-03-08\": " + event("") +
                ", \"2024-03-09\": " + event("\"time\": 3792826800, ") + ", \"2024-3-10\": " + event("") +
                ", \"2024-03\": " + event("") + ", \"20240311xx\": " + event("") + ", \"2024-03-12\": []," +
                " \"2024-03-13\": [{\"pathname\": \"/no/such/folder/x.vorlpat\", \"kind\": \"document\"}]}");
    struct Case {
        int day;
        int64_t noon_utc_seconds;  // 0: no events
    } cases[] = {
        {7, 3792646800},  // 2024-03-07 12:00 at UTC+3 is 09:00 UTC
        {8, 3792733200},
        {9, 3792826800 - 3 * 3600},  // a "time" is local seconds
        {10, 0}, {11, 0}, {12, 0}, {13, 0},
    };
    for (const Case &c : cases) {
        const auto *events = calendar_dayevents(2024, 3, c.day);
        if (!c.noon_utc_seconds) {
            EXPECT_EQ(events, nullptr) << c.day;
            continue;
        }
        ASSERT_NE(events, nullptr) << c.day;
        // Day 9 must give 3792826800 - 10800 = 3792816000, which is 11:00 local time. Noon would
        // be 3792819600, so this case tells a time that was read from the default.
        EXPECT_EQ(events->front()->time, c.noon_utc_seconds) << c.day;
        // The JSON has no file kind; it is worked out when the event is read.
        EXPECT_EQ(events->front()->filekind, S("patcher")) << c.day;
    }
    _datetime noon{};
    // The conversion goes from UTC seconds to local time, so 09:00 UTC comes out as hour 12.
    systime_secondstodate(calendar_dayevents(2024, 3, 7)->front()->time, &noon);
    EXPECT_EQ(noon.hour, 12u);
}

TEST_F(Calendar, RangesCoverTheirDaysBackFromNow)
{
    recent_init();
    const std::string a = file("a.vorlpat");
    const std::string b = file("b.vorlpat");
    const std::string c = file("c.vorlpat");
    // The clock goes to 15 April for C, then to 8 May for A and B, and back to 15 May. C is thus
    // 30 days old and the other two are 7 days old.
    move_days(-30);
    calendar_addevent(c.c_str(), "C", S("JSON"), S("document"));
    move_days(23);
    calendar_addevent(a.c_str(), "A", S("JSON"), S("document"));
    calendar_addevent(b.c_str(), "B", S("JSON"), S("document"));
    move_days(7);
    struct Case {
        const char *range;
        long dates;
        const char *first;  // the first date's day
        long events;
    } cases[] = {
        {"today", 1, "2024-05-15", 0},      {"yesterday", 1, "2024-05-14", 0},  {"2daysago", 1, "2024-05-13", 0},
        {"6daysago", 1, "2024-05-09", 0},   {"7daysago", 1, "2024-05-08", 2},   {"last2weeks", 7, "2024-05-08", 2},
        {"last30days", 16, "2024-05-01", 0}, {"morethan30days", 0, "", 0},      {"8daysago", 0, "", 0},
    };
    // The ranges may overlap: 8 May is both "7daysago" and the first day of "last2weeks".
    // "last30days" runs from 1 May back to 16 April, 29 days ago, so C on 15 April falls just
    // outside it. A name that is no range, such as "8daysago", gives no dates and no events.
    for (const Case &k : cases) {
        // Starts at -1 so that a count left unwritten is not taken for an empty range.
        long count = -1;
        _datetime *dates = nullptr;
        calendar_rangetodatetimes(S(k.range), &count, &dates);
        EXPECT_EQ(count, k.dates) << k.range;
        ASSERT_EQ(dates != nullptr, k.dates > 0) << k.range;
        if (dates) {
            EXPECT_EQ(calendar_daykey(dates[0].year, dates[0].month, dates[0].day), k.first) << k.range;
            // The array belongs to the caller and has to be freed; an empty range gives null
            // instead of an array.
            sysmem_freeptr(dates);
        }
        EXPECT_EQ(calendar_numitemsinrange(calendar_get(), S(k.range)), k.events) << k.range;
    }
    datedevent *second = nullptr;
    // Indexes start at 0 and follow the order of recording within a day, so A is 0 and B is 1.
    calendar_getnthiteminrange(calendar_get(), S("last2weeks"), 1, &second);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name, "B");
    datedevent *past = second;
    calendar_getnthiteminrange(calendar_get(), S("last2weeks"), 2, &past);
    EXPECT_EQ(past, second) << "an index past the end leaves the output as it was";
    long first_day_count = 0;
    _datetime *first = nullptr;
    calendar_rangetodatetimes(S("last2weeks"), &first_day_count, &first);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(calendar_daykey(first[0].year, first[0].month, first[0].day), "2024-05-08");
    // Dates run from the newest to the oldest: seven days from 8 May end at 2 May.
    EXPECT_EQ(calendar_daykey(first[6].year, first[6].month, first[6].day), "2024-05-02");
    sysmem_freeptr(first);
}

TEST_F(Calendar, SearchFindsTheNewestDayOfTheWantedKindElseTheOldestDay)
{
    recent_init();
    const std::string done = file("done.vorllesson");
    const std::string opened = file("opened.vorllesson");
    // The days come out as 10 May (opened.vorllesson started), 12 May (done.vorllesson completed,
    // the other started again), 14 May (done.vorllesson started again) and 15 May for the search
    // itself.
    move_days(-5);
    calendar_addevent(opened.c_str(), "Opened", S("lesson"), S("lesson"));
    move_days(2);
    calendar_addevent(done.c_str(), "Done", S("lesson"), S("completed_lesson"));
    calendar_addevent(opened.c_str(), "Opened", S("lesson"), S("lesson"));
    move_days(2);
    calendar_addevent(done.c_str(), "Done", S("lesson"), S("lesson"));
    move_days(1);
    struct Case {
        const char *file;
        symbol *type;
        long flags;
        const char *wanted;
        long found;
        int day;
        const char *kind;
    } cases[] = {
        {"done.vorllesson", S("lesson"), 2, "completed_lesson", 1, 12, "completed_lesson"},
        {"opened.vorllesson", S("lesson"), 2, "completed_lesson", 1, 10, "lesson"},
        {"done.vorllesson", S("lesson"), 0, nullptr, 1, 14, "lesson"},
        {"done.vorllesson", S("lesson"), 1, nullptr, 1, 12, "completed_lesson"},
        {"done.vorllesson", S("JSON"), 2, "completed_lesson", 0, 0, nullptr},
        {"Done.vorllesson", S("lesson"), 0, nullptr, 0, 0, nullptr},
    };
    // Flags 0 take the newest day and 1 the oldest. With 2 the newest day of the wanted kind wins;
    // opened.vorllesson was never completed, so its oldest day, the 10th, is given and not the
    // 12th. The type must match too, and the file name counts upper and lower case.
    for (const Case &c : cases) {
        _datetime date{};
        date.year = 1;
        // The kind goes in as the one wanted and comes out as the one found. "stale" shows that
        // flags 0 and 1 pay no heed to what goes in.
        symbol *kind = c.wanted ? S(c.wanted) : S("stale");
        EXPECT_EQ(calendar_search(c.file, c.type, c.flags, &date, &kind), c.found) << c.file << " " << c.flags;
        EXPECT_EQ(date.day, static_cast<uint32_t>(c.day)) << c.file << " " << c.flags;
        // A search that finds nothing sets the kind to null, even where a wanted kind was passed.
        EXPECT_EQ(kind, c.kind ? S(c.kind) : nullptr) << c.file << " " << c.flags;
        if (c.found) {
            EXPECT_EQ(date.month, 5u);
            EXPECT_EQ(date.hour, 15u);
        }
    }
}

// A calendar file that is no JSON leaves the calendar empty, and the next event writes a good one.
TEST_F(Calendar, AnUnreadableFileGivesAnEmptyCalendar)
{
    recent_init();
    reopen_with("{ this is not json");
    EXPECT_EQ(calendar_todaystate(), 0);
    const std::string a = file("a.vorlpat");
    calendar_addevent(a.c_str(), "A", S("JSON"), S("document"));
    // Closing and opening again shows that the event reached the file and replaced the broken text
    // there.
    calendar_close();
    calendar_init();
    EXPECT_EQ(kinds_of_day(2024, 5, 15), std::vector<std::string>{"document"});
    // A path that is not absolute is not recorded, so the day still holds only the event of
    // a.vorlpat.
    calendar_addevent("relative/name.vorlpat", "R", S("JSON"), S("document"));
    EXPECT_EQ(kinds_of_day(2024, 5, 15), std::vector<std::string>{"document"});
}

}  // namespace
}  // namespace vorl::test
