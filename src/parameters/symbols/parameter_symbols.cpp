// parameter_symbols.cpp: fills the parameter system's symbol table and names the numbered choices.
#include "parameters/symbols/parameter_symbols.h"

#include <cstddef>

#include "vorl/symbol.h"

// Holds the shared symbol table, fills it from the header's list, and turns numbered choices into
// display names by indexing small arrays of its fields. Until the fill has run, the lookups return
// null even for valid numbers.
parameter_symbols g_parameter_symbols{};

void parameter_symbol_init()
{
// The flag decides per entry whether the text goes through translation.
#define VORL_PARAMETER_SYMBOL_MAKE(field, text, translated) \
    g_parameter_symbols.field = (translated) ? gensym_tr(text) : gensym(text);
    VORL_PARAMETER_SYMBOLS(VORL_PARAMETER_SYMBOL_MAKE)
#undef VORL_PARAMETER_SYMBOL_MAKE
}

namespace {

template <std::size_t N>
symbol *pick(symbol *const (&names)[N], long index)
{
    // N is cast to long so that a negative index compares as negative.
    return index >= 0 && index < static_cast<long>(N) ? names[index] : nullptr;
}

}  // namespace

symbol *parameter_unitstyle_name(long style)
{
    const auto &s = g_parameter_symbols;
    // The display names come in the order native, int, float, then styles 2 to 9.
    symbol *const names[] = {s.us_int,     s.us_float, s.us_time,     s.us_frequency, s.us_loudness, s.us_percent,
                             s.us_pan,     s.us_semitone, s.us_midinote, s.us_custom, s.us_native};
    return pick(names, style);
}

symbol *parameter_type_name(long type)
{
    const auto &s = g_parameter_symbols;
    symbol *const names[] = {s.type_float, s.type_int, s.type_enum, s.type_blob, s.type_file};
    return pick(names, type);
}

symbol *parameter_modmode_name(long mode)
{
    const auto &s = g_parameter_symbols;
    symbol *const names[] = {s.mod_none, s.mod_unipolar, s.mod_bipolar, s.mod_additive, s.mod_absolute};
    return pick(names, mode);
}

symbol *parameter_visibility_name(long visibility)
{
    const auto &s = g_parameter_symbols;
    symbol *const names[] = {s.vis_automated, s.vis_stored, s.vis_hidden};
    return pick(names, visibility);
}
