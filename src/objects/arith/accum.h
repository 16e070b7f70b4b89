// accum.h: the "accum" box class: a value set and output by the left inlet, added to by the middle
// inlet and multiplied by the right one.
#pragma once

// Registers the class "accum" in "box", once.
void accum_initclass();
