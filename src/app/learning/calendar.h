// calendar.h: the activity calendar: the files the user worked with, day by day, kept in
// "vorlcalendar.json" in the settings folder. Lessons record events in it and read their state back by
// searching it; the calendar popup and its stream show it. One calendar serves the whole application
// (class "calendar" in "nobox", registered under a unique name so that views attach to it and hear
// "modified" after each save).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/systime.h"

// One recorded event. The calendar owns it; views are handed pointers that stay valid until the next
// event is recorded.
struct datedevent {
    int64_t time = 0;            // seconds since 1904
    symbol *kind = nullptr;      // "lesson", "completed_lesson", "document", "project", "helpfile"
    std::string pathname;        // full path of the file
    std::string name;            // the text shown for it
    symbol *type = nullptr;      // the file's type word ("lesson" for lessons)
    symbol *filekind = nullptr;  // the file kind the file belongs to, looked up whenever an event is made
};

// The days by their day symbol text ("2019-03-07"), each with its events in the order they came; the
// texts sort as the dates do.
using calendar_days = std::map<std::string, std::vector<std::unique_ptr<datedevent>>>;

struct t_calendar {
    object ob;
    void *obex;
    calendar_days *days;
    char dirty;
};

// Registers the calendar's classes and opens the calendar, once (later calls do nothing while it is
// open). Without a settings folder no calendar is made.
void calendar_init();
// The calendar, null when none could be made.
t_calendar *calendar_get();
// Frees the calendar (a later calendar_init reads the file again).
void calendar_close();

// Records an event now (the texts are copied) and saves; nothing during start-up, nor for a path that
// names no folder and file.
void calendar_addevent(const char *pathname, const char *name, symbol *type, symbol *kind);
// Finds the events of a file (its last path component) of the type, newest day first (oldest first
// with flag 1); with flag 2 *kind holds the kind wanted and the walk stops at the first day with it.
// The date and kind of the event found, 1; 0 (the date cleared, the kind null) when there is none.
long calendar_search(const char *filename, symbol *type, long flags, _datetime *date, symbol **kind);
// The state of a local date: 0 no events, 1 events, 2 a completed lesson among them.
long calendar_daystate(long year, long month, long day);
// The state of today (what the toolbar's calendar asks through the views' table as calendar_todayisspecial).
long calendar_todaystate();
// The events of a day, in their order; null for a day without any.
const std::vector<std::unique_ptr<datedevent>> *calendar_dayevents(long year, long month, long day);

// The day symbol text of a date: "%d-%02d-%02d".
std::string calendar_daykey(long year, long month, long day);
// The dates of a named range ("today", "yesterday", "2daysago" to "7daysago", "last2weeks",
// "last30days") as a new block of records freed with sysmem_freeptr; 0 and null for any other.
void calendar_rangetodatetimes(symbol *range, long *count, _datetime **dates);
// The number of events in a range, and the one at an index (unchanged past the end).
long calendar_numitemsinrange(t_calendar *x, symbol *range);
void calendar_getnthiteminrange(t_calendar *x, symbol *range, long index, datedevent **out);
// Every event of a range in that order, as the two above give them one by one.
void calendar_rangeevents(t_calendar *x, symbol *range, std::vector<datedevent *> &events);
