// sketch_image_transfer.cpp: moving pixels and channels into an Image from another Image or from a
// script host's sketch, whose alpha the pixel transfers ignore and whose surface holds twice the
// resolution when its "fsaa" is on.
#include "graphics/sketchimage/sketch_image.h"

#include <optional>

#include "graphics/mgraphics/mgraphics_atoms.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/message.h"

namespace vorl::graphics::sketch {
namespace {

// A transfer's source: an Image itself, or a record around a sketch's surface.
struct Source {
    t_sketch_image *image;
    t_sketch_image sketch_record;
    bool is_sketch;
};

std::optional<Source> source_of(long argc, atom *argv)
{
    if (argc < 1 || atom_gettype(argv) != AT_OBJECT)
        return std::nullopt;
    auto *o = static_cast<object *>(atom_getobj(argv));
    symbol *kind = object_classname(o);
    if (kind == gensym("sketch_image"))
        return Source{reinterpret_cast<t_sketch_image *>(o), {}, false};
    if (kind != gensym("sketch"))
        return std::nullopt;
    Source s{nullptr, {}, true};
    s.sketch_record.surface = static_cast<t_jsurface *>(object_method(o, gensym("getsurface")));
    s.sketch_record.width = s.sketch_record.surface ? jgraphics_image_surface_get_width(s.sketch_record.surface) : 0;
    s.sketch_record.height = s.sketch_record.surface ? jgraphics_image_surface_get_height(s.sketch_record.surface) : 0;
    return s;
}

// The source's store (the record lives in the Source).
t_sketch_image *store(Source &s) { return s.is_sketch ? &s.sketch_record : s.image; }

bool fsaa_of(const atom *argv) { return object_attr_getlong(atom_getobj(argv), gensym("fsaa")) != 0; }

long long_at(long argc, const atom *argv, long i) { return i < argc ? atom_getlong(argv + i) : 0; }

// "copypixels" source dstx dsty srcx srcy width height; "blendpixels" source alpha dstx ...
long sketch_image_copypixels(t_sketch_image *x, symbol *s, long argc, atom *argv, atom *)
{
    auto source = source_of(argc, argv);
    if (!source)
        return VORL_ERR_NONE;
    const bool blending = s == gensym("blendpixels");
    int mode = blending ? blend : 0;
    if (source->is_sketch)
        mode |= opaque_source | (fsaa_of(argv) ? double_resolution : 0);
    const double alpha = blending && argc > 1 ? atom_getfloat(argv + 1) : 1.0;
    const long first = blending ? 2 : 1;
    const auto at = [&](long i) { return long_at(argc, argv, first + i); };
    return sketch_image_docopypixels(x, store(*source), mode, at(0), at(1), at(4), at(5), at(2), at(3), alpha);
}

// "copychannel" source srcchannel dstchannel invert; "blendchannel" source alpha srcchannel ...
long sketch_image_copychannel(t_sketch_image *x, symbol *s, long argc, atom *argv, atom *)
{
    auto source = source_of(argc, argv);
    if (!source)
        return VORL_ERR_GENERIC;
    const bool blending = s == gensym("blendchannel");
    const double transfer = blending && argc > 1 ? atom_getfloat(argv + 1) : 1.0;
    const long first = blending ? 2 : 1;
    const int mode = (blending ? blend : 0) | (long_at(argc, argv, first + 2) ? invert : 0);
    return sketch_image_docopychannel(x, store(*source), mode, channel_named(argc, argv, first + 1),
                                      channel_named(argc, argv, first), transfer);
}

// Both stores locked; one lock when they share a surface, which holds one lock at a time.
template <typename Op>
long with_both(t_sketch_image *dst, t_sketch_image *src, Op op)
{
    const PixelLock to(dst->surface);
    if (src->surface == dst->surface)
        return to ? (op(*to, *to), VORL_ERR_NONE) : VORL_ERR_GENERIC;
    const PixelLock from(src->surface);
    if (!to || !from)
        return VORL_ERR_GENERIC;
    return op(*to, *from) ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

}  // namespace

void add_transfer_methods(vorlclass *c)
{
    using vorl::as_method;
    script::add_script_methods(c, {{"copypixels", as_method(sketch_image_copypixels)},
                                   {"blendpixels", as_method(sketch_image_copypixels)},
                                   {"copychannel", as_method(sketch_image_copychannel)},
                                   {"blendchannel", as_method(sketch_image_copychannel)}});
}

}  // namespace vorl::graphics::sketch

long sketch_image_docopypixels(t_sketch_image *dst, t_sketch_image *src, int mode, long dstx, long dsty, long width,
                               long height, long srcx, long srcy, double alpha)
{
    using namespace vorl::graphics::sketch;
    return with_both(dst, src, [&](const Pixels &to, const Pixels &from) {
        copy_pixels(to, from, mode, dstx, dsty, width, height, srcx, srcy, alpha);
        return true;
    });
}

long sketch_image_docopychannel(t_sketch_image *dst, t_sketch_image *src, int mode, int dstchannel, int srcchannel,
                                double alpha)
{
    using namespace vorl::graphics::sketch;
    if (dstchannel < 0 || dstchannel > 3 || srcchannel < 0 || srcchannel > 3)
        return VORL_ERR_GENERIC;
    return with_both(dst, src, [&](const Pixels &to, const Pixels &from) {
        return copy_channel(to, from, mode, dstchannel, srcchannel, alpha);
    });
}
