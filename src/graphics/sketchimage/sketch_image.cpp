// sketch_image.cpp: the class "sketch_image": construction from a size, a file or another object, the
// attribute "size", and the messages that work on the one image (pixels, channels, premultiplication,
// flips, transposition, rescaling and the chroma key).
#include "graphics/sketchimage/sketch_image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "graphics/context/jsurface.h"
#include "graphics/mgraphics/mgraphics_atoms.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/bitwrap.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"

namespace {

namespace sk = vorl::graphics::sketch;
using sk::PixelLock;

// Null until sketch_image_init has registered the class. It doubles as that function's run-once
// guard, and sketch_image_new allocates from it.
vorlclass *s_image_class = nullptr;

// A float argument at index i, or the default.
float float_arg(long argc, const atom *argv, long i, float fallback)
{
    return i < argc ? static_cast<float>(atom_getfloat(argv + i)) : fallback;
}

long long_arg(long argc, const atom *argv, long i, long fallback) { return i < argc ? atom_getlong(argv + i) : fallback; }

// Runs the operation on the locked pixels: 0, or -1 without pixels.
template <typename Op>
long with_pixels(t_sketch_image *x, Op op)
{
    // The lock lasts until the return, so the operation runs entirely under it and lambdas passed
    // in may capture the caller's locals by reference. The operation's own result is ignored.
    const PixelLock lock(x->surface);
    if (!lock)
        return VORL_ERR_GENERIC;
    op(*lock);
    return VORL_ERR_NONE;
}

// Takes a new surface and its size, destroying the old one.
void take_surface(t_sketch_image *x, t_jsurface *surface)
{
    // The new surface must be non-null and different from the current one, which is destroyed
    // before the new one is measured. Locks on the old surface must have ended by now, which is
    // why swapxy and scale keep theirs in an inner block.
    jgraphics_surface_destroy(x->surface);
    x->surface = surface;
    x->width = jgraphics_image_surface_get_width(surface);
    x->height = jgraphics_image_surface_get_height(surface);
}

// Nothing in x changes until the new surface has been read, converted and measured, so a failed
// "read" keeps the previous image and size. Unlike load_from_object, a failure here does not
// rebuild a black image.
bool load_file(t_sketch_image *x, const char *text)
{
    char name[vorl::graphics::script::file_name_size];
    const auto folder = vorl::graphics::script::locate_by_name(text, name);
    if (!folder) {
        error("sketch_image: can't find file %s", name);
        return false;
    }
    t_jsurface *surface = jgraphics_image_surface_create_from_file(name, *folder);
    if (!surface)
        return false;
    // The pixel messages work on 4-byte pixels whatever the file held.
    if (surface->image.getFormat() != juce::Image::ARGB)
        surface->image = surface->image.convertedToFormat(juce::Image::ARGB);
    const bool fits = vorl::graphics::surface_size_fits(surface->image.getWidth(), surface->image.getHeight());
    if (!fits) {
        // The surface still belongs to this function here, so a refused one has to be destroyed
        // before returning.
        jgraphics_surface_destroy(surface);
        return false;
    }
    take_surface(x, surface);
    return true;
}

// Loads from the file an atom names, or from the object it holds.
bool load_from(t_sketch_image *x, const atom *source)
{
    if (atom_gettype(source) == AT_OBJECT)
        return sk::load_from_object(x, static_cast<object *>(atom_getobj(source)));
    return load_file(x, atom_getsym(source)->name);
}

// Accepts nothing, a size, a source (file name or object), or a source followed by a size. One
// number makes a square: 64 gives 64 by 64, while 64 48 gives 64 by 48.
void *sketch_image_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_sketch_image *>(object_alloc(s_image_class));
    if (!x)
        return nullptr;
    // These sides hold when no size is given. They are also the size of the black image that
    // load_from_object falls back to when the source is an object of another kind.
    x->width = x->height = 32;
    const bool named = argc > 0 && (atom_gettype(argv) == AT_OBJECT || atom_gettype(argv) == AT_SYMBOL);
    if (named && argc == 1) {
        // The result is dropped on purpose of the return value: the object is handed back even
        // when its source could not be loaded.
        load_from(x, argv);
        return x;
    }
    // A size after a source is only a fallback, because a load that succeeds overwrites both sides
    // with those of the source.
    const atom *size = named ? argv + 1 : argv;
    const long count = named ? argc - 1 : argc;
    if (count > 0) {
        x->width = sk::bounded_side(atom_getlong(size));
        x->height = count > 1 ? sk::bounded_side(atom_getlong(size + 1)) : x->width;
    }
    if (named)
        load_from(x, argv);
    else
        sketch_image_rebuild(x);
    return x;
}

void sketch_image_free(t_sketch_image *x) { jgraphics_surface_destroy(x->surface); }

// Setting the size discards the pixels: the image is rebuilt black, not resampled as in "scale".
// One value makes a square, and no values leave the image alone. Sides are bounded, so 0 becomes 1
// and 20000 becomes 16384.
long sketch_image_size_set(t_sketch_image *x, void *, long ac, atom *av)
{
    if (ac < 1)
        return VORL_ERR_NONE;
    x->width = sk::bounded_side(atom_getlong(av));
    x->height = ac > 1 ? sk::bounded_side(atom_getlong(av + 1)) : x->width;
    sketch_image_rebuild(x);
    return VORL_ERR_NONE;
}

// The surface is lent, not given: x still owns it, and the pointer goes stale as soon as a
// rebuild, a read, "swapxy" or "scale" replaces the surface.
t_jsurface *sketch_image_getsurface(t_sketch_image *x) { return x->surface; }

long sketch_image_read(t_sketch_image *x, symbol *, long argc, atom *argv, atom *)
{
    return argc > 0 && load_file(x, atom_getsym(argv)->name) ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

// Missing arguments mean pixel 0 0 and opaque black. The colour is stored as given, without
// multiplying it by the alpha. The bounds are tested against the locked pixels, hence after the
// lock is taken.
long sketch_image_setpixel(t_sketch_image *x, symbol *, long argc, atom *argv, atom *)
{
    const long px = long_arg(argc, argv, 0, 0), py = long_arg(argc, argv, 1, 0);
    const PixelLock lock(x->surface);
    if (!lock || px < 0 || py < 0 || px >= lock->width || py >= lock->height)
        return VORL_ERR_GENERIC;
    unsigned char *p = lock->at(px, py);
    p[sk::red] = sk::byte_of(float_arg(argc, argv, 2, 0));
    p[sk::green] = sk::byte_of(float_arg(argc, argv, 3, 0));
    p[sk::blue] = sk::byte_of(float_arg(argc, argv, 4, 0));
    p[sk::alpha] = sk::byte_of(float_arg(argc, argv, 5, 1));
    return VORL_ERR_NONE;
}

long sketch_image_getpixel(t_sketch_image *x, symbol *, long argc, atom *argv, atom *rv)
{
    const long px = long_arg(argc, argv, 0, 0), py = long_arg(argc, argv, 1, 0);
    // Opaque black is the answer for a position outside the image or an image without pixels, and
    // the message still reports success. Inside, a value set as 0.5 was stored as byte 127 and
    // reads back as about 0.498.
    std::array<float, 4> rgba{0, 0, 0, 1};
    if (const PixelLock lock(x->surface); lock && px >= 0 && py >= 0 && px < lock->width && py < lock->height) {
        const unsigned char *p = lock->at(px, py);
        rgba = {p[sk::red] / 255.0f, p[sk::green] / 255.0f, p[sk::blue] / 255.0f, p[sk::alpha] / 255.0f};
    }
    vorl::graphics::script::answer_floats(rv, {rgba[0], rgba[1], rgba[2], rgba[3]});
    return VORL_ERR_NONE;
}

long sketch_image_clear(t_sketch_image *x, symbol *, long argc, atom *argv, atom *)
{
    // The arguments come as red, green, blue, alpha but the bytes are stored blue first, hence the
    // indices 2, 1, 0, 3. Without arguments the image becomes opaque black.
    const uint8_t bgra[4] = {sk::byte_of(float_arg(argc, argv, 2, 0)), sk::byte_of(float_arg(argc, argv, 1, 0)),
                             sk::byte_of(float_arg(argc, argv, 0, 0)), sk::byte_of(float_arg(argc, argv, 3, 1))};
    return with_pixels(x, [&bgra](const sk::Pixels &p) { sk::clear(p, bgra); });
}

long sketch_image_clearchannel(t_sketch_image *x, symbol *, long argc, atom *argv, atom *)
{
    // With no arguments this fills red with 255, since the channel defaults to red and the value
    // to 1. An unknown channel name is refused before the pixels are locked.
    const int channel = sk::channel_named(argc, argv, 0);
    if (channel < 0)
        return VORL_ERR_GENERIC;
    const uint8_t value = sk::byte_of(float_arg(argc, argv, 1, 1));
    return with_pixels(x, [=](const sk::Pixels &p) { sk::clear_channel(p, channel, value); });
}

long sketch_image_adjustchannel(t_sketch_image *x, symbol *, long argc, atom *argv, atom *)
{
    const int channel = sk::channel_named(argc, argv, 0);
    if (channel < 0)
        return VORL_ERR_GENERIC;
    // The scale becomes fixed point with 256 as 1, the offset a byte amount. Both may be negative:
    // scale -1 with offset 1 gives -256 and 255, which inverts the channel, so byte 100 becomes
    // 255 - 100 = 155.
    const long s = sk::saturated_long(float_arg(argc, argv, 1, 1) * 256.0f);
    const long o = sk::saturated_long(float_arg(argc, argv, 2, 0) * 255.0f);
    return with_pixels(x, [=](const sk::Pixels &p) { sk::adjust_channel(p, channel, s, o); });
}

long sketch_image_premultiply(t_sketch_image *x, symbol *, long, atom *, atom *)
{
    return with_pixels(x, sk::premultiply);
}

long sketch_image_unpremultiply(t_sketch_image *x, symbol *, long, atom *, atom *)
{
    return with_pixels(x, sk::unpremultiply);
}

long sketch_image_flip(t_sketch_image *x, symbol *, long argc, atom *argv, atom *)
{
    // Both directions default to on, so "flip" alone turns the image by 180 degrees. Mirroring
    // left to right only takes "flip 1 0".
    const bool horizontal = long_arg(argc, argv, 0, 1) != 0, vertical = long_arg(argc, argv, 1, 1) != 0;
    return with_pixels(x, [=](const sk::Pixels &p) { sk::flip(p, horizontal, vertical); });
}

long sketch_image_swapxy(t_sketch_image *x, symbol *, long, atom *, atom *)
{
    // Zeroed so that sketch_image_rebuild finds a null surface to replace. The record does not
    // free its surface when it goes out of scope; take_surface passes that ownership to x.
    t_sketch_image turned{};
    {
        // This lock must end with the block, before take_surface destroys the surface it holds.
        const PixelLock from(x->surface);
        if (!from)
            return VORL_ERR_GENERIC;
        // The sides trade places: a 100 by 40 image becomes 40 by 100, and the pixel at (px, y)
        // lands at (y, px).
        turned.width = from->height;
        turned.height = from->width;
        sketch_image_rebuild(&turned);
        if (const PixelLock to(turned.surface); to)
            for (long y = 0; y < from->height; ++y)
                for (long px = 0; px < from->width; ++px)
                    std::memcpy(to->at(y, px), from->at(px, y), 4);
    }
    // A null surface means the rebuild failed, and x still has its image untouched.
    if (!turned.surface)
        return VORL_ERR_GENERIC;
    take_surface(x, turned.surface);
    return VORL_ERR_NONE;
}

long sketch_image_scale(t_sketch_image *x, symbol *, long argc, atom *argv, atom *)
{
    if (argc < 1)
        return VORL_ERR_GENERIC;
    // The sides end up between 4 and 16384, so a request for 0 gives 4. The height defaults to the
    // present one rather than keeping the proportions.
    const int64_t width = sk::bounded_side(std::max(4L, atom_getlong(argv)));
    const int64_t height = sk::bounded_side(std::max(4L, long_arg(argc, argv, 1, static_cast<long>(x->height))));
    t_jsurface *scaled = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, width, height);
    bool resampled = false;
    {
        // If the new surface could not be made, its lock is simply empty, so that failure takes
        // the same path as a refused resampling. Both locks end with the block, before either
        // surface is destroyed.
        const PixelLock from(x->surface), to(scaled);
        const auto describe = [](const sk::Pixels &p) {
            return t_bitwrap_image{p.data, static_cast<int32_t>(p.width), static_cast<int32_t>(p.height),
                                   static_cast<int32_t>(p.stride), 4, 8};
        };
        t_bitwrap_image dst = to ? describe(*to) : t_bitwrap_image{};
        const t_bitwrap_image src = from ? describe(*from) : t_bitwrap_image{};
        // The resampler runs only when both locks have pixels; the empty descriptions built above
        // are never passed to it.
        resampled = from && to && bitwrap_interp(&src, &dst, bitwrap_filter_default(), 0.0) == 0;
    }
    // A refused resampling (no pixels, or no filter tables) leaves the image as it was.
    if (!resampled) {
        jgraphics_surface_destroy(scaled);
        return VORL_ERR_GENERIC;
    }
    take_surface(x, scaled);
    return VORL_ERR_NONE;
}

long sketch_image_alphachroma(t_sketch_image *x, symbol *, long argc, atom *argv, atom *)
{
    // Colours and alphas are held to 0..1, but the two distances are only made positive. A
    // distance sums three channels and reaches 765, so amounts up to about 3 are meaningful. An
    // amount of 0.1 becomes 25.
    const auto unit = [&](long i, float fallback) { return std::clamp(float_arg(argc, argv, i, fallback), 0.0f, 1.0f); };
    const auto amount = [&](long i) { return std::fabs(float_arg(argc, argv, i, 0)); };
    // The record is not filled in argument order: arguments 5 and 6, the alphas, which default to
    // 0 and 1, come before the distances in arguments 3 and 4.
    const sk::ChromaKey key{static_cast<int>(unit(0, 0) * 255.0f),
                            static_cast<int>(unit(1, 0) * 255.0f),
                            static_cast<int>(unit(2, 0) * 255.0f),
                            static_cast<int>(unit(5, 0) * 255.0f),
                            static_cast<int>(unit(6, 1) * 255.0f),
                            sk::saturated_long(amount(3) * 256.0f),
                            sk::saturated_long(amount(4) * 256.0f)};
    return with_pixels(x, [&key](const sk::Pixels &p) { sk::alpha_chroma(p, key); });
}

}  // namespace

namespace vorl::graphics::sketch {

int channel_named(long argc, const atom *argv, long i)
{
    // Symbols are compared as pointers, which relies on gensym returning the same symbol for the
    // same text. The result is a byte index within a pixel, so callers must test for -1 before
    // indexing with it.
    symbol *name = i < argc ? atom_getsym(argv + i) : gensym("red");
    for (const auto &[text, channel] :
         {std::pair{"red", red}, std::pair{"green", green}, std::pair{"blue", blue}, std::pair{"alpha", alpha}})
        if (name == gensym(text))
            return channel;
    return -1;
}

}  // namespace vorl::graphics::sketch

void sketch_image_init()
{
    if (s_image_class)
        return;
    using vorl::as_method;
    vorlclass *c = class_new("sketch_image", as_method(sketch_image_new), as_method(sketch_image_free),
                             sizeof(t_sketch_image), nullptr, AT_VARARGS, 0);
    class_obexoffset_set(c, offsetof(t_sketch_image, obex));
    // Two longs starting at the offset of width cover width and height, so those fields must stay
    // adjacent and in that order. Writing goes through the setter, because new sides need a new
    // surface.
    class_addattr(c, static_cast<object *>(attr_offset_array_new("size", _common_symbols->s_long, 2, 0, nullptr,
                                                                 as_method(sketch_image_size_set), 0,
                                                                 offsetof(t_sketch_image, width))));
    vorl::graphics::script::add_script_methods(c, {{"read", as_method(sketch_image_read)},
                                                   {"setpixel", as_method(sketch_image_setpixel)},
                                                   {"getpixel", as_method(sketch_image_getpixel)},
                                                   {"clear", as_method(sketch_image_clear)},
                                                   {"clearchannel", as_method(sketch_image_clearchannel)},
                                                   {"adjustchannel", as_method(sketch_image_adjustchannel)},
                                                   {"premultiply", as_method(sketch_image_premultiply)},
                                                   {"unpremultiply", as_method(sketch_image_unpremultiply)},
                                                   {"flip", as_method(sketch_image_flip)},
                                                   {"swapxy", as_method(sketch_image_swapxy)},
                                                   {"scale", as_method(sketch_image_scale)},
                                                   {"alphachroma", as_method(sketch_image_alphachroma)}});
    sk::add_transfer_methods(c);
    sk::add_matrix_methods(c);
    // Both names reach the same function. load_from_object asks another Image for its surface by
    // the name "getsurface", so that one must stay registered.
    class_addmethod(c, as_method(sketch_image_getsurface), "getsurface", AT_DIRECT, 0);
    class_addmethod(c, as_method(sketch_image_getsurface), "get_image_surface", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    s_image_class = c;
}
