// close_button.h: the round button with an X that closes find bars and panels, and the face of the
// "closebutton" box, which tells the box's clients of each click.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "vorl/object.h"

namespace vorl::views {

class CloseButton : public juce::Button {
public:
    explicit CloseButton(const juce::String &name);
    ~CloseButton() override;

    // The box whose colours the button takes and which hears "click" at each click; the button keeps
    // the listener that tells it.
    void setBox(object *box);

    // The disc and the cross: the box's "bgcolor" and "color", or the theme's colours without a box.
    // Hover and press do not change the drawing.
    void paintButton(juce::Graphics &g, bool over, bool down) override;

private:
    class BoxListener;
    std::unique_ptr<BoxListener> boxListener;
};

}  // namespace vorl::views

// Registers the box class "closebutton", once.
void closebutton_initclass();
