// reference_picture.h: pictures painted headless compared with reference pictures of our own making in
// tests/data, within a tolerance (antialiasing may differ a little between toolkit builds). With
// VORL_WRITE_REFERENCE=1 the reference is written anew instead, after a deliberate change.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vorl::test {

// Whether VORL_WRITE_REFERENCE asked for the reference to be written: then it is, and the caller skips.
bool wrote_reference(const juce::Image &image, const char *relative);
// Expects at most 0.5 % of the pixels to differ from the reference at tests/data/<relative> by more
// than tolerance in a channel; a failing picture is left beside the build as <actual_name> for a look,
// with the differing pixels in red on a faded copy of it as <actual_name>-diff.png.
void expect_like_reference(const juce::Image &image, const char *relative, int tolerance, const char *actual_name);
// The same against a picture in hand.
void expect_like_image(const juce::Image &image, const juce::Image &reference, int tolerance, const char *actual_name);

}  // namespace vorl::test
