// mgraphics_atoms.h: what the script objects (the drawing object, its companions and the Image) share:
// reading the atoms of their messages, answering through the returned atom, and finding files by name.
#pragma once

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>

#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/jgraphics.h"
#include "vorl/path.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace vorl::graphics::script {

// A number of a drawing message: an infinite or not-a-number value draws nothing sensible, so it is 0.
inline double finite_float(const atom *a)
{
    const double v = atom_getfloat(a);
    return std::isfinite(v) ? v : 0.0;
}

// Reads up to values.size() atoms as finite floats over the defaults already in values.
inline void read_floats(long argc, const atom *argv, std::span<double> values)
{
    for (long i = 0; i < argc && i < static_cast<long>(values.size()); ++i)
        values[static_cast<size_t>(i)] = finite_float(argv + i);
}

// The text of an atom: a string object's text or a symbol's name; null for anything else.
inline const char *atom_text(const atom *a)
{
    if (atomisstring(a))
        return string_getptr(static_cast<_string *>(atom_getobj(a)));
    return atom_gettype(a) == AT_SYMBOL ? atom_getsym(a)->name : nullptr;
}

// A new "atomarray" of floats into the returned atom, when there is one.
inline void answer_floats(atom *rv, std::initializer_list<double> values)
{
    if (!rv)
        return;
    atom list[8];
    long n = 0;
    for (double v : values)
        atom_setfloat(&list[n++], v);
    atom_setobj(rv, atomarray_new(n, list));
}

inline void answer_symbol(atom *rv, symbol *s)
{
    if (rv)
        atom_setsym(rv, s);
}

inline void answer_matrix(atom *rv, const t_jgraphics_matrix &m)
{
    answer_floats(rv, {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0});
}

// File names given to scripts are cut to fit a buffer of this size.
constexpr size_t file_name_size = 2048;

// Finds a file on the search path by its name alone, copied into name (cut to fit): its folder, or none.
inline std::optional<short> locate_by_name(const char *text, char (&name)[file_name_size])
{
    std::strncpy(name, text, file_name_size - 1);
    name[file_name_size - 1] = '\0';
    short folder = 0;
    uint32_t type = 0;
    if (locatefile_extended(name, &folder, &type, nullptr, 0))
        return std::nullopt;
    return folder;
}

// A script class's messages: each takes the whole message and may answer through the returned atom.
inline void add_script_methods(vorlclass *c, std::initializer_list<std::pair<const char *, method>> methods)
{
    for (const auto &[selector, fn] : methods)
        class_addmethod(c, fn, selector, AT_VARARGS_RESULT, 0);
}

}  // namespace vorl::graphics::script
