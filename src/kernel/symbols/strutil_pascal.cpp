// strutil_pascal.cpp: conversions between NUL-terminated and length-prefixed texts, and the
// debugging printf that hands its text to the debugger-string call as a length-prefixed text.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "kernel/symbols/strutil.h"
#include "platform/debugstr.h"

void ptoccpy(char *dst, const unsigned char *src)
{
    const std::size_t length = src[0];
    std::memmove(dst, src + 1, length);
    dst[length] = '\0';
}

void ctopcpy(unsigned char *dst, const char *src)
{
    const std::size_t length = strnlen(src, 255);
    std::memmove(dst + 1, src, length);
    dst[0] = static_cast<unsigned char>(length);
}

void pstrcpy(const unsigned char *src, unsigned char *dst)
{
    std::memmove(dst, src, std::size_t{src[0]} + 1);
}

void debug_printf(const char *format, ...)
{
    // Longer texts are cut to what the buffer holds: 199 bytes and the NUL.
    char text[200];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    unsigned char prefixed[256];
    ctopcpy(prefixed, text);
    vorl::platform::DebugStr(prefixed);
}
