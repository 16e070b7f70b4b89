/* systime.h: the system's clocks and dates: a 60-per-second tick count and a millisecond counter since
   the system started, milliseconds since 1970 UTC, seconds since 1 January 1904 UTC (the unit of file
   dates), the seven-field local date-time record, and dates read from and written to text in the
   user's locale.
   Implemented by the kernel layer. */
#ifndef VORL_SYSTIME_H
#define VORL_SYSTIME_H

#include "vorl/base.h"

VORL_BEGIN_C

/* A date and time of the system's local time zone. Callers own the record. */
typedef struct _datetime {
    uint32_t year;        /* full year, e.g. 2024 */
    uint32_t month;       /* 1 to 12 */
    uint32_t day;         /* 1 to 31 */
    uint32_t hour;        /* 0 to 23 */
    uint32_t minute;
    uint32_t second;
    uint32_t millisecond;
} _datetime;

/* Date flag of sysdateformat_formatdatetime: today and yesterday are written as "Today" and
   "Yesterday" before the time. */
enum { SYSDATEFORMAT_RELATIVE = 0x10 };

/* Ticks since the system started, 60 a second, from the millisecond counter. */
int64_t systime_ticks(void);
/* Milliseconds since the system started; wraps at 32 bits. */
uint32_t systime_ms(void);
/* Milliseconds since 1970-01-01 00:00 UTC. */
int64_t systime_datetime_milliseconds(void);
/* The current local date and time, millisecond included. */
void systime_datetime(_datetime *d);
/* Whole seconds since 1904-01-01 00:00 UTC, and the same moved by the local zone's offset from UTC (its
   offset at the end of 2011: daylight saving time is not followed). */
int64_t systime_seconds(void);
int64_t systime_seconds_local(void);
/* The local date and time of an instant in seconds since 1904 (millisecond 0), and back (the
   millisecond is dropped). */
void systime_secondstodate(int64_t seconds, _datetime *d);
int64_t systime_datetoseconds(const _datetime *d);

/* Fills the record from a text "year-month-day hour:minute:second"; fields the text does not give, and
   the millisecond, are 0. */
void sysdateformat_strftimetodatetime(const char *text, _datetime *d);
/* Writes the date and time in the user's locale into size bytes of buffer (always terminated, never
   cutting a character): the medium date and short time, or with SYSDATEFORMAT_RELATIVE in the date
   flags, "Today" or "Yesterday", a blank and the short time for those days. The time flags are not
   used. */
void sysdateformat_formatdatetime(const _datetime *d, long dateflags, long timeflags, char *buffer, long size);

VORL_END_C

#endif
