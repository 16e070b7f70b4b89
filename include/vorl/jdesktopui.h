/* jdesktopui.h: overlays, borderless windows of an object's own on the desktop, which its class paints
   ("paint": owner, handle; the context is jdesktopui_get_jgraphics) and whose mouse events it takes
   ("hittest", "mousemove" ... "mousewheel"). Showing and hiding can fade. Rectangles are in screen
   coordinates, rounded to whole pixels (halves up). Every call but jdesktopui_new ignores a null
   handle. The owner destroys its overlays before it is freed. Main thread only.
   Implemented by the graphics layer. */
#ifndef VORL_JDESKTOPUI_H
#define VORL_JDESKTOPUI_H

#include "vorl/jgraphics.h"
#include "vorl/object.h"

VORL_BEGIN_C

typedef struct _jdesktopui t_jdesktopui;
typedef long t_jdesktopui_flags;

/* Made hidden, at the rectangle. */
t_jdesktopui *jdesktopui_new(object *owner, t_jdesktopui_flags flags, t_rect rect);
void jdesktopui_destroy(t_jdesktopui *x);
void jdesktopui_setvisible(t_jdesktopui *x, long visible);
void jdesktopui_setalwaysontop(t_jdesktopui *x, long ontop);
void jdesktopui_setrect(t_jdesktopui *x, t_rect rect);
/* All zeros for a null handle. */
void jdesktopui_getrect(t_jdesktopui *x, t_rect *rect);
void jdesktopui_setposition(t_jdesktopui *x, double px, double py);
/* In milliseconds; 0 shows or hides at once. */
void jdesktopui_setfadetimes(t_jdesktopui *x, int fade_in, int fade_out);
/* The context of the paint in progress; null outside a paint. */
t_jgraphics *jdesktopui_get_jgraphics(t_jdesktopui *x);
void jdesktopui_redraw(t_jdesktopui *x);
void jdesktopui_redrawrect(t_jdesktopui *x, t_rect rect);

VORL_END_C

#endif
