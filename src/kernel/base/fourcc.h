// fourcc.h: four-character type codes, such as the file types "TEXT" and "vrlb", as the 32-bit
// numbers the file layer keeps.
#pragma once

#include <cstdint>

namespace vorl {

constexpr uint32_t fourcc(const char (&code)[5])
{
    return static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(code[3]));
}

}  // namespace vorl
