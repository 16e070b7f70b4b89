// calendar.cpp: the calendar object, its events and days, the named ranges of days, search and the
// state of a day.
#include "app/learning/calendar.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <cstdio>

#include "app/learning/interface_learning.h"
#include "app/learning/calendar_file.h"
#include "app/learning/calendarstream_datamodel.h"
#include "app/learning/calendarwindow.h"
#include "app/learning/saveastemplatewindow.h"
#include "kernel/base/method_cast.h"
#include "kernel/system/systime.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/fileformat.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/preferences.h"
#include "vorl/registry.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;

// Keeps one calendar object for the process: a map from day keys to owned events, filled from the
// file when it is opened and written back after an event is recorded. Recording, searching and day
// states work on that shared object. The range functions take the calendar as an argument and
// share one path: range name to days back, days back to day keys, day keys to the lists found in
// the map. Lookups find nothing until calendar_init has opened the calendar; calendar_addevent
// opens it itself when needed.
vorlclass *s_calendar_class = nullptr;
// Null until calendar_open succeeds and again after calendar_close; lookups then answer as for a
// calendar without events.
t_calendar *s_calendar = nullptr;

constexpr int64_t seconds_per_day = 86400;

// Kinds are compared by pointer, which relies on gensym giving one symbol per text.
symbol *completed_lesson() { return gensym("completed_lesson"); }

// The days back from now that a range covers, in the order its events are walked.
std::vector<int> range_days(symbol *range)
{
    const std::string name = range ? range->name : "";
    if (name == "today")
        return {0};
    if (name == "yesterday")
        return {1};
    for (int n = 2; n <= 7; ++n)
        if (name == std::to_string(n) + "daysago")
            return {n};
    std::vector<int> days;
    // Day 7 belongs to both "7daysago" and "last2weeks", so code that walks several ranges meets
    // its events twice.
    if (name == "last2weeks")
        for (int n = 7; n <= 13; ++n)
            days.push_back(n);
    else if (name == "last30days")
        for (int n = 14; n <= 29; ++n)
            days.push_back(n);
    return days;
}

using day_lists = std::vector<const std::vector<std::unique_ptr<datedevent>> *>;

// The lists of the range's days that hold events, in the range's order.
day_lists range_lists(t_calendar *x, symbol *range)
{
    day_lists lists;
    if (!x)
        return lists;
    // The clock is read once, so the whole range counts back from one instant even if midnight
    // passes meanwhile.
    const int64_t now = systime_seconds();
    for (int back : range_days(range)) {
        _datetime d{};
        // At noon on 9 March 2019, "2daysago" takes off 2 * 86400 seconds and reaches the key
        // "2019-03-07".
        systime_secondstodate(now - back * seconds_per_day, &d);
        // A lookup with find adds no day; operator[] would leave empty days in the map, which the
        // next save would write out.
        const auto found = x->days->find(calendar_daykey(d.year, d.month, d.day));
        if (found != x->days->end())
            lists.push_back(&found->second);
    }
    return lists;
}

// The events go with the map, so pointers handed out by the range functions are invalid from here
// on.
void calendar_free(t_calendar *x)
{
    delete x->days;
    x->days = nullptr;
}

long method_numitemsinrange(t_calendar *x, symbol *range) { return calendar_numitemsinrange(x, range); }

void method_getnthiteminrange(t_calendar *x, symbol *range, long index, datedevent **out)
{
    calendar_getnthiteminrange(x, range, index, out);
}

void register_class()
{
    if (s_calendar_class)
        return;
    // There is no constructor: calendar_open allocates the object and sets its fields itself.
    vorlclass *c = class_new("calendar", nullptr, as_method(calendar_free), sizeof(t_calendar), nullptr, 0, 0);
    class_obexoffset_set(c, offsetof(t_calendar, obex));
    class_addmethod(c, as_method(method_numitemsinrange), "numitemsinrange", AT_DIRECT, 0);
    class_addmethod(c, as_method(method_getnthiteminrange), "getnthiteminrange", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    s_calendar_class = c;
}

// Opens the calendar from its file; none without a settings folder.
void calendar_open()
{
    short folder = 0;
    // Leaving here keeps s_calendar null, so a later calendar_init tries again.
    if (preferences_path(1, &folder) != 0 || !folder)
        return;
    auto *x = static_cast<t_calendar *>(object_alloc(s_calendar_class));
    if (!x)
        return;
    // The map has to exist before calendar_read, which inserts into it.
    x->days = new calendar_days;
    x->dirty = 0;
    object_register_unique(_common_symbols->s_nobox, symbol_unique(), &x->ob);
    vorl::learning::calendar_read(x, folder);
    s_calendar = x;
}

}  // namespace

void calendar_init()
{
    register_class();
    calendarwindow_initclass();
    saveastemplatewindow_initclass();
    calendarstream_datamodel_initclass();
    if (!s_calendar)
        calendar_open();
}

t_calendar *calendar_get() { return s_calendar; }

void calendar_close()
{
    // The pointer is cleared before the object is freed, so calendar_get no longer hands it out
    // during the teardown. Nothing is saved here, as calendar_addevent saves after recording.
    if (t_calendar *x = std::exchange(s_calendar, nullptr))
        object_free(x);
}

std::string calendar_daykey(long year, long month, long day)
{
    char key[32];
    // The zero padding makes the texts sort as dates, which calendar_search relies on for its
    // order of days: "2019-03-07" comes before "2019-10-01".
    std::snprintf(key, sizeof key, "%ld-%02ld-%02ld", year, month, day);
    return key;
}

void calendar_addevent(const char *pathname, const char *name, symbol *type, symbol *kind)
{
    if (vorl::learning::learning_recent_initializing())
        return;
    if (!s_calendar)
        calendar_init();
    // The opening above can fail, so the pointer is tested again.
    t_calendar *x = s_calendar;
    if (!x || !pathname)
        return;
    // One clock reading gives both the event's time and its day key, so the two cannot fall on
    // different days.
    const int64_t now = systime_seconds();
    _datetime today{};
    systime_secondstodate(now, &today);
    auto event = vorl::learning::calendar_makeevent(now, kind, pathname, name ? name : "", type);
    if (!event)
        return;
    // This creates the day when it is missing. It comes after the event has been made, so a
    // rejected path leaves no empty day.
    auto &list = (*x->days)[calendar_daykey(today.year, today.month, today.day)];
    // A day keeps one event per file and type: the latest.
    std::erase_if(list, [&](const std::unique_ptr<datedevent> &e) {
        // The kind is not compared: a "completed_lesson" event replaces the "lesson" event of the
        // same path and type, and the other way round.
        return e->pathname == event->pathname && e->type == event->type;
    });
    list.push_back(std::move(event));
    // calendar_save returns at once unless this is set. Its "modified" message also lets attached
    // views drop their pointers to an event erased above.
    x->dirty = 1;
    vorl::learning::calendar_save(x);
}

long calendar_search(const char *filename, symbol *type, long flags, _datetime *date, symbol **kind)
{
    // *kind carries the wanted kind in and the found kind out, so it has to be read before it is
    // cleared.
    symbol *wanted = (flags & 2) && kind ? *kind : nullptr;
    if (kind)
        *kind = nullptr;
    if (date)
        *date = _datetime{};
    t_calendar *x = s_calendar;
    if (!x || !filename)
        return 0;
    // The map yields its keys in ascending order, oldest day first; reversing the pointers gives
    // newest first without touching the events.
    std::vector<const calendar_days::value_type *> days;
    for (const auto &day : *x->days)
        days.push_back(&day);
    if (!(flags & 1))
        std::reverse(days.begin(), days.end());
    long found = 0;
    for (const auto *day : days) {
        // One event per day is looked at: the first in the day's order with this type and file
        // name.
        const auto event = std::find_if(day->second.begin(), day->second.end(), [&](const auto &e) {
            char last[VORL_PATH_CHARS] = {};
            path_lastname(e->pathname.c_str(), last);
            return e->type == type && std::strcmp(last, filename) == 0;
        });
        if (event == day->second.end())
            continue;
        found = 1;
        if (date)
            systime_secondstodate((*event)->time, date);
        if (kind)
            *kind = (*event)->kind;
        // With a wanted kind the walk passes days of other kinds, overwriting date and kind each
        // time. If no day has that kind, the result is still 1, with the last matching day walked.
        if (!wanted || (*event)->kind == wanted)
            break;
    }
    return found;
}

const std::vector<std::unique_ptr<datedevent>> *calendar_dayevents(long year, long month, long day)
{
    if (!s_calendar)
        return nullptr;
    const auto found = s_calendar->days->find(calendar_daykey(year, month, day));
    // An empty list is treated like a missing day, so a non-null result holds at least one event.
    return found == s_calendar->days->end() || found->second.empty() ? nullptr : &found->second;
}

long calendar_daystate(long year, long month, long day)
{
    const auto *events = calendar_dayevents(year, month, day);
    if (!events)
        return 0;
    return std::any_of(events->begin(), events->end(), [](const auto &e) { return e->kind == completed_lesson(); })
               ? 2
               : 1;
}

long calendar_todaystate()
{
    _datetime today{};
    systime_datetime(&today);
    return calendar_daystate(today.year, today.month, today.day);
}

void calendar_rangetodatetimes(symbol *range, long *count, _datetime **dates)
{
    const std::vector<int> days = range_days(range);
    if (count)
        *count = static_cast<long>(days.size());
    if (!dates)
        return;
    *dates = nullptr;
    if (days.empty())
        return;
    *dates = static_cast<_datetime *>(sysmem_newptrclear(static_cast<long>(days.size() * sizeof(_datetime))));
    const int64_t now = systime_seconds();
    // If the allocation fails no date is written, yet *count is already set, so callers have to
    // test the block too.
    for (size_t i = 0; i < days.size() && *dates; ++i)
        systime_secondstodate(now - days[i] * seconds_per_day, *dates + i);
}

long calendar_numitemsinrange(t_calendar *x, symbol *range)
{
    long count = 0;
    for (const auto *list : range_lists(x, range))
        count += static_cast<long>(list->size());
    return count;
}

// The pointers are borrowed from the calendar and must be gathered again after an event is
// recorded.
void calendar_rangeevents(t_calendar *x, symbol *range, std::vector<datedevent *> &events)
{
    events.clear();
    for (const auto *list : range_lists(x, range))
        for (const auto &e : *list)
            events.push_back(e.get());
}

void calendar_getnthiteminrange(t_calendar *x, symbol *range, long index, datedevent **out)
{
    if (!out || index < 0)
        return;
    for (const auto *list : range_lists(x, range)) {
        if (index < static_cast<long>(list->size())) {
            *out = (*list)[static_cast<size_t>(index)].get();
            return;
        }
        // With lists of 3 and 2 events, index 4 becomes 1 here and picks the second event of the
        // second list.
        index -= static_cast<long>(list->size());
    }
}
