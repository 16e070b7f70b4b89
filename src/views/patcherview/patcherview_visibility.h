// patcherview_visibility.h: hiding a patcher view, and the part of showing it that is built so far: the
// view's "visible" mark and its patcher's count of visible views.
#pragma once

#include "views/patcherview/patcherview.h"

namespace vorl::views {

// "invis": tells the owner, the patcher ("closebang"), the patcher's objects and the holder that the
// view hides, clears "visible" and lets the view's clients know; nothing when it is not visible.
void patcherview_invis(_patcherview *x);
// The setter of "visible": non-zero marks the view shown and counts it among the patcher's visible
// views; zero hides it. Refuses a call without atoms.
long patcherview_setvisible(_patcherview *x, void *attr, long ac, atom *av);

}  // namespace vorl::views
