// lesson.cpp: the lesson object read from its file, the topic index, lesson states and the headmaster.
#include "app/learning/lesson.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>

#include "app/learning/calendar.h"
#include "app/learning/lesson_workpatcher.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/registry.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;

// Set by lesson_initclass, where it also serves as the mark that registration is done; lesson_new
// allocates from it.
vorlclass *s_lesson_class = nullptr;
// The sender of "lesson_status_changed"; null until lesson_initclass has run.
object *s_headmaster = nullptr;

// Lessons by topic, in the order they were read; a lesson read twice is there twice.
std::map<symbol *, std::vector<t_lesson *>> &topic_index()
{
    static std::map<symbol *, std::vector<t_lesson *>> index;
    return index;
}

symbol *empty() { return _common_symbols->s_empty; }

// The default also stands in for an entry that is found but holds a null symbol.
symbol *sym_or(_dictionary *d, const char *key, symbol *def)
{
    symbol *s = nullptr;
    return dictionary_getsym(d, gensym(key), &s) == 0 && s ? s : def;
}

long long_or(_dictionary *d, const char *key, long def)
{
    long n = def;
    return dictionary_getlong(d, gensym(key), &n) == 0 ? n : def;
}

// Copies the text, so the result does not depend on the dictionary's life. The default must not be
// null, as a std::string is built from it.
std::string text_or(_dictionary *d, const char *key, const char *def)
{
    const char *text = nullptr;
    return dictionary_getstring(d, gensym(key), &text) == 0 && text ? text : def;
}

// Compares symbols by pointer, which works because gensym gives one symbol per spelling. The match
// is exact: "advanced" is 2, "Advanced" is -1.
long level_of(symbol *word)
{
    if (!word)
        return -1;
    static const std::pair<const char *, long> levels[] = {{"intro", 0}, {"intermediate", 1}, {"advanced", 2}};
    for (const auto &[name, level] : levels)
        if (word == gensym(name))
            return level;
    return -1;
}

_dictionary *sub_dictionary(_dictionary *d, const char *key)
{
    object *o = nullptr;
    return dictionary_getdictionary(d, gensym(key), &o) == 0 ? reinterpret_cast<_dictionary *>(o) : nullptr;
}

void read_metadata(t_lesson *x, _dictionary *m)
{
    x->title = sym_or(m, "title", x->filename ? x->filename : empty());
    x->estimatedtime = long_or(m, "estimated_time", 0);
    x->contents->description = text_or(m, "description", "");
    x->level = level_of(sym_or(m, "level", nullptr));
    x->sequence = long_or(m, "sequence", 0);
    x->id = sym_or(m, "id", empty());
    x->minwidth = long_or(m, "minwidth", 0);
    x->maxwidth = long_or(m, "maxwidth", 0);
    // Elements that are not symbols are skipped. Each call adds the lesson again, so filling the
    // same lesson twice enters it twice; lesson_free removes every copy.
    long count = 0;
    atom *topics = nullptr;
    if (dictionary_getatoms(m, gensym("topics"), &count, &topics) == 0)
        for (long i = 0; i < count; ++i)
            if (atom_gettype(topics + i) == AT_SYMBOL)
                topic_index()[atom_getsym(topics + i)].push_back(x);
}

// Two kinds of "absent" are kept apart: null for the patchers and the cover image, the empty
// symbol for the movie and the HTML names. Code that tests these fields has to use the matching
// one.
void read_files(t_lesson *x, _dictionary *f)
{
    x->startpatcher = sym_or(f, "start_patcher", nullptr);
    x->endpatcher = sym_or(f, "end_patcher", nullptr);
    x->movie = sym_or(f, "movie", empty());
    x->coverimage = sym_or(f, "coverimage", nullptr);
    x->html = sym_or(f, "html", empty());
    x->htmlintro = sym_or(f, "htmlintro", empty());
}

// Without a "steps" entry, or with an empty one, the steps already held stay as they are.
// x->hasmovie must be set before the call, since it decides whether steps get names.
void read_steps(t_lesson *x, _dictionary *d)
{
    long count = 0;
    atom *steps = nullptr;
    if (dictionary_getatoms(d, gensym("steps"), &count, &steps) != 0 || count < 1)
        return;
    auto &out = x->contents->steps;
    out.assign(static_cast<size_t>(count), lessonstep{});
    // An element that is no dictionary stands as a step of defaults.
    auto step_at = [&](long i) {
        return atomisdictionary(steps + i) ? static_cast<_dictionary *>(atom_getobj(steps + i)) : nullptr;
    };
    auto time_at = [](_dictionary *s, const char *key) {
        atom a{};
        return s && dictionary_getatom(s, gensym(key), &a) == 0 ? lesson_timevalue(&a) : 0;
    };
    for (long i = 0; i < count; ++i) {
        _dictionary *s = step_at(i);
        lessonstep &step = out[static_cast<size_t>(i)];
        step.start = time_at(s, "start");
        // Tests for the entry rather than its value, so an explicit stop of 0 is kept. Otherwise a
        // step ends where the next starts: starts of 0, 5000 and 12000 without stops give stops of
        // 5000, 12000 and -1.
        if (s && dictionary_hasentry(s, gensym("stop")))
            step.stop = time_at(s, "stop");
        else
            step.stop = i + 1 < count ? time_at(step_at(i + 1), "start") : -1;
        step.description = s ? text_or(s, "description", "") : "";
        step.comment = s ? text_or(s, "comment", "") : "";
        // Unnumbered steps count from 1 by their place in the list, not from the last number
        // given.
        step.number = s ? long_or(s, "number", i + 1) : i + 1;
        step.name = !x->hasmovie && s ? sym_or(s, "name", empty()) : empty();
    }
}

// The names set here are never null afterwards unless a caller makes them so, which lets
// lesson_show read title->name directly.
void *lesson_new()
{
    auto *x = static_cast<t_lesson *>(object_alloc(s_lesson_class));
    if (!x)
        return nullptr;
    x->contents = new lessoncontents;
    x->level = -1;
    x->title = x->id = x->movie = x->html = x->htmlintro = empty();
    return x;
}

// Only the dictionary and the contents are freed here. The work patcher and its view are merely
// detached from, so that they do not notify a lesson that is gone.
void lesson_free(t_lesson *x)
{
    // The index forgets a lesson that is gone, so that no list names a freed object.
    for (auto &[topic, lessons] : topic_index())
        std::erase(lessons, x);
    if (x->workpatcher)
        object_detach_byptr(&x->ob, x->workpatcher);
    if (x->workview)
        object_detach_byptr(&x->ob, x->workview);
    if (x->dictionary)
        object_free(x->dictionary);
    delete x->contents;
}

// The work patcher or its view is going: the lesson is no longer in progress.
void *lesson_notify(t_lesson *x, symbol *, symbol *message, object *sender, void *)
{
    // Either one going clears all three pointers, so lesson_show will open a new work patcher next
    // time. They are cleared before the announcement, so a listener that calls lesson_status no
    // longer gets state 3.
    if (message == _common_symbols->s_free && (sender == x->workpatcher || sender == x->workview)) {
        x->workpatcher = x->workview = x->lessonwindow = nullptr;
        object_notify(s_headmaster, gensym("lesson_status_changed"), x);
    }
    return nullptr;
}

}  // namespace

void lesson_initclass()
{
    if (s_lesson_class)
        return;
    vorlclass *c = class_new("lesson", as_method(lesson_new), as_method(lesson_free), sizeof(t_lesson), nullptr, 0, 0);
    class_obexoffset_set(c, offsetof(t_lesson, obex));
    class_addmethod(c, as_method(lesson_notify), "notify", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    s_lesson_class = c;
    // The headmaster has no fields of its own: its size is an object plus one pointer, and that
    // pointer, right after the object, is the obex slot.
    vorlclass *h = class_new("headmaster", nullptr, nullptr, sizeof(object) + sizeof(void *), nullptr, 0, 0);
    class_obexoffset_set(h, sizeof(object));
    class_register(_common_symbols->s_nobox, h);
    s_headmaster = static_cast<object *>(object_alloc(h));
    // Registered under a unique name so that it can send notifications to whatever attaches to it.
    object_register_unique(_common_symbols->s_nobox, symbol_unique(), s_headmaster);
}

// "1:30:50" gives 60000 + 30000 + 500 = 90500. Missing parts count as 0, so "2:05" is 125000 and a
// bare "45" is 45 minutes, 2700000. A number is taken as milliseconds with its fraction dropped.
long lesson_timevalue(const atom *a)
{
    if (!a)
        return 0;
    if (atom_gettype(a) == AT_LONG || atom_gettype(a) == AT_FLOAT)
        return static_cast<long>(atom_getfloat(a));
    if (atom_gettype(a) != AT_SYMBOL)
        return 0;
    // Minutes, seconds and hundredths, in 32-bit arithmetic as the files were written for.
    const char *text = atom_getsym(a)->name;
    uint32_t parts[3] = {0, 0, 0};
    for (uint32_t &part : parts) {
        char *end = nullptr;
        part = static_cast<uint32_t>(std::strtol(text, &end, 10));
        // A part without digits counts as 0 and reading goes on at the next colon, so ":30" is
        // 30000.
        if (end == text)
            part = 0;
        text = std::strchr(end, ':');
        if (!text)
            break;
        ++text;
    }
    // Unsigned arithmetic wraps where signed overflow would be undefined; the cast then brings the
    // sign back, so 40000 minutes come out as -1894967296.
    return static_cast<int32_t>(parts[0] * 60000u + parts[1] * 1000u + parts[2] * 10u);
}

// The order matters: x->filename has to be set beforehand as the fallback title, and hasmovie is
// worked out from the "files" part before read_steps uses it. The dictionary is only read;
// lesson_open is what stores it in the lesson.
void lesson_fromdictionary(t_lesson *x, _dictionary *d)
{
    if (!x || !d)
        return;
    if (_dictionary *m = sub_dictionary(d, "metadata"))
        read_metadata(x, m);
    else if (x->filename)
        x->title = x->filename;
    if (_dictionary *f = sub_dictionary(d, "files"))
        read_files(x, f);
    x->hasmovie = x->movie && x->movie != empty();
    read_steps(x, d);
}

t_lesson *lesson_open(const char *name, short path, long show)
{
    // Has to come first, as lesson_new allocates from the class registered there.
    lesson_initclass();
    _dictionary *d = nullptr;
    if (!name || dictionary_read(name, path, &d) != 0 || !d) {
        error("lesson %s: can't open", name ? name : "");
        return nullptr;
    }
    auto *x = static_cast<t_lesson *>(lesson_new());
    if (!x) {
        object_free(d);
        return nullptr;
    }
    x->filename = gensym(name);
    x->path = path;
    // From here the lesson owns the dictionary and lesson_free frees it; on the failed allocation
    // above it still had to be freed by hand.
    x->dictionary = d;
    lesson_fromdictionary(x, d);
    if (show)
        lesson_show(x);
    return x;
}

void lesson_show(t_lesson *x)
{
    if (!x)
        return;
    if (x->workpatcher) {
        object_method(x->workpatcher, _common_symbols->s_vis);
        return;
    }
    char full[VORL_PATH_CHARS] = {};
    // When no absolute path can be formed, the calendar entry is skipped but the lesson still
    // opens.
    if (path_toabsolutesystempath(x->path, x->filename->name, full) == 0)
        calendar_addevent(full, x->title->name, gensym("lesson"), gensym("lesson"));
    // Sent after the calendar entry and before the work patcher is made, so a listener calling
    // lesson_status at this point is answered from the calendar.
    object_notify(s_headmaster, gensym("lesson_status_changed"), x);
    vorl::learning::lesson_makeworkpatcher(x);
}

void lesson_gettopics(long *count, symbol ***topics)
{
    std::vector<symbol *> names;
    // lesson_free empties a topic's list but leaves its key in the map, so topics without lessons
    // are passed over here.
    for (const auto &[topic, lessons] : topic_index())
        if (!lessons.empty())
            names.push_back(topic);
    // The map is ordered by symbol address, so the names need sorting. strcmp goes by bytes:
    // "Zeta" comes before "alpha".
    std::sort(names.begin(), names.end(), [](symbol *a, symbol *b) { return std::strcmp(a->name, b->name) < 0; });
    if (count)
        *count = static_cast<long>(names.size());
    // Either output may be null, so a caller can ask for the count alone. With no topics the block
    // is null and there is nothing to free.
    if (!topics)
        return;
    *topics = names.empty() ? nullptr
                            : static_cast<symbol **>(sysmem_newptr(static_cast<long>(names.size() * sizeof(symbol *))));
    if (*topics)
        std::copy(names.begin(), names.end(), *topics);
}

bool lesson_hastopic(t_lesson *x, symbol *topic)
{
    // Uses find, because the index operator would add an empty entry for each unknown topic asked
    // about.
    const auto found = topic_index().find(topic);
    return found != topic_index().end() && std::find(found->second.begin(), found->second.end(), x) != found->second.end();
}

// An open work patcher wins over the calendar: the state is 3, but the answer is 0 and the date is
// left untouched. A caller should therefore read the date only when the answer is non-zero, and
// take the state from its own output.
long lesson_status(t_lesson *x, _datetime *date, long *state)
{
    long s = 0, found = 0;
    if (x && x->workpatcher) {
        s = 3;
    } else if (x && x->filename) {
        _datetime when{};
        symbol *kind = gensym("completed_lesson");
        // The search is given the file name without its folder. The kind goes in as
        // "completed_lesson" and is read back: still that means 2, anything else 1.
        found = calendar_search(x->filename->name, gensym("lesson"), 2, &when, &kind);
        if (found) {
            s = kind == gensym("completed_lesson") ? 2 : 1;
            if (date)
                *date = when;
        }
    }
    if (state)
        *state = s;
    return found;
}

// The names stand in state order, as in lesson_statename, so a new state has to be added to both
// tables and both range tests. A state outside 1 to 3 falls back to entry 0, so -1 or 7 is drawn
// as "lesson_todo".
void lesson_colorforstate(long state, t_jrgba *colour)
{
    static const char *const names[] = {"lesson_todo", "lesson_step_circle", "calendar_success", "lesson_inprogress"};
    if (colour)
        jcolor_getcolor(gensym(names[state >= 1 && state <= 3 ? state : 0]), colour, nullptr);
}

const char *lesson_statename(long state)
{
    static const char *const names[] = {"Not Started", "Started", "Completed", "In Progress"};
    return str_tr(names[state >= 1 && state <= 3 ? state : 0]);
}

// Null before lesson_initclass has run, so register the classes before attaching to it.
object *lesson_getheadmaster() { return s_headmaster; }
