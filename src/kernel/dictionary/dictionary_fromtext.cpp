// dictionary_fromtext.cpp: dictionaries written as attribute arguments ("@key value ..."), from a text
// or from a format and its arguments.
#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

#include "kernel/dictionary/dictionary_internal.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/sysmem.h"

// Parses a text into atoms and lets attr_args_dictionary fill a new dictionary from them; the
// formatting variants first print into a buffer and then take the same path. A text that yields no
// atoms gives an empty dictionary.
_dictionary *dictionary_fromtext(const char *text)
{
    _dictionary *d = dictionary_new();
    long ac = 0;
    atom *av = nullptr;
    atom_setparse(&ac, &av, text);
    // The count is passed as a short, so it is capped: 40000 atoms are passed as 32767 instead of
    // wrapping to a negative number.
    if (d && ac > 0)
        attr_args_dictionary(d, static_cast<short>(std::min<long>(ac, std::numeric_limits<short>::max())), av);
    sysmem_freeptr(av);
    return d;
}

_dictionary *dictionary_vsprintf(const char *format, va_list args)
{
    std::array<char, 4096> text;
    // Output beyond 4095 characters is cut off by vsnprintf. A null format or a formatting error
    // becomes an empty text.
    if (!format || std::vsnprintf(text.data(), text.size(), format, args) < 0)
        text[0] = '\0';
    return dictionary_fromtext(text.data());
}

_dictionary *dictionary_sprintf(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    _dictionary *d = dictionary_vsprintf(format, args);
    va_end(args);
    return d;
}
