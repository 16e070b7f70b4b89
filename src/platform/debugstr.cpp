// debugstr.cpp: the debugger-string call, written to standard error.
#include "platform/debugstr.h"

#include <cstdio>
#include <cstring>

namespace vorl::platform {

void DebugStr(const unsigned char *text)
{
    // One write of the whole line, so that lines of several threads do not interleave.
    char line[256];  // at most 255 characters and the newline
    const std::size_t length = text[0];
    std::memcpy(line, text + 1, length);
    line[length] = '\n';
    std::fwrite(line, 1, length + 1, stderr);
}

}  // namespace vorl::platform
