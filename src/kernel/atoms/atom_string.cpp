// atom_string.cpp: one atom's text for messages to the user and debugging views ("(end)", two
// decimals for floats, class names), in result buffers of the calling thread.
#include <algorithm>
#include <array>
#include <cstring>

#include "kernel/atoms/atomtext.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

thread_local char t_atom_string[vorl::kAtomTextSize];
thread_local char t_attostr[vorl::kAtomTextSize];

// How attostr differs from atom_string.
struct Style {
    bool float_digits;      // floats with two decimals, else "?"
    const char *null_name;  // the text of a null object
};

// Writes prefix and text into out, cut to fit; answers out.
const char *put(char *out, std::string_view prefix, std::string_view text)
{
    const std::size_t n = std::min(text.size(), vorl::kAtomTextMax - prefix.size());
    std::memcpy(out, prefix.data(), prefix.size());
    std::memcpy(out + prefix.size(), text.data(), n);
    out[prefix.size() + n] = '\0';
    return out;
}

const char *one_atom_text(long type, const union word &value, Style style, char *out)
{
    std::array<char, vorl::kNumberTextSize> scratch;
    switch (type) {
    case AT_NONE: return put(out, "", "(end)");
    case AT_LONG: return put(out, "", vorl::write_long(value.longval, scratch));
    case AT_FLOAT: return put(out, "", style.float_digits ? vorl::write_fixed(value.floatval, 2, scratch) : "?");
    case AT_SYMBOL: return put(out, "", value.sym ? value.sym->name : "");
    case AT_OBJECT: return put(out, "", value.obj ? object_classname(value.obj)->name : style.null_name);
    case AT_SEMICOLON: return put(out, "", ";");
    case AT_COMMA: return put(out, "", ",");
    case AT_DOLLAR: return put(out, "$", vorl::write_long(value.longval, scratch));
    case AT_DOLLAR_SYMBOL: return put(out, "$", value.sym ? value.sym->name : "");
    default: return put(out, "", "?");
    }
}

}  // namespace

const char *atom_string(const atom *a)
{
    if (!a)
        return put(t_atom_string, "", "");
    return one_atom_text(a->type, a->value, Style{true, "NULL"}, t_atom_string);
}

const char *attostr(long type, const union word *value)
{
    return one_atom_text(type & 0xFF, value ? *value : word{}, Style{false, ""}, t_attostr);
}
