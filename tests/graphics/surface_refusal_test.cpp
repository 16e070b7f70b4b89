// surface_refusal_test.cpp: image data that is damaged, or announces more pixels than are taken, read
// from memory and from files: each is refused with a posted line naming where it came from, and the
// missing-image picture stands in its place, before any pixel of the announced size is made. Their
// libraries' errors (a PNG header alone, a size of 0 or of 2^31 - 1, a file cut in half, a JPEG cut in
// its header) come back to us instead of running on.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/images/jsurface_decode.h"
#include "kernel/core/init.h"
#include "support/kernel/core_double.h"
#include "surface_test_support.h"

namespace vorl::test {
namespace {

std::string big_endian(uint32_t v)
{
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string png_chunk(const std::string &type, const std::string &data)
{
    const std::string typed = type + data;
    const auto crc = static_cast<uint32_t>(
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(typed.data()), static_cast<uInt>(typed.size())));
    return big_endian(static_cast<uint32_t>(data.size())) + typed + big_endian(crc);
}

const std::string png_signature("\x89PNG\r\n\x1a\n", 8);

// The header of an 8-bit RGB image of that size.
std::string png_header(uint32_t width, uint32_t height)
{
    return png_signature + png_chunk("IHDR", big_endian(width) + big_endian(height) + std::string("\x08\x02\0\0\0", 5));
}

// A few rows of pixels, compressed, whatever the header says: enough for a decoder to start.
std::string png_rows()
{
    const std::string raw(64, '\0');
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef *>(packed.data()), &size, reinterpret_cast<const Bytef *>(raw.data()),
             static_cast<uLong>(raw.size()));
    packed.resize(size);
    return png_chunk("IDAT", packed) + png_chunk("IEND", "");
}

std::string encoded(juce::ImageFileFormat &&format, const juce::Image &image)
{
    juce::MemoryOutputStream out;
    format.writeImageToStream(image, out);
    return {static_cast<const char *>(out.getData()), out.getDataSize()};
}

// A JPEG whose frame header announces that size.
std::string jpeg_of_size(uint16_t width, uint16_t height)
{
    std::string jpeg = encoded(juce::JPEGImageFormat(), filled(juce::Image::RGB, 16, 16, juce::Colours::green));
    const size_t frame = jpeg.find("\xff\xc0");
    EXPECT_NE(frame, std::string::npos);
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width);
    return jpeg;
}

// A GIF whose first image announces that size.
std::string gif_of_size(uint16_t width, uint16_t height)
{
    std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,\x00\x00\x00\x00", 24);
    gif += {static_cast<char>(width), static_cast<char>(width >> 8), static_cast<char>(height),
            static_cast<char>(height >> 8)};
    return gif + std::string("\x00\x02\x02\x44\x01\x00;", 7);
}

class SurfaceRefusal : public SurfaceFiles {
protected:
    static void SetUpTestSuite() { obex_init(); }
    void SetUp() override { core_double().clear(); }

    // The one line posted since the test began that starts so, or "".
    static std::string posted_starting(const std::string &start)
    {
        for (const std::string &text : posted_texts())
            if (text.rfind(start, 0) == 0)
                return text;
        return {};
    }
};

struct Refused {
    const char *name;
    std::string bytes;
    const char *why;  // the end of the posted line
};

TEST_F(SurfaceRefusal, DamagedOrOversizedImagesAreRefusedAndShownAsMissing)
{
    const std::string png = encoded(juce::PNGImageFormat(), filled(juce::Image::ARGB, 64, 64, juce::Colours::red));
    const std::string jpeg = encoded(juce::JPEGImageFormat(), filled(juce::Image::RGB, 64, 64, juce::Colours::blue));
    const Refused cases[] = {
        {"PngHeaderOnly", png_header(4, 4), "a damaged PNG image: the data ends before the image does"},
        {"PngOfNoPixels", png_header(0, 0) + png_rows(), "a damaged PNG image: Invalid IHDR data"},
        {"PngWidestOfAll", png_header(2147483647, 1) + png_rows(), "a damaged PNG image: Invalid IHDR data"},
        {"PngCutInHalf", png.substr(0, png.size() / 2), "a damaged PNG image: the data ends before the image does"},
        {"Png30000Square", png_header(30000, 30000) + png_rows(),
         "an image of 30000 x 30000 pixels is larger than 16384 a side or 67108864 in all"},
        {"PngWideAndLow", png_header(16385, 1) + png_rows(),
         "an image of 16385 x 1 pixels is larger than 16384 a side or 67108864 in all"},
        {"JpegCutInItsHeader", jpeg.substr(0, 40), "a damaged JPEG image: "},
        {"JpegSignatureOnly", jpeg.substr(0, 2), "a damaged JPEG image: "},
        {"Jpeg30000Square", jpeg_of_size(30000, 30000),
         "an image of 30000 x 30000 pixels is larger than 16384 a side or 67108864 in all"},
        {"GifLargestOfAll", gif_of_size(65535, 65535),
         "an image of 65535 x 65535 pixels is larger than 16384 a side or 67108864 in all"},
        {"GifOfNoPixels", gif_of_size(0, 3), "an image of 0 x 3 pixels"},
        {"GifCutInItsPixels", gif_of_size(5397, 5409), "a damaged GIF image: "},
        {"GifWithoutImage", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14), "a damaged image"},
    };
    for (const Refused &c : cases) {
        SCOPED_TRACE(c.name);
        core_double().clear();
        Surface s(jgraphics_image_surface_create_from_filedata(c.bytes.data(), c.bytes.size()));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(jgraphics_image_surface_get_width(s.get()), 512) << "the missing-image picture";
        EXPECT_EQ(jgraphics_image_surface_get_height(s.get()), 512);
        const std::string told = posted_starting("image data refused: ");
        EXPECT_EQ(told.substr(0, 20 + std::string(c.why).size()), std::string("image data refused: ") + c.why);
    }
}

TEST_F(SurfaceRefusal, ARefusedFileIsToldByItsNameAndShownAsMissing)
{
    write_bytes("huge.png", png_header(30000, 30000) + png_rows());
    Surface s(jgraphics_image_surface_create_from_file("huge.png", folder_));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(jgraphics_image_surface_get_width(s.get()), 512);
    EXPECT_EQ(posted_starting("image "),
              "image " + native("huge.png") +
                  " refused: an image of 30000 x 30000 pixels is larger than 16384 a side or 67108864 in all");
}

// The largest image taken decodes; interlaced, palette and grey PNGs take the toolkit's layouts.
TEST_F(SurfaceRefusal, ImagesWithinTheLimitsDecodeInEveryLayout)
{
    const auto decoded = [](const std::string &bytes) {
        return vorl::graphics::decode_image(bytes.data(), bytes.size());
    };
    const auto largest =
        decoded(encoded(juce::PNGImageFormat(), filled(juce::Image::RGB, 16384, 4, juce::Colours::red)));
    ASSERT_TRUE(largest.image.isValid()) << largest.refused;
    EXPECT_EQ(largest.image.getWidth(), 16384);
    EXPECT_EQ(largest.image.getFormat(), juce::Image::RGB);
    EXPECT_EQ(largest.image.getPixelAt(16383, 3), juce::Colours::red);

    // A 2 x 2 grey PNG with alpha, interlaced: grey 0x40 at alpha 0x80 everywhere.
    std::string rows;
    for (int pass = 0; pass < 7; ++pass) {
        const int pass_rows = pass == 0 || pass == 5 ? 1 : pass == 6 ? 1 : 0;
        const int pass_columns = pass == 0 || pass == 6 ? (pass == 6 ? 2 : 1) : pass == 5 ? 1 : 0;
        for (int y = 0; y < pass_rows; ++y) {
            rows += '\0';
            for (int x = 0; x < pass_columns; ++x)
                rows += "\x40\x80";
        }
    }
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef *>(packed.data()), &size, reinterpret_cast<const Bytef *>(rows.data()),
             static_cast<uLong>(rows.size()));
    packed.resize(size);
    const std::string grey = png_signature +
                             png_chunk("IHDR", big_endian(2) + big_endian(2) + std::string("\x08\x04\0\0\x01", 5)) +
                             png_chunk("IDAT", packed) + png_chunk("IEND", "");
    const auto interlaced = decoded(grey);
    ASSERT_TRUE(interlaced.image.isValid()) << interlaced.refused;
    EXPECT_EQ(interlaced.image.getFormat(), juce::Image::ARGB);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            const juce::Colour c = interlaced.image.getPixelAt(x, y);
            EXPECT_EQ(c.getAlpha(), 0x80) << x << " " << y;
            EXPECT_NEAR(c.getRed(), 0x40, 1) << x << " " << y;
            EXPECT_EQ(c.getRed(), c.getBlue());
        }
}

}  // namespace
}  // namespace vorl::test
