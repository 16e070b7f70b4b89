// words_text.h: the text the benchmarks of text searches run on: a megabyte of words from a small
// vocabulary with a number now and then, the same every run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vorl::bench {

inline constexpr std::size_t kWordsTextBytes = 1 << 20;

inline const std::string &words_text()
{
    static const std::string text = [] {
        constexpr std::array<const char *, 12> words{"alpha", "bravo", "charlie", "delta", "echo",   "foxtrot",
                                                     "golf",  "hotel", "india",   "juliet", "kilo", "lima"};
        std::string out;
        uint32_t state = 12345;
        while (out.size() < kWordsTextBytes) {
            state = state * 1664525u + 1013904223u;
            if (state % 7 == 0)
                out += std::to_string(state % 10000);
            else
                out += words[(state >> 8) % words.size()];
            out += ' ';
        }
        out.resize(kWordsTextBytes);
        return out;
    }();
    return text;
}

}  // namespace vorl::bench
