// jcolor_link.h: an object's colour attribute taken from a theme colour. Until colour themes can change
// while the application runs, the attribute takes the theme colour's value when it is linked.
#pragma once

#include "vorl/object.h"

// Sets the object's colour attribute (four numbers) to the theme colour; 0, or -1 when the theme has
// no colour of that name or the attribute refuses it.
long jcolor_linkcolor(object *x, symbol *theme, symbol *attribute);
