// jbogus_iolets.h: the inlets and outlets a placeholder box ("jbogus" held by an object box, or a
// "juibogus" box, patcher/boxes/jbogus.h) grows for the cords saved against it.
#pragma once

#include "vorl/jpatcher_api.h"

// A placeholder grows inlets and outlets for the cords saved against it, up to this many of each, so
// that a damaged file cannot make the loader allocate without bound.
inline constexpr long JBOGUS_MAX_IOLETS = 1024;

// Inlet (outlet) `index` of a placeholder box, made on demand together with those before it; null when
// the box is no placeholder or the index is negative or not below JBOGUS_MAX_IOLETS.
void *jbogus_makeinlet(t_jbox *box, long index);
void *jbogus_makeoutlet(t_jbox *box, long index);
