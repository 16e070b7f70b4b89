// jbogus.h: placeholders for boxes whose class is missing. "jbogus" is the object an object box holds
// when its object could not be made; "juibogus" is a box of its own standing for a user-interface box
// that could not be made. Both keep their box's text, keys and cords and accept every message silently.
#pragma once

#include "vorl/jpatcher_api.h"

// A placeholder grows inlets and outlets for the cords saved against it, up to this many of each, so
// that a damaged file cannot make the loader allocate without bound.
inline constexpr long JBOGUS_MAX_IOLETS = 1024;

// Makes and registers "jbogus" and "juibogus" in the namespace "box", once.
void jbogus_initclass();

// Inlet (outlet) `index` of a placeholder box, made on demand together with those before it; null when
// the box is no placeholder or the index is negative or not below JBOGUS_MAX_IOLETS.
void *jbogus_makeinlet(t_jbox *box, long index);
void *jbogus_makeoutlet(t_jbox *box, long index);
