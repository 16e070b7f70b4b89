// jsurface.cpp: making, sharing and releasing image surfaces, and their pixels one at a time.
#include "graphics/jsurface.h"

#include "graphics/jgraphics_juce.h"

juce::Graphics *t_jsurface::ensure_graphics()
{
    if (!graphics && image.isValid()) {
        graphics = new juce::Graphics(image);
        owns_graphics = 1;
    }
    return graphics;
}

namespace vorl::graphics {

t_jsurface *new_image_surface(juce::Image::PixelFormat format, int width, int height)
{
    return new t_jsurface(juce::Image(format, width == 0 ? 1 : width, height == 0 ? 1 : height, true));
}

}  // namespace vorl::graphics

namespace {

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

bool has_image(const t_jsurface *s) { return s && s->image.isValid(); }

}  // namespace

t_jsurface *jgraphics_image_surface_create(t_jgraphics_format format, long width, long height)
{
    if (width < 0 || height < 0)
        return nullptr;
    return vorl::graphics::new_image_surface(toolkit_format(format), static_cast<int>(width),
                                             static_cast<int>(height));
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

juce::Image &jgraphics_image_from_surface(t_jsurface *s) { return s->image; }

t_jsurface *jgraphics_image_surface_create_from_juce_image(juce::Image &image) { return new t_jsurface(image); }
