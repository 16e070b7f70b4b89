// atom_strings.h: turning an atom that holds a "string" object into the symbol of its text, for code
// outside the kernel that hands atoms on as plain values (the JSON text forms).
#pragma once

#include "vorl/atom.h"

// Turns an atom holding a "string" object into the symbol of its text, freeing the object; any other
// atom, or null, is left alone.
void string_toatom(atom *a);
