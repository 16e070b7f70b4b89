// time_locale.h: what the user's time locale says about weeks, as the C library reads it from the
// environment (LC_ALL, LC_TIME, LANG), whatever locale the process itself runs in.
#pragma once

namespace vorl::platform {

// The first day of the week of the environment's time locale, 1 = Sunday to 7 = Saturday; 0 when the
// environment names no locale of its own for times (unset, "C" or "POSIX") or one that is not installed.
// When LC_ALL, LC_TIME and LANG are all unset, the language remembered below stands for LANG.
int environment_first_weekday();

// Remembers the user's LANG for the time locale (null or empty forgets it): the application takes LANG
// out of its environment at start-up so that the process keeps its one locale, but the calendar's weeks
// still follow the user.
void remember_user_language(const char *lang);
// The LANG remembered, empty when none.
const char *remembered_user_language();

}  // namespace vorl::platform
