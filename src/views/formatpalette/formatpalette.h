// formatpalette.h: the format palette a patcher window shows as a bar under its top toolbar. Until the
// palette's controls are built it is an empty bar of the palette's height, under its real class name
// ("formatpalette" in "nobox"), so that the real palette replaces it without changing its callers: it
// answers "getcomponent" (its bar, owned by it) and "close" (it goes away).
#pragma once

#include "vorl/object.h"

// A palette for the view's patcher; null without a view.
object *formatpalette_createview(object *patcherview);
