// zarn_default_colors.h: the partner host's table of default colours (72 of them, by number), from
// which the hosted edition's parameter and view colours are taken. This build keeps no colours sent by
// the host, so a number always gives its table default.
#pragma once

#include "vorl/jgraphics.h"

extern "C" {

// The size of the table: 72.
long zarn_default_color_count(void);
// The colour of entry index in out, which is also the answer; 0 0 0 0 outside 0 to 71.
t_jrgba *zarn_default_color_rgba(t_jrgba *out, long index);

}  // extern "C"

// The host's freeze colour, which veils a view the host has frozen.
inline constexpr long zarn_default_color_freeze = 42;
