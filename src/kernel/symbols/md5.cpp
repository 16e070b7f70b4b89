// md5.cpp: the MD5 digest of a byte range as lower-case hexadecimal text, by the toolkit's MD5.
#include <cstring>
#include <juce_core/juce_core.h>
#include <juce_cryptography/juce_cryptography.h>

#include "kernel/symbols/strutil.h"
#include "vorl/sysmem.h"

long md5_hash(const void *data, unsigned long length, char **out)
{
    if (!data || length == 0 || !out)
        return VORL_ERR_GENERIC;
    juce::MemoryInputStream stream(data, length, false);
    const juce::String hex = juce::MD5(stream).toHexString();
    constexpr std::size_t digits = 32;
    char *text = static_cast<char *>(sysmem_newptr(digits + 1));
    *out = text;
    if (!text)
        return VORL_ERR_OUT_OF_MEM;
    std::memcpy(text, hex.toRawUTF8(), digits);
    text[digits] = '\0';
    return VORL_ERR_NONE;
}
