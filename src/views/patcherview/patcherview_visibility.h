// patcherview_visibility.h: hiding a patcher view, the "visible" attribute, and what hiding and
// showing share: the patcher's count of visible views and the messages to the objects of its boxes.
#pragma once

#include <atomic>
#include <cstdint>

#include "views/patcherview/patcherview.h"

namespace vorl::views {

// "invis": tells the owner, the patcher ("closebang"), the patcher's objects and the holder that the
// view hides, clears "visible" and lets the view's clients know; nothing when it is not visible.
void patcherview_invis(_patcherview *x);
// The setter of "visible": non-zero shows the view, zero hides it. Refuses a call without atoms.
long patcherview_setvisible(_patcherview *x, void *attr, long ac, atom *av);
// The patcher's count of its visible views, changed only as one atomic operation.
std::atomic_ref<int32_t> visible_views(_patcherview *x);
// Calls the method of that name, with the view, of every object of the patcher's boxes that has one.
void tell_objects(_patcherview *x, symbol *name);
// The global console, whose reports of new output ("vorlwindow_updated") a view hears while it is
// shown; null while there is none.
object *patcherview_console();

}  // namespace vorl::views
