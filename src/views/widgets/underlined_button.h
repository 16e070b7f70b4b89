// underlined_button.h: a link-style button whose text is always underlined. It opens no address of its
// own: a click only reaches its button listeners, which decide what the link does.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

class UnderlinedButton : public juce::HyperlinkButton {
public:
    explicit UnderlinedButton(const juce::String &linkText, const juce::URL &address = {});

    // The font, underlined whatever its style, at its own size, placed by the justification.
    void setUnderlinedFont(const juce::Font &newFont, juce::Justification placement);

    void clicked() override {}
};

}  // namespace vorl::views
