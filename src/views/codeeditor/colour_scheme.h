// colour_scheme.h: the colour schemes of the code editors, each token type coloured with the theme colour
// its key names, read anew whenever an editor asks, so that a changed theme shows in the next scheme.
#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include <span>

namespace vorl::views {

struct SchemeEntry {
    const char *name;  // the token type's name, in token-type order
    const char *key;   // the theme colour that colours it
};

// The scheme of the entries; a key the theme lacks gives transparent black.
juce::CodeEditorComponent::ColourScheme theme_scheme(std::span<const SchemeEntry> entries);

}  // namespace vorl::views
