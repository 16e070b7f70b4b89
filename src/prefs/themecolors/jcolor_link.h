// jcolor_link.h: an object's colour attributes that follow theme colours: linked, an attribute takes the
// theme colour's value at once and again whenever the colour changes, for as long as the object lives.
#pragma once

#include "vorl/object.h"

// Sets the object's colour attribute (four numbers) to the theme colour and keeps it following the
// colour (an object that cannot keep extensions keeps only this value); 0, or -1 when the theme has no
// colour of that name or the attribute refuses it.
long jcolor_linkcolor(object *x, symbol *theme, symbol *attribute);
// Sets every attribute linked to the colour to its value now; the registry calls it when the colour
// changes.
void jcolor_links_modified(symbol *id);
