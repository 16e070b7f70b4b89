// jsurface.cpp: making, sharing and releasing image surfaces, their pixels one at a time, and the file
// types images are read from.
#include "graphics/jsurface.h"

#include "graphics/jgraphics_juce.h"

namespace {

// A four-character type code, its first character in the most significant byte.
constexpr uint32_t fourcc(const char (&code)[5])
{
    // The casts through unsigned char stop a character above 127 from sign-extending over the
    // higher bytes. "GIFf" packs to 0x47494666.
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

}  // namespace

void jgraphics_getfiletypes(void *, long *count, uint32_t **types, char *alloc)
{
    if (count)
        *count = static_cast<long>(std::size(image_file_types));
    if (types)
        *types = image_file_types;
    // The types handed out are the static table itself, so the 0 tells the caller there is nothing
    // to free.
    if (alloc)
        *alloc = 0;
}

void jgraphics_setscrollmultiplier(double) {}

juce::Graphics *t_jsurface::ensure_graphics()
{
    // A borrowed Graphics is already set and comes back as it is. Only one made here is marked as
    // owned, which is what lets the destructor delete it.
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
        // Every format other than the two above gets one 8-bit channel.
        return juce::Image::SingleChannel;
    }
}

// False for null and also for a surface that only carries a borrowed Graphics, so the size and
// pixel calls below accept both.
bool has_image(const t_jsurface *s) { return s && s->image.isValid(); }

}  // namespace

t_jsurface *jgraphics_image_surface_create(t_jgraphics_format format, long width, long height)
{
    // Only negative sizes are refused. Zero goes on and is raised to 1, so 0 x 20 gives a 1 x 20
    // image.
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

// A surface starts with a count of 1 for its creator, so after one extra reference it takes two
// calls to delete it, along with any Graphics it owns.
void jgraphics_surface_destroy(t_jsurface *s)
{
    if (s && --s->refcount == 0)
        delete s;
}

// Gives 0 for a surface around a borrowed Graphics, even though that one has a drawing width.
long jgraphics_image_surface_get_width(t_jsurface *s) { return has_image(s) ? s->image.getWidth() : 0; }

long jgraphics_image_surface_get_height(t_jsurface *s) { return has_image(s) ? s->image.getHeight() : 0; }

void jgraphics_image_surface_set_pixel(t_jsurface *s, long x, long y, t_jrgba color)
{
    if (has_image(s))
        s->image.setPixelAt(static_cast<int>(x), static_cast<int>(y), juce_color_from_jrgba(&color));
}

// Without an image the colour is left untouched; outside the image's bounds the toolkit answers
// transparent black.
void jgraphics_image_surface_get_pixel(t_jsurface *s, long x, long y, t_jrgba *color)
{
    if (has_image(s) && color)
        *color = jrgba_from_juce_color(s->image.getPixelAt(static_cast<int>(x), static_cast<int>(y)));
}

// The surface must not be null, and the reference lasts only as long as it does.
juce::Image &jgraphics_image_from_surface(t_jsurface *s) { return s->image; }

// Copying a toolkit image shares its pixels, so drawing into the surface also changes the image
// passed in.
t_jsurface *jgraphics_image_surface_create_from_juce_image(juce::Image &image) { return new t_jsurface(image); }
