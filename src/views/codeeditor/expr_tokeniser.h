// expr_tokeniser.h: the tokeniser of the expression language of the code-generation extension (syntax
// ".expr" for externals, ".joxaexpr" for windows): its reserved words, named constants, and function
// names registered at run time or followed directly by "(".
#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include "views/codeeditor/token_reading.h"

namespace vorl::views {

struct ExprTokeniser {
    static NameList coreFunctions;
    static NameList userFunctions;
    // Reads the identifier at the source: its token type.
    static int parseIdentifier(juce::CodeDocument::Iterator &source);
};

class ExprCodeTokeniser : public juce::CodeTokeniser {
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
        tokenType_userFunction,
        tokenType_namedConstant,
    };

    int readNextToken(juce::CodeDocument::Iterator &source) override;
    juce::CodeEditorComponent::ColourScheme getDefaultColourScheme() override;
    // Adds the name to the user functions when kind is not 0, else to the core functions.
    static void addFunctionName(const char *name, long kind);
};

}  // namespace vorl::views
