// mgraphics_image.h: the image argument of the drawing object's messages: an Image, a matrix of the
// video extension registered under a name, or an image file read into a temporary Image; the surface
// it gives lives as long as the argument.
#pragma once

#include "vorl/atom.h"
#include "vorl/jgraphics.h"

namespace vorl::graphics::mgraphics {

class ImageArgument {
public:
    // Resolves the first atom; the count and the list are moved past a leading "plq_matrix".
    ImageArgument(long &argc, atom *&argv);
    ~ImageArgument();
    ImageArgument(const ImageArgument &) = delete;
    ImageArgument &operator=(const ImageArgument &) = delete;

    t_jsurface *surface() const { return surface_; }

private:
    t_jsurface *surface_ = nullptr;
    bool owns_surface_ = false;  // a matrix's surface is made for this one use
    object *temporary_ = nullptr;
};

}  // namespace vorl::graphics::mgraphics
