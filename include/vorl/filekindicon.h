/* filekindicon.h: the small icon of each kind of file (patcher, help file, external, media), loaded
   from the "fileicons" folder of the application's "interfaces" folder and kept, one surface per kind,
   until the application quits.
   Implemented by the desktop layer. */
#ifndef VORL_FILEKINDICON_H
#define VORL_FILEKINDICON_H

#include "vorl/base.h"

VORL_BEGIN_C

typedef struct t_jsurface t_jsurface;

/* The icon of the kind (null: the "bogus" icon) with one reference added for the caller, who releases
   it with jgraphics_surface_destroy; null when no icon can be loaded. */
t_jsurface *filekind_nametoicon(symbol *kind);

VORL_END_C

#endif
