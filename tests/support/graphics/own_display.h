// own_display.h: a display server of the test program's own, an Xvfb started before its tests on a
// display number it picks itself (so programs running side by side never meet) and stopped after them,
// with the toolkit brought up on it. A test file whose tests need a display includes
// display_environment.h, which registers the program's one. Environments registered more than once share
// a single server: the first to set up starts it, the last to tear down stops it. A program that needs
// two screens side by side, joined into one desktop, registers OwnDisplay(2) itself.
#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <sys/types.h>

#include <memory>

namespace vorl::test {

class OwnDisplay final : public testing::Environment {
public:
    explicit OwnDisplay(int screens = 1) : screens_(screens) {}
    void SetUp() override;
    void TearDown() override;

private:
    // Tries one display number: false when it is taken.
    bool try_display(int display);
    void start_display_server();

    int screens_;
    static int users_;
    static pid_t server_;
    static std::unique_ptr<juce::ScopedJuceInitialiser_GUI> toolkit_;
};

}  // namespace vorl::test
