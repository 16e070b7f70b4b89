// fuzz_support.h: what the fuzz targets share: input bytes as text, a scratch file of the process for
// the targets that read files, message buffers written and read back, round trips that
// must settle, and freeing what parsed atoms own.
#pragma once

#include <bit>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "fuzz/fuzz_targets.h"
#include "vorl/atom.h"
#include "vorl/binbuf.h"

namespace vorl::fuzz {

inline std::string as_text(Bytes input)
{
    return {reinterpret_cast<const char *>(input.data()), input.size()};
}

// A file of this process in the temporary folder, named with the suffix, holding the bytes when
// they are given; removed when it goes.
class ScratchFile {
public:
    explicit ScratchFile(const char *suffix);
    ScratchFile(const char *suffix, Bytes bytes);
    ~ScratchFile();
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;
    const char *path() const { return path_.c_str(); }

private:
    std::string path_;
};

// A new buffer holding the atoms of the message text.
binbuf *buffer_of(std::string text);
// The buffer's message text; released_text frees the buffer too.
std::string message_text_of(binbuf *x);
std::string released_text(binbuf *x);
// A new buffer read back from the buffer written as an older patcher file in the form chosen
// (compiled or text), or null.
binbuf *written_and_read(binbuf *x, long compiled);

// Applies the round trip (text to value and back to text, nothing when the text does not read back)
// until the text stops changing: empty when it settles, else what went wrong, named by what. A text
// form may change a value on the way in known ways (the atoms' text form drops the empty symbol and
// splits symbols at white space other than blanks, for instance), and one change can uncover another.
// The slowest is a symbol of a dollar sign and a digit, written without escapes: each round halves
// the backslashes in it, so a text of n bytes may take log2(n) rounds; a text that keeps changing
// after them is a fault.
template <typename RoundTrip>
std::string settles(std::string text, RoundTrip &&round_trip, const char *what)
{
    const int rounds = static_cast<int>(std::bit_width(text.size())) + 2;
    for (int round = 0; round < rounds; ++round) {
        std::optional<std::string> next = round_trip(text);
        if (!next)
            return std::string(what) + " does not read back: " + text;
        if (*next == text)
            return {};
        text = std::move(*next);
    }
    return std::string(what) + " does not settle: " + text;
}

// Frees the objects that atoms made by a parse hold.
void free_objects(std::span<atom> atoms);

}  // namespace vorl::fuzz
