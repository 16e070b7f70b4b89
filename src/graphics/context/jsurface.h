// jsurface.h: the image surface behind t_jsurface: a reference-counted toolkit image that contexts
// draw into through one toolkit Graphics, made by the first context on it and kept with the surface.
// A surface without image carries the borrowed Graphics of a paint callback and its drawing size.
// Surfaces loaded through the cache carry the key they are shared under, and a surface holds at most
// one pixel lock at a time.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <memory>

#include "vorl/jgraphics.h"
#include "vorl/symbol.h"

struct t_jsurface {
    explicit t_jsurface(juce::Image pixels) : image(std::move(pixels)) {}
    // A surface around a Graphics that stays its owner's (a component's, during a paint callback).
    t_jsurface(juce::Graphics &borrowed, double width, double height)
        : graphics(&borrowed), drawing_width(width), drawing_height(height)
    {}
    // Leaves the surface cache when it was shared through it.
    ~t_jsurface();
    t_jsurface(const t_jsurface &) = delete;
    t_jsurface &operator=(const t_jsurface &) = delete;

    // The Graphics that draws into the image, made on first use with its origin at the device offset;
    // null for a surface with neither.
    juce::Graphics *ensure_graphics();

    juce::Image image;
    juce::Graphics *graphics = nullptr;
    int32_t owns_graphics = 0;
    double drawing_width = 0.0;
    double drawing_height = 0.0;
    double device_offset_x = 0.0;
    double device_offset_y = 0.0;
    int32_t refcount = 1;
    symbol *cache_key = nullptr;
    std::unique_ptr<juce::Image::BitmapData> pixel_lock;
};

// A frame of a movie file, asked of the video extension by native file name; null without the
// extension, when it refuses the file, or when called again while a frame is being read.
t_jsurface *jgraphics_image_surface_create_from_plq_movie(const char *native_name);

namespace vorl::graphics {

// A new surface of the toolkit's native kind, cleared; 0 in either size becomes 1.
t_jsurface *new_image_surface(juce::Image::PixelFormat format, int width, int height);

// The longest side of an image surface, made or decoded.
inline constexpr int64_t kImageSideLimit = 16384;

// Whether a surface of this many pixels a side may be made: at most kImageSideLimit a side and 2^28
// pixels in all, so that a large box at a high zoom and display scale cannot ask for gigabytes.
bool surface_size_fits(double width, double height);

// 0 ARGB, 1 RGB, any other value alpha only.
juce::Image::PixelFormat toolkit_format(t_jgraphics_format format);

inline bool has_image(const t_jsurface *s) { return s && s->image.isValid(); }

}  // namespace vorl::graphics
