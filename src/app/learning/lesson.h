// lesson.h: lessons: the ".vorllesson" file read into a lesson object (class "lesson" in "nobox"), its
// timed steps, the index of lessons by topic, the lesson states read back from the activity calendar,
// the headmaster that announces "lesson_status_changed", and the work patcher a shown lesson opens.
#pragma once

#include <string>
#include <vector>

#include "vorl/dictionary.h"
#include "vorl/jgraphics.h"
#include "vorl/object.h"
#include "vorl/systime.h"

// One step of a lesson.
struct lessonstep {
    double start = 0;  // ms
    double stop = 0;   // ms; -1 for the last step without a stop of its own
    std::string description;
    std::string comment;
    long number = 0;
    symbol *name = nullptr;  // page of an HTML lesson's step
};

// The texts and steps of a lesson file, which the lesson owns.
struct lessoncontents {
    std::string description;
    std::vector<lessonstep> steps;
};

struct t_lesson {
    object ob;
    void *obex;
    symbol *filename;
    short path;
    symbol *title;
    long estimatedtime;  // minutes; 0 shows none
    long level;          // 0 intro, 1 intermediate, 2 advanced, -1 unset
    long sequence;
    symbol *id;
    long minwidth;
    long maxwidth;
    symbol *startpatcher;  // null without one
    symbol *endpatcher;    // null without one: there is no answer to show
    symbol *movie;
    symbol *coverimage;  // null without one
    symbol *html;
    symbol *htmlintro;
    char hasmovie;
    short htmlpath;  // 0 until resolved
    object *workpatcher;
    object *workview;
    object *lessonwindow;
    char isnew;
    _dictionary *dictionary;  // what it was read from
    lessoncontents *contents;
};

// Registers "lesson" and "headmaster" and makes the topic index and the headmaster, once.
void lesson_initclass();

// Reads the lesson file of the folder into a new lesson and shows it when show is non-zero; null (with
// "lesson %s: can't open") when the file is no dictionary.
t_lesson *lesson_open(const char *name, short path, long show);
// Fills the lesson from a lesson file's dictionary and enters its topics in the index.
void lesson_fromdictionary(t_lesson *x, _dictionary *d);
// Brings an open work patcher's window to the front; otherwise records the lesson in the calendar,
// announces it and opens its work patcher.
void lesson_show(t_lesson *x);
// Every topic of the index once, sorted; a new block the caller frees with sysmem_freeptr.
void lesson_gettopics(long *count, symbol ***topics);
bool lesson_hastopic(t_lesson *x, symbol *topic);
// The state (0 not started, 1 started, 2 completed, 3 in progress) with the date it was reached: 1 when a
// date was found, else 0.
long lesson_status(t_lesson *x, _datetime *date, long *state);
// The theme colour a state is drawn in.
void lesson_colorforstate(long state, t_jrgba *colour);
// The name of a state, translated.
const char *lesson_statename(long state);
object *lesson_getheadmaster();

// A time value of a lesson file in milliseconds: a number as it is, a symbol as
// "minutes:seconds:hundredths"; anything else 0.
long lesson_timevalue(const atom *a);
