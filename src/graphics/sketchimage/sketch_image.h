// sketch_image.h: the script-level Image "sketch_image", a 32-bit image that a script edits pixel by
// pixel and channel by channel; its record, its class set-up, and what its message groups share.
#pragma once

#include <cstdint>
#include <optional>

#include "graphics/sketchimage/sketch_pixels.h"
#include "vorl/jgraphics.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

struct t_sketch_image {
    object ob;
    void *obex;
    int64_t width;
    int64_t height;
    t_jsurface *surface;  // owned; null when none could be made or read
};

// Registers the class "sketch_image" in "nobox"; once.
void sketch_image_init();

// Makes a new surface of width by height, opaque black, in place of the old one; posts when it can't.
void sketch_image_rebuild(t_sketch_image *x);

// The pixel copier and the channel copier between two stores: 0, or -1 when either gives no pixels.
long sketch_image_docopypixels(t_sketch_image *dst, t_sketch_image *src, int mode, long dstx, long dsty, long width,
                               long height, long srcx, long srcy, double alpha);
long sketch_image_docopychannel(t_sketch_image *dst, t_sketch_image *src, int mode, int dstchannel, int srcchannel,
                                double alpha);

namespace vorl::graphics::sketch {

// Sides are kept between 1 and 16384, so that an image is never empty and never past 2^28 pixels.
int64_t bounded_side(int64_t side);

// The channel an atom names ("red" when there is none): its byte, or -1 for any other name.
int channel_named(long argc, const atom *argv, long i);

// The surface's pixels locked for reading and writing while the lock lives; none without a surface or
// for pixels that are not 4 bytes wide.
class PixelLock {
public:
    explicit PixelLock(t_jsurface *surface, bool read_only = false);
    ~PixelLock();
    PixelLock(const PixelLock &) = delete;
    PixelLock &operator=(const PixelLock &) = delete;

    explicit operator bool() const { return pixels_.has_value(); }
    const Pixels &operator*() const { return *pixels_; }
    const Pixels *operator->() const { return &*pixels_; }

private:
    t_jsurface *surface_;
    std::optional<Pixels> pixels_;
};

// Adds the transfer messages ("copypixels", "blendpixels", "copychannel", "blendchannel") and the
// matrix messages ("fromnamedmatrix", "tonamedmatrix") to the class.
void add_transfer_methods(vorlclass *c);
void add_matrix_methods(vorlclass *c);

// Loads the image from a drawing object, a pattern, another Image or a script host's sketch; false
// (and rebuilt at its size) for anything else.
bool load_from_object(t_sketch_image *x, object *source);

}  // namespace vorl::graphics::sketch
