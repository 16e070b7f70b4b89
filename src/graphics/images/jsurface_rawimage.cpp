// jsurface_rawimage.cpp: surfaces over pixel memory that the caller owns. The toolkit reads and draws
// the caller's bytes in place and calls the caller's free function once, when the last image sharing
// them is released; copies and conversions the toolkit makes are memory of their own, freed with free.
#include <cstdlib>
#include <cstring>

#include "graphics/context/jsurface.h"

namespace {

using free_function = void (*)(void *);

// Caller memory has 3 bytes a pixel for RGB and 4 for every other format, alpha only included.
int pixel_stride_of(juce::Image::PixelFormat format) { return format == juce::Image::RGB ? 3 : 4; }

class RawImage final : public juce::ImagePixelData {
public:
    RawImage(juce::Image::PixelFormat format, int w, int h, int bytes_per_line, uint8_t *pixels, free_function freefun,
             void *freearg)
        : juce::ImagePixelData(format, w, h), pixel_stride(pixel_stride_of(format)), line_stride(bytes_per_line),
          data(pixels), free_fun(freefun), free_arg(freearg)
    {}
    ~RawImage() override
    {
        if (free_fun)
            free_fun(free_arg);
    }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        sendDataChangeMessage();
        return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer>(juce::Image(*this));
    }

    Ptr clone() override
    {
        const auto bytes = static_cast<size_t>(height) * static_cast<size_t>(line_stride);
        auto *copy = static_cast<uint8_t *>(std::malloc(bytes));
        if (!copy)
            return nullptr;
        std::memcpy(copy, data, bytes);
        return *new RawImage(pixelFormat, width, height, line_stride, copy, std::free, copy);
    }

    std::unique_ptr<juce::ImageType> createType() const override;

    void initialiseBitmapData(juce::Image::BitmapData &bitmap, int x, int y,
                              juce::Image::BitmapData::ReadWriteMode mode) override
    {
        const auto offset = static_cast<size_t>(x) * static_cast<size_t>(pixel_stride) +
                            static_cast<size_t>(y) * static_cast<size_t>(line_stride);
        bitmap.data = data + offset;
        bitmap.size = static_cast<size_t>(line_stride) * static_cast<size_t>(height) - offset;
        bitmap.pixelFormat = pixelFormat;
        bitmap.lineStride = line_stride;
        bitmap.pixelStride = pixel_stride;
        if (mode != juce::Image::BitmapData::readOnly)
            sendDataChangeMessage();
    }

private:
    const int pixel_stride;
    const int line_stride;
    uint8_t *const data;
    const free_function free_fun;
    void *const free_arg;
};

class RawImageType final : public juce::ImageType {
public:
    juce::ImagePixelData::Ptr create(juce::Image::PixelFormat format, int width, int height, bool clear) const override
    {
        const int line_stride = pixel_stride_of(format) * width;
        const auto bytes = static_cast<size_t>(line_stride) * static_cast<size_t>(height);
        auto *pixels = static_cast<uint8_t *>(clear ? std::calloc(bytes, 1) : std::malloc(bytes));
        if (!pixels)
            return nullptr;
        return *new RawImage(format, width, height, line_stride, pixels, std::free, pixels);
    }
    int getTypeID() const override { return 101; }
};

std::unique_ptr<juce::ImageType> RawImage::createType() const { return std::make_unique<RawImageType>(); }

// Caller memory the toolkit can use without reading past a row: a positive size and rows that hold
// their pixels.
bool usable_memory(const unsigned char *data, t_jgraphics_format format, long width, long height, long stride)
{
    return data && width > 0 && height > 0 && width <= INT32_MAX && height <= INT32_MAX && stride <= INT32_MAX &&
           stride >= width * pixel_stride_of(vorl::graphics::toolkit_format(format));
}

// Each colour byte (blue, green, red) times the alpha in the fourth byte, as (c × a + 127) >> 8:
// opaque pixels stay as they are, clear ones become black.
void premultiply(unsigned char *data, long width, long height, long stride)
{
    for (long row = 0; row < height; ++row) {
        unsigned char *pixel = data + row * stride;
        for (long x = 0; x < width; ++x, pixel += 4) {
            const unsigned a = pixel[3];
            if (a != 255)
                for (int c = 0; c < 3; ++c)
                    pixel[c] = static_cast<unsigned char>((pixel[c] * a + 127) >> 8);
        }
    }
}

}  // namespace

t_jsurface *jgraphics_image_surface_create_for_data(unsigned char *data, t_jgraphics_format format, long width,
                                                    long height, long stride, void (*freefun)(void *), void *freearg)
{
    if (!usable_memory(data, format, width, height, stride))
        return nullptr;
    juce::ImagePixelData::Ptr pixels =
        *new RawImage(vorl::graphics::toolkit_format(format), static_cast<int>(width), static_cast<int>(height),
                      static_cast<int>(stride), data, freefun, freearg);
    return new t_jsurface(juce::Image(std::move(pixels)));
}

t_jsurface *jgraphics_image_surface_create_for_data_premult(unsigned char *data, t_jgraphics_format format, long width,
                                                            long height, long stride, void (*freefun)(void *),
                                                            void *freearg)
{
    if (!usable_memory(data, format, width, height, stride))
        return nullptr;
    if (format == JGRAPHICS_FORMAT_ARGB32)
        premultiply(data, width, height, stride);
    return jgraphics_image_surface_create_for_data(data, format, width, height, stride, freefun, freearg);
}
