// array_fillmode.h: how "array.fill" and "array.expr" stretch a source array to a longer length: by
// repeating it, repeating its last element, padding with zeros, or interpolating linearly.
#pragma once

#include "objects/array/arrayobj.h"

namespace vorl::arrayobj {

enum FillMode : long { fill_repeat = 0, fill_repeat_last = 1, fill_repeat_zero = 2, fill_interpolate = 3 };

// The long attribute "Fill Mode" of that name at the offset, an index of the four modes.
object *add_fillmode_attr(vorlclass *c, const char *name, long offset);

// Element i of a source of count elements, at or beyond its end, in the repeating modes: element i
// mod count, the last element, or the integer 0 (also for an empty source, which has nothing to repeat).
atom repeated_element(const atom *source, long count, long i, long mode);

// The value at index i of the source of count elements stretched linearly to the length n: an integer
// (truncated toward zero) when integer is set, else a float; an element met exactly is itself (a
// number converted to the kind asked for, anything else 0). An empty source gives 0, a length of 1
// the first element.
atom interpolated_element(const atom *source, long count, long n, long i, bool integer);

}  // namespace vorl::arrayobj
