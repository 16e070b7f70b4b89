// box_mouse_listener.h: reports every mouse event over a box view, its children included, to the box
// listeners of the box's patcher ("boxmousemove", "boxmouseenter", "boxmouseleave", "boxmousedown",
// "boxmousedrag", "boxmouseup", with the box, the view, the position relative to the box and the
// modifiers). Moving between the view and its children is no leaving.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/symbol.h"

namespace vorl::views {

class BoxComponent;

class BoxComponentMouseListener final : public juce::MouseListener {
public:
    // Listens to watched, or to the box view when it is null; with nested, to their children too.
    BoxComponentMouseListener(BoxComponent &box, juce::Component *watched, bool nested);
    ~BoxComponentMouseListener() override;
    BoxComponentMouseListener(const BoxComponentMouseListener &) = delete;
    BoxComponentMouseListener &operator=(const BoxComponentMouseListener &) = delete;

    void mouseMove(const juce::MouseEvent &e) override;
    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;

    bool getEntered() const { return entered; }

private:
    void tell(symbol *message, const juce::MouseEvent &e) const;

    BoxComponent &box;
    juce::Component::SafePointer<juce::Component> watched;
    bool entered = false;
};

}  // namespace vorl::views
