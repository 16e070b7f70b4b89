// markup_component.cpp: descriptions shown as plain text, their markup tags left out.
#include "views/markup/markup_component.h"

namespace vorl::views {

// Drops the characters from "<" through the next ">", so "1<2>3" gives "13". A stray ">" is
// dropped too, and an unclosed "<" hides the rest. Character references are kept as written.
juce::String MarkupComponent::plainTextOf(const juce::String &markup)
{
    juce::String out;
    bool inTag = false;
    for (const juce::juce_wchar c : markup) {
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (!inTag)
            out += c;
    }
    return out;
}

void MarkupComponent::setMarkup(const juce::String &markup, float fontSize, juce::Colour textColour)
{
    plain = plainTextOf(markup);
    size = fontSize;
    colour = textColour;
    repaint();
}

void MarkupComponent::paint(juce::Graphics &g)
{
    g.setColour(colour);
    g.setFont(size);
    // The text keeps 5 pixels from each edge and uses at most 4 lines.
    g.drawFittedText(plain, getLocalBounds().reduced(5), juce::Justification::topLeft, 4);
}

}  // namespace vorl::views
