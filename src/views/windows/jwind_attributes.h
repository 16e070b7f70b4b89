// jwind_attributes.h: the attributes of the window object: its own fields, the toolkit window's style
// and state, and those it passes on to its owner.
#pragma once

#include "vorl/class.h"

void jwind_attributes_add(vorlclass *c);
