// zarn_default_colors.h: the partner host's table of default colours (72 of them, by number and by the
// host's name), from which the hosted edition's parameter and view colours are taken. A colour the host
// has sent since (param_global.h) takes the place of its default.
#pragma once

#include "vorl/jgraphics.h"

extern "C" {

// The size of the table: 72.
long zarn_default_color_count(void);
// A row's name for 0 to 71; the empty text otherwise.
const char *zarn_default_color_string(long index);
// The text "zarn_" and the name (at most 255 characters), the name of the theme colour that follows it.
const char *zarn_default_generate_dynamic_color_string(const char *name);
// That text for row 0 to 71; the empty text otherwise.
const char *zarn_default_dynamic_color_string(long index);
// A row's name as a symbol; the empty symbol outside 0 to 71.
symbol *zarn_default_color_symbol(long index);
// A row's default colour as four numbers of fifteen decimals; the empty text outside 0 to 71.
const char *zarn_default_color_rgbastring(long index);
// The current (or default) colour of entry index in out, which is also the answer; 0 0 0 0 outside 0
// to 71.
t_jrgba *zarn_default_color_rgba(t_jrgba *out, long index);
// The current (or default) colour of a name in out; 0 0 0 0 for a name neither sent nor in the table.
t_jrgba *zarn_default_color_rgba_from_symbol(t_jrgba *out, symbol *name);

}  // extern "C"

// The host's freeze colour, which veils a view the host has frozen.
inline constexpr long zarn_default_color_freeze = 42;

namespace vorl::parameters {

// The table colour of a row name in out (exact text), or null when no row has that name.
const t_jrgba *default_color_of(const char *name, t_jrgba *out);
// The row of a name, or -1.
long default_color_index(const char *name);

}  // namespace vorl::parameters
