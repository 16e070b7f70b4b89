// remote_line.inl: the line reader shared by the connection classes.
#pragma once

#include <cstring>

#include "vorl/sysmem.h"

namespace vorl::remote {

template <typename ReadByte>
long read_remote_line(ReadByte read_byte, char **line, long *length, bool zero_ends)
{
    if (!line || !length)
        return -1;
    *line = nullptr;
    *length = 0;
    size_t capacity = 256;
    auto *buffer = static_cast<char *>(sysmem_newptr(static_cast<long>(capacity)));
    if (!buffer)
        return -1;
    size_t used = 0;
    long result = -1;
    for (;;) {
        char byte = 0;
        const long got = read_byte(&byte);
        if (got == 0)
            continue;
        if (got < 0)
            break;
        if (byte == '\r')
            continue;
        if (byte == '\n' || (zero_ends && byte == '\0')) {
            result = 0;
            break;
        }
        if (used >= kLongestRemoteLine) {
            sysmem_freeptr(buffer);
            return -1;
        }
        if (used + 1 >= capacity) {
            auto *grown = static_cast<char *>(sysmem_resizeptr(buffer, static_cast<long>(capacity * 2)));
            if (!grown) {
                sysmem_freeptr(buffer);
                return -1;
            }
            buffer = grown;
            capacity *= 2;
        }
        buffer[used++] = byte;
    }
    buffer[used] = '\0';
    *line = buffer;
    *length = static_cast<long>(used);
    return result;
}

}  // namespace vorl::remote
