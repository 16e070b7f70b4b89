// channel_names.h: channel and device names as the engine gets them: a name that is just its own
// 1-based position becomes the prefix and that number ("1" first among inputs is "Input 1"), so that a
// driver's bare numbers read as channels; every other name stays as it is.
#pragma once

#include <juce_core/juce_core.h>

#include "vorl/symbol.h"

// The names as symbols in a new allocator block (none for no names), their number in *count.
symbol **jaudiowrapper_stringarraytosymbols(const juce::StringArray &names, const char *prefix, long *count);
