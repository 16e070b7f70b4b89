// json_tokenisers.h: the tokenisers of JSON text and of the collection files of "coll": both colour the
// keys as identifiers (in JSON a string before a colon, in a collection what comes before a comma).
#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

namespace vorl::views {

// The token types of both.
enum KeyedTokenType {
    keyedType_error = 0,
    keyedType_identifier,
    keyedType_integer,
    keyedType_float,
    keyedType_string,
    keyedType_operator,
    keyedType_bracket,
    keyedType_punctuation,
};

class JSONCodeTokeniser : public juce::CodeTokeniser {
public:
    int readNextToken(juce::CodeDocument::Iterator &source) override;
    juce::CodeEditorComponent::ColourScheme getDefaultColourScheme() override;
};

class CollCodeTokeniser : public juce::CodeTokeniser {
public:
    int readNextToken(juce::CodeDocument::Iterator &source) override;
    juce::CodeEditorComponent::ColourScheme getDefaultColourScheme() override;
};

}  // namespace vorl::views
