// colour_scheme.cpp: colour schemes from theme colours.
#include "views/codeeditor/colour_scheme.h"

#include "views/windows/jcolor_juce.h"

namespace vorl::views {

// Builds a fresh scheme by looking up each entry's theme colour; the order of the entries becomes
// the order of the token types.
juce::CodeEditorComponent::ColourScheme theme_scheme(std::span<const SchemeEntry> entries)
{
    juce::CodeEditorComponent::ColourScheme scheme;
    for (const SchemeEntry &entry : entries)
        scheme.set(entry.name, theme_colour(entry.key));
    return scheme;
}

}  // namespace vorl::views
