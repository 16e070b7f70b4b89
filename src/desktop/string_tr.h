// string_tr.h: an interface text in the chosen language as the toolkit's string, for the components
// that show it (the translation itself is the prefs layer's, through the kernel's one translation map).
#pragma once

#include <juce_core/juce_core.h>

// The translated text (the text itself when it has no translation), as a toolkit string; empty for null.
juce::String String_tr(const char *text);
