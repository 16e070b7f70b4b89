// jbogus_iolets.h: the inlets and outlets a placeholder box ("jbogus" held by an object box, or a
// "juibogus" box, patcher/boxes/jbogus.h) grows: as many as its saved box recorded, and more for the
// cords saved against it.
#pragma once

#include "vorl/jpatcher_api.h"

// A placeholder grows inlets and outlets for the cords saved against it, up to this many of each, so
// that a damaged file cannot make the loader allocate without bound.
inline constexpr long JBOGUS_MAX_IOLETS = 1024;

// Inlet (outlet) `index` of a placeholder box, made on demand together with those before it; null when
// the box is no placeholder or the index is negative or not below JBOGUS_MAX_IOLETS.
void *jbogus_makeinlet(t_jbox *box, long index);
void *jbogus_makeoutlet(t_jbox *box, long index);
// Grows a placeholder box to the inlet and outlet counts its saved box dictionary records ("numinlets",
// "numoutlets"; no more than JBOGUS_MAX_IOLETS of each), so that saving writes the counts back as they
// were read even where no cord needs them; nothing for a box that is no placeholder.
void jbogus_makeiolets(t_jbox *box, _dictionary *d);
