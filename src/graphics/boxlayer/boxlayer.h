// boxlayer.h: the box layer (class "boxlayer" in "nobox"), a cached image of part of a box's painting in
// one view, sized to the box at the view's zoom (at most 4) and the display's scale, redrawn only when
// invalidated or resized. The views keep the layers; the exported layer calls drive them through these.
#pragma once

#include "vorl/jgraphics.h"
#include "vorl/object.h"

struct t_boxlayer {
    object ob;
    symbol *name;
    double width;
    double height;
    double zoom;
    double clampedzoom;
    t_jsurface *surface;
    t_jgraphics *context;
    long invalid;
};

// Registers "boxlayer" and the symbols of the messages views answer for layers, once.
void boxlayer_initclass();

namespace vorl::graphics {

// A new layer of that name (made in "nobox", so the class must be up).
t_boxlayer *boxlayer_new(symbol *name);
// A context on a fresh surface of the layer, drawing in box units, when the cached image is invalid or
// no longer of the size width × height at that zoom and scale; null while the image is current or when
// its size would be empty. The layer holds the context until boxlayer_end.
t_jgraphics *boxlayer_start(t_boxlayer *layer, double width, double height, double zoom, double scale);
// 0, or -1 when the layer holds no context.
long boxlayer_end(t_boxlayer *layer);
// Draws the cached image (src in box units, or the whole layer) at (x, y) in g; 0, or -1 when there is
// no image or no context.
long boxlayer_paint(t_boxlayer *layer, t_jgraphics *g, const t_rect *src, double x, double y, double scale);

}  // namespace vorl::graphics
