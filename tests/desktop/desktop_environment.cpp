// desktop_environment.cpp: the desktop tests' own display server, and what they share to pump the
// message loop and compare pictures.
#include "desktop_environment.h"

#include "support/graphics/display_environment.h"
#include "support/platform/process_test_path.h"

namespace vorl::test {

namespace {

// Waiting and picture comparison for the desktop tests. Waiting turns the message loop in short
// slices on the calling thread, so that windows and timers go on working meanwhile. Comparison
// allows for small differences in drawing and answers with a reason in words, empty for a match,
// which a test can print as it is.
juce::File reference_folder() { return juce::File(VORL_TEST_DATA_DIR "/desktop"); }

}  // namespace

bool pump_until(const std::function<bool()> &condition)
{
    const auto end = juce::Time::getMillisecondCounter() + 5000;
    // The condition is tested first, so one that already holds returns without running the loop.
    // Otherwise it is tested again after each slice of about 5 ms until 5 seconds have passed.
    while (!condition()) {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    }
    return true;
}


std::string compare_with_reference(const juce::Image &picture, const std::string &name)
{
    const juce::File reference = reference_folder().getChildFile(name);
    if (juce::SystemStats::getEnvironmentVariable("VORL_WRITE_REFERENCE", {}) == "1") {
        reference_folder().createDirectory();
        // A FileOutputStream appends to an existing file, so the old picture has to go first.
        reference.deleteFile();
        juce::FileOutputStream out(reference);
        juce::PNGImageFormat().writeImageToStream(picture, out);
        return {};
    }
    const juce::Image expected = juce::ImageFileFormat::loadFrom(reference);
    auto keep = [&] {
        const juce::File beside(process_test_path("desktop-" + name).string());
        beside.getParentDirectory().createDirectory();
        beside.deleteFile();
        juce::FileOutputStream out(beside);
        juce::PNGImageFormat().writeImageToStream(picture, out);
    };
    if (!expected.isValid())
        return "no reference picture " + reference.getFullPathName().toStdString();
    // A width of 302 against 300 still passes, 303 does not.
    if (std::abs(expected.getWidth() - picture.getWidth()) > 2 ||
        std::abs(expected.getHeight() - picture.getHeight()) > 2) {
        keep();
        return "size " + std::to_string(picture.getWidth()) + "x" + std::to_string(picture.getHeight()) +
               ", reference " + std::to_string(expected.getWidth()) + "x" + std::to_string(expected.getHeight());
    }
    // Sizes may differ slightly, so only the area that both pictures cover is compared.
    const int width = std::min(expected.getWidth(), picture.getWidth());
    const int height = std::min(expected.getHeight(), picture.getHeight());
    int off = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // One channel off by more than 48 is enough, and a pixel counts once however many
            // channels differ.
            const juce::Colour a = expected.getPixelAt(x, y), b = picture.getPixelAt(x, y);
            if (std::abs(a.getRed() - b.getRed()) > 48 || std::abs(a.getGreen() - b.getGreen()) > 48 ||
                std::abs(a.getBlue() - b.getBlue()) > 48)
                ++off;
        }
    // Off times 50 above the area means more than 2%: of 100 x 100 pixels, 200 may differ and 201
    // fail.
    if (off * 50 > width * height) {
        keep();
        return std::to_string(off) + " of " + std::to_string(width * height) + " pixels differ";
    }
    return {};
}

}  // namespace vorl::test
