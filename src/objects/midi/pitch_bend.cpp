// pitch_bend.cpp: pitch-bend values into bytes and back, by "hires" mode, and the attribute itself.
#include "objects/midi/pitch_bend.h"

#include <algorithm>
#include <cmath>

#include "objects/common/box_conventions.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace vorl::objects::midi {

namespace {

// Turns a pitch bend into two 7-bit data bytes and back, with one mode number choosing the value's
// form. In modes 1 and 2 both directions work on a signed 14-bit offset from the center, so a
// value written by bend_bytes reads back through bend_value up to rounding. Other modes use the
// high byte alone. Nothing is stored here: callers pass the mode each time, usually from the field
// that add_hires_attribute exposes.
constexpr long center = 8192;

}  // namespace

BendBytes bend_bytes(int64_t hires, const atom &value)
{
    if (hires == 1) {
        const double f = std::clamp(atom_getfloat(&value), -1.0, 1.0);
        // A NaN stays NaN through the clamp; it bends nowhere.
        const long v = std::isnan(f) ? 0 : std::lround(f < 0 ? f * center : f * (center - 1));
        // The center is a multiple of 128, so the low seven bits are the same before and after
        // adding it. For 0.5, v is 4096, giving lsb 0 and msb 96.
        return {v & 127, ((v + center) >> 7) & 127};
    }
    const int64_t n = atom_gettype(&value) == AT_FLOAT ? truncated(atom_getfloat(&value)) : atom_getlong(&value);
    if (hires == 2) {
        const long v = static_cast<long>(std::clamp<int64_t>(n, -center, center - 1));
        return {v & 127, (v + center) >> 7};
    }
    return {0, static_cast<long>(std::clamp<int64_t>(n, 0, 127))};
}

atom bend_value(int64_t hires, long lsb, long msb)
{
    atom a;
    const long v = msb * 128 + lsb;
    if (hires == 1) {
        const double d = v - center;
        // Each side has its own divisor, mirroring bend_bytes, so bytes 0, 0 give exactly -1 and
        // 127, 127 exactly 1.
        atom_setfloat(&a, v < center ? d / center : v == center ? 0.0 : d / (center - 1));
    } else if (hires == 2) {
        atom_setlong(&a, v - center);
    } else {
        atom_setlong(&a, msb);
    }
    return a;
}

void add_hires_attribute(vorlclass *c, symbol *type, long offset)
{
    class_addattr(c, static_cast<object *>(attr_offset_new("hires", type, 0, nullptr, nullptr, offset)));
    class_attr_addattr_parse(c, "hires", "basic", _common_symbols->s_long, 0, "1");
    class_attr_addattr_parse(c, "hires", "category", _common_symbols->s_symbol, 0, "Behavior");
    class_attr_addattr_parse(c, "hires", "style", _common_symbols->s_symbol, 0, "enumindex");
    // The "enumindex" style stores the menu position, so this order must match the mode numbers.
    atom modes[3];
    atom_setsym(modes, gensym("Off (0-127)"));
    atom_setsym(modes + 1, gensym("Float (-1 to 1)"));
    atom_setsym(modes + 2, gensym("14-bit Fixed (-8192 to 8191)"));
    class_attr_addattr_atoms(c, "hires", "enumvals", _common_symbols->s_symbol, 0, 3, modes);
    class_attr_addattr_format(c, "hires", "label", _common_symbols->s_symbol, 0, "s",
                              gensym("High-resolution Pitch Bend"));
    class_attr_addattr_parse(c, "hires", "default", _common_symbols->s_symbol, 0, "0");
}

const char *bend_assist(int64_t hires)
{
    switch (hires) {
    case 1: return "Pitch Bend (-1 to 1)";
    case 2: return "Pitch Bend (-8192 to 8191)";
    default: return "Pitch Bend (0-127)";
    }
}

}  // namespace vorl::objects::midi
