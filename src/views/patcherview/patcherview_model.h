// patcherview_model.h: a patcher view follows its patcher: filled with a view of every box and cord
// when it is made, and kept in step by the patcher's announcements to its views.
#pragma once

#include "views/patcherview/patcherview.h"

namespace vorl::views {

// Makes the box views, then the cord views, and sizes the canvas; once, from the view's constructor.
void patcherview_init(_patcherview *x);
// "boxnotify" and "linenotify" (atom 0 the announcement, atom 1 the box or cord): boxes and cords that
// come and go; the other announcements change nothing that is built yet. "patchernotify" likewise.
void patcherview_boxnotify(_patcherview *x, symbol *s, long argc, atom *argv);
void patcherview_linenotify(_patcherview *x, symbol *s, long argc, atom *argv);
void patcherview_patchernotify(_patcherview *x, symbol *s, long argc, atom *argv);

}  // namespace vorl::views
