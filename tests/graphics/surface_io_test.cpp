// surface_io_test.cpp: image surfaces read from files (shared through the cache), file data, Base64
// text and bundle resources, and written as PNG with their resolution and as JPEG, to files, memory
// and Base64 text.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>

#include "kernel/core/init.h"
#include "kernel/utils/strutil.h"
#include "support/kernel/core_double.h"
#include "surface_test_support.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// The cache is a kernel table.
class SurfaceIo : public SurfaceFiles {
protected:
    // Runs once, before the suite's first test, so the tests share what it sets up. A surface left
    // held in the cache by one test could be handed to a later one.
    static void SetUpTestSuite() { obex_init(); }
};

// A 1 × 1 GIF whose one pixel is red.
const std::string one_red_gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                              ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                              35);

// The encoder allocates the text and leaves it to the caller to free, so it is copied into a
// string, up to its terminating null, before sysmem_freeptr gives the buffer back.
std::string base64_of(const std::string &bytes)
{
    char *text = nullptr;
    int count = 0;
    EXPECT_EQ(b64_encode_nonl(bytes.data(), static_cast<int>(bytes.size()), &text, &count), 0);
    std::string out(text);
    sysmem_freeptr(text);
    return out;
}

TEST_F(SurfaceIo, FilesOfEachFormatAreReadAndImagesWithoutAlphaBecomeArgb)
{
    // Half alpha is held as 128 of 255, and red premultiplied by it as about 128 too. Reading back
    // divides one by the other, which is why the table expects red 1 and not 0.5.
    write_image("a.png", filled(juce::Image::ARGB, 7, 5, juce::Colours::red.withAlpha(0.5f)));
    write_image("b.jpg", filled(juce::Image::RGB, 8, 8, juce::Colours::blue));
    write_bytes("c.gif", one_red_gif);
    const struct {
        const char *name;
        long width, height;
        double red, blue, alpha;
    } cases[] = {
        {"a.png", 7, 5, 1, 0, 128 / 255.0},  // pixels read back unpremultiplied
        {"b.jpg", 8, 8, 0, 1, 1},
        {"c.gif", 1, 1, 1, 0, 1},
    };
    for (const auto &c : cases) {
        Surface s(jgraphics_image_surface_create_from_file(c.name, folder_));
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(jgraphics_image_surface_get_width(s.get()), c.width) << c.name;
        EXPECT_EQ(jgraphics_image_surface_get_height(s.get()), c.height) << c.name;
        EXPECT_EQ(s->image.getFormat(), juce::Image::ARGB) << c.name;
        const t_jrgba p = pixel_of(s.get(), 0, 0);
        // JPEG loses a little colour, so red and blue may be off by 0.02, about 5 steps of 255.
        EXPECT_NEAR(p.red, c.red, 0.02) << c.name;
        EXPECT_NEAR(p.blue, c.blue, 0.02) << c.name;
        EXPECT_NEAR(p.alpha, c.alpha, 0.01) << c.name;
    }
}

TEST_F(SurfaceIo, FilesThatCannotBeReadGiveNull)
{
    write_bytes("text.txt", "just some words\n");
    const struct {
        const char *name;
        short path;
    } cases[] = {
        {"text.txt", folder_},   // decoded by nobody
        {"absent.png", folder_}, // no such file
        {"text.txt", 0},         // no folder
    };
    for (const auto &c : cases)
        EXPECT_EQ(jgraphics_image_surface_create_from_file(c.name, c.path), nullptr) << c.name << " " << c.path;
    EXPECT_EQ(jgraphics_image_surface_create_from_file(nullptr, folder_), nullptr);
    // None of these refusals posts a line. Bytes of no known format count as a plain miss, unlike
    // a recognised image that is damaged or too large, which posts a line and yields the
    // missing-image picture.
    EXPECT_TRUE(core_double().lines().empty());
}

TEST_F(SurfaceIo, AFileInACollectiveThatCannotBeCopiedIsReported)
{
    EXPECT_EQ(jgraphics_image_surface_create_from_file("a.png", 12), nullptr);
    // Null alone would look just like a missing file, so the posted line is what tells this
    // failure apart.
    EXPECT_TRUE(was_posted("jgraphics_image_surface_create_from_file: unable to write temp file"));
}

TEST_F(SurfaceIo, HoldersOfOneFileShareOneSurfaceUntilTheLastLetsGo)
{
    write_image("shared.png", filled(juce::Image::ARGB, 4, 4, juce::Colours::red));
    t_jsurface *first = jgraphics_image_surface_create_referenced("shared.png", folder_);
    ASSERT_NE(first, nullptr);
    t_jsurface *second = jgraphics_image_surface_create_referenced("shared.png", folder_);
    EXPECT_EQ(second, first);
    // Two calls make two references and the table adds none of its own. If it counted as a holder,
    // the count would not reach 0 when the last caller lets go.
    EXPECT_EQ(first->refcount, 2);
    // The key joins file name and folder number with an underscore, so files of one name in two
    // folders get separate entries: in folder 3 this one would be "shared.png_3".
    EXPECT_STREQ(first->cache_key->name, ("shared.png_" + std::to_string(folder_)).c_str());
    // While it is held, a changed file is not read again.
    write_image("shared.png", filled(juce::Image::ARGB, 9, 9, juce::Colours::blue));
    // The file is now 9 pixels wide, so the 4 read below can only come from the surface already
    // held.
    t_jsurface *third = jgraphics_image_surface_create_referenced("shared.png", folder_);
    EXPECT_EQ(third, first);
    EXPECT_EQ(jgraphics_image_surface_get_width(third), 4);
    // A surface loaded apart from the cache is a surface of its own.
    Surface apart(jgraphics_image_surface_create_from_file("shared.png", folder_));
    EXPECT_NE(apart.get(), first);
    // Each create_referenced call is paid back with one destroy, taking the count from 3 to 0. The
    // surface in apart has its own reference and plays no part in this.
    for (t_jsurface *s : {first, second, third})
        jgraphics_surface_destroy(s);
    // Once all holders let go, the next holder reads the file again.
    Surface again(jgraphics_image_surface_create_referenced("shared.png", folder_));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->refcount, 1);
    EXPECT_EQ(jgraphics_image_surface_get_width(again.get()), 9);
    // A file that cannot be read is neither returned nor remembered.
    EXPECT_EQ(jgraphics_image_surface_create_referenced("none.png", folder_), nullptr);
    // The file appears only after the failed lookup. Had the failure been stored under the key,
    // the next call would still answer null.
    write_image("none.png", filled(juce::Image::ARGB, 2, 2, juce::Colours::red));
    Surface late(jgraphics_image_surface_create_referenced("none.png", folder_));
    EXPECT_NE(late, nullptr);
    EXPECT_EQ(jgraphics_image_surface_create_referenced(nullptr, folder_), nullptr);
}

TEST_F(SurfaceIo, FileDataIsDecodedOrRefused)
{
    Surface gif(jgraphics_image_surface_create_from_filedata(one_red_gif.data(), one_red_gif.size()));
    ASSERT_NE(gif, nullptr);
    EXPECT_EQ(pixel_of(gif.get(), 0, 0).red, 1.0);
    // File data keeps the format it decodes to; only files are made ARGB.
    juce::MemoryOutputStream jpeg;
    juce::JPEGImageFormat().writeImageToStream(filled(juce::Image::RGB, 4, 4, juce::Colours::blue), jpeg);
    Surface rgb(jgraphics_image_surface_create_from_filedata(jpeg.getData(), jpeg.getDataSize()));
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->image.getFormat(), juce::Image::RGB);
    const std::string words = "not an image at all";
    EXPECT_EQ(jgraphics_image_surface_create_from_filedata(words.data(), words.size()), nullptr);
    EXPECT_EQ(jgraphics_image_surface_create_from_filedata(nullptr, 10), nullptr);
    EXPECT_EQ(jgraphics_image_surface_create_from_filedata(one_red_gif.data(), 0), nullptr);
}

TEST_F(SurfaceIo, Base64OfAnythingButAnImageGivesTheMissingImagePicture)
{
    // The text decodes as Base64 without error and only then proves to be no image, and that gets
    // the picture. The raw-data function answers null to the same kind of bytes, so the two entry
    // points differ here.
    const std::string text = base64_of("Dear reader,\nthis file holds text and no picture.\n");
    Surface missing(jgraphics_image_surface_create_from_base64(text.c_str(), text.size()));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(jgraphics_image_surface_get_width(missing.get()), 512);
    EXPECT_EQ(jgraphics_image_surface_get_height(missing.get()), 512);
    EXPECT_TRUE(missing->image.hasAlphaChannel());
    // A light-grey frame around a mid-grey square, white letters across its middle.
    const juce::Colour frame = missing->image.getPixelAt(10, 10);
    const juce::Colour square = missing->image.getPixelAt(100, 100);
    EXPECT_GT(frame.getBrightness(), 0.75f);
    EXPECT_NEAR(square.getBrightness(), 0.5f, 0.05f);
    EXPECT_EQ(frame.getRed(), frame.getBlue());
    EXPECT_EQ(square.getRed(), square.getBlue());
    int white = 0;
    for (int x = 0; x < 512; ++x)
        white += missing->image.getPixelAt(x, 256).getBrightness() > 0.95f;
    EXPECT_GT(white, 20);

    const struct {
        const char *name;
        std::string text;
    } refused[] = {
        {"not Base64", "*** this is (not) base64! ***"},
        {"empty", ""},
    };
    for (const auto &c : refused)
        EXPECT_EQ(jgraphics_image_surface_create_from_base64(c.text.c_str(), c.text.size()), nullptr) << c.name;
    EXPECT_EQ(jgraphics_image_surface_create_from_base64(nullptr, 8), nullptr);
}

TEST_F(SurfaceIo, SurfacesGoToFileDataAndBase64AndComeBack)
{
    Surface s(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 16, 8));
    // Lime fills x from 8 to 15 and the left half stays transparent, so (12, 4) probes the middle
    // of the colour and (0, 0) the alpha.
    s->image.clear({8, 0, 8, 8}, juce::Colours::lime);
    for (const long format : {0L, 1L}) {
        char *text = nullptr;
        long length = 0;
        jgraphics_write_image_surface_to_base64(s.get(), format, &text, &length);
        ASSERT_NE(text, nullptr) << format;
        EXPECT_EQ(length, static_cast<long>(std::strlen(text))) << format;
        Surface back(jgraphics_image_surface_create_from_base64(text, static_cast<unsigned long>(length)));
        sysmem_freeptr(text);
        ASSERT_NE(back, nullptr) << format;
        EXPECT_EQ(jgraphics_image_surface_get_width(back.get()), 16) << format;
        EXPECT_NEAR(pixel_of(back.get(), 12, 4).green, 1.0, 0.05) << format;
        // PNG keeps transparency; JPEG has none.
        EXPECT_EQ(pixel_of(back.get(), 0, 0).alpha, format == 0 ? 0.0 : 1.0) << format;
    }
    // The outputs start with values that are neither null nor 0, so the checks prove that an
    // unknown format clears them. The pointer 1 is never followed.
    void *data = reinterpret_cast<void *>(1);
    long size = 5;
    jgraphics_write_image_surface_to_filedata(s.get(), 2, &data, &size);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0);
    jgraphics_write_image_surface_to_filedata(nullptr, 0, &data, &size);
    EXPECT_EQ(data, nullptr);
    char *text = nullptr;
    long length = 3;
    jgraphics_write_image_surface_to_base64(s.get(), 7, &text, &length);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(length, 0);
    jgraphics_write_image_surface_to_base64(nullptr, 0, &text, &length);
}

// The chunks of a PNG file: type and data, checking each CRC.
struct Chunk {
    std::string type;
    std::string data;
    // True when the stored CRC equals one computed anew over type and data.
    bool crc_ok;
};

// Reads four bytes from at on, most significant first: 00 00 16 25 gives 5669. Each byte passes
// through unsigned char because a signed char such as 0x89 would widen to 0xffffff89 and set the
// bits above it. The caller keeps at + 4 within the string.
uint32_t big_endian(const std::string &bytes, size_t at)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<unsigned char>(bytes[at + 3]);
}

std::vector<Chunk> png_chunks(const std::string &file)
{
    std::vector<Chunk> chunks;
    EXPECT_EQ(file.substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));
    // Starts past the 8-byte signature. A chunk is 4 bytes of length, 4 of type, the data and 4 of
    // CRC, so fewer than 12 bytes left cannot hold one. An IHDR with 13 bytes of data takes 25,
    // which puts the next chunk at 33.
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = big_endian(file, at);
        // Type and data are cut out together because the CRC covers both, but not the length
        // before them.
        const std::string typed = file.substr(at + 4, 4 + length);
        const auto crc = static_cast<uint32_t>(
            crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(typed.data()), static_cast<uInt>(typed.size())));
        Chunk chunk;
        chunk.type = typed.substr(0, 4);
        chunk.data = typed.substr(4);
        // The stored CRC follows the data: for an IHDR at 8 that is 8 + 8 + 13 = 29.
        chunk.crc_ok = crc == big_endian(file, at + 8 + length);
        chunks.push_back(chunk);
        at += 12 + length;
    }
    return chunks;
}

TEST_F(SurfaceIo, PngFilesRecordTheirResolutionRightAfterTheHeader)
{
    Surface s(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 30, 20));
    jgraphics_image_surface_set_pixel(s.get(), 29, 19, {1, 0, 0, 1});
    // An inch is 0.0254 m, and the quotient is rounded to nearest: 144 / 0.0254 is 5669.3 and
    // gives 5669, while 72 / 0.0254 is 2834.6 and gives 2835, which truncation would miss.
    const struct {
        long dpi;
        uint32_t per_metre;
    } cases[] = {{144, 5669}, {72, 2835}, {300, 11811}};
    for (const auto &c : cases) {
        ASSERT_EQ(jgraphics_image_surface_writepng(s.get(), "out.png", folder_, c.dpi), 0) << c.dpi;
        const std::vector<Chunk> chunks = png_chunks(read_bytes(native("out.png")));
        ASSERT_GE(chunks.size(), 4u);
        EXPECT_EQ(chunks[0].type, "IHDR");
        EXPECT_EQ(chunks[1].type, "pHYs");
        EXPECT_EQ(chunks.back().type, "IEND");
        for (const Chunk &chunk : chunks)
            EXPECT_TRUE(chunk.crc_ok) << chunk.type;
        ASSERT_EQ(chunks[1].data.size(), 9u);
        EXPECT_EQ(big_endian(chunks[1].data, 0), c.per_metre) << c.dpi;
        EXPECT_EQ(big_endian(chunks[1].data, 4), c.per_metre) << c.dpi;
        EXPECT_EQ(chunks[1].data[8], 1) << "the unit is the metre";
        Surface back(jgraphics_image_surface_create_from_file("out.png", folder_));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(pixel_of(back.get(), 29, 19).red, 1.0);
        EXPECT_EQ(pixel_of(back.get(), 0, 0).alpha, 0.0);
    }
    // Without a resolution the file records none.
    ASSERT_EQ(jgraphics_image_surface_writepng(s.get(), "out.png", folder_, 0), 0);
    for (const Chunk &chunk : png_chunks(read_bytes(native("out.png"))))
        EXPECT_NE(chunk.type, "pHYs");
}

TEST_F(SurfaceIo, JpegFilesFromArgbReadBackOpaque)
{
    Surface s(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 16, 16));
    // The left half is quarter-opaque white and the right half fully transparent. The points below
    // take one from the left and two from the right, so both kinds of alpha are seen to be
    // dropped.
    s->image.clear({0, 0, 8, 16}, juce::Colours::white.withAlpha(0.25f));
    ASSERT_EQ(jgraphics_image_surface_writejpeg(s.get(), "out.jpg", folder_), 0);
    Surface back(jgraphics_image_surface_create_from_file("out.jpg", folder_));
    ASSERT_NE(back, nullptr);
    for (const auto &[x, y] : {std::pair{0, 0}, std::pair{12, 12}, std::pair{15, 0}})
        EXPECT_EQ(pixel_of(back.get(), x, y).alpha, 1.0) << x << "," << y;
}

TEST_F(SurfaceIo, WritersReplaceFilesAndReportFailure)
{
    write_bytes("old.png", std::string(100000, 'x'));
    Surface s(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 2, 2));
    ASSERT_EQ(jgraphics_image_surface_writepng(s.get(), "old.png", folder_, 72), 0);
    // A 2 x 2 PNG is far below 1000 bytes; writing over the start of the 100000 old ones without
    // cutting the file would leave its size unchanged.
    EXPECT_LT(read_bytes(native("old.png")).size(), 1000u);
    ASSERT_EQ(jgraphics_image_surface_writejpeg(s.get(), "old.png", folder_), 0);
    // The function chooses the format, not the extension: a file named .png now starts with the
    // JPEG marker ff d8.
    EXPECT_EQ(read_bytes(native("old.png")).substr(0, 2), "\xff\xd8");

    juce::Image backing(juce::Image::ARGB, 2, 2, true);
    juce::Graphics borrowed(backing);
    t_jsurface imageless(borrowed, 2, 2);
    scratch_.make_folder("folder.png");
    const struct {
        const char *name;
        t_jsurface *surface;
        const char *file;
        short path;
    } failing[] = {
        {"null surface", nullptr, "a.png", folder_},
        {"surface without image", &imageless, "a.png", folder_},
        {"null name", s.get(), nullptr, folder_},
        {"unknown folder", s.get(), "a.png", -30000},
        {"a folder in the way", s.get(), "folder.png", folder_},
    };
    for (const auto &c : failing) {
        EXPECT_EQ(jgraphics_image_surface_writepng(c.surface, c.file, c.path, 72), -1) << c.name;
        EXPECT_EQ(jgraphics_image_surface_writejpeg(c.surface, c.file, c.path), -1) << c.name;
    }
    // Replacing a file must not extend to removing a folder that has its name.
    EXPECT_TRUE(std::filesystem::is_directory(native("folder.png")));
}

TEST_F(SurfaceIo, ResourcesAreFoundInTheBundleByTheirExtensions)
{
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(filled(juce::Image::ARGB, 3, 2, juce::Colours::red), png);
    juce::MemoryOutputStream jpg;
    juce::JPEGImageFormat().writeImageToStream(filled(juce::Image::RGB, 5, 5, juce::Colours::red), jpg);
    const std::string png_bytes(static_cast<const char *>(png.getData()), png.getDataSize());
    const std::string jpg_bytes(static_cast<const char *>(jpg.getData()), jpg.getDataSize());
    // The PNG is 3 wide and the JPEG 5, so the width tells which file was read. With both icon.png
    // and icon present, 3 shows that a name with an extension comes before the bare one, which is
    // still found when it stands alone.
    write_bytes("App.bundle/Contents/Resources/icon.png", png_bytes);
    write_bytes("App.bundle/Contents/Resources/icon", jpg_bytes);
    write_bytes("App.bundle/Contents/Resources/photo.jpg", jpg_bytes);
    write_bytes("App.bundle/Contents/Resources/bare", png_bytes);
    write_bytes("App.bundle/Contents/Resources/shape.svg", "<svg/>");
    const std::string bundle = native("App.bundle");
    const struct {
        const char *name;
        long width;  // 0: none found
    } cases[] = {{"icon", 3}, {"photo", 5}, {"bare", 3}, {"shape", 0}, {"absent", 0}};
    for (const auto &c : cases) {
        Surface s(jgraphics_image_surface_create_from_resource(bundle.c_str(), c.name));
        EXPECT_EQ(jgraphics_image_surface_get_width(s.get()), c.width) << c.name;
    }
    EXPECT_EQ(jgraphics_image_surface_create_from_resource(nullptr, "icon"), nullptr);

    atom extensions[2];
    // The extensions carry no dot. No shape.txt exists, so finding the data proves that the search
    // goes on to the second entry.
    atom_setsym(&extensions[0], gensym("txt"));
    atom_setsym(&extensions[1], gensym("svg"));
    void *data = nullptr;
    long size = 0;
    // The return is 0 here and also when nothing is found below, so only the pointer tells
    // success. The data is the caller's to free.
    EXPECT_EQ(jgraphics_get_resource_data(bundle.c_str(), "shape", 2, extensions, &data, &size), 0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(static_cast<const char *>(data), static_cast<size_t>(size)), "<svg/>");
    sysmem_freeptr(data);
    // Nothing found: the outputs stay as they were.
    void *untouched = &size;
    long kept = 77;
    // The writers to file data and Base64 clear their outputs when they refuse a format, but this
    // function leaves them alone, so a caller must set them beforehand to recognise a miss.
    EXPECT_EQ(jgraphics_get_resource_data(bundle.c_str(), "absent", 2, extensions, &untouched, &kept), 0);
    EXPECT_EQ(untouched, &size);
    EXPECT_EQ(kept, 77);
    EXPECT_EQ(jgraphics_get_resource_data(nullptr, "shape", 2, extensions, &untouched, &kept), 0);
    EXPECT_EQ(kept, 77);
}

}  // namespace
}  // namespace vorl::test
