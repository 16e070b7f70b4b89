// mouse_hider.h: hides the mouse pointer until the mouse moves on (more than 3 pixels) or is pressed,
// for the keyboard gestures that type over the canvas. One per process, made on first use.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

class MouseHider final : public juce::MouseListener, private juce::Timer, public juce::DeletedAtShutdown {
public:
    static MouseHider *getInstance();
    ~MouseHider() override;

    // Hides the pointer and remembers where it is; nothing when it is already hidden.
    void hideUntilMouseMoves();
    bool isHidden() const { return hidden; }
    // Shows the pointer again when it now lies more than 3 pixels from where it was hidden.
    void pointerAt(juce::Point<float> screen);

    void mouseMove(const juce::MouseEvent &e) override;
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;

private:
    MouseHider() = default;
    void timerCallback() override;
    void unhide();

    bool hidden = false;
    juce::Point<float> hiddenAt;
};

}  // namespace vorl::views
