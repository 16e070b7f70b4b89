// cord_look.h: what a cord carries over to the cords that replace it when a box goes into it or comes
// out of it: its corner points and its colour, with whether that colour is its own.
#pragma once

#include <vector>

#include "vorl/atom.h"
#include "vorl/jgraphics.h"

struct _jpatchline;

namespace vorl::views {

struct CordLook {
    // The corners as x, y float atoms, ready for the cord's "midpoints".
    std::vector<atom> corners;
    t_jrgba colour{};
    bool inherited = true;
};

CordLook cordLook(_jpatchline *cord);

// An atom holding the object.
atom objectAtom(void *o);

// Gives the cord the look's colour, as its own or inherited like the old one, through the controller.
void giveCordColour(object *controller, atom *cord, const CordLook &look);

}  // namespace vorl::views
