// toolkit_tokenisers.cpp: the colour schemes of the toolkit's Lua and C++ tokenisers, in their token types'
// order, and the Lua name lists.
#include "views/codeeditor/toolkit_tokenisers.h"

#include "views/codeeditor/colour_scheme.h"

namespace vorl::views {

NameList VorlLuaTokeniser::coreFunctions;
NameList VorlLuaTokeniser::userFunctions;

namespace {

// The C++ tokeniser's types are the Lua ones and the preprocessor after them.
const SchemeEntry kToolkitScheme[] = {
    {"Error", "jed_expr_error"},
    {"Comment", "jed_expr_comment"},
    {"Keyword", "jed_expr_keyword"},
    {"Operator", "jed_expr_operator"},
    {"Identifier", "jed_expr_identifier"},
    {"Integer", "jed_expr_integer"},
    {"Float", "jed_expr_float"},
    {"String", "jed_expr_string"},
    {"Bracket", "jed_expr_bracket"},
    {"Punctuation", "jed_expr_punctuation"},
    {"Preprocessor", "jed_cpp_preprocessor"},
};

}  // namespace

juce::CodeEditorComponent::ColourScheme VorlLuaCodeTokeniser::getDefaultColourScheme()
{
    return theme_scheme(std::span(kToolkitScheme).first(10));
}

juce::CodeEditorComponent::ColourScheme VorlCPlusPlusCodeTokeniser::getDefaultColourScheme()
{
    return theme_scheme(kToolkitScheme);
}

void LuaCodeTokeniser::addFunctionName(const char *name, long kind)
{
    add_function_name(VorlLuaTokeniser::coreFunctions, VorlLuaTokeniser::userFunctions, name, kind);
}

}  // namespace vorl::views
