// builtin_values.h: the accessor forms the built-in preferences share: a value of its own read and
// written through its attribute, clamped or on/off, and a mirror of another attribute of the global
// object. Each has the attribute getter and setter form of the object model.
#pragma once

#include <algorithm>

#include "prefs/preferences/preferences.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"

namespace vorl::prefs::builtin {

template <class T>
long answer_long(T value, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc))
        return -1;
    atom_setlong(*av, static_cast<long>(value));
    return 0;
}

inline long answer_float(double value, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc))
        return -1;
    atom_setfloat(*av, value);
    return 0;
}

inline long answer_symbol(symbol *value, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc))
        return -1;
    atom_setsym(*av, value ? value : gensym(""));
    return 0;
}

template <auto *Value>
long get_value(object *, void *, long *ac, atom **av)
{
    return answer_long(*Value, ac, av);
}

// Values outside [Low, High] are held at the nearer limit.
template <auto *Value, long Low, long High>
long set_value(object *, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    using T = std::remove_reference_t<decltype(*Value)>;
    *Value = static_cast<T>(std::clamp<long>(static_cast<long>(atom_getlong(av)), Low, High));
    return 0;
}

// An on/off preference: any non-zero value is on.
template <long *Value>
long set_option(object *, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    *Value = atom_getlong(av) != 0;
    return 0;
}

template <symbol **Value>
long get_symbol(object *, void *, long *ac, atom **av)
{
    return answer_symbol(*Value, ac, av);
}

// A preference that reads and writes another attribute of the global object; without one there the
// read answers 0 and the write does nothing.
inline long mirrored_long(const char *name, long *ac, atom **av)
{
    return answer_long(object_attr_getlong(preferences_object(), gensym(name)), ac, av);
}
inline long mirrored_float(const char *name, long *ac, atom **av)
{
    return answer_float(object_attr_getfloat(preferences_object(), gensym(name)), ac, av);
}
inline void mirror_long(const char *name, long value)
{
    object_attr_setlong(preferences_object(), gensym(name), value);
}
inline void mirror_float(const char *name, double value)
{
    object_attr_setfloat(preferences_object(), gensym(name), value);
}

}  // namespace vorl::prefs::builtin
