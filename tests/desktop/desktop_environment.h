// desktop_environment.h: the desktop tests run against a display server of their own, an Xvfb started
// for the test program on a display number it picks itself (so programs running side by side never
// meet), with the toolkit's message loop on the test's thread. Helpers pump the message loop and compare a
// window's picture with a reference within a tolerance; the modal-window helpers are the support's.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

#include "support/graphics/modal_windows.h"

namespace vorl::test {

// Runs the message loop until the condition holds (or a few seconds pass): whether it held.
bool pump_until(const std::function<bool()> &condition);

// Compares the picture with the reference PNG of that name in tests/data/desktop, within a
// tolerance (sizes within 2 pixels, at most 2% of pixels off by more than 48 in a channel). With
// VORL_WRITE_REFERENCE=1 the reference is written instead; a failed comparison leaves the picture
// beside the build. Empty when they match, else why not.
std::string compare_with_reference(const juce::Image &picture, const std::string &name);

}  // namespace vorl::test
