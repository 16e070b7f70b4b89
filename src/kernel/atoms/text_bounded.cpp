// text_bounded.cpp: formatting and copying into fixed buffers that always end with a zero inside them.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "vorl/atom.h"

int vsnprintf_zero(char *buffer, size_t size, const char *format, va_list args)
{
    const int result = std::vsnprintf(buffer, size, format, args);
    if (size > 0 && (result < 0 || static_cast<size_t>(result) == size))
        buffer[size - 1] = '\0';
    return result;
}

int snprintf_zero(char *buffer, size_t size, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = vsnprintf_zero(buffer, size, format, args);
    va_end(args);
    return result;
}

char *strncpy_zero(char *dst, const char *src, long size)
{
    if (!dst || !src || size < 1)
        return nullptr;
    const size_t n = strnlen(src, static_cast<size_t>(size) - 1);
    std::memcpy(dst, src, n);
    dst[n] = '\0';
    return dst;
}

char *strncat_zero(char *dst, const char *src, long size)
{
    if (!dst || !src || size < 1)
        return nullptr;
    const size_t length = strnlen(dst, static_cast<size_t>(size));
    if (length + 1 >= static_cast<size_t>(size))
        return nullptr;
    strncpy_zero(dst + length, src, size - static_cast<long>(length));
    return dst;
}
