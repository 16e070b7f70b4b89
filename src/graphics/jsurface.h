// jsurface.h: the image surface behind t_jsurface: a reference-counted toolkit image that contexts
// draw into through one toolkit Graphics, made by the first context on it and kept with the surface.
// A surface without image carries the borrowed Graphics of a paint callback and its drawing size.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

#include "vorl/jgraphics.h"

struct t_jsurface {
    explicit t_jsurface(juce::Image pixels) : image(std::move(pixels)) {}
    // A surface around a Graphics that stays its owner's (a component's, during a paint callback).
    t_jsurface(juce::Graphics &borrowed, double width, double height)
        : graphics(&borrowed), drawing_width(width), drawing_height(height)
    {
    }
    ~t_jsurface()
    {
        if (owns_graphics)
            delete graphics;
    }
    t_jsurface(const t_jsurface &) = delete;
    t_jsurface &operator=(const t_jsurface &) = delete;

    // The Graphics that draws into the image, made on first use; null for a surface with neither.
    juce::Graphics *ensure_graphics();

    juce::Image image;
    juce::Graphics *graphics = nullptr;
    int32_t owns_graphics = 0;
    double drawing_width = 0.0;
    double drawing_height = 0.0;
    int32_t refcount = 1;
};

namespace vorl::graphics {

// A new surface of the toolkit's native kind, cleared; 0 in either size becomes 1.
t_jsurface *new_image_surface(juce::Image::PixelFormat format, int width, int height);

}  // namespace vorl::graphics
