// jsurface_io.cpp: image surfaces read from files (through a temporary copy for files inside a
// collective, and from the video extension for movies that are no image), from file data, Base64 text
// and bundle resources, and written as PNG (recording their resolution) or JPEG, to files, to memory and
// to Base64 text. An image that is damaged or too large is refused with a posted line, and the
// missing-image picture stands in its place.
#include <zlib.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "graphics/context/jsurface.h"
#include "graphics/images/jsurface_decode.h"
#include "graphics/images/jsurface_missing.h"
#include "kernel/utils/strutil.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace {

using vorl::graphics::has_image;

// A surface holding a decoded image; null for an image that could not be decoded.
t_jsurface *surface_of(juce::Image decoded) { return decoded.isValid() ? new t_jsurface(std::move(decoded)) : nullptr; }

// The native name of a file named by folder and name ("" when it cannot be formed); the file must
// exist unless potential is set.
std::string native_name(const char *filename, short path, bool potential)
{
    char name[VORL_PATH_CHARS];
    char native[VORL_PATH_CHARS];
    const vorl_err found =
        potential ? path_topotentialname(path, filename, name, 0) : path_topathname(path, filename, name);
    if (found != VORL_ERR_NONE || path_nameconform(name, native, PATH_STYLE_NATIVE, PATH_TYPE_NATIVE) != VORL_ERR_NONE)
        return {};
    return native;
}

t_jsurface *load_native(const std::string &native)
{
    namespace g = vorl::graphics;
    const juce::File file(native);
    const std::string from = "image " + native;
    juce::MemoryBlock bytes;
    if (!g::read_whole_file(file, g::kImageFileLimit, from.c_str(), bytes))
        return file.getSize() > g::kImageFileLimit ? surface_of(g::missing_image()) : nullptr;
    bool known = false;
    juce::Image image = g::image_or_missing(bytes.getData(), bytes.getSize(), from.c_str(), &known);
    // Surfaces read from files always have alpha.
    if (image.isValid() && !image.hasAlphaChannel())
        image = image.convertedToFormat(juce::Image::ARGB);
    if (auto *s = surface_of(std::move(image)))
        return s;
    return known ? nullptr : jgraphics_image_surface_create_from_plq_movie(native.c_str());
}

// The bytes of Base64 text in a new block, or null when the text decodes to nothing.
char *decode_base64(const char *text, unsigned long length, int *count)
{
    char *bytes = nullptr;
    *count = 0;
    if (!text || length == 0 || length > INT32_MAX ||
        b64_unencode_nonl(text, static_cast<int>(length), &bytes, count) != VORL_ERR_NONE || *count <= 0) {
        sysmem_freeptr(bytes);
        return nullptr;
    }
    return bytes;
}

t_jsurface *surface_from_base64(const char *text, unsigned long length, bool *decoded)
{
    int count = 0;
    char *bytes = decode_base64(text, length, &count);
    *decoded = bytes != nullptr;
    if (!bytes)
        return nullptr;
    auto *s = jgraphics_image_surface_create_from_filedata(bytes, static_cast<unsigned long>(count));
    sysmem_freeptr(bytes);
    return s;
}

}  // namespace

t_jsurface *jgraphics_image_surface_create_from_file(const char *filename, short path)
{
    if (!filename || path == 0)
        return nullptr;
    char name[VORL_PATH_CHARS];
    std::strncpy(name, filename, sizeof name - 1);
    name[sizeof name - 1] = '\0';
    // A file inside a collective is read from a copy of its own.
    const bool collective = path > 0;
    if (collective) {
        char copied[VORL_PATH_CHARS];
        if (path_copytotempfile(name, path, &path, copied) != VORL_ERR_NONE) {
            post("jgraphics_image_surface_create_from_file: unable to write temp file");
            return nullptr;
        }
        std::strcpy(name, copied);
    }
    const std::string native = native_name(name, path, false);
    t_jsurface *s = native.empty() ? nullptr : load_native(native);
    if (collective)
        path_deletefile(name, path);
    return s;
}

t_jsurface *jgraphics_image_surface_create_from_filedata(const void *data, unsigned long size)
{
    if (!data || size == 0)
        return nullptr;
    bool known = false;
    return surface_of(vorl::graphics::image_or_missing(data, size, "image data", &known));
}

t_jsurface *jgraphics_image_surface_create_from_base64(const char *text, unsigned long length)
{
    bool decoded = false;
    if (auto *s = surface_from_base64(text, length, &decoded))
        return s;
    if (!decoded)
        return nullptr;
    const std::string_view missing = vorl::graphics::missing_image_base64();
    return surface_from_base64(missing.data(), missing.size(), &decoded);
}

namespace {

// The file of a resource: <bundle>/Contents/Resources/<name>, with ".<extension>" when one is given.
juce::File resource_file(const void *bundle, const char *name, const char *extension)
{
    std::string file = std::string(static_cast<const char *>(bundle)) + "/Contents/Resources/" + name;
    if (extension)
        file += std::string(".") + extension;
    return juce::File(file);
}

bool read_resource(const juce::File &file, void **data, long *size)
{
    if (!file.existsAsFile())
        return false;
    juce::MemoryBlock bytes;
    if (!file.loadFileAsData(bytes))
        return false;
    void *block = sysmem_newptr(bytes.getSize());
    if (!block && bytes.getSize() > 0)
        return false;
    if (bytes.getSize() > 0)
        std::memcpy(block, bytes.getData(), bytes.getSize());
    *data = block;
    *size = static_cast<long>(bytes.getSize());
    return true;
}

}  // namespace

long jgraphics_get_resource_data(const void *bundle, const char *name, long count, atom *extensions, void **data,
                                 long *size)
{
    if (!bundle || !name || !data || !size)
        return 0;
    for (long i = 0; extensions && i < count; ++i) {
        symbol *extension = atom_getsym(extensions + i);
        if (extension && extension->name[0] && read_resource(resource_file(bundle, name, extension->name), data, size))
            return 0;
    }
    read_resource(resource_file(bundle, name, nullptr), data, size);
    return 0;
}

t_jsurface *jgraphics_image_surface_create_from_resource(const void *bundle, const char *name)
{
    std::array<atom, 2> extensions{};
    atom_setsym(&extensions[0], gensym("png"));
    atom_setsym(&extensions[1], gensym("jpg"));
    void *data = nullptr;
    long size = 0;
    jgraphics_get_resource_data(bundle, name, static_cast<long>(extensions.size()), extensions.data(), &data, &size);
    if (!data)
        return nullptr;
    auto *s = jgraphics_image_surface_create_from_filedata(data, static_cast<unsigned long>(size));
    sysmem_freeptr(data);
    return s;
}

namespace {

// Passes a PNG stream through, adding a pHYs chunk with the resolution in pixels per metre right after
// the header chunk (the signature and IHDR: the first 33 bytes), where the format wants it.
class ResolutionInserter final : public juce::OutputStream {
public:
    ResolutionInserter(juce::OutputStream &destination, long dpi) : out(destination)
    {
        const auto per_metre = static_cast<uint32_t>(std::lround(static_cast<double>(dpi) / 0.0254));
        const std::array<uint8_t, 13> body{'p',
                                           'H',
                                           'Y',
                                           's',
                                           static_cast<uint8_t>(per_metre >> 24),
                                           static_cast<uint8_t>(per_metre >> 16),
                                           static_cast<uint8_t>(per_metre >> 8),
                                           static_cast<uint8_t>(per_metre),
                                           static_cast<uint8_t>(per_metre >> 24),
                                           static_cast<uint8_t>(per_metre >> 16),
                                           static_cast<uint8_t>(per_metre >> 8),
                                           static_cast<uint8_t>(per_metre),
                                           1};
        const auto crc = static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), body.data(), body.size()));
        chunk = {0, 0, 0, 9};
        std::copy(body.begin(), body.end(), chunk.begin() + 4);
        for (int i = 0; i < 4; ++i)
            chunk[4 + body.size() + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    }

    bool write(const void *data, size_t count) override
    {
        const auto *bytes = static_cast<const char *>(data);
        if (position < header_end) {
            const size_t head = std::min(count, static_cast<size_t>(header_end - position));
            if (!out.write(bytes, head))
                return false;
            position += static_cast<juce::int64>(head);
            bytes += head;
            count -= head;
            if (position == header_end && !out.write(chunk.data(), chunk.size()))
                return false;
        }
        position += static_cast<juce::int64>(count);
        return count == 0 || out.write(bytes, count);
    }
    void flush() override { out.flush(); }
    juce::int64 getPosition() override { return position; }
    bool setPosition(juce::int64) override { return false; }

private:
    static constexpr juce::int64 header_end = 33;
    juce::OutputStream &out;
    std::array<uint8_t, 21> chunk{};  // length, type, resolution, unit, CRC
    juce::int64 position = 0;
};

bool write_png(const juce::Image &image, juce::OutputStream &out, long dpi)
{
    juce::PNGImageFormat png;
    if (dpi <= 0)
        return png.writeImageToStream(image, out);
    ResolutionInserter with_resolution(out, dpi);
    return png.writeImageToStream(image, with_resolution);
}

bool write_jpeg(const juce::Image &image, juce::OutputStream &out, float quality)
{
    juce::JPEGImageFormat jpeg;
    if (quality >= 0.0f)
        jpeg.setQuality(quality);
    return jpeg.writeImageToStream(image, out);
}

// Writes the file named by folder and name, replacing an existing file: 0, or -1 (a file left half
// written by a failing encoder is removed).
template <typename Encoder>
long write_file(t_jsurface *s, const char *filename, short path, Encoder encode)
{
    if (!has_image(s) || !filename)
        return -1;
    const std::string native = native_name(filename, path, true);
    if (native.empty())
        return -1;
    const juce::File file(native);
    if (file.existsAsFile() && !file.deleteFile())
        return -1;
    bool written = false;
    {
        juce::FileOutputStream out(file, 32768);
        if (!out.openedOk())
            return -1;
        written = encode(out);
        out.flush();
        written = written && out.getStatus().wasOk();
    }
    if (!written)
        file.deleteFile();
    return written ? 0 : -1;
}

}  // namespace

long jgraphics_image_surface_writepng(t_jsurface *s, const char *filename, short path, long dpi)
{
    return write_file(s, filename, path, [&](juce::OutputStream &out) { return write_png(s->image, out, dpi); });
}

long jgraphics_image_surface_writejpeg(t_jsurface *s, const char *filename, short path)
{
    return write_file(s, filename, path, [&](juce::OutputStream &out) {
        const juce::Image &image = s->image;
        return write_jpeg(image.hasAlphaChannel() ? image.convertedToFormat(juce::Image::RGB) : image, out, 1.0f);
    });
}

void jgraphics_write_image_surface_to_filedata(t_jsurface *s, long format, void **data, long *size)
{
    if (!data || !size)
        return;
    *data = nullptr;
    *size = 0;
    if (!has_image(s) || (format != 0 && format != 1))
        return;
    juce::MemoryOutputStream out;
    const bool encoded = format == 0 ? write_png(s->image, out, 0) : write_jpeg(s->image, out, -1.0f);
    if (!encoded)
        return;
    void *block = sysmem_newptr(out.getDataSize());
    if (!block)
        return;
    std::memcpy(block, out.getData(), out.getDataSize());
    *data = block;
    *size = static_cast<long>(out.getDataSize());
}

void jgraphics_write_image_surface_to_base64(t_jsurface *s, long format, char **text, long *length)
{
    if (!s || !text || !length)
        return;
    *text = nullptr;
    *length = 0;
    void *data = nullptr;
    long size = 0;
    jgraphics_write_image_surface_to_filedata(s, format, &data, &size);
    if (!data)
        return;
    char *encoded = nullptr;
    int count = 0;
    if (size <= INT32_MAX && b64_encode_nonl(data, static_cast<int>(size), &encoded, &count) == VORL_ERR_NONE &&
        encoded) {
        *text = encoded;
        *length = count - 1;  // the text, without its terminating NUL
    }
    sysmem_freeptr(data);
}
