// jdrag_patcher.h: the drop's box creation with the controller's creation options added to its own
// (0x1 to the front, 0x8 width fitted to the text, 0x10 selected, 0x20 moved off other boxes, 0x800
// remembered as recently used).
#pragma once

#include "vorl/jdrag.h"

t_jbox *jdrag_createobject_flags(t_jdrag *x, object *view, struct _dictionary *d, long index, long options);
