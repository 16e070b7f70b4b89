// jsonreader_tables.h: the JSON reader's two tables: the class of every byte below 128 and the
// transition table from (state, class) to the next state, an action or an error.
#pragma once

#include <array>
#include <cstdint>

namespace vorl::json {

// Character classes.
enum CharClass : int32_t {
    C_IGNORED = -1,
    C_SPACE, C_WHITE, C_LCURB, C_RCURB, C_LSQRB, C_RSQRB, C_COLON, C_COMMA, C_QUOTE, C_BACKS,
    C_SLASH, C_PLUS, C_MINUS, C_POINT, C_ZERO, C_DIGIT,
    C_LOW_A, C_LOW_B, C_LOW_C, C_LOW_D, C_LOW_E, C_LOW_F, C_LOW_L, C_LOW_N, C_LOW_R, C_LOW_S, C_LOW_T, C_LOW_U,
    C_ABCDF, C_E, C_ETC,
    NR_CLASSES
};

// States; the numbers are what the error report shows.
enum State : int32_t {
    GO, OK_OBJECT, OK_ARRAY, ST_STRING, ST_ESCAPE, U1, U2, U3, U4, VALUE_DONE,
    T1, T2, T3, F1, F2, F3, F4, N1, N2, N3,
    MINUS, ZERO, INTEGER, FRACTION, EXP_MARK, EXP_SIGN, EXP_DIGITS,
    COLON_EXPECTED, VALUE_EXPECTED, KEY_EXPECTED,
    NR_STATES
};

// Actions, stored in place of a state: negative entries of the transition table.
enum Action : int32_t {
    A_ERROR = -1,
    A_COLON = -2,
    A_COMMA = -3,
    A_CLOSE_QUOTE = -4,
    A_CLOSE_ARRAY = -5,
    A_OPEN_ARRAY = -6,
    A_CLOSE_OBJECT = -7,
    A_OPEN_OBJECT = -8,
    A_CLOSE_EMPTY_OBJECT = -9
};

// Stored in place of a state when a '{' or '[' would open a container deeper than the reader takes.
constexpr int32_t NESTED_TOO_DEEP = -10;
// The deepest nesting of objects and arrays the reader takes. Freeing, writing, comparing and cloning
// walk nested containers on the machine stack; at this depth each of them needs less than half of a
// 2 MB stack even with the address sanitizer's larger frames (freeing nested objects, the deepest
// walk, takes about 2 KB a level there), and the system's threads get 8 MB.
constexpr int64_t deepest_nesting = 256;

extern const std::array<int32_t, 128> ascii_class;
extern const std::array<std::array<int32_t, NR_CLASSES>, NR_STATES> state_transition_table;

// The class of the byte at text[i]: bytes of 128 and above are "other", except a lone 0xA0 outside
// a UTF-8 sequence, which separates tokens like a blank.
inline int32_t byte_class(const unsigned char *text, int64_t i)
{
    const unsigned char c = text[i];
    if (c < 128)
        return ascii_class[c];
    if (c != 0xA0)
        return C_ETC;
    const auto between = [](unsigned char b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; };
    const unsigned char b1 = i >= 1 ? text[i - 1] : 0;
    const unsigned char b2 = i >= 2 ? text[i - 2] : 0;
    const unsigned char b3 = i >= 3 ? text[i - 3] : 0;
    const bool continues = between(b1, 0xC0, 0xF7) || (between(b1, 0x80, 0xBF) && between(b2, 0xE0, 0xF7)) ||
                           (between(b1, 0x80, 0xBF) && between(b2, 0x80, 0xBF) && between(b3, 0xF0, 0xF7));
    return continues ? C_ETC : C_WHITE;
}

}  // namespace vorl::json
