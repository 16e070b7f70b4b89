// db_result.cpp: reading results, and the date text of the database ("YYYY-MM-DD hh:mm:ss", local
// time) to and from the system's seconds since 1904.
#include <cstdio>

#include "database/db/db_ops.h"
#include "vorl/database.h"
#include "vorl/systime.h"

namespace {

using vorl::database::ops;

// One format serves both directions. Printing pads with it, and scanning takes the numbers as
// maximum widths: "2024-03-07 09:05:01" reads as 2024, 3, 7, 9, 5 and 1. A change to it alters
// both what is written and what can be read back.
constexpr const char *date_format = "%4u-%02u-%02u %02u:%02u:%02u";

}  // namespace

char **db_result_nextrecord(t_db_result *result) { return result ? ops().nextrecord(result) : nullptr; }

void db_result_reset(t_db_result *result)
{
    if (result)
        ops().reset(result);
}

void db_result_clear(t_db_result *result)
{
    if (result)
        ops().clear(result);
}

// A null result has no records, so a loop up to this count needs no check of its own.
long db_result_numrecords(t_db_result *result) { return result ? ops().numrecords(result) : 0; }

long db_result_numfields(t_db_result *result) { return result ? ops().numfields(result) : 0; }

char *db_result_fieldname(t_db_result *result, long fieldindex) { return ops().fieldnamebyindex(result, fieldindex); }

char *db_result_string(t_db_result *result, long recordindex, long fieldindex)
{
    return ops().valuebyindex(result, recordindex, fieldindex);
}

// Converts the leading number of the text: "12abc" gives 12, while "abc" or a field without text
// gives 0.
long db_result_long(t_db_result *result, long recordindex, long fieldindex)
{
    const char *text = db_result_string(result, recordindex, fieldindex);
    long value = 0;
    return text && std::sscanf(text, "%ld", &value) == 1 ? value : 0;
}

float db_result_float(t_db_result *result, long recordindex, long fieldindex)
{
    const char *text = db_result_string(result, recordindex, fieldindex);
    float value = 0;
    return text && std::sscanf(text, "%f", &value) == 1 ? value : 0;
}

unsigned long db_result_datetimeinseconds(t_db_result *result, long recordindex, long fieldindex)
{
    const char *text = db_result_string(result, recordindex, fieldindex);
    unsigned long date = 0;
    if (text)
        db_util_stringtodate(text, &date);
    return date;
}

void db_util_stringtodate(const char *string, unsigned long *date)
{
    // The fields start at zero because the scan stops at the first mismatch: "2024-03-07" alone
    // leaves the time at 00:00:00. A null string converts the zeroed date.
    _datetime d{};
    if (string)
        std::sscanf(string, date_format, &d.year, &d.month, &d.day, &d.hour, &d.minute, &d.second);
    if (date)
        *date = static_cast<unsigned long>(systime_datetoseconds(&d));
}

// The year has four digits until 9999: the text then fits its 20 bytes.
void db_util_datetostring(unsigned long date, char *string)
{
    _datetime d{};
    systime_secondstodate(static_cast<int64_t>(date), &d);
    // The caller's buffer must hold 20 bytes: 19 characters, as in "2024-03-07 09:05:01", and the
    // terminating zero.
    std::snprintf(string, 20, date_format, d.year, d.month, d.day, d.hour, d.minute, d.second);
}
