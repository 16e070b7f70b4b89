// patcherview_model.h: a patcher view follows its patcher: filled with a view of every box and cord
// when it is made, and kept in step by the patcher's announcements to its views.
#pragma once

#include "views/patcherview/patcherview.h"

namespace vorl::views {

// Makes the box views, then the cord views, and sizes the canvas; once, from the view's constructor,
// which then updates the visibility of the content: that tells the box views the view's lock.
void patcherview_init(_patcherview *x);
// "boxnotify", "linenotify" and "patchernotify" (atom 0 the announcement, atom 1 the box, cord or
// patcher): the box and cord views, the view's clients and its window follow the change; a malformed
// or unknown announcement changes nothing.
void patcherview_boxnotify(_patcherview *x, symbol *s, long argc, atom *argv);
void patcherview_linenotify(_patcherview *x, symbol *s, long argc, atom *argv);
void patcherview_patchernotify(_patcherview *x, symbol *s, long argc, atom *argv);

}  // namespace vorl::views
