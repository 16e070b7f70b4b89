/* jmouse.h: the mouse pointer and cursors (jmouse_), the displays (jmonitor_, with
   jmonitor_getdisplayrect in jgraphics.h) and the global mouse, through which an object follows the
   pointer anywhere on the screen. Main thread only.
   Implemented by the graphics layer. */
#ifndef VORL_JMOUSE_H
#define VORL_JMOUSE_H

#include "vorl/jgraphics.h"
#include "vorl/object.h"

VORL_BEGIN_C

/* Cursor types of jmouse_setcursor; any other value is the normal arrow. */
typedef enum _jmouse_cursortype {
    JMOUSE_CURSOR_NONE = 0,
    JMOUSE_CURSOR_ARROW = 1,
    JMOUSE_CURSOR_WAIT = 2,
    JMOUSE_CURSOR_IBEAM = 3,
    JMOUSE_CURSOR_CROSSHAIR = 4,
    JMOUSE_CURSOR_COPYING = 5,
    JMOUSE_CURSOR_POINTINGHAND = 6,
    JMOUSE_CURSOR_DRAGGINGHAND = 7,
    JMOUSE_CURSOR_RESIZE_LEFTRIGHT = 8,
    JMOUSE_CURSOR_RESIZE_UPDOWN = 9,
    JMOUSE_CURSOR_RESIZE_FOURWAY = 10,
    JMOUSE_CURSOR_RESIZE_TOPEDGE = 11,
    JMOUSE_CURSOR_RESIZE_BOTTOMEDGE = 12,
    JMOUSE_CURSOR_RESIZE_LEFTEDGE = 13,
    JMOUSE_CURSOR_RESIZE_RIGHTEDGE = 14,
    JMOUSE_CURSOR_RESIZE_TOPLEFTCORNER = 15,
    JMOUSE_CURSOR_RESIZE_TOPRIGHTCORNER = 16,
    JMOUSE_CURSOR_RESIZE_BOTTOMLEFTCORNER = 17,
    JMOUSE_CURSOR_RESIZE_BOTTOMRIGHTCORNER = 18
} t_jmouse_cursortype;

/* The pointer in screen coordinates; either out may be null. Without a window system (-1, -1). */
void jmouse_getposition_global(int *x, int *y);
void jmouse_setposition_global(int x, int y);
/* At a canvas point of a patcher view, or at a point of a box's rectangle in that view. */
void jmouse_setposition_view(object *view, double cx, double cy);
void jmouse_setposition_box(object *view, object *box, double bx, double by);
/* The box under the pointer, else the patcher whose canvas is under it, else null. */
object *jmouse_getobject(void);
/* On the box in the view, on the box in every view of its patcher (no view), or on the view's canvas
   (no box). */
void jmouse_setcursor(object *view, object *box, t_jmouse_cursortype type);
void jmouse_setcursor_surface(object *view, object *box, t_jsurface *surface, int xhot, int yhot);

long jmonitor_getnumdisplays(void);
/* Usable areas when workarea is nonzero, else whole areas. */
void jmonitor_getdisplayrect_foralldisplays(long workarea, t_rect *rect);
void jmonitor_getdisplayrect_forpoint(long workarea, t_pt pt, t_rect *rect);
/* 1.0 for an index that names no display. */
double jmonitor_getdisplayscalefactor(long index);
double jmonitor_getdisplayscalefactor_forpoint(t_pt pt);
/* Physical to logical screen points and back, in whole numbers. */
t_pt jmonitor_scale_pt(t_pt pt);
t_pt jmonitor_unscale_pt(t_pt pt);

/* The listener's class methods "mousewheelmove" (x, smooth, inertial, dx, dy), then "mousedrag" or
   "mousemove" (x, null, screen x, screen y, modifiers) are called at most every 20 ms while the mouse,
   its buttons, the modifier keys or the wheel change. A listener removes itself before it is freed. */
void globalmouse_addlistener(object *x);
void globalmouse_removelistener(object *x);

VORL_END_C

#endif
