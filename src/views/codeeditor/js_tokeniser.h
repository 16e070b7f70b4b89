// js_tokeniser.h: the tokeniser of script code (syntax ".js"): strings in three kinds of quote, line
// and block comments, reserved words, and function names that externals register, or that a "(" after
// the name makes an object function.
#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include "views/codeeditor/token_reading.h"

namespace vorl::views {

struct JSTokeniser {
    // Registered through syntax_addtoken with ".js": kind 0, and any other kind.
    static NameList coreFunctions;
    static NameList vorlObjectFunctions;
    // Reads the identifier at the source: its token type.
    static int parseIdentifier(juce::CodeDocument::Iterator &source);
};

class JSCodeTokeniser : public juce::CodeTokeniser {
public:
    enum TokenType {
        tokenType_error = 0,
        tokenType_comment,
        tokenType_keyword,
        tokenType_identifier,
        tokenType_integer,
        tokenType_float,
        tokenType_string,
        tokenType_operator,
        tokenType_bracket,
        tokenType_punctuation,
        tokenType_coreFunction,
        tokenType_vorlObjectFunction,
    };

    int readNextToken(juce::CodeDocument::Iterator &source) override;
    juce::CodeEditorComponent::ColourScheme getDefaultColourScheme() override;
};

}  // namespace vorl::views
