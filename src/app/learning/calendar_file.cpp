// calendar_file.cpp: reading and writing "vorlcalendar.json", and events made from what it holds.
#include "app/learning/calendar_file.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kernel/system/systime.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/fileformat.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/preferences.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

// Turns the calendar's days into a JSON file and back. On reading, keys are checked as dates and
// their objects pass through event_of to calendar_makeevent, which newly recorded events use too,
// so both get the same path check and file kind lookup. The file holds local seconds while events
// in memory do not: event_of converts on the way in and written_event on the way out, and the two
// have to stay opposites.
constexpr const char *calendar_file = "vorlcalendar.json";

// The date a day key names: "YYYY-MM-DD" exactly, or false.
bool day_of_key(const std::string &key, _datetime &d)
{
    // The length is tested first, so the fixed positions read here and below lie inside the text.
    if (key.size() != 10 || key[4] != '-' || key[7] != '-')
        return false;
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (!std::isdigit(static_cast<unsigned char>(key[i])))
            return false;
    d = _datetime{};
    // The digits were checked above, so std::stoi cannot throw: "2019-03-07" gives 2019, 3 and 7.
    d.year = static_cast<uint32_t>(std::stoi(key.substr(0, 4)));
    d.month = static_cast<uint32_t>(std::stoi(key.substr(5, 2)));
    d.day = static_cast<uint32_t>(std::stoi(key.substr(8, 2)));
    // The day is tested against 31 whatever the month, so "2019-02-30" passes.
    return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31;
}

// A missing entry gives an empty text instead of null. calendar_makeevent copies the text into the
// event before calendar_read frees the dictionary.
const char *text_of(_dictionary *d, const char *key)
{
    const char *text = nullptr;
    return dictionary_getstring(d, gensym(key), &text) == 0 && text ? text : "";
}

symbol *symbol_of(_dictionary *d, const char *key)
{
    symbol *s = nullptr;
    return dictionary_getsym(d, gensym(key), &s) == 0 && s ? s : _common_symbols->s_empty;
}

// The event an object of the file describes, under its day; null when it is dropped.
std::unique_ptr<datedevent> event_of(_dictionary *entry, const _datetime &day)
{
    int64_t local = 0;
    atom time{};
    if (dictionary_getatom(entry, gensym("time"), &time) == 0)
        local = static_cast<int64_t>(atom_getfloat(&time));
    // The text form wins over a "time" number when both are there; it is also the form
    // written_event writes. A text that is no number parses as 0 and falls through to noon below.
    if (dictionary_hasentry(entry, gensym("timestring")))
        local = std::strtoll(text_of(entry, "timestring"), nullptr, 10);
    if (local <= 0) {
        // Noon of its day, local time.
        _datetime noon = day;
        noon.hour = 12;
        // Noon is turned into local seconds as well, so the one conversion back below serves both
        // cases.
        local = systime_seconds_to_localseconds(systime_datetoseconds(&noon));
    }
    return vorl::learning::calendar_makeevent(systime_localseconds_to_seconds(local), symbol_of(entry, "kind"),
                                              text_of(entry, "pathname"), text_of(entry, "name"),
                                              symbol_of(entry, "type"));
}

// The event's object in the file; offset is the local zone's, which turns its time into local seconds.
_dictionary *written_event(const datedevent &e, int64_t offset)
{
    // The symbols are looked up once, since this runs for each event at each save.
    static symbol *const timestring = gensym("timestring"), *const pathname = gensym("pathname"),
                         *const name = gensym("name"), *const kind = gensym("kind"), *const type = gensym("type");
    _dictionary *d = dictionary_new();
    char seconds[32];
    // With an offset of 3600, a time of 1000 is written as "4600".
    std::snprintf(seconds, sizeof seconds, "%lld", static_cast<long long>(e.time + offset));
    dictionary_appendstring(d, timestring, seconds);
    dictionary_appendstring(d, pathname, e.pathname.c_str());
    dictionary_appendstring(d, name, e.name.c_str());
    dictionary_appendsym(d, kind, e.kind ? e.kind : _common_symbols->s_empty);
    dictionary_appendsym(d, type, e.type ? e.type : _common_symbols->s_empty);
    return d;
}

}  // namespace

namespace vorl::learning {

std::unique_ptr<datedevent> calendar_makeevent(int64_t time, symbol *kind, const char *pathname, const char *name,
                                               symbol *type)
{
    short folder = 0;
    char file[VORL_PATH_CHARS] = {};
    // The split checks the path and yields the name and folder for the file kind lookup; the event
    // keeps the full path.
    if (!pathname || path_frompathname(pathname, &folder, file) != 0)
        return nullptr;
    auto event = std::make_unique<datedevent>();
    event->time = time;
    event->kind = kind;
    event->pathname = pathname;
    event->name = name ? name : "";
    event->type = type;
    symbol *filekind = nullptr;
    filekind_getname(file, folder, &filekind);
    // The fallback keeps filekind from being null.
    event->filekind = filekind ? filekind : gensym("file");
    return event;
}

void calendar_read(t_calendar *x, short folder)
{
    _dictionary *d = nullptr;
    if (dictionary_read(calendar_file, folder, &d) != 0 || !d)
        return;
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(d, &count, &keys);
    for (long k = 0; k < count; ++k) {
        _datetime day{};
        long n = 0;
        atom *values = nullptr;
        // The key is checked before its values are fetched; a key that is no date or has no values
        // is passed over.
        if (!day_of_key(keys[k]->name, day) || dictionary_getatoms(d, keys[k], &n, &values) != 0 || n < 1)
            continue;
        auto &list = (*x->days)[keys[k]->name];
        // Values that are no objects and events that cannot be made are left out. As calendar_save
        // writes the whole map, they are gone from the file after the next save.
        for (long i = 0; i < n; ++i)
            if (atomisdictionary(values + i))
                if (auto event = event_of(static_cast<_dictionary *>(atom_getobj(values + i)), day))
                    list.push_back(std::move(event));
        // A day whose entries were all dropped is removed again, so reading leaves no empty days;
        // list must not be used after this.
        if (list.empty())
            x->days->erase(keys[k]->name);
    }
    dictionary_freekeys(d, count, keys);
    object_free(d);
}

void calendar_save(t_calendar *x)
{
    if (!x->dirty)
        return;
    _dictionary *d = dictionary_new();
    // The zone's offset is one for every instant (the clock's rule), so it is asked once, not per event:
    // asking reads the zone anew each time.
    const int64_t offset = systime_seconds_to_localseconds(0);
    for (const auto &[key, events] : *x->days) {
        _atomarray *list = atomarray_new(0, nullptr);
        // The array owns the event objects appended to it, so they are not freed one by one here.
        atomarray_flags(list, ATOMARRAY_FLAG_FREECHILDREN);
        for (const auto &e : events) {
            atom a;
            atom_setobj(&a, written_event(*e, offset));
            atomarray_appendatom(list, &a);
        }
        dictionary_appendatomarray(d, gensym(key.c_str()), &list->ob);
    }
    short folder = 0;
    if (preferences_path(1, &folder) == 0 && folder)
        dictionary_write(d, calendar_file, folder);
    x->dirty = 0;
    // The flag is already clear, so a listener that calls calendar_save returns at once. Listeners
    // are told even without a settings folder, as the events in memory have changed.
    object_notify(x, gensym("modified"), nullptr);
    object_free(d);
}

}  // namespace vorl::learning
