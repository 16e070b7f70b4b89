// reference_picture.cpp: reading, writing and comparing the reference pictures of the drawing tests.
#include "support/graphics/reference_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace vorl::test {
namespace {

juce::File data_file(const char *relative) { return juce::File(std::string(VORL_TEST_DATA_DIR "/") + relative); }

void write_png(const juce::Image &image, const juce::File &file)
{
    // FileOutputStream adds to the end of a file that exists, so an old picture has to go first.
    file.deleteFile();
    juce::FileOutputStream out(file);
    // A failed assertion leaves only this function; the caller carries on with the failure
    // recorded.
    ASSERT_TRUE(out.openedOk()) << file.getFullPathName();
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, out));
}

// Each channel is judged by itself, alpha included: with a tolerance of 2, reds of 100 and 102 are
// close, 100 and 103 are not, however well the others agree.
bool channels_close(juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs(a.getRed() - b.getRed()) <= tolerance && std::abs(a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs(a.getBlue() - b.getBlue()) <= tolerance && std::abs(a.getAlpha() - b.getAlpha()) <= tolerance;
}

}  // namespace

bool wrote_reference(const juce::Image &image, const char *relative)
{
    // Being set is enough; the variable's value is not looked at.
    if (!std::getenv("VORL_WRITE_REFERENCE"))
        return false;
    write_png(image, data_file(relative));
    return true;
}

void expect_like_reference(const juce::Image &image, const char *relative, int tolerance, const char *actual_name)
{
    const juce::Image reference = juce::ImageFileFormat::loadFrom(data_file(relative));
    // Stops here when the reference is absent or unreadable, so the failure names the file instead
    // of reporting a difference in size.
    ASSERT_TRUE(reference.isValid()) << relative;
    expect_like_image(image, reference, tolerance, actual_name);
}

void expect_like_image(const juce::Image &image, const juce::Image &reference, int tolerance, const char *actual_name)
{
    // The loops below use the image's size for reading both pictures, so unequal sizes must end
    // the comparison.
    ASSERT_EQ(reference.getBounds(), image.getBounds());
    // A copy of its own: images share their pixels, and a conversion to the format they have is no copy.
    juce::Image diff = image.convertedToFormat(juce::Image::ARGB).createCopy();
    // Fading to a quarter of the opacity makes the red marks stand out.
    diff.multiplyAllAlphas(0.25f);
    int differing = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (!channels_close(image.getPixelAt(x, y), reference.getPixelAt(x, y), tolerance)) {
                diff.setPixelAt(x, y, juce::Colours::red);
                ++differing;
            }
    // One pixel in 200, rounded down: 300 by 200 pixels allow 300 to differ, and a picture of
    // fewer than 200 pixels allows none.
    const int allowed = image.getWidth() * image.getHeight() / 200;
    // The pictures are written before the expectation below fails, and a passing comparison writes
    // nothing.
    if (differing > allowed) {
        const std::string actual = std::string(VORL_BINARY_DIR "/") + actual_name;
        write_png(image, juce::File(actual));
        write_png(diff, juce::File(actual + "-diff.png"));
    }
    EXPECT_LE(differing, allowed) << actual_name;
}

}  // namespace vorl::test
