// pitch_bend.h: the "hires" mode that "midiformat" and "midiparse" share, which says how a pitch bend is
// written into its two data bytes and read back from them: as the most significant byte alone (0), as a
// float from -1 to 1 (1) or as a 14-bit integer from -8192 to 8191 (2).
#pragma once

#include <cstdint>

#include "vorl/atom.h"
#include "vorl/class.h"

namespace vorl::objects::midi {

// The two data bytes of a pitch bend, least significant first.
struct BendBytes {
    long lsb;
    long msb;
};

// The bytes for a value given as an atom (an integer or a float) in a mode.
BendBytes bend_bytes(int64_t hires, const atom &value);

// The value a pitch bend's bytes read as in a mode: an integer atom, or a float atom in mode 1.
atom bend_value(int64_t hires, long lsb, long msb);

// Adds the "hires" attribute (of the given type, "char" or "long", stored at offset) to a class.
void add_hires_attribute(vorlclass *c, symbol *type, long offset);

// The assistance text of a pitch-bend inlet or outlet in a mode.
const char *bend_assist(int64_t hires);

}  // namespace vorl::objects::midi
