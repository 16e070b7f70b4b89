// jpatcher_arrange.h: the patcher messages that move and size several boxes at once.
#pragma once

#include "patcher/model/jpatcher.h"

// "moveboxes" and "sizeboxes" rectangle-name dx dy box...: move (or size) each named box's rectangle of
// that name; moving the patching rectangles moves the cords' midpoints with the boxes. Fewer than four
// arguments: -1. Moving answers what setting the last rectangle answered; sizing answers 0.
long jpatcher_moveboxes(_jpatcher *p, symbol *s, long argc, atom *argv);
long jpatcher_sizeboxes(_jpatcher *p, symbol *s, long argc, atom *argv);
// "snaptogrid_notify": announces "snaptogrid" to the views.
void jpatcher_snaptogrid_notify(_jpatcher *p);
// Adds "moveboxes", "sizeboxes", "snaptogrid_notify" and "plq_geometry" to the patcher class.
void jpatcher_arrange_addmethods(vorlclass *c);
