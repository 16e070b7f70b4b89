// jsurface_decode.h: image data decoded by its content (PNG, JPEG or GIF) without the toolkit's loaders,
// which run on past their libraries' errors: the size an image announces is held to the limits below
// before any pixel is made, and each kind is decoded by its own library with errors that return to us.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "graphics/context/jsurface.h"

namespace vorl::graphics {

// The largest image taken: kImageSideLimit (16,384) pixels a side and 2^26 pixels (256 MiB of 32-bit
// pixels) in all.
inline constexpr int64_t kImagePixelLimit = int64_t{1} << 26;
// The largest image file read: the largest image taken, stored without compression, and then some.
inline constexpr int64_t kImageFileLimit = int64_t{512} << 20;

// Why an image of that size is not made (checked in 64-bit arithmetic), or empty when it may be.
std::string image_size_refused(int64_t width, int64_t height);

struct DecodedImage {
    juce::Image image;    // invalid unless decoded
    bool known = false;   // the data begins as a PNG, JPEG or GIF file does
    std::string refused;  // why data of a known kind gave no image
};

// PNG decodes to ARGB (premultiplied) when it has alpha, else to RGB; JPEG to RGB; GIF, its first
// image, to ARGB when it has a transparent colour, else to RGB.
DecodedImage decode_image(const void *data, size_t size);

// The image of the data for a reader that names where it came from: a refused one is posted and given
// as the missing-image picture; *known tells whether the data was of a known kind at all.
juce::Image image_or_missing(const void *data, size_t size, const char *from, bool *known);

// The whole file, when it is no larger than the limit; a larger one is posted as refused, naming it.
bool read_whole_file(const juce::File &file, int64_t limit, const char *from, juce::MemoryBlock &bytes);

// The missing-image picture.
juce::Image missing_image();

}  // namespace vorl::graphics
