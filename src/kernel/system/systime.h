// systime.h: the time conversions the kernel keeps to itself: seconds to and from local seconds, the
// toolkit's form of a time (milliseconds since 1970 UTC, as the toolkit's time value holds it), the
// first day of the week, and the step from milliseconds since 1970 to seconds since 1904.
#pragma once

#include "vorl/systime.h"

// Seconds since 1904 moved by the local zone's offset at the end of 2011, and back.
int64_t systime_seconds_to_localseconds(int64_t seconds);
int64_t systime_localseconds_to_seconds(int64_t localseconds);
// The toolkit's time value (milliseconds since 1970 UTC) of a local date-time record.
int64_t systime_datetime_to_jucetime(const _datetime *d);
// The toolkit's time value of the local midnight that starts the day of a time value.
int64_t systime_jucetime_floor_days(int64_t time);
// The first day of the week in the user's locale, 1 = Sunday to 7 = Saturday.
long sysdateformat_getfirstweekday();

namespace vorl::system {

// Seconds from 1904-01-01 to 1970-01-01, both UTC.
inline constexpr int64_t seconds_1904_to_1970 = 2082844800;

// The wall clock behind every date and time of the system: the real clock, or a stand-in that answers
// milliseconds since 1970 UTC, so that what depends on today (calendars, "yesterday") can be shown at
// a chosen moment. Null puts the real clock back; answers the stand-in it replaces, null for none.
using wall_clock = int64_t (*)();
wall_clock set_wall_clock(wall_clock clock);

// Whole seconds since 1904 of milliseconds since 1970 (truncated).
inline int64_t seconds_of_milliseconds(int64_t milliseconds) { return milliseconds / 1000 + seconds_1904_to_1970; }

}  // namespace vorl::system
