// vorl_object_sched.cpp: the global object's scheduler tunables and its display, cursor and repaint
// switches. The scheduler's setters take -1 as "only read", so the getters read through them; a slop
// or a throttle it cannot use is ignored and one beyond its bound is held to it, so that a stray
// message cannot stall the scheduler.
#include <algorithm>
#include <cstdint>

#include "app/console/vorlwindowcontroller.h"
#include "app/core/vorl_object.h"
#include "app/core/vorl_object_messages.h"
#include "desktop/apputils.h"
#include "desktop/desktop.h"
#include "kernel/base/method_cast.h"
#include "kernel/inout/msg_stack.h"
#include "kernel/settings/kernel_settings.h"
#include "views/windows/jwind.h"
#include "vorl/attribute.h"
#include "vorl/jgraphics.h"
#include "vorl/jmouse.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysqelem.h"

namespace {

// Display switches of the process these messages own; the views do not read them yet, save the
// cursor flag.
struct DisplaySettings {
    int8_t nostatusitem = 0;
    int8_t cursorhidden = 0;
    int8_t buffercordstoimage = 0;
    int64_t maxbuffertoimagesize = 4096;
    int32_t scrollbarwidth = 10;
    int8_t showstylemap = 0;
};
DisplaySettings s_display;

// The attribute holds the interval between 0 and its longest.
void vorl_seteventinterval(t_vorl *x, long interval) { object_attr_setlong(&x->ob, gensym("eventinterval"), interval); }
void vorl_geteventinterval(t_vorl *x, symbol *name) { vorl_reply_int(name, static_cast<long>(x->eventinterval)); }

void vorl_setslop(t_vorl *, double slop)
{
    if (slop >= 1.0)
        sched_setslop(std::min(slop, vorl_longest_slop), nullptr);
}
void vorl_getslop(t_vorl *, symbol *name) { vorl_reply_float(name, sched_setslop(-1, nullptr)); }

// The throttles: a count above 0 is set, at most the largest; the getters answer through the same call
// with -1.
long held_throttle(long n) { return std::min(n, vorl_largest_throttle); }
void vorl_setpollthrottle(t_vorl *, long n)
{
    if (n > 0)
        sched_setpollthrottle(held_throttle(n), nullptr);
}
void vorl_getpollthrottle(t_vorl *, symbol *name) { vorl_reply_int(name, sched_setpollthrottle(-1, nullptr)); }
void vorl_setqueuethrottle(t_vorl *, long n)
{
    if (n > 0)
        sched_setqueuethrottle(held_throttle(n), nullptr);
}
void vorl_getqueuethrottle(t_vorl *, symbol *name) { vorl_reply_int(name, sched_setqueuethrottle(-1, nullptr)); }
void vorl_setsysqelemthrottle(t_vorl *, long n)
{
    if (n > 0)
        sysqelem_setthrottle(held_throttle(n), nullptr);
}
void vorl_getsysqelemthrottle(t_vorl *, symbol *name)
{
    long old = 0;
    sysqelem_setthrottle(-1, &old);
    vorl_reply_int(name, old);
}

// Setting the attribute tells its clients, the application's handlers, to re-read their periods.
void vorl_refreshrate(t_vorl *x, double rate)
{
    if (rate != 0)
        object_attr_setfloat(&x->ob, gensym("refreshrate"), rate);
}
void vorl_getrefreshrate(t_vorl *, symbol *name) { vorl_reply_float(name, g_vorl_flushrate); }

vorl_err vorl_loadbangsuspend(t_vorl *, symbol *, long, atom *, atom *returned)
{
    atom_setlong(returned, 0);
    loadbang_suspend();
    return VORL_ERR_NONE;
}
vorl_err vorl_loadbangresume(t_vorl *, symbol *, long, atom *, atom *returned)
{
    atom_setlong(returned, 0);
    loadbang_resume();
    return VORL_ERR_NONE;
}

// The debugger's trace steps no faster than this; it counts milliseconds and cannot go below 0.
void vorl_setautosteptime(t_vorl *, long ms)
{
    vorl::kernel::Settings settings = vorl::kernel::kernel_settings();
    settings.debug_autostepinterval = ms < 0 ? 0 : static_cast<uint64_t>(ms);
    vorl::kernel::kernel_set_settings(settings);
}

void vorl_hidemenubar(t_vorl *) { cocoa_utils_showmenubar(0); }
void vorl_showmenubar(t_vorl *) { cocoa_utils_showmenubar(1); }
void vorl_vorlinwmenu(t_vorl *, long on) { s_display.nostatusitem = on == 0; }

// The cursor is hidden once however often it is asked, so that one "showcursor" always shows it.
void dohidecursor(t_vorl *, symbol *, long, atom *)
{
    if (!s_display.cursorhidden) {
        s_display.cursorhidden = 1;
        cocoa_utils_hidecursor();
    }
}
void doshowcursor(t_vorl *, symbol *, long, atom *)
{
    if (s_display.cursorhidden) {
        s_display.cursorhidden = 0;
        cocoa_utils_showcursor();
    }
}
void vorl_hidecursor(t_vorl *x) { defer(x, vorl::as_method(dohidecursor), nullptr, 0, nullptr); }
void vorl_showcursor(t_vorl *x) { defer(x, vorl::as_method(doshowcursor), nullptr, 0, nullptr); }

// "movecursor" keeps the older message's 16-bit coordinates; "pupdate" takes them whole.
void vorl_movecursor(t_vorl *, long x, long y)
{
    jmouse_setposition_global(static_cast<int16_t>(x), static_cast<int16_t>(y));
}
void vorl_pupdate(t_vorl *, long x, long y) { jmouse_setposition_global(static_cast<int>(x), static_cast<int>(y)); }

void dorefresh(t_vorl *, symbol *, long, atom *)
{
    // A window's refresh may close others, so the list is copied first.
    const std::vector<_jwind *> windows = all_windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        object_method(&(*it)->ob, gensym("refresh"));
}
void vorl_refresh(t_vorl *x) { defer(x, vorl::as_method(dorefresh), nullptr, 0, nullptr); }

void vorl_buffercordstoimage(t_vorl *, long on)
{
    const int8_t flag = on != 0;
    if (flag != s_display.buffercordstoimage) {
        s_display.buffercordstoimage = flag;
        post("buffer cords to image set, reload patcher to take effect");
    }
}
void vorl_maxbuffertoimagesize(t_vorl *, long size) { s_display.maxbuffertoimagesize = size; }
void vorl_setdefaultscrollbarwidth(t_vorl *, long width) { s_display.scrollbarwidth = static_cast<int32_t>(width); }
void vorl_setscrollmultiplier(t_vorl *, double multiplier) { jgraphics_setscrollmultiplier(multiplier); }
void vorl_editmenustatus(t_vorl *) { cocoa_utils_editmenustatus(); }
void vorl_clearvorlwindow(t_vorl *) { vorlwindowcontroller_clearall(); }
void vorl_showstylemap(t_vorl *, long on) { s_display.showstylemap = on != 0; }

}  // namespace

long vorl_cursorhidden() { return s_display.cursorhidden; }

void vorl_add_sched_messages(vorlclass *c)
{
    using vorl::as_method;
    struct Entry {
        const char *name;
        method fn;
        short args[2];
        bool listed;
    };
    const Entry entries[] = {
        {"seteventinterval", as_method(vorl_seteventinterval), {AT_LONG}, true},
        {"geteventinterval", as_method(vorl_geteventinterval), {AT_SYMBOL}, true},
        {"setslop", as_method(vorl_setslop), {AT_FLOAT}, true},
        {"getslop", as_method(vorl_getslop), {AT_SYMBOL}, true},
        {"setpollthrottle", as_method(vorl_setpollthrottle), {AT_LONG}, true},
        {"getpollthrottle", as_method(vorl_getpollthrottle), {AT_SYMBOL}, true},
        {"setqueuethrottle", as_method(vorl_setqueuethrottle), {AT_LONG}, true},
        {"getqueuethrottle", as_method(vorl_getqueuethrottle), {AT_SYMBOL}, true},
        {"setsysqelemthrottle", as_method(vorl_setsysqelemthrottle), {AT_LONG}, true},
        {"getsysqelemthrottle", as_method(vorl_getsysqelemthrottle), {AT_SYMBOL}, true},
        {"refreshrate", as_method(vorl_refreshrate), {AT_FLOAT}, true},
        {"getrefreshrate", as_method(vorl_getrefreshrate), {AT_SYMBOL}, true},
        {"loadbangsuspend", as_method(vorl_loadbangsuspend), {AT_VARARGS_RESULT}, false},
        {"loadbangresume", as_method(vorl_loadbangresume), {AT_VARARGS_RESULT}, false},
        {"setautosteptime", as_method(vorl_setautosteptime), {AT_LONG}, true},
        {"hidemenubar", as_method(vorl_hidemenubar), {}, true},
        {"showmenubar", as_method(vorl_showmenubar), {}, true},
        {"vorlinwmenu", as_method(vorl_vorlinwmenu), {AT_LONG}, true},
        {"hidecursor", as_method(vorl_hidecursor), {}, true},
        {"showcursor", as_method(vorl_showcursor), {}, true},
        {"movecursor", as_method(vorl_movecursor), {AT_LONG_OPT, AT_LONG_OPT}, false},
        {"pupdate", as_method(vorl_pupdate), {AT_LONG, AT_LONG}, true},
        {"refresh", as_method(vorl_refresh), {}, true},
        {"buffercordstoimage", as_method(vorl_buffercordstoimage), {AT_LONG}, false},
        {"maxbuffertoimagesize", as_method(vorl_maxbuffertoimagesize), {AT_LONG}, false},
        {"setdefaultscrollbarwidth", as_method(vorl_setdefaultscrollbarwidth), {AT_LONG}, false},
        {"setscrollmultiplier", as_method(vorl_setscrollmultiplier), {AT_FLOAT}, false},
        {"editmenustatus", as_method(vorl_editmenustatus), {}, false},
        {"clearvorlwindow", as_method(vorl_clearvorlwindow), {}, false},
        {"showstylemap", as_method(vorl_showstylemap), {AT_LONG}, false},
    };
    for (const Entry &e : entries) {
        class_addmethod(c, e.fn, e.name, e.args[0], e.args[1], 0);
        if (e.listed)
            vorl_method_listed(c, e.name);
    }
}
