// patcherview_geometry.h: the part of a patcher view's canvas that can be seen, zooming so that a given
// part of the canvas fills the view, the rectangle the patcher saves for the view's window, canvas
// points on the screen and back, the zoom steps, and the view under a point of the screen.
#pragma once

#include "views/canvas/canvas_view.h"
#include "views/patcherview/patcherview.h"
#include "vorl/class.h"
#include "vorl/jgraphics.h"

namespace vorl::views {

// Zooms so that r fills the view, as far as the scroll bars that remain allow, and scrolls r's corner
// to the view's top-left; a zoom that could show r whole above 100 % without scroll bars is never
// taken below 100 % because of them.
void patcherview_setvisiblecanvasrect(_patcherview *x, const t_rect *r);
// "getsaverect": the patcher's saved rectangle while the holder's window is full screen, else the view's
// rectangle on screen. (The frame has no bars yet that would widen it.)
void patcherview_getsaverect(_patcherview *x, t_rect *out);
// "canvastoscreen": the canvas point in screen pixels, written where a place is given; -1 without
// patcher component.
long patcherview_canvastoscreen(_patcherview *x, double cx, double cy, long *sx, long *sy);
// "screentocanvas": the screen point in canvas units, written where a place is given; -1 without
// patcher component.
long patcherview_screentocanvas(_patcherview *x, long sx, long sy, double *cx, double *cy);
// "quantizetozoom": moves the canvas point onto the nearest whole pixel at the view's zoom; nothing
// without patcher component.
void patcherview_quantizetozoom(_patcherview *x, double *cx, double *cy);
// The zoom steps in percent, 25 to 400, that zooming in and out goes through.
void patcherview_get_zoomtable(object *x, int *count, int **values);
// Adds "screentocanvas" and "quantizetozoom" to the view's class.
void declare_patcherview_geometry_messages(vorlclass *c);

}  // namespace vorl::views

extern "C" {

// The view whose patcher component holds the component at the screen point; null when none does.
object *patcherview_findpatcherview(int x, int y);

}  // extern "C"

namespace vorl::views {

}  // namespace vorl::views
