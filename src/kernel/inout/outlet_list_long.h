// outlet_list_long.h: a list or a message sent with a count beyond the 16 bits of outlet_list and
// outlet_anything, for the objects whose results may be longer than 32767 atoms and must leave whole.
// Each connected object's method gets every atom; inlets and proxies, which forward with 16-bit counts,
// get the first 32767.
#pragma once

#include "vorl/outlet.h"

// outlet_list with a long count: the same walk, probes and debugger, the selector ignored.
void *outlet_list_long(outlet *x, symbol *s, long ac, atom *av);
// outlet_anything with a long count: the same walk by name, probes and debugger; "list" goes as a list.
void *outlet_anything_long(outlet *x, symbol *s, long ac, atom *av);
