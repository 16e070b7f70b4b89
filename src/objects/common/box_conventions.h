// box_conventions.h: what the built-in boxes do alike: the boxes banging on events retrigger on a
// double-click; the computing boxes' inlets other than the left one are cold, their assistance texts go into buffers of one size, a float given where an integer is
// kept is truncated toward zero, and atom counts are clamped to the 16-bit counts outlets take.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/object.h"

namespace vorl::objects {

// The size of the buffer the assistance texts of these boxes are written into.
inline constexpr size_t assist_size = 500;

// The assistance request about an inlet (any other is about an outlet).
inline constexpr long assist_inlet = 1;

// The editor's double-click calling the method, its menu entry labelled as given (a text parsed as atoms).
void add_dblclick(vorlclass *c, method fn, const char *label);
// The double-click labelled "Retrigger": the boxes that bang on an event
// of their patcher bang by hand through it.
void add_retrigger(vorlclass *c, method bang);

// "inletinfo": every inlet but the left one only stores what arrives, so it is reported as cold.
void inletinfo_cold(object *x, void *box, long index, char *cold);

// The creation atoms of a box whose elements default to two integer zeros ("pack", "unpack"): the
// given atoms, or, when there are none, the zeros written into the caller's pair.
void atoms_or_two_zeros(long *argc, atom **argv, atom (&zeros)[2]);

// A double truncated toward zero into a 64-bit integer; NaN gives 0 and values beyond the range give
// the nearest end, where a bare conversion would be undefined.
int64_t truncated(double f);

// An atom count as the 16-bit count the outlet calls take, clamped rather than wrapped.
inline short count16(long argc) { return static_cast<short>(argc > INT16_MAX ? INT16_MAX : argc); }

}  // namespace vorl::objects
