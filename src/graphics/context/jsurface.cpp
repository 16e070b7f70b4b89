// jsurface.cpp: making, sharing and releasing image surfaces, the cache that lets every holder of one
// file share one decoded surface, pixels one at a time and through a lock, clearing and scrolling,
// the device offset, drawing a surface into a context, and the file types images are read from.
#include "graphics/context/jsurface.h"

#include <cmath>
#include <string>

#include "graphics/context/jgraphics_context.h"
#include "graphics/context/jgraphics_juce.h"
#include "vorl/hashtab.h"

namespace {

// A four-character type code, its first character in the most significant byte.
constexpr uint32_t fourcc(const char (&code)[5])
{
    return static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8 | static_cast<unsigned char>(code[3]);
}

uint32_t image_file_types[] = {
    fourcc("MooV"), fourcc("sooV"), fourcc("TVex"), fourcc("MPG "), fourcc("MPEG"), fourcc("VfW "), fourcc("dvc!"),
    fourcc("FLI "), fourcc("GIFf"), fourcc("BINA"), fourcc("qmed"), fourcc("Cach"), fourcc("SWFL"), fourcc("RTSP"),
    fourcc("SDP "), fourcc("SwaT"), fourcc(".SMI"), fourcc("JPEG"), fourcc("3DMF"), fourcc("MPGv"), fourcc("MPGx"),
    fourcc("BMP "), fourcc("8BPS"), fourcc("PNGf"), fourcc("PNG "), fourcc("qdgx"), fourcc("qtif"), fourcc("SGI "),
    fourcc("TPIC"), fourcc("TIFF"), fourcc("FLI "), fourcc("PICS"), fourcc("PICT"), fourcc("svg "),
};

// Surfaces loaded by file name and path, under the symbol "<name>_<path>". The table holds no
// reference: a surface leaves it when its last holder destroys it.
_hashtab *s_surface_cache = nullptr;

// The whole name goes into the key, however long, so that two long names never share a surface.
symbol *cache_key(const char *filename, short path)
{
    std::string key(filename);
    key += '_';
    key += std::to_string(path);
    return gensym(key.c_str());
}

using vorl::graphics::has_image;

}  // namespace

void jgraphics_getfiletypes(void *, long *count, uint32_t **types, char *alloc)
{
    if (count)
        *count = static_cast<long>(std::size(image_file_types));
    if (types)
        *types = image_file_types;
    if (alloc)
        *alloc = 0;
}

void jgraphics_setscrollmultiplier(double) {}

t_jsurface::~t_jsurface()
{
    if (cache_key)
        hashtab_chuckkey(s_surface_cache, cache_key);
    if (owns_graphics)
        delete graphics;
}

juce::Graphics *t_jsurface::ensure_graphics()
{
    if (!graphics && image.isValid()) {
        graphics = new juce::Graphics(image);
        owns_graphics = 1;
        // An offset given before the first context still places its drawing.
        graphics->setOrigin({jgraphics_round(device_offset_x), jgraphics_round(device_offset_y)});
    }
    return graphics;
}

namespace vorl::graphics {

t_jsurface *new_image_surface(juce::Image::PixelFormat format, int width, int height)
{
    return new t_jsurface(juce::Image(format, width == 0 ? 1 : width, height == 0 ? 1 : height, true));
}

bool surface_size_fits(double width, double height)
{
    // The side limit alone bounds the pixels at 2^28. Written so that NaN fits nothing.
    constexpr auto max_side = static_cast<double>(kImageSideLimit);
    return width <= max_side && height <= max_side;
}

juce::Image::PixelFormat toolkit_format(t_jgraphics_format format)
{
    switch (format) {
    case JGRAPHICS_FORMAT_ARGB32:
        return juce::Image::ARGB;
    case JGRAPHICS_FORMAT_RGB24:
        return juce::Image::RGB;
    default:
        return juce::Image::SingleChannel;
    }
}

}  // namespace vorl::graphics

t_jsurface *jgraphics_image_surface_create(t_jgraphics_format format, long width, long height)
{
    if (width < 0 || height < 0 ||
        !vorl::graphics::surface_size_fits(static_cast<double>(width), static_cast<double>(height)))
        return nullptr;
    return vorl::graphics::new_image_surface(vorl::graphics::toolkit_format(format), static_cast<int>(width),
                                             static_cast<int>(height));
}

t_jsurface *jgraphics_image_surface_create_referenced(const char *filename, short path)
{
    if (!filename)
        return nullptr;
    symbol *key = cache_key(filename, path);
    object *found = nullptr;
    if (hashtab_lookup(s_surface_cache, key, &found) == 0 && found)
        return jgraphics_surface_reference(reinterpret_cast<t_jsurface *>(found));
    if (!s_surface_cache)
        s_surface_cache = hashtab_new(0);
    t_jsurface *loaded = jgraphics_image_surface_create_from_file(filename, path);
    if (loaded) {
        loaded->cache_key = key;
        hashtab_storeflags(s_surface_cache, key, reinterpret_cast<object *>(loaded),
                           HASHTAB_FLAG_NOT_OWNED | HASHTAB_FLAG_NOT_OBJECT);
    }
    return loaded;
}

t_jsurface *jgraphics_surface_reference(t_jsurface *s)
{
    if (s)
        ++s->refcount;
    return s;
}

void jgraphics_surface_destroy(t_jsurface *s)
{
    if (s && --s->refcount == 0)
        delete s;
}

long jgraphics_image_surface_get_width(t_jsurface *s) { return has_image(s) ? s->image.getWidth() : 0; }

long jgraphics_image_surface_get_height(t_jsurface *s) { return has_image(s) ? s->image.getHeight() : 0; }

void jgraphics_image_surface_set_pixel(t_jsurface *s, long x, long y, t_jrgba color)
{
    if (has_image(s))
        s->image.setPixelAt(static_cast<int>(x), static_cast<int>(y), juce_color_from_jrgba(&color));
}

void jgraphics_image_surface_get_pixel(t_jsurface *s, long x, long y, t_jrgba *color)
{
    if (has_image(s) && color)
        *color = jrgba_from_juce_color(s->image.getPixelAt(static_cast<int>(x), static_cast<int>(y)));
}

namespace {

unsigned char *lock_pixels(t_jsurface *s, int x, int y, int width, int height, int *linestride, int *pixelstride,
                           juce::Image::BitmapData::ReadWriteMode mode)
{
    if (!has_image(s))
        return nullptr;
    s->pixel_lock.reset();
    s->pixel_lock = std::make_unique<juce::Image::BitmapData>(s->image, x, y, width, height, mode);
    if (linestride)
        *linestride = s->pixel_lock->lineStride;
    if (pixelstride)
        *pixelstride = s->pixel_lock->pixelStride;
    return s->pixel_lock->data;
}

}  // namespace

unsigned char *jgraphics_image_surface_lockpixels(t_jsurface *s, int x, int y, int width, int height, int *linestride,
                                                  int *pixelstride)
{
    return lock_pixels(s, x, y, width, height, linestride, pixelstride, juce::Image::BitmapData::readWrite);
}

unsigned char *jgraphics_image_surface_lockpixels_readonly(t_jsurface *s, int x, int y, int width, int height,
                                                           int *linestride, int *pixelstride)
{
    return lock_pixels(s, x, y, width, height, linestride, pixelstride, juce::Image::BitmapData::readOnly);
}

void jgraphics_image_surface_unlockpixels(t_jsurface *s, unsigned char *)
{
    if (s)
        s->pixel_lock.reset();
}

void jgraphics_image_surface_unlockpixels_readonly(t_jsurface *s, unsigned char *)
{
    jgraphics_image_surface_unlockpixels(s, nullptr);
}

void jgraphics_image_surface_clear(t_jsurface *s, int x, int y, int width, int height)
{
    if (has_image(s))
        s->image.clear({x, y, width, height});
}

void jgraphics_image_surface_scroll(t_jsurface *s, int x, int y, int width, int height, int dx, int dy,
                                    t_jpath **invalid)
{
    if (!has_image(s))
        return;
    if (invalid) {
        // What the move leaves uncovered of the section, in the surface's pixels.
        juce::RectangleList<int> uncovered(juce::Rectangle<int>(x, y, width, height));
        uncovered.subtract({x + dx, y + dy, width, height});
        auto *path = new juce::Path;
        for (const auto &r : uncovered)
            path->addRectangle(r);
        *invalid = vorl::graphics::as_jpath(path);
    }
    s->image.moveImageSection(x + dx, y + dy, x, y, width, height);
}

void jgraphics_surface_set_device_offset(t_jsurface *s, double x, double y)
{
    if (!s)
        return;
    // Moved by the difference of the rounded totals, so that the origin always sits at the rounded
    // total offset however the offsets were reached.
    if (s->graphics)
        s->graphics->setOrigin({jgraphics_round(x) - jgraphics_round(s->device_offset_x),
                                jgraphics_round(y) - jgraphics_round(s->device_offset_y)});
    s->device_offset_x = x;
    s->device_offset_y = y;
}

void jgraphics_surface_get_device_offset(t_jsurface *s, double *x, double *y)
{
    if (!s)
        return;
    if (x)
        *x = s->device_offset_x;
    if (y)
        *y = s->device_offset_y;
}

void jgraphics_image_surface_draw(t_jgraphics *g, t_jsurface *s, t_rect src, t_rect dest)
{
    auto *graphics = g ? g->state->graphics() : nullptr;
    if (!graphics || !has_image(s))
        return;
    const auto t = g->state->user.followedBy(g->state->base);
    graphics->setColour(g->state->colour);
    // Only the two corners are mapped: rotation and shear move them, never the image's edges.
    auto x1 = static_cast<float>(dest.x), y1 = static_cast<float>(dest.y);
    auto x2 = static_cast<float>(dest.x + dest.width), y2 = static_cast<float>(dest.y + dest.height);
    t.transformPoints(x1, y1, x2, y2);
    graphics->drawImage(s->image, jgraphics_round(x1), jgraphics_round(y1), jgraphics_round(x2 - x1),
                        jgraphics_round(y2 - y1), jgraphics_round(src.x), jgraphics_round(src.y),
                        jgraphics_round(src.width), jgraphics_round(src.height), false);
}

void jgraphics_image_surface_draw_fast(t_jgraphics *g, t_jsurface *s)
{
    auto *graphics = g ? g->state->graphics() : nullptr;
    if (!graphics || !has_image(s))
        return;
    graphics->setColour(g->state->colour);
    float x = 0.0f, y = 0.0f;
    g->state->user.followedBy(g->state->base).transformPoint(x, y);
    graphics->drawImageAt(s->image, static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)), false);
}

juce::Image &jgraphics_image_from_surface(t_jsurface *s) { return s->image; }

t_jsurface *jgraphics_image_surface_create_from_juce_image(juce::Image &image) { return new t_jsurface(image); }
