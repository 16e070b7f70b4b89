// osc_bytes.h: the byte-level pieces every OSC reader and writer shares: big-endian numbers, the
// padding of OSC strings to four bytes, and growing a memory block without losing it when memory runs
// out (sysmem_resizeptr frees the old block even when it fails).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "vorl/sysmem.h"

namespace vorl::osc {

inline uint32_t read_be32(const char *at)
{
    uint32_t value;
    std::memcpy(&value, at, 4);
    return std::endian::native == std::endian::little ? __builtin_bswap32(value) : value;
}

inline uint64_t read_be64(const char *at)
{
    uint64_t value;
    std::memcpy(&value, at, 8);
    return std::endian::native == std::endian::little ? __builtin_bswap64(value) : value;
}

inline void write_be32(char *at, uint32_t value)
{
    if constexpr (std::endian::native == std::endian::little)
        value = __builtin_bswap32(value);
    std::memcpy(at, &value, 4);
}

// The bytes a string of the length takes with its terminator, rounded up to four.
constexpr size_t padded(size_t length) { return (length + 4) & ~size_t{3}; }

// A zeroed block of the new size holding the old block's first bytes, the old block freed; null (the
// old block kept) when memory ran out.
inline char *grow_block(char *old, size_t oldsize, size_t newsize)
{
    auto *grown = static_cast<char *>(sysmem_newptrclear(newsize));
    if (!grown)
        return nullptr;
    if (old) {
        std::memcpy(grown, old, oldsize < newsize ? oldsize : newsize);
        sysmem_freeptr(old);
    }
    return grown;
}

}  // namespace vorl::osc
