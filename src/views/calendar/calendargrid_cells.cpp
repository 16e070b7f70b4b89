// calendargrid_cells.cpp: the days of the month grid's cells and the reach of its month buttons.
#include "views/calendar/calendargrid_cells.h"

#include "views/glue/interface_calendar.h"

namespace vorl::views {

// Finds a cell's date from the lead, the number of cells before the 1st, and sets how far the
// month buttons reach.
calendar_cell calendargrid_cell(long year, long month, long index, long firstweekday)
{
    long lead = 0, previous = 0, length = 0;
    calendargrid_firstdayofmonth(year, month, &lead, &previous, &length);
    // The lead comes counted from Sunday; for weeks from Monday a 1st on Sunday moves from 0 to 6.
    if (firstweekday == 2)
        lead = lead == 0 ? 6 : lead - 1;
    calendar_cell cell;
    if (index < lead) {
        cell.year = month == 1 ? year - 1 : year;
        cell.month = month == 1 ? 12 : month - 1;
        // With a lead of 3 after a month of 31 days, cells 0 to 2 show 29, 30 and 31.
        cell.day = previous + 1 + index - lead;
    } else if (index - lead < length) {
        cell.year = year;
        cell.month = month;
        cell.day = index - lead + 1;
        cell.inmonth = true;
    } else {
        cell.year = month == 12 ? year + 1 : year;
        cell.month = month == 12 ? 1 : month + 1;
        cell.day = index - lead - length + 1;
    }
    return cell;
}

bool calendargrid_backenabled(long year, long month)
{
    return month >= 1 && year >= 2009 && !(year == 2009 && month == 1);
}

bool calendargrid_forwardenabled(long year, long month, long madeyear, long mademonth)
{
    return year < madeyear || (year <= madeyear && month < mademonth);
}

}  // namespace vorl::views
