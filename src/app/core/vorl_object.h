// vorl_object.h: the global object "vorl", the one instance of the class vorl, which receives every
// message addressed to "vorl" from patchers, commands and code of other layers.
#pragma once

#include <cstdint>

#include "vorl/class.h"
#include "vorl/object.h"

// The scheduler's timing settings are held within these, so that no setting keeps the main thread in
// one pass, or away from its queue, long enough to stall what it serves (the quit a signal asks for
// among it). The longest "eventinterval", in milliseconds, that the attribute takes:
inline constexpr int64_t vorl_longest_eventinterval = 1000;
// The highest "refreshrate", in frames per second: the system queue then runs every millisecond.
inline constexpr double vorl_highest_refreshrate = 1000;
// The longest slop, in milliseconds, that "setslop" sets: a clock later than the longest event
// interval is late however it is counted.
inline constexpr double vorl_longest_slop = 1000;
// The largest poll, queue and system-queue throttle: one pass runs at most that many clocks or
// elements (a clock that sets itself again at once, for one, runs that often in one poll).
inline constexpr long vorl_largest_throttle = 10000;

struct t_vorl {
    object ob;
    object *activewindow;
    object *activenonfloatingwindow;
    int64_t eventinterval;
    symbol *fontpanelfontname;
    double fontpanelfontsize;
    double mixerlatency;
    double mixerramptime;
    double fontpanelfontcolor[4];
    int64_t locked;
    int8_t fontpanelfontface;
    int8_t mixerparallel;
    int8_t mixerasyncmode;
    int8_t mixergbitmode;
    int8_t openvorlzip;
    int8_t scrollbarmode;
    int8_t arrowkeysscrollpatcher;
    int8_t nativefontpanel;
    int8_t quitting;
    int8_t isruntime;
    int8_t islib;
    symbol *vorlurlproxy;
    symbol *pbs;
    int8_t disablevirtualmidisources;
    int8_t disablevirtualmididestinations;
    int8_t quickrecord_state;
    symbol *videoengine;
    symbol *gfxengine;
    symbol *glengine;
    symbol *defaultglcontext;
};

// The refresh rate in frames per second (30 by default), the global object's attribute "refreshrate":
// the system queue, which carries the redraws, runs at most that often.
extern double g_vorl_flushrate;
// Whether the file database is on (1 by default), the global object's "db.enable".
extern int8_t g_vorl_dbenable;

// Makes the class and its one instance, binds it to "vorl" and registers it in "nobox" under a unique
// name; binds the video extension's placeholder to "pallox" and "plq" unless the extension is there.
// Runs once per kernel start.
void m_obj_init();
// Makes the class: its own messages and attributes, then those the registration hooks add.
void vorl_initclass();
t_vorl *vorl_new();
// The instance m_obj_init made; null before.
t_vorl *vorl_get();
// The object bound to the name "vorl", which messages addressed to "vorl" reach; null before start-up.
object *vorl_bound_object();

// Replies by name: the value goes to the object bound to the name, as "int" or as a message of that
// selector; nothing is sent when nothing is bound.
void vorl_reply_int(symbol *name, long value);
void vorl_reply_float(symbol *name, double value);
void vorl_reply_selector(symbol *name, symbol *selector);
// Marks the class's message as listed, though added while the class's messages are undocumented.
void vorl_method_listed(vorlclass *c, const char *name);

// Messages.
long vorl_objectfile(t_vorl *x, symbol *object_name, symbol *file, symbol *help, symbol *tab);
void vorl_runfuzzyfloatcmptests(t_vorl *x);
