// byteorder.cpp: reversing the byte order of 32- and 64-bit values in place (at any alignment).
#include <cstring>

#include "kernel/symbols/strutil.h"

void byteorder_swap_pointer_32(void *p)
{
    uint32_t value;
    std::memcpy(&value, p, sizeof value);
    value = __builtin_bswap32(value);
    std::memcpy(p, &value, sizeof value);
}

void byteorder_swap_pointer_64(void *p)
{
    uint64_t value;
    std::memcpy(&value, p, sizeof value);
    value = __builtin_bswap64(value);
    std::memcpy(p, &value, sizeof value);
}
