// console_settings.cpp: the console window's settings and the "Console" preferences over them.
#include "app/console/console_settings.h"

#include <algorithm>

#include "app/console/vorlviewerbox.h"
#include "app/console/vorlwindow.h"
#include "app/console/vorlwindowcontroller.h"
#include "kernel/base/method_cast.h"
#include "prefs/preferences/preferences.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/core.h"
#include "vorl/jpatcher_api.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::console {

namespace {

// Holds the console window's settings in one process-wide record and offers them as preferences
// through getter and setter functions. A getter allocates atoms and fills them with the current
// value, for the rectangle preferably the open window's. A setter stores the new value, and font
// and queue size changes are also passed on to a console that already exists. Refused sizes travel
// back as -1 with the old value kept.
constexpr double kMinimumSide = 100;
constexpr long kMinimumQueue = 10000;

bool hosted() { return (vorl_target_flags_get() & VORL_TARGET_HOSTED) != 0; }

// The console that exists, without making one.
t_vorlwindow *existing_console()
{
    return static_cast<t_vorlwindow *>(gensym("__vorlwindow__")->thing);
}

// Gives a getter room for count atoms. The allocation flag is dropped, so nothing here frees them;
// on failure the getters return -1 before touching *av.
long answer(long *ac, atom **av, long count)
{
    char alloc = 0;
    return atom_alloc_array(count, ac, av, &alloc) ? -1 : 0;
}

long get_rect(object *, void *, long *ac, atom **av)
{
    if (answer(ac, av, 4))
        return -1;
    // The stored rectangle is the fallback: r is read from the view only when the stand-alone
    // controller has both a patcher and a view.
    t_rect r = console_settings().rect;
    if (const t_vorlwindowcontroller *c = vorlwindowcontroller_standalone(); c && c->patcher && c->patcherview)
        object_attr_get_rect(c->patcherview, gensym("rect"), &r);
    atom_setfloat(*av, r.x);
    atom_setfloat(*av + 1, r.y);
    atom_setfloat(*av + 2, r.width);
    atom_setfloat(*av + 3, r.height);
    return 0;
}

long set_rect(object *, void *, long ac, atom *av)
{
    if (ac < 4 || !av)
        return -1;
    console_setrect({atom_getfloat(av), atom_getfloat(av + 1), atom_getfloat(av + 2), atom_getfloat(av + 3)});
    return 0;
}

// Each caller passes only the half that changed, with a null name or a size of -1 for the other.
// The record lives in this call's frame, so its address must not be kept after the notification.
void notify_font(symbol *name, double size)
{
    t_vorlviewerbox_font font{name, size};
    if (t_vorlwindow *console = existing_console())
        object_notify(console, gensym("font"), &font);
}

long get_fontname(object *, void *, long *ac, atom **av)
{
    if (answer(ac, av, 1))
        return -1;
    atom_setsym(*av, console_fontname());
    return 0;
}

long set_fontname(object *, void *, long ac, atom *av)
{
    symbol *name = ac > 0 ? atom_getsym(av) : nullptr;
    // An empty or absent name keeps the old font but still answers 0.
    if (!name || !name->name[0])
        return 0;
    console_settings().fontname = name;
    notify_font(name, -1.0);
    return 0;
}

long get_fontsize(object *, void *, long *ac, atom **av)
{
    if (answer(ac, av, 1))
        return -1;
    atom_setfloat(*av, console_settings().fontsize);
    return 0;
}

long set_fontsize(object *, void *, long ac, atom *av)
{
    const double size = ac > 0 ? atom_getfloat(av) : 0;
    if (size > 0) {
        console_settings().fontsize = size;
        notify_font(nullptr, size);
    }
    return 0;
}

template <auto Read>
long get_long(object *, void *, long *ac, atom **av)
{
    if (answer(ac, av, 1))
        return -1;
    atom_setlong(*av, Read());
    return 0;
}

// Hands back the result of Write, so a refused size reaches the caller as -1.
template <auto Write>
long set_long(object *, void *, long ac, atom *av)
{
    return ac > 0 ? Write(static_cast<long>(atom_getlong(av))) : -1;
}

// The field is a template argument because the getter's signature has no place to name it; each
// option so gets its own function to register.
template <char ConsoleSettings::*Option>
long get_option(object *, void *, long *ac, atom **av)
{
    if (answer(ac, av, 1))
        return -1;
    atom_setlong(*av, console_settings().*Option);
    return 0;
}

template <char ConsoleSettings::*Option>
long set_option(object *, void *, long ac, atom *av)
{
    // Stores only 0 or 1: a value of 5 becomes 1.
    if (ac > 0)
        console_settings().*Option = atom_getlong(av) != 0;
    return 0;
}

void define(const char *name, const char *type, const char *label, const char *style, method get, method set,
            bool invisible)
{
    preferences_define(name, type, label, style, "Console", 0, get, set, 0);
    if (invisible)
        class_attr_addattr_parse(preferences_class(), name, "invisible", gensym("long"), 0, "1");
}

template <char ConsoleSettings::*Option>
void define_option(const char *name, const char *label)
{
    define(name, "char", label, "onoff", as_method(get_option<Option>), as_method(set_option<Option>), true);
}

long queuesize() { return console_settings().queuesize; }
long dequeuesize() { return dequeue_size(); }

}  // namespace

ConsoleSettings &console_settings()
{
    static ConsoleSettings settings;
    return settings;
}

symbol *console_fontname()
{
    symbol *name = console_settings().fontname;
    return name ? name : gensym("Arial");
}

void console_setrect(t_rect rect)
{
    rect.width = std::max(rect.width, kMinimumSide);
    rect.height = std::max(rect.height, kMinimumSide);
    console_settings().rect = rect;
}

// Refuses sizes below the minimum, so 9999 answers -1 and changes nothing. Without a console there
// is no queue to resize, and only the setting is stored.
long console_setqueuesize(long size)
{
    if (size < kMinimumQueue)
        return -1;
    ConsoleSettings &settings = console_settings();
    t_vorlwindow *console = existing_console();
    if (!console) {
        settings.queuesize = size;
        return 0;
    }
    if (size == settings.queuesize)
        return 0;
    settings.queuesize = size;
    Postqueue &queue = vorlwindow_queue(console);
    if (queue.capacity() != size)
        queue.set_capacity(static_cast<int>(size));
    return 0;
}

// This size lives outside the settings record, which is why its getter reads dequeue_size()
// instead of a field.
long console_setdequeuesize(long size)
{
    if (size < kDequeueSize)
        return -1;
    set_dequeue_size(static_cast<int>(size));
    return 0;
}

void console_define_preferences()
{
    const bool zarn = hosted();
    // Hosted and stand-alone runs use different preference names for the rectangle, so each can
    // have its own saved place, although both names lead to the same field.
    define(zarn ? "vorlforzarnwindow_rect" : "vorlwindow_rect", "atom",
           zarn ? "Vorl for Zarn Console Location" : "Vorl Console Location", "rect", as_method(get_rect),
           as_method(set_rect), true);
    define("vorlwindow_fontname", "symbol", "Vorl Console Font Name", "font", as_method(get_fontname),
           as_method(set_fontname), false);
    define("vorlwindow_fontsize", "long", "Vorl Console Font Size", nullptr, as_method(get_fontsize),
           as_method(set_fontsize), false);
    define("vorlwindow_dequeuesize", "long", "Vorl Console Dequeue Chunk Size", nullptr,
           as_method(get_long<dequeuesize>), as_method(set_long<console_setdequeuesize>), false);
    define("vorlwindow_queuesize", "long", "Vorl Console Queue Size", nullptr, as_method(get_long<queuesize>),
           as_method(set_long<console_setqueuesize>), false);
    define_option<&ConsoleSettings::showtimestamps>("vorlwindow_showtime", "Vorl Console Show Message Time");
    define_option<&ConsoleSettings::showonlyerrors>("vorlwindow_showonlyerrors", "Vorl Console Show Only Errors");
    define_option<&ConsoleSettings::showrepl>("vorlwindow_showrepl", "Vorl Console Show REPL");
    if (zarn)
        define_option<&ConsoleSettings::showreplinhosted>("vorlwindow_showreplinzarn", "Vorl Console Show REPL");
    // Defined directly because define() would put it under "Console"; this one belongs to
    // "Windows" and is not marked invisible.
    preferences_define("vorlatstartup", "char", "Vorl Console at Startup", "onoff", "Windows", 0,
                       as_method(get_option<&ConsoleSettings::startupwind>),
                       as_method(set_option<&ConsoleSettings::startupwind>), 0);
}

}  // namespace vorl::console
