// jsurface_decode.cpp: PNG through libpng and JPEG through libjpeg, each with an error handler that
// jumps back to us (the toolkit's own handlers return into the libraries, which then run on with what
// they failed to read), and GIF through the toolkit once its headers have been walked to the size it
// will allocate. Every size is checked before the pixels are made. The calls that a library's error
// may jump out of keep no objects with destructors of their own.
#include "graphics/jsurface_decode.h"

#include <png.h>
// jpeglib.h needs the standard types declared first.
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "graphics/jsurface_missing.h"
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

// The size an image announces, checked in 64-bit arithmetic: empty when it may be made.
std::string size_refused(int64_t width, int64_t height)
{
    if (width <= 0 || height <= 0)
        return "an image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    if (width > kImageSideLimit || height > kImageSideLimit || width * height > kImagePixelLimit)
        return "an image of " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels is larger than " + std::to_string(kImageSideLimit) + " a side or " +
               std::to_string(kImagePixelLimit) + " in all";
    return {};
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
    if (refused = size_refused(width, height); !refused.empty())
        return {};
    juce::Image image(alpha ? juce::Image::ARGB : juce::Image::RGB, static_cast<int>(width),
                      static_cast<int>(height), false);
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
    if (refused = size_refused(width, height); !refused.empty())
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

// GIF. The headers are walked as the toolkit's reader walks them, byte for byte (a read cut short by
// the end of the data leaves nothing more to read), up to the first image it makes: its size is what
// the toolkit allocates.
class GifWalk {
public:
    GifWalk(Bytes data, size_t size) : data_(data), size_(size) {}

    // The first image's size; false when the toolkit's reader would make none.
    bool first_image(int64_t &width, int64_t &height)
    {
        unsigned char b[9];
        if (!read(b, 6) || !read(b, 4) || little(b) == 0 || little(b + 2) == 0 || !read(b, 3))
            return false;
        if (b[0] & 0x80)
            read(nullptr, 3 * (size_t{2} << (b[0] & 7)));
        for (;;) {
            if (!read(b, 1) || b[0] == ';')
                return false;
            if (b[0] == '!') {
                if (extension())
                    continue;
                return false;
            }
            if (b[0] != ',')
                continue;
            if (!read(b, 9))
                return false;
            width = little(b + 4);
            height = little(b + 6);
            return true;
        }
    }

private:
    static int64_t little(const unsigned char *b) { return b[0] | b[1] << 8; }

    bool read(unsigned char *out, size_t count)
    {
        const size_t taken = std::min(count, size_ - at_);
        if (out)
            std::memcpy(out, data_ + at_, taken);
        at_ += taken;
        return taken == count;
    }
    // A data block's length, or -1 when it is cut short.
    int block()
    {
        unsigned char n = 0;
        if (!read(&n, 1))
            return -1;
        return n == 0 || read(nullptr, n) ? n : -1;
    }
    // Whether the walk goes on after an extension.
    bool extension()
    {
        unsigned char type = 0;
        if (!read(&type, 1))
            return false;
        if (type == 0xf9 && block() < 0)
            return true;
        int n = 0;
        do {
            n = block();
        } while (n > 0);
        return n >= 0;
    }

    Bytes data_;
    size_t size_;
    size_t at_ = 0;
};

juce::Image decode_gif(Bytes data, size_t size, std::string &refused)
{
    int64_t width = 0, height = 0;
    if (!GifWalk(data, size).first_image(width, height))
        return {};
    if (refused = size_refused(width, height); !refused.empty())
        return {};
    juce::GIFImageFormat gif;
    juce::MemoryInputStream in(data, size, false);
    return gif.decodeImage(in);
}

}  // namespace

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
