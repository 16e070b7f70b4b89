// interface_calendar.cpp: the views' own answers for the calendar (no events, no window), the table in
// use and its stubs, and the month arithmetic of the calendar grid.
#include "views/glue/interface_calendar.h"

#include "kernel/interface/installed_table.h"
#include "vorl/post.h"

namespace {

// Sends the calendar and template-window calls through one shared table, so a table installed with
// set_calendar_interface answers the calls made after it. The base class methods are the fallback:
// they return 0, and the two that would open something also post an error. The month grid uses no
// table and works from its arguments alone.
vorl::installed_table<interface_calendar> s_table;

bool is_leap(long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, since it indexes the array; the caller checks. February has 28 days
// in 1900 and 29 in 2000.
long month_length(long year, long month)
{
    static constexpr long days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap(year) ? 29 : days[month - 1];
}

// Sakamoto's rule: the weekday (0 Sunday) of a Gregorian date.
long weekday(long year, long month, long day)
{
    static constexpr long offsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so a leap day shifts only the dates after
    // it. For 1 March 2024 the sum is 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 = 5, a
    // Friday.
    if (month < 3)
        --year;
    const long w = (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
    // The remainder takes the sign of the sum, so a negative year could otherwise give a negative
    // column.
    return w < 0 ? w + 7 : w;
}

}  // namespace

long interface_calendar::todayisspecial() { return 0; }

long interface_calendar::window_show(object *)
{
    error("this build has no calendar window");
    return 0;
}

long interface_calendar::window_isshowing(object *) { return 0; }

long interface_calendar::show_saveastemplate(object *)
{
    error("this build cannot save templates");
    return 0;
}

interface_calendar *set_calendar_interface(interface_calendar *table) { return s_table.set(table); }

long calendar_todayisspecial() { return s_table.get()->todayisspecial(); }

long calendarwindow_show(object *view) { return s_table.get()->window_show(view); }

long calendarwindow_isshowing(object *view) { return s_table.get()->window_isshowing(view); }

long saveastemplatewindow_show(object *view) { return s_table.get()->show_saveastemplate(view); }

void calendargrid_firstdayofmonth(long year, long month, long *firstcolumn, long *previouslength, long *length)
{
    // Each output pointer may be null. March 2024 gives column 5, previous length 29 and length
    // 31.
    const bool valid = month >= 1 && month <= 12;
    if (firstcolumn)
        *firstcolumn = valid ? weekday(year, month, 1) : 0;
    if (previouslength)
        *previouslength = valid ? (month == 1 ? 31 : month_length(year, month - 1)) : 0;
    if (length)
        *length = valid ? month_length(year, month) : 0;
}
