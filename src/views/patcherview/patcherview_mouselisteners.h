// patcherview_mouselisteners.h: objects that follow the mouse over a patcher view. Each listener hears
// the mouse over the view's patcher component and its children and calls the object's mouse methods
// with the view, the point on the canvas and the modifier mask.
#pragma once

#include "views/patcherview/patcherview.h"

namespace vorl::views {

// "addmouselistener": -1 for a null view or object or a view without patcher component, else 0.
long patcherview_addmouselistener(_patcherview *x, object *o);
// "removemouselistener": removes and deletes the first listener of o; -1 when there is none.
long patcherview_removemouselistener(_patcherview *x, object *o);
// Deletes every listener, last first, and the list (the view going away).
void patcherview_freemouselisteners(_patcherview *x);

}  // namespace vorl::views
