// overdrive.cpp: the overdrive state of the process. The attribute's setter is the one place that
// changes it: it tells the scheduler, shows the choice on the command "overdrive" and lets the user
// choose only while no lock holds it. The state lives on the main thread; the scheduler reads its own
// flag.
#include "app/core/overdrive.h"

#include <cstdint>

#include "app/core/vorl_object.h"
#include "kernel/base/method_cast.h"
#include "kernel/sched/scheduler.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/menu.h"
#include "vorl/symbol.h"

namespace {

// wanted is the value last set, locks the number of locks now held, and saved the state found by
// the outermost lock, which the last unlock brings back.
struct Overdrive {
    int8_t wanted = 0;
    int8_t locks = 0;
    int8_t saved = 0;
};
Overdrive s_overdrive;

vorl_err overdrive_get(t_vorl *, object *, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != VORL_ERR_NONE)
        return VORL_ERR_OUT_OF_MEM;
    // Reads the scheduler's flag itself; "checkpreempt" answers the wanted value instead.
    atom_setlong(*av, g_vorl_preempt);
    return VORL_ERR_NONE;
}

vorl_err overdrive_set(t_vorl *, object *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return VORL_ERR_GENERIC;
    // Reduced to 0 or 1, so setting 5 stores 1; vorl_lockoverdrive compares the flag with exactly
    // 1.
    const int8_t on = atom_getlong(av) != 0;
    // The scheduler is told both the old and the new state, so this must come before the flag is
    // overwritten.
    sched_preempt(g_vorl_preempt, on);
    g_vorl_preempt = on;
    s_overdrive.wanted = on;
    symbol *command = gensym("overdrive");
    jmenu_command_setstate(command, on);
    // The lock functions change the count before they call the setter, so the command is greyed by
    // the first lock and freed by the last unlock.
    jmenu_command_enable(command, s_overdrive.locks == 0);
    return VORL_ERR_NONE;
}

// Goes through the attribute, so that overdrive_set does all the work; without a bound object
// nothing changes.
void set_overdrive(long on)
{
    if (object *vorl = vorl_bound_object())
        object_attr_setlong(vorl, gensym("overdrive"), on);
}

void vorl_preempt(t_vorl *, long on) { set_overdrive(on != 0); }
void vorl_checkpreempt(t_vorl *, symbol *name) { vorl_reply_int(name, s_overdrive.wanted); }
void lock_message(t_vorl *, long flag) { vorl_lockoverdrive(flag); }
void unlock_message(t_vorl *, long flag) { vorl_unlockoverdrive(flag); }

}  // namespace

void vorl_lockoverdrive(long flag)
{
    const int8_t current = g_vorl_preempt;
    // Inner locks must not save, or the user's state would be replaced by one that an outer lock
    // forced.
    if (s_overdrive.locks == 0)
        s_overdrive.saved = current;
    // The outermost lock takes the flag as it is; an inner one cannot switch a running overdrive
    // off. After lock(1), lock(0) gives 0 || (1 && 1), so it stays on.
    const long on = flag != 0 || (s_overdrive.locks != 0 && current == 1);
    ++s_overdrive.locks;
    set_overdrive(on);
}

void vorl_unlockoverdrive(long flag)
{
    --s_overdrive.locks;
    long on = 0;
    // With overdrive on, lock(0) saves 1 and switches it off; the matching unlock brings the count
    // to 0 and sets 1 again. A surplus unlock is held at 0 and sets the saved state once more.
    if (s_overdrive.locks <= 0) {
        s_overdrive.locks = 0;
        on = s_overdrive.saved;
    } else {
        on = !(g_vorl_preempt != 0 && flag != 0);
    }
    set_overdrive(on);
}

long vorl_overdrive_lockcount() { return s_overdrive.locks; }
long vorl_overdrive_current() { return g_vorl_preempt; }
long vorl_overdrive_wanted() { return s_overdrive.wanted; }

void vorl_add_overdrive_messages(vorlclass *c)
{
    using vorl::as_method;
    class_addattr(c, static_cast<object *>(attribute_new("overdrive", _common_symbols->s_char, 0,
                                                         as_method(overdrive_get), as_method(overdrive_set))));
    class_attr_addattr_parse(c, "overdrive", "invisible", _common_symbols->s_long, 0, "1");
    class_addmethod(c, as_method(vorl_preempt), "preempt", AT_LONG, 0);
    class_addmethod(c, as_method(vorl_checkpreempt), "checkpreempt", AT_SYMBOL, 0);
    class_addmethod(c, as_method(lock_message), "lockoverdrive", AT_DIRECT, 0);
    class_addmethod(c, as_method(unlock_message), "unlockoverdrive", AT_DIRECT, 0);
    // The two lock messages are registered above but not passed to this listing.
    for (const char *name : {"preempt", "checkpreempt"})
        vorl_method_listed(c, name);
}
