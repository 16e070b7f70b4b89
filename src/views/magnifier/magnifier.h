// magnifier.h: the magnifier (class "magnifier" in "nobox"): one object for the program, made by the
// first toggle, that owns the magnifier's window and hears the two views it joins (the view under the
// pointer and the floating view shown in the lens), keeping their presentation, lock and selection the
// same.
#pragma once

#include "vorl/object.h"

namespace vorl::views {
class PatcherMagnifierComponent;
}

struct t_magnifier {
    object ob;
    void *obex;
    vorl::views::PatcherMagnifierComponent *component;
    object *patcherview;          // the view being magnified
    object *floatingpatcherview;  // the view shown in the lens
};

// Registers the class, clears the last position and installs the freeing at quit; once.
void magnifier_initclass();
// Makes the program's magnifier when needed, then shows or hides it.
void magnifier_toggle();
// The program's magnifier; null before the first toggle.
t_magnifier *magnifier_get();
// Frees the program's magnifier (hidden first when shown).
void magnifier_shutdown();
