// string_tr.cpp: translated interface texts as toolkit strings.
#include "desktop/string_tr.h"

#include "vorl/symbol.h"

juce::String String_tr(const char *text) { return text ? juce::String::fromUTF8(gensym_tr(text)->name) : juce::String(); }
