// Lessons: the time values of their steps, the steps' stops and numbers, levels, the topic index,
// showing a lesson (recorded in the calendar and announced by the headmaster, or only brought to the
// front while its work patcher is open), its state read back from the calendar, and a file that is no
// lesson.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/recent_items.h"
#include "app/learning/calendar.h"
#include "app/learning/calendar_fixture.h"
#include "app/learning/lesson.h"
#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jsonreader.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using Lessons = CalendarRun;

// Reads a lesson from the JSON text, as if from a file of that name.
t_lesson *lesson_of(const std::string &json, const char *name = "reading.vorllesson")
{
    t_jsonreader *reader = jsonreader_new();
    atom result{};
    jsonreader_parse(reader, json.c_str(), &result);
    object_free(reader);
    if (!atomisdictionary(&result))
        return nullptr;
    // The class has to exist before object_new can look it up by name, so this runs on each call,
    // ahead of the allocation.
    lesson_initclass();
    auto *x = static_cast<t_lesson *>(object_new(_common_symbols->s_nobox, gensym("lesson")));
    // Set before the dictionary is read, because a lesson without a title takes the filename as
    // its title.
    x->filename = gensym(name);
    // The lesson keeps this pointer and the helper does not free the dictionary, as the lesson
    // goes on using it after the return.
    x->dictionary = static_cast<_dictionary *>(atom_getobj(&result));
    lesson_fromdictionary(x, x->dictionary);
    return x;
}

// Hears what the headmaster announces.
struct StatusListener {
    // The object header comes first, because made_of casts what object_alloc returns straight to
    // the struct.
    object ob;
    // Borrowed from the test, so the vector must outlive the listener or at least its attachment
    // to the headmaster.
    std::vector<void *> *heard;
};

void *status_notify(StatusListener *x, symbol *, symbol *message, object *, void *data)
{
    // Other notifications are ignored. The data pointer is kept as it came, so a test can compare
    // it with the lesson itself.
    if (message == gensym("lesson_status_changed"))
        x->heard->push_back(data);
    return nullptr;
}

// A work patcher that only counts how often it is shown.
struct ShownCounter {
    object ob;
    // No test sets this before counting, so the count starts from the zeroed memory of a new
    // object.
    long shown;
};

void counter_vis(ShownCounter *x) { ++x->shown; }

// Makes an object of a small test class, registering the class the first time its name is asked
// for. Later calls find it by name and ignore the methods and type passed, so one name must always
// go with the same T. The type applies to each method in the list.
template <typename T>
T *made_of(const char *name, std::initializer_list<std::pair<method, const char *>> methods, long type)
{
    vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym(name));
    if (!c) {
        c = class_new(name, nullptr, nullptr, sizeof(T), nullptr, 0, 0);
        for (const auto &[m, selector] : methods)
            class_addmethod(c, m, selector, type, 0);
        class_register(_common_symbols->s_nobox, c);
    }
    // No C++ constructor runs here, so T may only have plain members, and the caller fills in
    // those that need a value.
    return static_cast<T *>(object_alloc(c));
}

TEST(LessonTimes, TimeValuesAreMillisecondsOrMinutesSecondsAndHundredths)
{
    struct Case {
        atom value;
        long ms;
    } cases[] = {
        {{}, 0}, {{}, 0}, {{}, 0}, {{}, 0}, {{}, 0}, {{}, 0}, {{}, 0},
    };
    // One minute, 30 seconds and 50 hundredths: 60000 + 30000 + 500 = 90500.
    atom_setsym(&cases[0].value, gensym("1:30:50"));
    cases[0].ms = 90500;
    // A number is taken as milliseconds already, unlike the text "2" below, which counts as
    // minutes.
    atom_setlong(&cases[1].value, 1500);
    cases[1].ms = 1500;
    atom_setsym(&cases[2].value, gensym("2"));
    cases[2].ms = 120000;
    atom_setsym(&cases[3].value, gensym("1:30"));
    cases[3].ms = 90000;
    // The fraction is cut off, not rounded: 2500.75 gives 2500.
    atom_setfloat(&cases[4].value, 2500.75);
    cases[4].ms = 2500;
    // A part that is no number counts as zero, and the parts after it are still read: 0 minutes
    // and 5 seconds.
    atom_setsym(&cases[5].value, gensym("x:5"));
    cases[5].ms = 5000;
    // An atom of a type that holds no time gives 0, as does a null atom pointer below.
    atom_setobj(&cases[6].value, nullptr);
    cases[6].ms = 0;
    for (const Case &c : cases)
        EXPECT_EQ(lesson_timevalue(&c.value), c.ms) << atom_gettype(&c.value);
    EXPECT_EQ(lesson_timevalue(nullptr), 0);
}

TEST_F(Lessons, StepsTakeTheirStopsFromTheNextStepAndAreNumberedByPosition)
{
    // The steps mix the cases: the first two have no stop and end where the next begins (5000 and
    // 9000), the third brings its own stop and number, and the last has no step after it, so its
    // stop stays -1. Its number is 4, from its position, although the step before calls itself 7.
    t_lesson *x = lesson_of(R"({"metadata": {"title": "Steps", "level": "intermediate"},
        "files": {"start_patcher": "steps.vorlpat"},
        "steps": [{"start": 0, "description": "one", "name": "p1.html"}, {"start": "0:05", "comment": "two"},
                  {"start": 9000, "stop": 9500, "number": 7}, {"start": "0:12:50"}]})");
    ASSERT_NE(x, nullptr);
    struct Expected {
        double start, stop;
        long number;
        const char *description, *comment, *name;
    } expected[] = {
        {0, 5000, 1, "one", "", "p1.html"},
        {5000, 9000, 2, "", "two", ""},
        {9000, 9500, 7, "", "", ""},
        {12500, -1, 4, "", "", ""},
    };
    // Has to stop the test on a mismatch, since the loop below indexes the steps by the size of
    // the expected table.
    ASSERT_EQ(x->contents->steps.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const lessonstep &s = x->contents->steps[i];
        EXPECT_EQ(s.start, expected[i].start) << i;
        EXPECT_EQ(s.stop, expected[i].stop) << i;
        EXPECT_EQ(s.number, expected[i].number) << i;
        EXPECT_EQ(s.description, expected[i].description) << i;
        EXPECT_EQ(s.comment, expected[i].comment) << i;
        EXPECT_EQ(std::string(s.name->name), expected[i].name) << i;
    }
    EXPECT_EQ(x->title, gensym("Steps"));
    EXPECT_EQ(x->level, 1);
    EXPECT_EQ(x->startpatcher, gensym("steps.vorlpat"));
    // A patcher the file does not name stays null, not the empty symbol.
    EXPECT_EQ(x->endpatcher, nullptr);
    EXPECT_FALSE(x->hasmovie);
    object_free(x);

    // A movie lesson reads no page names.
    x = lesson_of(R"({"files": {"movie": "m.mov"}, "steps": [{"name": "p.html"}]})");
    EXPECT_TRUE(x->hasmovie);
    EXPECT_EQ(x->contents->steps.at(0).name, _common_symbols->s_empty);
    EXPECT_EQ(x->contents->steps.at(0).stop, -1);
    // Without metadata the title falls back to the filename that lesson_of gave.
    EXPECT_EQ(x->title, gensym("reading.vorllesson"));
    object_free(x);
}

TEST_F(Lessons, OnlyTheThreeLevelWordsSetALevel)
{
    // The match is exact, case included: "Intro" is as unknown as "expert", and both give -1.
    const std::pair<const char *, long> cases[] = {
        {"intro", 0}, {"intermediate", 1}, {"advanced", 2}, {"Intro", -1}, {"expert", -1}};
    for (const auto &[word, level] : cases) {
        t_lesson *x = lesson_of(std::string(R"({"metadata": {"level": ")") + word + "\"}}");
        EXPECT_EQ(x->level, level) << word;
        object_free(x);
    }
    t_lesson *x = lesson_of(R"({"metadata": {"title": "No level"}})");
    // A missing level gives the same -1 as an unknown word, so the two can't be told apart from
    // the field.
    EXPECT_EQ(x->level, -1);
    EXPECT_EQ(x->estimatedtime, 0);
    EXPECT_TRUE(x->contents->steps.empty());
    object_free(x);
}

TEST_F(Lessons, ALessonReadTwiceIsListedTwiceUnderEachTopicButTopicsOnce)
{
    // The index is shared by all lessons in the process, so the test gives its topics a prefix of
    // their own and looks only at those.
    const std::string json = R"({"metadata": {"topics": ["zzcalendar_tempo", "zzcalendar_audio"]}})";
    t_lesson *first = lesson_of(json);
    t_lesson *second = lesson_of(json);
    t_lesson *other = lesson_of(R"({"metadata": {"topics": ["zzcalendar_audio"]}})");
    EXPECT_TRUE(lesson_hastopic(first, gensym("zzcalendar_tempo")));
    EXPECT_TRUE(lesson_hastopic(other, gensym("zzcalendar_audio")));
    EXPECT_FALSE(lesson_hastopic(other, gensym("zzcalendar_tempo")));
    long count = 0;
    symbol **topics = nullptr;
    // lesson_gettopics hands over an array that the caller must free with sysmem_freeptr.
    lesson_gettopics(&count, &topics);
    std::vector<std::string> ours;
    for (long i = 0; i < count; ++i)
        if (std::string(topics[i]->name).starts_with("zzcalendar_"))
            ours.push_back(topics[i]->name);
    sysmem_freeptr(topics);
    // Audio is in three lessons and tempo in two, yet each appears once. The order counts too:
    // audio comes first although the lessons name tempo first.
    EXPECT_EQ(ours, (std::vector<std::string>{"zzcalendar_audio", "zzcalendar_tempo"}));
    object_free(first);
    object_free(second);
    // A freed lesson leaves the index; the other still has its topic.
    EXPECT_TRUE(lesson_hastopic(other, gensym("zzcalendar_audio")));
    object_free(other);
    // With its last lesson freed, a topic must be gone from the list as well.
    lesson_gettopics(&count, &topics);
    for (long i = 0; i < count; ++i)
        EXPECT_FALSE(std::string(topics[i]->name).starts_with("zzcalendar_"));
    sysmem_freeptr(topics);
}

TEST_F(Lessons, ShowingRecordsAndAnnouncesUnlessTheWorkPatcherIsOpen)
{
    recent_init();
    const std::string path = folder->write("files/shown.vorllesson", R"({"metadata": {"title": "Shown"}})");
    short folder_id = 0;
    char name[VORL_PATH_CHARS] = {};
    // Splits the full path into the folder id and bare filename that lesson_open takes.
    ASSERT_EQ(path_frompathname(path.c_str(), &folder_id, name), 0);

    std::vector<void *> heard;
    auto *listener = made_of<StatusListener>("lessonstatuslistener", {{as_method(status_notify), "notify"}}, AT_DIRECT);
    listener->heard = &heard;
    // Attached before the lesson is opened, or the announcement made while opening would be
    // missed.
    object_attach_byptr(&listener->ob, lesson_getheadmaster());

    t_lesson *x = lesson_open(name, folder_id, 1);
    ASSERT_NE(x, nullptr);
    // Exactly one announcement, carrying the lesson itself as its data.
    EXPECT_EQ(heard, std::vector<void *>{x});
    const auto *events = calendar_dayevents(2024, 5, 15);
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->front()->kind, gensym("lesson"));
    EXPECT_EQ(events->front()->name, "Shown");
    EXPECT_EQ(events->front()->pathname, path);
    EXPECT_EQ(x->workpatcher, nullptr) << "a lesson without a start patcher opens none";

    auto *patcher = made_of<ShownCounter>("lessonshowncounter", {{as_method(counter_vis), "vis"}}, 0);
    x->workpatcher = &patcher->ob;
    // Moving to a day with no events makes a wrongly recorded second showing visible: it would
    // turn up under the 16th.
    move_days(1);
    lesson_show(x);
    EXPECT_EQ(patcher->shown, 1);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(calendar_dayevents(2024, 5, 16), nullptr);
    long state = -1;
    // The calendar already holds an event for this lesson, but the open work patcher takes
    // precedence: the result is 0 and the state 3, "In Progress". The date pointer may be null.
    EXPECT_EQ(lesson_status(x, nullptr, &state), 0);
    EXPECT_EQ(state, 3);
    // The counter belongs to the test, so the lesson lets go of it before either is freed.
    x->workpatcher = nullptr;

    // Detached while still alive, so the headmaster is not left notifying a freed object.
    object_detach_byptr(&listener->ob, lesson_getheadmaster());
    object_free(listener);
    object_free(patcher);
    object_free(x);
}

TEST_F(Lessons, TheStateIsReadBackFromTheCalendar)
{
    recent_init();
    const std::string path = file("state.vorllesson");
    // This lesson is never opened or shown, so the only events for it are those the loop records.
    t_lesson *x = lesson_of("{}", "state.vorllesson");
    struct Step {
        int move;
        const char *kind;  // recorded after the move, or none
        long found, state;
        int day;
    } steps[] = {
        {0, nullptr, 0, 0, 0},
        {0, "lesson", 1, 1, 15},
        {1, "completed_lesson", 1, 2, 16},
        {2, "lesson", 1, 2, 16},  // opened again later: still completed, on the day it was
    };
    for (const Step &s : steps) {
        move_days(s.move);
        if (s.kind)
            calendar_addevent(path.c_str(), "State", gensym("lesson"), gensym(s.kind));
        // Both start at known values: with nothing recorded the day is still 0, while the state
        // must change from -1 to 0.
        _datetime date{};
        long state = -1;
        EXPECT_EQ(lesson_status(x, &date, &state), s.found) << s.kind;
        EXPECT_EQ(state, s.state) << s.kind;
        EXPECT_EQ(date.day, static_cast<uint32_t>(s.day)) << s.kind;
    }
    object_free(x);
    struct Named {
        long state;
        const char *name;
    } names[] = {{0, "Not Started"}, {1, "Started"}, {2, "Completed"}, {3, "In Progress"}, {7, "Not Started"}};
    // A number outside the known states, such as 7, reads as "Not Started".
    for (const Named &n : names)
        EXPECT_STREQ(lesson_statename(n.state), n.name);
}

TEST_F(Lessons, AFileThatIsNoLessonIsNamedAndMakesNone)
{
    const std::string path = folder->write("files/broken.vorllesson", "not json at all");
    short folder_id = 0;
    char name[VORL_PATH_CHARS] = {};
    ASSERT_EQ(path_frompathname(path.c_str(), &folder_id, name), 0);
    // Emptied first, so that a matching line can only come from the open below.
    clear_console();
    EXPECT_EQ(lesson_open(name, folder_id, 1), nullptr);
    bool named = false;
    // Other lines may be posted too; one of kind 1 with exactly this text is enough.
    for (const ConsoleLine &line : console())
        named = named || (line.kind == 1 && line.text == "lesson broken.vorllesson: can't open");
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace vorl::test
