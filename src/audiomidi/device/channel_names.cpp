// channel_names.cpp: converting channel and device names.
#include "audiomidi/device/channel_names.h"

#include <cstdio>

#include "vorl/sysmem.h"

// Builds one symbol per name in a new block that the caller frees. With prefix "Output", "2" in
// second place becomes "Output 2", but "2" in first place stays "2".
symbol **jaudiowrapper_stringarraytosymbols(const juce::StringArray &names, const char *prefix, long *count)
{
    *count = names.size();
    auto *symbols = static_cast<symbol **>(sysmem_newptr(sizeof(symbol *) * static_cast<size_t>(names.size())));
    // The count drops back to zero, so a caller looping up to it never touches the null block.
    if (!symbols) {
        *count = 0;
        return nullptr;
    }
    for (int i = 0; i < names.size(); ++i) {
        const long number = i + 1;
        if (names[i].getIntValue() == number) {
            char text[1024];
            std::snprintf(text, sizeof text, "%s %ld", prefix, number);
            symbols[i] = gensym(text);
        } else {
            symbols[i] = gensym(names[i].toRawUTF8());
        }
    }
    return symbols;
}
