// interface_calendar.h: what the toolbar's calendar asks of the learning subsystem above the views,
// which keeps the calendar of recorded events and its window: today's state, showing the window for a
// view and whether it shows; and the popup through which a view's patcher is saved as a template,
// which the calendar's set-up registers. With nothing above the views there is no calendar: today
// holds nothing, no window shows, and asking for one says so on the console. The month's shape is plain date
// arithmetic, answered here for everyone.
#pragma once

#include "vorl/base.h"

class interface_calendar {
public:
    virtual ~interface_calendar() = default;
    // Today's state: 0 no recorded events, 1 events, 2 events including a completed lesson.
    virtual long todayisspecial();
    // Opens the calendar window of the view (1), or closes the one open (0).
    virtual long window_show(object *view);
    // Non-zero while a calendar window shows for the view.
    virtual long window_isshowing(object *view);
    // Opens the popup that saves the view's patcher as a template (1), or closes the one open (0).
    virtual long show_saveastemplate(object *view);
};

// Installs the table; null puts the views' own answers back. Answers the table it replaces, null for the
// views' own.
interface_calendar *set_calendar_interface(interface_calendar *table);

long calendar_todayisspecial();
long calendarwindow_show(object *view);
long calendarwindow_isshowing(object *view);
long saveastemplatewindow_show(object *view);

// The weekday column of the month's day 1 (0 Sunday to 6 Saturday), the previous month's length and the
// month's own (month 1 to 12 of the Gregorian calendar). A month out of range gives 0 for all three.
void calendargrid_firstdayofmonth(long year, long month, long *firstcolumn, long *previouslength, long *length);
