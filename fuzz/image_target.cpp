// image_target.cpp: the fuzz target of image data decoded by its content: whatever the bytes, a decoded
// image lies within the limits, and a surface made of the data (the missing-image picture for data
// refused) can be drawn into.
#include "fuzz/fuzz_support.h"
#include "graphics/images/jsurface_decode.h"
#include "vorl/jgraphics.h"

namespace vorl::fuzz {

std::string image(Bytes input)
{
    kernel_up();
    const vorl::graphics::DecodedImage decoded = vorl::graphics::decode_image(input.data(), input.size());
    const juce::Image &made = decoded.image;
    if (made.isValid() && (made.getWidth() > vorl::graphics::kImageSideLimit ||
                           made.getHeight() > vorl::graphics::kImageSideLimit))
        return "an image beyond the limits was decoded: " + std::to_string(made.getWidth()) + " x " +
               std::to_string(made.getHeight());
    if (!decoded.known && made.isValid())
        return "data of no known kind was decoded";
    if (t_jsurface *s = jgraphics_image_surface_create_from_filedata(input.data(), input.size())) {
        t_jsurface *target = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 16, 16);
        t_jgraphics *g = jgraphics_create(target);
        const t_rect all{0, 0, static_cast<double>(jgraphics_image_surface_get_width(s)),
                         static_cast<double>(jgraphics_image_surface_get_height(s))};
        const t_rect small{0, 0, 16, 16};
        jgraphics_image_surface_draw(g, s, all, small);
        jgraphics_destroy(g);
        jgraphics_surface_destroy(target);
        jgraphics_surface_destroy(s);
    }
    return {};
}

}  // namespace vorl::fuzz
