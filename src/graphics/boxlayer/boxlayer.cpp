// boxlayer.cpp: the box layer object and its drawing: when the cached surface is made anew, how it is
// sized, and how it is painted back into a view's context.
#include "graphics/boxlayer/boxlayer.h"

#include <algorithm>
#include <cstddef>

#include "graphics/context/jsurface.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace {

// Above this zoom the cached image is scaled up rather than drawn larger: it bounds the layer's memory.
constexpr double max_layer_zoom = 4.0;

void *boxlayer_create(symbol *name)
{
    // A layer starts invalid, so the first boxlayer_start with a drawable size makes a surface. If
    // the class isn't registered or the allocation fails, null goes back to the caller.
    vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym("boxlayer"));
    auto *x = c ? static_cast<t_boxlayer *>(object_alloc(c)) : nullptr;
    if (!x)
        return nullptr;
    x->name = name;
    x->invalid = 1;
    return x;
}

// The pointer is cleared along with the release, because boxlayer_paint and boxlayer_start read a
// null surface as no cached image.
void release_surface(t_boxlayer *x)
{
    jgraphics_surface_destroy(x->surface);
    x->surface = nullptr;
}

void boxlayer_free(t_boxlayer *x)
{
    vorl::graphics::boxlayer_end(x);
    release_surface(x);
}

// Only marks the image stale: the old surface stays and can still be painted until the next
// boxlayer_start replaces it.
void boxlayer_invalidate(t_boxlayer *x) { x->invalid = 1; }

// Hands out the layer's own pointer without adding a reference, and boxlayer_start may release
// that surface.
t_jsurface *boxlayer_getsurface(t_boxlayer *x) { return x->surface; }

}  // namespace

void boxlayer_initclass()
{
    // The static's initialiser runs on the first call only, so repeated calls don't register the
    // class again.
    static const bool made = [] {
        for (const char *message : {"invalidateboxlayer", "invalidateallboxlayers", "removeboxlayer", "getboxlayer"})
            gensym(message);
        vorlclass *c = class_new("boxlayer", vorl::as_method(boxlayer_create), vorl::as_method(boxlayer_free),
                                 sizeof(t_boxlayer), nullptr, AT_SYMBOL, 0);
        class_addmethod(c, vorl::as_method(boxlayer_invalidate), "invalidate", AT_DIRECT, 0);
        class_addmethod(c, vorl::as_method(boxlayer_getsurface), "getsurface", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        return true;
    }();
    (void)made;
}

namespace vorl::graphics {

t_boxlayer *boxlayer_new(symbol *name)
{
    atom a;
    atom_setsym(&a, name);
    return reinterpret_cast<t_boxlayer *>(object_new_typed(_common_symbols->s_nobox, gensym("boxlayer"), 1, &a));
}

t_jgraphics *boxlayer_start(t_boxlayer *layer, double width, double height, double zoom, double scale)
{
    if (!layer)
        return nullptr;
    layer->zoom = zoom;
    // Kept in the layer because boxlayer_paint needs the same factor to find pixels in the image.
    layer->clampedzoom = std::min(zoom, max_layer_zoom);
    const double k = layer->clampedzoom * scale;
    // Checked before the cast: a size past any surface would not fit a long either.
    const bool fits = surface_size_fits(width * k, height * k);
    // Fractions of a pixel are cut off: 33.3 units at k 1.5 is 49.95, so 49 pixels. A size that
    // doesn't fit becomes 0 and ends in the empty case below.
    const auto pw = fits ? static_cast<long>(width * k) : 0L;
    const auto ph = fits ? static_cast<long>(height * k) : 0L;
    // Pixel sizes are compared, not zooms: going from zoom 5 to 8 keeps the image, since both
    // clamp to 4.
    if (!layer->invalid && layer->surface && jgraphics_image_surface_get_width(layer->surface) == pw &&
        jgraphics_image_surface_get_height(layer->surface) == ph)
        return nullptr;
    layer->invalid = 1;
    release_surface(layer);
    if (pw <= 0 || ph <= 0)
        return nullptr;
    layer->surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, pw, ph);
    layer->width = width;
    layer->height = height;
    // Cleared before the caller draws, so an invalidation that arrives during the drawing still
    // counts.
    layer->invalid = 0;
    // Ends a context left open by an earlier start; otherwise its pointer would be overwritten and
    // its reference lost.
    boxlayer_end(layer);
    layer->context = jgraphics_create_zoomed(layer->surface, k);
    return layer->context;
}

long boxlayer_end(t_boxlayer *layer)
{
    if (!layer || !layer->context)
        return -1;
    jgraphics_destroy(layer->context);
    layer->context = nullptr;
    return 0;
}

long boxlayer_paint(t_boxlayer *layer, t_jgraphics *g, const t_rect *src, double x, double y, double scale)
{
    if (!layer || !layer->surface || !g)
        return -1;
    // The scale must be the one given to boxlayer_start. With scale 2 and clamped zoom 4, a source
    // of 20 × 10 units at (10, 5) reads 160 × 80 pixels at (80, 40) and is drawn 20 × 10 units
    // large.
    const double k = scale * layer->clampedzoom;
    const t_rect area = src ? *src : t_rect{0.0, 0.0, layer->width, layer->height};
    jgraphics_image_surface_draw(g, layer->surface, {area.x * k, area.y * k, area.width * k, area.height * k},
                                 {x, y, area.width, area.height});
    return 0;
}

}  // namespace vorl::graphics
