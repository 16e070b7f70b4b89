// strutil.cpp: copies of texts in allocator blocks, ASCII case changes and four-character codes.
#include "kernel/symbols/strutil.h"

#include <cstring>

#include "vorl/sysmem.h"

char *newstr(const char *s)
{
    const std::size_t size = std::strlen(s) + 1;
    char *copy = static_cast<char *>(sysmem_newptr(size));
    if (copy)
        std::memcpy(copy, s, size);
    return copy;
}

void freestring(char *s)
{
    sysmem_freeptr(s);
}

int char_tolower(int c)
{
    return static_cast<signed char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}

int char_toupper(int c)
{
    return static_cast<signed char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
}

void upper_string(char *s)
{
    for (; *s; ++s)
        *s = static_cast<char>(char_toupper(*s));
}

const char *OSTypeString(uint32_t code)
{
    // One buffer per thread, so that threads do not overwrite each other's result.
    thread_local char text[5];
    for (int i = 0; i < 4; ++i)
        text[i] = static_cast<char>(code >> (24 - 8 * i));
    text[4] = '\0';
    return text;
}
