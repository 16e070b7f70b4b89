// toolkit_tokenisers.h: the toolkit's Lua and C++ tokenisers coloured in theme colours, and the Lua
// function names that externals register (kept, though the Lua colouring does not read them).
#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include "views/codeeditor/token_reading.h"

namespace vorl::views {

struct VorlLuaTokeniser {
    static NameList coreFunctions;
    static NameList userFunctions;
};

class VorlLuaCodeTokeniser : public juce::LuaTokeniser {
public:
    juce::CodeEditorComponent::ColourScheme getDefaultColourScheme() override;
};

class VorlCPlusPlusCodeTokeniser : public juce::CPlusPlusCodeTokeniser {
public:
    juce::CodeEditorComponent::ColourScheme getDefaultColourScheme() override;
};

struct LuaCodeTokeniser {
    // Adds the name to the user functions when kind is not 0, else to the core functions.
    static void addFunctionName(const char *name, long kind);
};

}  // namespace vorl::views
