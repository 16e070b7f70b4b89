// regexp_engine.h: compiled regular expressions over PCRE2 (8-bit code units, UTF-8 patterns) and the
// search for every non-overlapping match of one in a subject, left to right, as byte offsets. The
// regular-expression class builds its atoms and substitutions from what this finds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorl::objects::regexp {

// Each attempt of a match stops after this many steps of the matcher, and this deep a nesting of
// backtracking points: a pattern that backtracks without end on a long subject reports an error
// within tens of milliseconds and tens of megabytes instead of holding its thread.
inline constexpr uint32_t kMatchLimit = 1'000'000;
inline constexpr uint32_t kDepthLimit = 100'000;

// Matches report at most 255 capture groups (the whole match and the groups fill 256 offset pairs).
inline constexpr uint32_t kOffsetPairs = 256;

// Returned when nothing matches (the library's own code for it).
inline constexpr int kNoMatch = -1;

// A stretch of the subject in bytes; an unset group is the empty stretch at 0.
struct Span {
    std::size_t start = 0;
    std::size_t end = 0;

    std::size_t length() const { return end - start; }
};

// One recorded match: the whole match and, when the match reported groups, its groups' spans at
// [first_group, first_group + group_count) of the found matches' groups.
struct Match {
    Span whole;
    std::size_t first_group = 0;
    std::size_t group_count = 0;
};

struct Found {
    std::vector<Match> matches;
    std::vector<Span> groups;
};

class Pattern;

// Frees a pattern and the character tables it was compiled with, together.
struct PatternFree {
    void operator()(Pattern *pattern) const;
};
using PatternPtr = std::unique_ptr<Pattern, PatternFree>;

// The compiled pattern, or none with the library's message.
struct Compiled {
    PatternPtr pattern;
    std::string error;
};

Compiled compile(std::string_view text);

// The library's message for one of its error codes.
std::string error_message(int code);

// Called when a match has more groups than the offset pairs hold, with the groups that are reported.
using OverflowFn = std::function<void(int reported_groups)>;

// Every non-overlapping match of the pattern in the subject, from left to right, into found (which is
// emptied first). An empty match at the very end of the subject is not recorded. Answers 0 when at
// least one match was recorded, kNoMatch when none was, or the library's negative error code (and
// found is emptied: what was found before the error is not kept).
int find_all(const Pattern &pattern, std::string_view subject, Found &found, const OverflowFn &on_overflow);

// Whether the pattern matches anywhere, found by the first search alone: 0 when find_all would record
// that search's match, kNoMatch when not, or the library's negative error code from that search.
int find_first(const Pattern &pattern, std::string_view subject);

}  // namespace vorl::objects::regexp
