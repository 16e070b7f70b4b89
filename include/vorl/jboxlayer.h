/* jboxlayer.h: box layers, named offscreen images in which a box caches part of its painting, one per
   box and view, redrawn only when invalidated or when the box, the zoom or the display's scale change
   their size. In a paint method: when jbox_start_layer gives a context, draw the layer with it (in box
   units) and call jbox_end_layer; then, either way, jbox_paint_layer. Main thread, inside a paint.
   Implemented by the views layer. */
#ifndef VORL_JBOXLAYER_H
#define VORL_JBOXLAYER_H

#include "vorl/jgraphics.h"
#include "vorl/object.h"

VORL_BEGIN_C

/* Null while the cached image is current, or when it cannot be drawn; a width or height of 0 is the
   box's own in that view. */
t_jgraphics *jbox_start_layer(object *box, object *view, symbol *name, double width, double height);
/* 0, or -1 when an argument is null or there is no layer or no context. */
long jbox_end_layer(object *box, object *view, symbol *name);
/* 0, or -1 when an argument is null, there is no image or the view is not painting. */
long jbox_paint_layer(object *box, object *view, symbol *name, double x, double y);
/* src is in box units; without it the whole layer is drawn. */
long jbox_paint_layer_rect(object *box, object *view, symbol *name, const t_rect *src, double x, double y);
/* A null view: in every view of the box's patcher; a null name: every layer of the box. */
void jbox_invalidate_layer(object *box, object *view, symbol *name);
void jbox_remove_layer(object *box, object *view, symbol *name);

VORL_END_C

#endif
