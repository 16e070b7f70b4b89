// surface_test_support.h: what the image surface tests share: a folder of the test's own with its path
// identifier, image files written there by the toolkit's own encoders, and images of one colour.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "graphics_test_support.h"
#include "support/platform/scratch_folder.h"
#include "vorl/path.h"

namespace vorl::test {

class SurfaceFiles : public ::testing::Test {
protected:
    SurfaceFiles() : scratch_("graphics")
    {
        char file[VORL_PATH_CHARS];
        EXPECT_EQ(path_frompathname(std::filesystem::canonical(scratch_.path()).c_str(), &folder_, file), 0);
    }
    // The full name of a file in the folder.
    std::string native(const std::string &name) const { return (scratch_.path() / name).string(); }
    // Writes the image to the folder as PNG or JPEG, as the name's suffix says.
    void write_image(const std::string &name, const juce::Image &image) const
    {
        const juce::File file(native(name));
        file.deleteFile();
        juce::FileOutputStream out(file);
        if (name.ends_with(".png"))
            juce::PNGImageFormat().writeImageToStream(image, out);
        else
            juce::JPEGImageFormat().writeImageToStream(image, out);
    }
    std::string write_bytes(const std::string &name, std::string_view bytes) const
    {
        return scratch_.write(name, bytes);
    }
    static std::string read_bytes(const std::string &native_name) { return ScratchFolder::read(native_name); }

    ScratchFolder scratch_;
    short folder_ = 0;
};

// An image of one colour, the toolkit's own kind.
inline juce::Image filled(juce::Image::PixelFormat format, int width, int height, juce::Colour colour)
{
    juce::Image image(format, width, height, true);
    image.clear(image.getBounds(), colour);
    return image;
}

inline t_jrgba pixel_of(t_jsurface *s, long x, long y)
{
    t_jrgba c{-1, -1, -1, -1};
    jgraphics_image_surface_get_pixel(s, x, y, &c);
    return c;
}

}  // namespace vorl::test
