// builtin_preferences.cpp: the built-in preferences, each a 64-bit value of its own read and written
// through its attribute's accessors.
#include "prefs/preferences/builtin_preferences.h"

#include <algorithm>
#include <climits>

#include "kernel/base/method_cast.h"
#include "prefs/preferences/preferences.h"
#include "vorl/atom.h"

namespace {

constexpr long kLastUsed = 2;

long s_patchingmargin = kLastUsed;
long s_autolockunselected = kLastUsed;
long s_wiggletime = 350;  // ms of a new connection's settling animation
long s_export_dpi = 72;   // dots per inch of exported pictures of patchers
long s_prioritizepatchlines = 0;
long s_disableschedstop = 0;  // 1: the scheduler cannot be stopped from the menu

template <long *Value>
long get_value(object *, void *, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc))
        return -1;
    atom_setlong(*av, *Value);
    return 0;
}

// Values outside [Low, High] are held at the nearer limit.
template <long *Value, long Low, long High>
long set_value(object *, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    *Value = std::clamp<long>(static_cast<long>(atom_getlong(av)), Low, High);
    return 0;
}

template <long *Value, long Low = LONG_MIN, long High = LONG_MAX>
void define_long(const char *name, const char *label, const char *style, const char *category)
{
    preferences_define(name, "long", label, style, category, 0, vorl::as_method(get_value<Value>),
                       vorl::as_method(set_value<Value, Low, High>), 0);
}

}  // namespace

void preferences_vorlclass(vorlclass *)
{
    define_long<&s_patchingmargin>("patchingmargin", "Patching Margin", "enumindex", "Patching");
    define_long<&s_autolockunselected>("autolockunselected", "Operate While Unlocked", "enumindex", "Patching");
    define_long<&s_wiggletime, 0, 1500>("wiggletime", "Patch Cord Wiggle Time (ms)", nullptr, "Patching");
    define_long<&s_export_dpi>("export_dpi", "Export Image Resolution (dpi)", nullptr, "Patching");
    define_long<&s_prioritizepatchlines, 0, 1>("prioritizepatchlines", "Prioritize Patch Cords", "onoff", "Patching");
    define_long<&s_disableschedstop, 0, 1>("disableschedstop", "Disable Stopping the Scheduler", "onoff", "Scheduler");
}

namespace vorl::prefs {

long prioritizepatchlines() { return s_prioritizepatchlines; }

}  // namespace vorl::prefs
