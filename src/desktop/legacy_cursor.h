// legacy_cursor.h: the point packed in the legacy cursor calls' 32-bit value: x in the upper 16 bits,
// y in the lower, each signed.
#pragma once

#include <cstdint>

namespace vorl::desktop {

struct PackedPoint {
    int x;
    int y;
};

constexpr PackedPoint unpack_point(long point)
{
    const auto bits = static_cast<uint32_t>(point);
    return {static_cast<int16_t>(bits >> 16), static_cast<int16_t>(bits & 0xFFFF)};
}

}  // namespace vorl::desktop
