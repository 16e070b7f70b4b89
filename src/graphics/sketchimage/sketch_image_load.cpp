// sketch_image_load.cpp: the Image's surface: locking its pixels, rebuilding it black at its size, and
// taking the pixels of another Image, a drawing object, a pattern or a script host's sketch.
#include <algorithm>
#include <cstring>

#include "graphics/sketchimage/sketch_image.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/post.h"

namespace vorl::graphics::sketch {

int64_t bounded_side(int64_t side)
{
    constexpr int64_t max_side = 16384;
    return std::clamp<int64_t>(side, 1, max_side);
}

PixelLock::PixelLock(t_jsurface *surface, bool read_only) : surface_(surface)
{
    // A null surface gives an empty lock rather than an error, so callers may lock first and test
    // once.
    if (!surface)
        return;
    const auto w = static_cast<int>(jgraphics_image_surface_get_width(surface));
    const auto h = static_cast<int>(jgraphics_image_surface_get_height(surface));
    int stride = 0, pixel = 0;
    unsigned char *data = read_only ? jgraphics_image_surface_lockpixels_readonly(surface, 0, 0, w, h, &stride, &pixel)
                                    : jgraphics_image_surface_lockpixels(surface, 0, 0, w, h, &stride, &pixel);
    if (data && pixel == 4)
        pixels_ = Pixels{data, w, h, stride};
}

PixelLock::~PixelLock()
{
    // Unlocking happens for any non-null surface, even one whose pixels were refused for their
    // width. The surface must therefore outlive its lock.
    if (surface_)
        jgraphics_image_surface_unlockpixels(surface_, pixels_ ? pixels_->data : nullptr);
}

namespace {

// Takes the source surface's size and copies its 4-byte pixels unchanged; false when it gives none.
bool copy_surface(t_sketch_image *x, t_jsurface *source)
{
    // The source must not be x's own surface, since the rebuild below destroys that one while this
    // lock is still held.
    const PixelLock from(source, true);
    if (!from)
        return false;
    x->width = bounded_side(from->width);
    x->height = bounded_side(from->height);
    sketch_image_rebuild(x);
    const PixelLock to(x->surface);
    if (!to)
        return false;
    // Mode 0 copies the bytes as they are, and the zero width and height stand for the whole
    // source. A source with a side over 16384 is cropped to the bounded size.
    copy_pixels(*to, *from, 0, 0, 0, 0, 0, 0, 0, 1.0);
    return true;
}

bool copy_sketch(t_sketch_image *x, object *sketch)
{
    const bool fsaa = object_attr_getlong(sketch, gensym("fsaa")) != 0;
    auto *surface = static_cast<t_jsurface *>(object_method(sketch, gensym("getsurface")));
    if (!surface)
        return false;
    // With "fsaa" on, a 640 by 480 surface gives a 320 by 240 image, each pixel averaging a 2 by 2
    // block.
    const int64_t shift = fsaa ? 1 : 0;
    x->width = bounded_side(jgraphics_image_surface_get_width(surface) >> shift);
    x->height = bounded_side(jgraphics_image_surface_get_height(surface) >> shift);
    sketch_image_rebuild(x);
    // A borrowed record: the sketch keeps its surface, and the sides can stay 0 because the copier
    // reads only the surface. The mode leaves out opaque_source, so the sketch's alpha is copied
    // too.
    t_sketch_image source{};
    source.surface = surface;
    return sketch_image_docopypixels(x, &source, fsaa ? double_resolution : 0, 0, 0, 0, 0, 0, 0, 1.0) == 0;
}

}  // namespace

bool load_from_object(t_sketch_image *x, object *source)
{
    // A null source gives a null kind, which matches no name and so ends in the rebuild below.
    symbol *kind = source ? object_classname(source) : nullptr;
    bool loaded = false;
    if (kind == gensym("sketch_image"))
        loaded = copy_surface(x, static_cast<t_jsurface *>(object_method(source, gensym("getsurface"))));
    else if (kind == gensym("mgraphics") || kind == gensym("mgraphics_pattern"))
        loaded = copy_surface(x, static_cast<t_jsurface *>(object_method(source, gensym("get_surface_private"))));
    else if (kind == gensym("sketch"))
        loaded = copy_sketch(x, source);
    // The sides used are the current ones, which a copy that failed midway may already have
    // changed.
    if (!loaded)
        sketch_image_rebuild(x);
    return loaded;
}

}  // namespace vorl::graphics::sketch

void sketch_image_rebuild(t_sketch_image *x)
{
    // The old surface goes first, so x->surface must be null or owned on entry. If creation fails
    // it stays null while the sides keep the requested size, and later locks come up empty.
    jgraphics_surface_destroy(x->surface);
    x->surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, x->width, x->height);
    if (!x->surface) {
        error("sketch_image: could not create image");
        return;
    }
    if (const vorl::graphics::sketch::PixelLock lock(x->surface); lock) {
        constexpr uint8_t opaque_black[4] = {0, 0, 0, 255};
        vorl::graphics::sketch::clear(*lock, opaque_black);
    }
}
