// jbox_queries.h: what a box tells about itself: whether its object knows a message, the patchers it
// holds, a one-line summary for lists and tools, its path of box ids through nested patchers, and
// the kinds of object it holds.
#pragma once

#include "vorl/jpatcher_api.h"
#include "vorl/string_object.h"

// Bounds of a box path: its characters (the last element included) and the patchers it passes.
constexpr long kBoxPathMaxLength = 2047;
constexpr long kBoxPathMaxDepth = 1023;

// "summary": *out becomes a new string describing the box (the caller frees it). 0, or -1 for a null
// box or out pointer.
long jbox_summary(t_jbox *box, _string **out);

namespace vorl::patcher {

// The longest value text a summary shows before it is cut and "..." appended.
constexpr long kSummaryValueLength = 128;

// "subpatcher" and "understands" (both with a returned atom) and "summary", added to every box class.
void add_box_query_methods(vorlclass *c);

}  // namespace vorl::patcher
