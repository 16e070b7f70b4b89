// calendargrid_cells.h: the month grid's arithmetic: which day each of its 42 cells shows, and how
// far its month buttons may go (from January 2009 to the month the grid was made in).
#pragma once

namespace vorl::views {

struct calendar_cell {
    long year = 0;
    long month = 0;
    long day = 0;
    bool inmonth = false;  // a day of the month shown, not of its neighbours
};

// The cell (0 to 41, rows of seven from the top left) of the month shown, weeks starting on Monday
// when the first weekday is 2 and on Sunday otherwise.
calendar_cell calendargrid_cell(long year, long month, long index, long firstweekday);
bool calendargrid_backenabled(long year, long month);
bool calendargrid_forwardenabled(long year, long month, long madeyear, long mademonth);

}  // namespace vorl::views
