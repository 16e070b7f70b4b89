// setclock.cpp: settable clocks. A setclock keeps a time that follows an outside source by its mode
// ("pass": the time received; "add": advanced by what it receives; "mul": the scheduler's time scaled;
// "interp": interpolated between received times) and fires the clocks scheduled on it as its time
// passes theirs. Boxes of one name share the first one's time; the others forward to it. Setclocks
// belong to the thread that runs the patchers (the main or timer thread); the clocks on their lists are
// changed under their scheduler's list mutex, as clock_unset expects.
#include "vorl/setclock.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "kernel/sched/clock.h"
#include "kernel/sched/scheduler.h"
#include "kernel/sched/setclock.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/oldstyle.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

struct setclock {
    object ob;
    vorlclock *ticker;    // the setclock's own clock, function setclock_tick
    vorlclock *clocks;    // scheduled on this setclock, ascending by time (their logical time)
    symbol *name;
    int64_t mode;
    double time;
    double lastreal;      // modes 5 and 6: the scheduler time of the last input or start
    double multiplier;    // mode 6; never 0
    double interval;      // the ticker's period, 0.001 to 50000 ms
    double increment;     // modes 5 and 6: added per tick (mode 5 in 1/1024 ms)
    double accumulator;   // mode 5: time in 1/1024 ms
    double lastinput;     // mode 5
    double lastvalue;     // mode 5
    setclock *master;     // the ticker runs on the master's time instead of the scheduler's
    setclock *next;       // the process-wide list
    setclock *owner;      // the setclock owning the name, when this one only forwards
    symbol *modesym;
    outlet *out;
};

namespace {

enum Mode : int64_t { invalid = 0, pass = 1, add = 2, plain = 3, ext = 4, interp = 5, mul = 6, smpte = 7 };

constexpr double default_interval = 5.0;
constexpr double shortest_interval = 0.001;
constexpr double longest_interval = 50000.0;

setclock *s_setclocks = nullptr;
vorlclass *s_setclock_class = nullptr;

setclock *target(setclock *x) { return x->owner ? x->owner : x; }

bool has_ticking_mode(const setclock *x) { return x->mode >= plain; }

// Modes whose time is their own; the others answer 0 or the scheduler's.
bool keeps_own_time(int64_t mode) { return mode == pass || mode == add || mode == mul; }

double clamp_interval(double value) { return std::clamp(value, shortest_interval, longest_interval); }

// Links c into x's list at time t, after every clock due then or earlier.
void link_clock(setclock *x, vorlclock *c, double t)
{
    clock_unset(c);
    vorl::sched::ListLock lock(c->sched);
    vorlclock **link = &x->clocks;
    while (*link && (*link)->logical <= t)
        link = &(*link)->next;
    c->next = *link;
    *link = c;
    c->logical = c->due = t;
    std::atomic_ref(c->list).store(&x->clocks, std::memory_order_relaxed);
}

// Takes the first clock off x's list when its time is not later than limit; null when there is none.
vorlclock *take_first(setclock *x, double limit)
{
    for (;;) {
        vorlclock *c = x->clocks;
        if (!c || c->logical > limit)
            return nullptr;
        vorl::sched::ListLock lock(c->sched);
        if (x->clocks != c)
            continue;  // another thread unset it meanwhile
        x->clocks = c->next;
        c->next = nullptr;
        std::atomic_ref(c->list).store(nullptr, std::memory_order_relaxed);
        return c;
    }
}

// Fires, in order, the clocks whose time is not later than limit, each with the setclock's time at its own.
void fire_due(setclock *x, double limit)
{
    while (vorlclock *c = take_first(x, limit)) {
        x->time = c->logical;
        c->function(c->argument);
    }
}

// The ticker again interval ms later, on the master's time or the scheduler's.
void retick(setclock *x, double delay)
{
    if (x->master)
        setclock_fdelay(x->master, x->ticker, delay);
    else
        clock_fdelay(x->ticker, delay);
}

double source_time(const setclock *x)
{
    switch (x->mode) {
    case pass:
    case add:
    case mul:
        return x->time;
    case interp:
        return clock_returntime();
    default:
        return 0.0;
    }
}

double updated_time(setclock *x, double source)
{
    switch (x->mode) {
    case pass:
        return source;
    case interp:
        x->accumulator += x->increment;
        return std::min(x->lastvalue + x->lastinput - 1.0, x->accumulator / 1024.0);
    case mul:
        x->lastreal = source;
        return x->time + x->increment;
    default:
        return x->time;  // "add" changes only by what it receives; the modes without a source are inert
    }
}

void setclock_tick(setclock *x)
{
    const double t = updated_time(x, source_time(x));
    fire_due(x, t);
    x->time = t;
    if (has_ticking_mode(x))
        retick(x, x->interval);
}

void set_multiplier(setclock *x, double multiplier)
{
    x->multiplier = multiplier == 0.0 ? 1.0 : multiplier;
    x->increment = x->interval / x->multiplier;
    x->accumulator = 0.0;
}

int64_t setclock_symtomode(symbol *s)
{
    struct Named {
        const char *name;
        Mode mode;
    };
    static const Named modes[] = {{"", pass},  {"pass", pass},     {"add", add}, {"ext", ext},
                                  {"interp", interp}, {"mul", mul}, {"smpte", smpte}};
    for (const Named &m : modes)
        if (s == gensym(m.name))
            return m.mode;
    object_error(nullptr, "setclock: no mode %s", s->name);
    return invalid;
}

void setclock_setup(setclock *x)
{
    x->ticker = clock_new(x, vorl::as_method(setclock_tick));
    x->name->thing = x;
    x->mode = setclock_symtomode(x->modesym);
    switch (x->mode) {
    case plain:
    case ext:
    case smpte:
        x->time = x->lastreal = 0.0;
        break;
    case mul:
        x->time = x->lastreal = clock_returntime();
        set_multiplier(x, x->multiplier);
        break;
    default:
        break;
    }
    if (x->mode == plain || x->mode == ext || x->mode == mul || x->mode == smpte)
        clock_fdelay(x->ticker, 0.0);
}

bool is_setclock(void *thing)
{
    return vorl::object_isvalid(static_cast<object *>(thing)) && object_classname(thing) == gensym("setclock");
}

// Messages.

void setclock_float(setclock *box, double value)
{
    setclock *x = target(box);
    switch (x->mode) {
    case pass:
        x->time = value;
        setclock_tick(x);
        break;
    case add:
        x->time += value;
        setclock_tick(x);
        break;
    case interp: {
        const double reached = x->lastvalue + x->lastinput - 1.0;
        x->time = reached;
        fire_due(x, reached);
        x->time = reached + 1.0;
        x->lastinput = value;
        const double now = clock_returntime();
        const double elapsed = now - x->lastreal > 0.0 ? now - x->lastreal : 1.0;
        x->increment = value * x->interval * 1024.0 / elapsed;
        x->accumulator = 1024.0 * x->time;
        x->lastreal = now;
        x->lastvalue = x->time;
        retick(x, 0.0);
        break;
    }
    case mul:
        if (value != 0.0) {
            set_multiplier(x, value);
            retick(x, 0.0);
        }
        break;
    default:
        break;
    }
}

void setclock_int(setclock *box, long value) { setclock_float(box, static_cast<double>(value)); }

void setclock_ft1(setclock *box, double value)
{
    setclock *x = target(box);
    x->interval = clamp_interval(value);
    if (x->mode == mul)
        set_multiplier(x, x->multiplier);
}

void setclock_set(setclock *box, double value)
{
    setclock *x = target(box);
    if (x->mode == pass || x->mode == add)
        x->time = value;
    else
        x->time += value;
    setclock_tick(x);
}

void setclock_bang(setclock *box)
{
    setclock *x = target(box);
    if (x->mode != invalid)
        outlet_float(box->out, x->time);
}

void setclock_clock(setclock *box, symbol *s)
{
    setclock *x = target(box);
    setclock *master = nullptr;
    if (s && s != gensym("")) {
        object *bound = vorl::symbol_boundobject(s);
        if (!is_setclock(bound)) {
            object_error(&box->ob, "%s not a setclock", s->name);
            return;
        }
        master = target(reinterpret_cast<setclock *>(bound));
    }
    if (x->mode == invalid)
        return;
    x->master = master;
    if (has_ticking_mode(x)) {
        clock_unset(x->ticker);
        if (master)
            setclock_fdelay(master, x->ticker, 0.0);
    }
}

void setclock_reset(setclock *box, double value)
{
    setclock *x = target(box);
    if (x->mode == interp)
        x->accumulator = x->lastvalue = x->time = x->lastreal = value;
}

void setclock_dblclick(setclock *box)
{
    setclock *x = target(box);
    post("setclock %s at %.4f:", x->name->name, x->time);
    long n = 0;
    for (vorlclock *c = x->clocks; c; c = c->next) {
        symbol *owner = vorl::object_isvalid(static_cast<object *>(c->argument)) ? object_classname(c->argument)
                                                                                : gensym("");
        post(" %ld time %.4f fun %lx owner %s", n++, c->logical,
             static_cast<unsigned long>(reinterpret_cast<uintptr_t>(c->function)), owner->name);
    }
}

void setclock_assist(setclock *, void *, long message, long index, char *text)
{
    const char *line = message == 2 ? " Current Time of Clock (bang Message)"
                                    : index == 0 ? " Time Values or Adjustments" : " Time Update Interval";
    std::snprintf(text, 512, "%s", line);
}

void *setclock_new(symbol *, long argc, atom *argv)
{
    if (argc < 1 || argv[0].type != AT_SYMBOL) {
        object_error(nullptr, "setclock: bad arguments");
        return nullptr;
    }
    auto *x = static_cast<setclock *>(object_alloc(s_setclock_class));
    if (!x)
        return nullptr;
    floatin(x, 1);
    x->out = floatout(x);
    x->name = atom_getsym(&argv[0]);
    x->modesym = argc > 1 && argv[1].type == AT_SYMBOL ? atom_getsym(&argv[1]) : gensym("");
    x->multiplier = argc > 2 ? atom_getfloat(&argv[2]) : 1.0;
    if (x->multiplier == 0.0)
        x->multiplier = 1.0;
    x->interval = default_interval;
    if (object *bound = vorl::symbol_boundobject(x->name); is_setclock(bound))
        x->owner = target(reinterpret_cast<setclock *>(bound));
    else if (x->name->thing)
        object_error(&x->ob, "%s in use", x->name->name);
    else
        setclock_setup(x);
    x->next = s_setclocks;
    s_setclocks = x;
    return x;
}

void setclock_free(setclock *x)
{
    while (take_first(x, std::numeric_limits<double>::infinity())) {
        // none of them fires
    }
    if (x->master && x->ticker)
        clock_unset(x->ticker);
    if (x->ticker)
        clock_free(x->ticker);
    setclock *heir = nullptr;
    for (setclock *other = s_setclocks; other; other = other->next) {
        if (other == x || other->owner != x)
            continue;
        if (!heir) {
            heir = other;
            heir->owner = nullptr;
            setclock_setup(heir);
        } else {
            other->owner = heir;
        }
    }
    if (!heir && !x->owner && x->name && x->name->thing == x)
        x->name->thing = nullptr;
    for (setclock **link = &s_setclocks; *link; link = &(*link)->next)
        if (*link == x) {
            *link = x->next;
            break;
        }
}

}  // namespace

void setclock_fdelay(setclock *x, vorlclock *c, double ms)
{
    if (!c->sched)
        return;  // a clock without a scheduler is never set
    if (!x) {
        clock_fdelay(c, ms);
        return;
    }
    x = target(x);
    link_clock(x, c, x->time + ms);
}

void setclock_delay(setclock *x, vorlclock *c, long ms) { setclock_fdelay(x, c, static_cast<double>(ms)); }

void setclock_unset(setclock *, vorlclock *c) { clock_unset(c); }

double setclock_fgettime(setclock *x)
{
    if (x) {
        x = target(x);
        if (keeps_own_time(x->mode))
            return x->time;
        if (x->mode == plain || x->mode == ext || x->mode == smpte)
            return 0.0;
    }
    return clock_returntime();
}

long setclock_gettime(setclock *x) { return static_cast<long>(setclock_fgettime(x)); }

void setclock_getftime(setclock *x, double *time) { *time = setclock_fgettime(x); }

void setclock_initclass()
{
    if (s_setclock_class)
        return;
    vorlclass *c = class_new("setclock", vorl::as_method(setclock_new), vorl::as_method(setclock_free),
                             sizeof(setclock), nullptr, AT_VARARGS, 0);
    if (!c)
        return;
    class_addmethod(c, vorl::as_method(setclock_int), "int", AT_LONG, 0);
    class_addmethod(c, vorl::as_method(setclock_float), "float", AT_FLOAT, 0);
    class_addmethod(c, vorl::as_method(setclock_ft1), "ft1", AT_FLOAT, 0);
    class_addmethod(c, vorl::as_method(setclock_set), "set", AT_FLOAT, 0);
    class_addmethod(c, vorl::as_method(setclock_bang), "bang", 0);
    class_addmethod(c, vorl::as_method(setclock_clock), "clock", AT_SYMBOL_OPT, 0);
    class_addmethod(c, vorl::as_method(setclock_reset), "reset", AT_FLOAT_OPT, 0);
    class_addmethod(c, vorl::as_method(setclock_dblclick), "dblclick", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(setclock_assist), "assist", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(setclock_fdelay), "fdelay", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(setclock_delay), "delay", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(setclock_unset), "unset", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    s_setclock_class = c;
}
