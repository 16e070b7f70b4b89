// markup_component.h: a pane that shows a description written in the reference's markup. Until the
// markup layout exists the text shows plain: tags are left out, a "<o>name</o>" element stands for its
// name, and lines wrap to the pane's width.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

class MarkupComponent : public juce::Component {
public:
    // Shows the text (markup) in the font size and colour given.
    void setMarkup(const juce::String &markup, float fontSize, juce::Colour colour);
    const juce::String &getPlainText() const { return plain; }
    void paint(juce::Graphics &g) override;

    // The text of the markup without its tags.
    static juce::String plainTextOf(const juce::String &markup);

private:
    juce::String plain;
    float size = 11.0f;
    juce::Colour colour = juce::Colours::black;
};

}  // namespace vorl::views
