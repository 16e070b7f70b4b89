// param_utils_values.cpp: a typed number with its unit, copies of atoms that hold objects, and ramps.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "parameters/utils/param_regex.h"
#include "parameters/utils/param_utils.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/obex.h"
#include "vorl/object.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

void param_utils_get_value_and_unit(const char *text, double *value, char *unit)
{
    if (!text || !*text || !value || !unit)
        return;
    // A copy is upper-cased: the text may be a symbol's, which is shared and must not change.
    std::string upper(text);
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    vorl::parameters::RegexGroups groups;
    // ST stands before S because the first alternative that fits wins; the other way round, "3 ST"
    // would yield the unit S. The number is not scaled by its unit: "2.5 khz" gives 2.5 and "KHZ".
    if (!vorl::parameters::regex_groups("([-+]?[0-9]*\\.?[0-9]+|-INF|) *(ST|HZ|KHZ|DB|S|MS|%|L|R|)", upper.c_str(),
                                        groups)
        || groups.empty())
        return;
    if (groups.size() > 1 && atom_gettype(&groups[1]) == AT_SYMBOL) {
        const std::string found = atom_getsym(&groups[1])->name;
        // Three characters and the terminator fill the four bytes the caller must provide;
        // string::copy writes no terminator itself.
        const std::size_t length = std::min<std::size_t>(found.size(), 3);
        found.copy(unit, length);
        unit[length] = '\0';
    }
    const atom &number = groups[0];
    switch (atom_gettype(&number)) {
    // Text that is no plain number arrives as a symbol: atof turns "-INF" into negative infinity
    // and an empty group into 0.
    case AT_SYMBOL: *value = std::atof(atom_getsym(&number)->name); break;
    case AT_FLOAT: *value = atom_getfloat(&number); break;
    case AT_LONG: *value = static_cast<float>(atom_getlong(&number)); break;
    default: break;
    }
}

namespace {

// A clone of the object an atom holds, the source kept alive while it is copied.
void *retained_clone(object *source)
{
    // Retain and release are paired, so the source's reference count ends where it began.
    object_retain(source);
    void *clone = object_clone(source);
    object_release(source);
    return clone;
}

}  // namespace

long param_utils_atom_fix_objects(const atom *source, atom *destination)
{
    if (!source || !destination)
        return 0;
    if (atom_gettype(source) != AT_OBJECT) {
        *destination = *source;
        return 0;
    }
    auto *held = static_cast<object *>(atom_getobj(source));
    // The destination gets an object of its own, so freeing one side does not affect the other.
    // Nothing here frees the clone; that falls to whoever keeps the destination.
    if (held && (atomisstring(source) || atomisatomarray(source) || atomisdictionary(source)))
        atom_setobj(destination, retained_clone(held));
    else
        atom_setsym(destination, gensym(""));
    return 0;
}

long param_utils_atom_fix_objects_legacy(atom *source, atom *destination, long free_source)
{
    if (!source || !destination)
        return 0;
    if (atom_gettype(source) != AT_OBJECT) {
        *destination = *source;
        return 0;
    }
    auto *held = static_cast<object *>(atom_getobj(source));
    if (held && atomisstring(source)) {
        const char *text = string_getptr(reinterpret_cast<_string *>(held));
        // The symbol must be made before the string is freed, because the text pointer leads into
        // the string object.
        atom_setsym(destination, gensym(text ? text : ""));
        if (free_source) {
            object_free(held);
            // Replaces the pointer to the freed object, so that the source atom cannot be used to
            // reach or free it again.
            atom_setsym(source, gensym(""));
        }
    } else if (held && atomisdictionary(source)) {
        // free_source has no effect on this branch: the source dictionary stays with the caller.
        atom_setobj(destination, retained_clone(held));
    } else {
        atom_setsym(destination, gensym(""));
    }
    return 0;
}

void param_utils_set_rampstate(param_rampstate *ramp, double from, double to, double now, double duration)
{
    if (!ramp)
        return;
    // Avoids a division by zero. The rate then equals the whole difference, while the time left
    // below stays 0, so the first update makes the full jump and ends the ramp.
    const double span = duration == 0 ? 1 : duration;
    // From 0 to 10 over 100 ms the rate is 0.1. Equal ends give 0, which is the idle state.
    ramp->rate = to == from ? 0 : (to - from) / span;
    ramp->remaining = duration;
    ramp->last = now;
}

long param_utils_update_value_from_rampstate(double *value, param_rampstate *ramp, double now)
{
    if (!value || !ramp)
        return 0;
    const double elapsed = now - ramp->last;
    double step = 0;
    if (elapsed > 0) {
        // Capped at the time left so that a late update cannot overshoot: at 0.1 per ms with 20 ms
        // left, a call 50 ms later adds 2, not 5. The step is 0 for a ramp of duration 0, and the
        // whole rate is then added.
        step = std::min(elapsed, ramp->remaining);
        *value += step == 0 ? ramp->rate : ramp->rate * step;
    } else {
        *value += ramp->rate;
    }
    ramp->remaining -= step;
    ramp->last = now;
    // With the rate at 0, further calls add nothing, so updating a finished ramp leaves the value
    // alone.
    if (ramp->remaining <= 0)
        ramp->rate = 0;
    return 0;
}
