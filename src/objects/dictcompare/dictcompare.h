// dictcompare.h: the box class "dict.compare" of the built-in objects, which tells whether two named
// dictionaries are equivalent.
#pragma once

// Registers the box class "dict.compare" in "box"; later calls do nothing.
void dict_compare_init();
