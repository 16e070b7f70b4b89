// calendar_file.h: the calendar's file "vorlcalendar.json" and the making of its events: one JSON
// object whose keys are day symbols and whose values are arrays of event objects.
#pragma once

#include <cstdint>
#include <memory>

#include "app/learning/calendar.h"

namespace vorl::learning {

// An event of a time, kind, path, name and type, with the file kind of the file; null when the path
// names no folder and file.
std::unique_ptr<datedevent> calendar_makeevent(int64_t time, symbol *kind, const char *pathname, const char *name,
                                               symbol *type);
// Reads the file of the folder into the calendar's days: a missing or unreadable file leaves it empty;
// keys that are no "YYYY-MM-DD" day and events whose path names no folder are dropped.
void calendar_read(t_calendar *x, short folder);
// When the calendar is dirty: writes the file (to a temporary that replaces it whole), clears the flag
// and tells the attached objects "modified".
void calendar_save(t_calendar *x);

}  // namespace vorl::learning
