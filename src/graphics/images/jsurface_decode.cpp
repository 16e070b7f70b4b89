// jsurface_decode.cpp: PNG through libpng and JPEG through libjpeg, each with an error handler that
// jumps back to us (the toolkit's own handlers return into the libraries, which then run on with what
// they failed to read), and GIF through giflib. Every size is checked before the pixels are made. The
// calls that a library's error may jump out of keep no objects with destructors of their own.
#include "graphics/images/jsurface_decode.h"

#include <gif_lib.h>
#include <png.h>
// jpeglib.h needs the standard types declared first.
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "graphics/images/jsurface_missing.h"
#include "kernel/utils/strutil.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace vorl::graphics {

namespace {

using Bytes = const unsigned char *;

bool starts_with(Bytes data, size_t size, const char *signature, size_t length)
{
    return size >= length && std::memcmp(data, signature, length) == 0;
}

// The rows of an image, top to bottom, for a library to write into.
std::vector<unsigned char *> rows_of(juce::Image::BitmapData &bitmap, int height)
{
    std::vector<unsigned char *> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = bitmap.getLinePointer(y);
    return rows;
}

void premultiply(juce::Image &image)
{
    const juce::Image::BitmapData bitmap(image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < bitmap.height; ++y) {
        auto *pixel = reinterpret_cast<juce::PixelARGB *>(bitmap.getLinePointer(y));
        for (int x = 0; x < bitmap.width; ++x)
            pixel[x].premultiply();
    }
}

// PNG. libpng reads from the data through a callback; its errors jump back into whichever of the two
// steps called it.
struct PngReader {
    Bytes data;
    size_t size;
    size_t at = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::jmp_buf jump;
    char error[128] = "";

    static void read(png_structp png, png_bytep out, png_size_t count)
    {
        auto *r = static_cast<PngReader *>(png_get_io_ptr(png));
        if (r->size - r->at < count)
            png_error(png, "the data ends before the image does");
        std::memcpy(out, r->data + r->at, count);
        r->at += count;
    }
    static void on_error(png_structp png, png_const_charp message)
    {
        auto *r = static_cast<PngReader *>(png_get_error_ptr(png));
        std::snprintf(r->error, sizeof r->error, "%s", message);
        std::longjmp(r->jump, 1);
    }
    static void on_warning(png_structp, png_const_charp) {}

    // The header, and the transformations that make every image 8-bit blue, green, red and, when it
    // has any, alpha: the toolkit's pixel layouts.
    bool read_header(png_uint_32 &width, png_uint_32 &height, bool &alpha)
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, on_error, on_warning);
        if (!png)
            return false;
        info = png_create_info_struct(png);
        if (!info)
            return false;
        if (setjmp(jump))
            return false;
        png_set_read_fn(png, this, read);
        png_read_info(png, info);
        int depth = 0, colour = 0;
        png_get_IHDR(png, info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
        alpha = (colour & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
        png_set_strip_16(png);
        png_set_expand(png);
        png_set_gray_to_rgb(png);
        png_set_bgr(png);
        if (alpha)
            png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        return true;
    }
    bool read_rows(unsigned char **rows)
    {
        if (setjmp(jump))
            return false;
        png_read_image(png, rows);
        return true;
    }
    ~PngReader() { png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr); }
};

juce::Image decode_png(Bytes data, size_t size, std::string &refused)
{
    PngReader r{data, size};
    png_uint_32 width = 0, height = 0;
    bool alpha = false;
    if (!r.read_header(width, height, alpha)) {
        refused = std::string("a damaged PNG image: ") + r.error;
        return {};
    }
    if (refused = image_size_refused(width, height); !refused.empty())
        return {};
    juce::Image image(alpha ? juce::Image::ARGB : juce::Image::RGB, static_cast<int>(width), static_cast<int>(height),
                      false);
    {
        juce::Image::BitmapData bitmap(image, juce::Image::BitmapData::writeOnly);
        std::vector<unsigned char *> rows = rows_of(bitmap, static_cast<int>(height));
        if (!r.read_rows(rows.data())) {
            refused = std::string("a damaged PNG image: ") + r.error;
            return {};
        }
    }
    if (alpha)
        premultiply(image);
    return image;
}

// JPEG. The error manager is the first member of the reader, so that an error finds the reader.
struct JpegReader {
    jpeg_error_mgr errors{};
    jpeg_decompress_struct decompress{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump;
    char error[JMSG_LENGTH_MAX] = "";
    bool made = false;

    // A progressive image may hold any number of scans, each a pass over the whole image: more than
    // any encoder writes is taken as damage.
    static constexpr int longest_scan_count = 1000;

    static void on_error(j_common_ptr common)
    {
        auto *r = reinterpret_cast<JpegReader *>(common->err);
        (*common->err->format_message)(common, r->error);
        std::longjmp(r->jump, 1);
    }
    static void on_message(j_common_ptr, int) {}
    static void on_progress(j_common_ptr common)
    {
        auto *d = reinterpret_cast<j_decompress_ptr>(common);
        if (d->input_scan_number > longest_scan_count) {
            auto *r = reinterpret_cast<JpegReader *>(common->err);
            std::snprintf(r->error, sizeof r->error, "more than %d scans", longest_scan_count);
            std::longjmp(r->jump, 1);
        }
    }

    bool read_header(Bytes data, size_t size)
    {
        decompress.err = jpeg_std_error(&errors);
        errors.error_exit = on_error;
        errors.emit_message = on_message;
        progress.progress_monitor = on_progress;
        if (setjmp(jump))
            return false;
        jpeg_create_decompress(&decompress);
        made = true;
        decompress.progress = &progress;
        jpeg_mem_src(&decompress, data, static_cast<unsigned long>(size));
        jpeg_read_header(&decompress, TRUE);
        decompress.out_color_space = JCS_EXT_BGR;
        jpeg_calc_output_dimensions(&decompress);
        return true;
    }
    bool read_rows(unsigned char **rows, JDIMENSION height)
    {
        if (setjmp(jump))
            return false;
        jpeg_start_decompress(&decompress);
        while (decompress.output_scanline < height)
            jpeg_read_scanlines(&decompress, rows + decompress.output_scanline, height - decompress.output_scanline);
        jpeg_finish_decompress(&decompress);
        return true;
    }
    ~JpegReader()
    {
        if (made)
            jpeg_destroy_decompress(&decompress);
    }
};

juce::Image decode_jpeg(Bytes data, size_t size, std::string &refused)
{
    JpegReader r;
    if (!r.read_header(data, size)) {
        refused = std::string("a damaged JPEG image: ") + r.error;
        return {};
    }
    const JDIMENSION width = r.decompress.output_width, height = r.decompress.output_height;
    if (refused = image_size_refused(width, height); !refused.empty())
        return {};
    juce::Image image(juce::Image::RGB, static_cast<int>(width), static_cast<int>(height), false);
    {
        juce::Image::BitmapData bitmap(image, juce::Image::BitmapData::writeOnly);
        std::vector<unsigned char *> rows = rows_of(bitmap, static_cast<int>(height));
        if (!r.read_rows(rows.data(), height)) {
            refused = std::string("a damaged JPEG image: ") + r.error;
            return {};
        }
    }
    return image;
}

// GIF, through giflib's record by record reading: the first image, as the toolkit's own reader makes
// it (whose LZW decoder reads past its buffer on damaged data), with the palette it names and the
// transparent index its graphic control gives. Pixels outside the palette are transparent black.
struct GifSource {
    Bytes data;
    size_t size;
    size_t at = 0;

    static int read(GifFileType *gif, GifByteType *out, int count)
    {
        auto *s = static_cast<GifSource *>(gif->UserData);
        const size_t taken = std::min(static_cast<size_t>(std::max(count, 0)), s->size - s->at);
        std::memcpy(out, s->data + s->at, taken);
        s->at += taken;
        return static_cast<int>(taken);
    }
};

struct GifFile {
    GifFileType *gif = nullptr;
    ~GifFile()
    {
        int error = 0;
        if (gif)
            DGifCloseFile(gif, &error);
    }
};

// The transparent index a graphic control extension gives, or -1.
int transparent_index(GifFileType *gif)
{
    int code = 0;
    GifByteType *block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        return -2;
    int index = -1;
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4 && (block[1] & 1))
        index = block[4];
    while (block)
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            return -2;
    return index;
}

// The image of a GIF's palette indices, written a row at a time in the image's own pixel layout.
template <class Pixel>
void write_gif_rows(const juce::Image::BitmapData &bitmap, const std::vector<GifPixelType> &indices, int width,
                    int height, const std::vector<juce::PixelARGB> &colours)
{
    for (int y = 0; y < height; ++y) {
        juce::uint8 *row = bitmap.getLinePointer(y);
        const GifPixelType *from = indices.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x)
            reinterpret_cast<Pixel *>(row + static_cast<size_t>(x) * bitmap.pixelStride)->set(colours[from[x]]);
    }
}

juce::Image gif_pixels(const std::vector<GifPixelType> &indices, int width, int height, const ColorMapObject *palette,
                       int transparent)
{
    // Every index a byte can hold has its colour: transparent black outside the palette.
    std::vector<juce::PixelARGB> colours(256, juce::PixelARGB(0, 0, 0, 0));
    for (int i = 0; palette && i < std::min(palette->ColorCount, 256); ++i)
        if (i != transparent)
            colours[static_cast<size_t>(i)] =
                juce::PixelARGB(255, palette->Colors[i].Red, palette->Colors[i].Green, palette->Colors[i].Blue);
    const bool alpha = transparent >= 0;
    juce::Image image(alpha ? juce::Image::ARGB : juce::Image::RGB, width, height, false);
    const juce::Image::BitmapData bitmap(image, juce::Image::BitmapData::writeOnly);
    if (alpha)
        write_gif_rows<juce::PixelARGB>(bitmap, indices, width, height, colours);
    else
        write_gif_rows<juce::PixelRGB>(bitmap, indices, width, height, colours);
    return image;
}

juce::Image decode_gif(Bytes data, size_t size, std::string &refused)
{
    GifSource source{data, size};
    int error = 0;
    GifFile file{DGifOpen(&source, GifSource::read, &error)};
    if (!file.gif) {
        refused = std::string("a damaged GIF image: ") + GifErrorString(error);
        return {};
    }
    GifFileType *gif = file.gif;
    int transparent = -1;
    for (GifRecordType record = UNDEFINED_RECORD_TYPE; record != TERMINATE_RECORD_TYPE;) {
        if (DGifGetRecordType(gif, &record) == GIF_ERROR)
            break;
        if (record == EXTENSION_RECORD_TYPE) {
            const int index = transparent_index(gif);
            if (index == -2)
                break;
            if (index >= 0)
                transparent = index;
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE)
            continue;
        if (DGifGetImageDesc(gif) == GIF_ERROR)
            break;
        const GifImageDesc &d = gif->Image;
        if (refused = image_size_refused(d.Width, d.Height); !refused.empty())
            return {};
        const ColorMapObject *palette = d.ColorMap ? d.ColorMap : gif->SColorMap;
        std::vector<GifPixelType> indices(static_cast<size_t>(d.Width) * static_cast<size_t>(d.Height));
        // An interlaced image comes in four passes of rows.
        static constexpr int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
        for (int pass = 0; pass < (d.Interlace ? 4 : 1); ++pass)
            for (int y = d.Interlace ? starts[pass] : 0; y < d.Height; y += d.Interlace ? steps[pass] : 1)
                if (DGifGetLine(gif, indices.data() + static_cast<size_t>(y) * d.Width, d.Width) == GIF_ERROR) {
                    // Refused as a damaged PNG or JPEG is: nothing of a large image is made for a few
                    // bytes that announce it.
                    refused = std::string("a damaged GIF image: ") + GifErrorString(gif->Error);
                    return {};
                }
        return gif_pixels(indices, d.Width, d.Height, palette, transparent);
    }
    return {};
}

}  // namespace

std::string image_size_refused(int64_t width, int64_t height)
{
    if (width <= 0 || height <= 0)
        return "an image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    if (width > kImageSideLimit || height > kImageSideLimit || width * height > kImagePixelLimit)
        return "an image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is larger than " +
               std::to_string(kImageSideLimit) + " a side or " + std::to_string(kImagePixelLimit) + " in all";
    return {};
}

DecodedImage decode_image(const void *data, size_t size)
{
    DecodedImage out;
    const auto *bytes = static_cast<Bytes>(data);
    if (!bytes || size == 0)
        return out;
    // The signatures the toolkit's loaders know their files by.
    out.known = true;
    if (starts_with(bytes, size, "\x89PNG", 4))
        out.image = decode_png(bytes, size, out.refused);
    else if (starts_with(bytes, size, "\xff\xd8", 2))
        out.image = decode_jpeg(bytes, size, out.refused);
    else if (starts_with(bytes, size, "GIF87a", 6) || starts_with(bytes, size, "GIF89a", 6))
        out.image = decode_gif(bytes, size, out.refused);
    else
        out.known = false;
    if (out.known && !out.image.isValid() && out.refused.empty())
        out.refused = "a damaged image";
    return out;
}

juce::Image image_or_missing(const void *data, size_t size, const char *from, bool *known)
{
    DecodedImage decoded = decode_image(data, size);
    *known = decoded.known;
    if (decoded.refused.empty())
        return std::move(decoded.image);
    error("%s refused: %s", from, decoded.refused.c_str());
    return missing_image();
}

bool read_whole_file(const juce::File &file, int64_t limit, const char *from, juce::MemoryBlock &bytes)
{
    if (file.getSize() > limit) {
        error("%s refused: a file of %lld bytes, more than %lld", from, static_cast<long long>(file.getSize()),
              static_cast<long long>(limit));
        return false;
    }
    return file.loadFileAsData(bytes);
}

juce::Image missing_image()
{
    static const juce::Image picture = [] {
        const std::string_view text = missing_image_base64();
        char *bytes = nullptr;
        int count = 0;
        juce::Image decoded;
        if (b64_unencode_nonl(text.data(), static_cast<int>(text.size()), &bytes, &count) == 0)
            decoded = decode_image(bytes, static_cast<size_t>(count)).image;
        sysmem_freeptr(bytes);
        return decoded;
    }();
    return picture.createCopy();
}

}  // namespace vorl::graphics
