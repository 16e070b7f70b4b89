// packed_text.h: a text of up to 15 characters packed with its length into 16 bytes that one store
// writes. A popup's messenger keeps short texts so: the locked instruction that takes its lock waits for
// every store still pending, so each store under the lock costs every caller.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorl::views {

class PackedText {
public:
    static constexpr std::size_t kMost = 15;

    // Packs the text when it has at most kMost characters, reading no further than its end; false,
    // leaving this as it was, for a longer one.
    bool pack(const char *text)
    {
        std::uint64_t low = 0, high = 0;
        std::size_t n = 0;
        for (; n < kWord && text[n] != '\0'; ++n)
            low |= placed(static_cast<unsigned char>(text[n]), n);
        if (n == kWord)
            for (; n < kMost && text[n] != '\0'; ++n)
                high |= placed(static_cast<unsigned char>(text[n]), n - kWord);
        if (n == kMost && text[n] != '\0')
            return false;
        high |= placed(n, kWord - 1);
        words = Words{low, high};
        return true;
    }

    // Marks that no text is packed here (the text is kept elsewhere).
    void clear() { words = Words{0, placed(kNone, kWord - 1)}; }
    bool holdsText() const { return lengthByte() != kNone; }
    // The packed characters (nothing when none are packed).
    std::string_view text() const
    {
        return holdsText() ? std::string_view(reinterpret_cast<const char *>(&words), lengthByte()) : std::string_view();
    }

private:
    static constexpr std::size_t kWord = sizeof(std::uint64_t);
    static constexpr unsigned char kNone = 0xff;
    // Two words a single vector store writes, laid out in memory as the bytes they hold.
    typedef std::uint64_t Words __attribute__((vector_size(2 * kWord)));

    // A byte moved to the place in its word that lies at the given offset in memory.
    static constexpr std::uint64_t placed(std::uint64_t byte, std::size_t offset)
    {
        return byte << (8 * (std::endian::native == std::endian::little ? offset : kWord - 1 - offset));
    }
    unsigned char lengthByte() const { return reinterpret_cast<const unsigned char *>(&words)[2 * kWord - 1]; }

    Words words = Words{0, 0};
};

}  // namespace vorl::views
