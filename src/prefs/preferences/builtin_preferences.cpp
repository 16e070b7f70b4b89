// builtin_preferences.cpp: the built-in preferences, each a 64-bit value of its own read and written
// through its attribute's accessors.
#include "prefs/preferences/builtin_preferences.h"

#include "kernel/base/method_cast.h"
#include "prefs/preferences/preferences.h"
#include "vorl/atom.h"

namespace {

constexpr long kLastUsed = 2;

long s_patchingmargin = kLastUsed;
long s_autolockunselected = kLastUsed;

template <long *Value>
long get_value(object *, void *, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc))
        return -1;
    atom_setlong(*av, *Value);
    return 0;
}

template <long *Value>
long set_value(object *, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    *Value = atom_getlong(av);
    return 0;
}

template <long *Value>
void define_long(const char *name, const char *label, const char *category)
{
    preferences_define(name, "long", label, "enumindex", category, 0, vorl::as_method(get_value<Value>),
                       vorl::as_method(set_value<Value>), 0);
}

}  // namespace

void preferences_vorlclass(vorlclass *)
{
    define_long<&s_patchingmargin>("patchingmargin", "Patching Margin", "Patching");
    define_long<&s_autolockunselected>("autolockunselected", "Operate While Unlocked", "Patching");
}
