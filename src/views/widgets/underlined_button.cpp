// underlined_button.cpp: the link-style button that underlines its text and leaves its clicks to its
// listeners.
#include "views/widgets/underlined_button.h"

namespace vorl::views {

UnderlinedButton::UnderlinedButton(const juce::String &linkText, const juce::URL &address)
    : juce::HyperlinkButton(linkText, address)
{
}

void UnderlinedButton::setUnderlinedFont(const juce::Font &newFont, juce::Justification placement)
{
    setFont(newFont.withStyle(newFont.getStyleFlags() | juce::Font::underlined), false, placement);
}

}  // namespace vorl::views
