// line_format.cpp: formatting one line into a fixed buffer.
#include "logging/line_format.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vorl {

std::size_t format_line(std::span<char, kLineBufferSize> line, const char *fmt, va_list args)
{
    line[0] = '\0';  // a failing format may write nothing at all
    if (!fmt)
        return 0;
    const int written = std::vsnprintf(line.data(), line.size(), fmt, args);
    if (written < 0) {
        line.back() = '\0';
        return std::strlen(line.data());
    }
    return std::min(static_cast<std::size_t>(written), line.size() - 1);
}

}  // namespace vorl
