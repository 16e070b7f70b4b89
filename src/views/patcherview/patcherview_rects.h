// patcherview_rects.h: a patcher view's rectangles on the screen as its window and owner ask for them:
// the view's own and its window's, read and set, each first offered to the view's owner.
#pragma once

#include "views/patcherview/patcherview.h"
#include "vorl/class.h"
#include "vorl/jgraphics.h"

namespace vorl::views {

// "getrect" and "setrect": the view's rectangle on the screen (its "rect"); the owner's "getrect" or
// "setrect" answering non-zero takes over.
void patcherview_getrect(_patcherview *x, t_rect *rect);
void patcherview_setrect(_patcherview *x, t_rect *rect);
// "getwindowrect" and "setwindowrect": the same for the window around the view ("windowrect"); nothing
// for null arguments.
void patcherview_getwindowrect(_patcherview *x, t_rect *rect);
void patcherview_setwindowrect(_patcherview *x, t_rect *rect);
// Adds the four to the view's class.
void declare_patcherview_rect_messages(vorlclass *c);

}  // namespace vorl::views
