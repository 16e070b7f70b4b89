// osc_match.h: whether an OSC address pattern names an address, for the parameters' OSC face, which
// decides what each code means to it. The matcher allocates nothing: its states live in a fixed
// array of kOscMatchMaxStates.
#pragma once

constexpr int kOscMatchMaxStates = 100;

// Match codes: bit 1 the address was consumed, bit 2 the pattern was.
enum {
    OSC_MATCH_NONE = 0,
    OSC_MATCH_ADDRESS_CONSUMED = 1,    // the address names a container above what the pattern names
    OSC_MATCH_PATTERN_CONSUMED = 2,    // the pattern names a container above the address
    OSC_MATCH_FULL = 3,
    OSC_MATCH_UNCLOSED_BRACKET = 4,    // "[" without "]" in its component
    OSC_MATCH_STRAY_BRACKET = 5,       // "]" where no bracket is open
    OSC_MATCH_UNCLOSED_BRACE = 6,      // "{" without "}" in its component
    OSC_MATCH_STRAY_BRACE = 7,         // "}" where no brace is open
    OSC_MATCH_TOO_AMBIGUOUS = 11,      // more than kOscMatchMaxStates pending alternatives
    OSC_MATCH_REPEAT_AFTER_SLASH = 12  // "#" right after "/"
};

// Matches the pattern against the address; the positions reached in each are written back.
int osc_match_pattern(const char *pattern, const char *address, int *pattern_offset, int *address_offset);
