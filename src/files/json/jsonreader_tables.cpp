// jsonreader_tables.cpp: the byte classes and the state transition table of the JSON reader, built
// once from the rules of the grammar. Every pair not set is an error.
#include "files/json/jsonreader_tables.h"

#include <array>
#include <initializer_list>

namespace vorl::json {

namespace {

// Defaults go in first and the later assignments overwrite them, so the filling loop must stay at
// the top. Control bytes get C_IGNORED, which is -1 and no column of the transition table: a
// caller has to test for it before indexing a row.
constexpr std::array<int32_t, 128> make_classes()
{
    std::array<int32_t, 128> c{};
    for (int b = 0; b < 128; ++b)
        c[b] = b < 32 ? C_IGNORED : C_ETC;
    // Kept apart from C_SPACE because a string takes a space but refuses these three bytes
    // unescaped.
    c['\t'] = c['\n'] = c['\r'] = C_WHITE;
    c[' '] = C_SPACE;
    c['{'] = C_LCURB;
    c['}'] = C_RCURB;
    c['['] = C_LSQRB;
    c[']'] = C_RSQRB;
    c[':'] = C_COLON;
    c[','] = C_COMMA;
    c['"'] = C_QUOTE;
    c['\\'] = C_BACKS;
    c['/'] = C_SLASH;
    c['+'] = C_PLUS;
    c['-'] = C_MINUS;
    c['.'] = C_POINT;
    c['0'] = C_ZERO;
    for (int b = '1'; b <= '9'; ++b)
        c[b] = C_DIGIT;
    // The letters stand in the order of the enumerators from C_LOW_A to C_LOW_U, so the index is
    // the offset: 'l' is at 6 and gets C_LOW_A + 6, which is C_LOW_L. A letter added here needs
    // its enumerator at the same place.
    const char lower[] = "abcdeflnrstu";
    for (int i = 0; lower[i]; ++i)
        c[static_cast<unsigned char>(lower[i])] = C_LOW_A + i;
    // 'E' is left out since it also starts an exponent and needs a class of its own; the hex list
    // joins the two again.
    for (char b : {'A', 'B', 'C', 'D', 'F'})
        c[static_cast<unsigned char>(b)] = C_ABCDF;
    c['E'] = C_E;
    return c;
}

using Table = std::array<std::array<int32_t, NR_CLASSES>, NR_STATES>;

// A later call overwrites an earlier one for the same pair, which the rows below rely on.
constexpr void set(Table &t, int state, std::initializer_list<int> classes, int next)
{
    for (int c : classes)
        t[state][c] = next;
}

constexpr std::initializer_list<int> blank = {C_SPACE, C_WHITE};
constexpr std::initializer_list<int> digits = {C_ZERO, C_DIGIT};
constexpr std::initializer_list<int> hex = {C_ZERO,    C_DIGIT,   C_LOW_A,   C_LOW_B, C_LOW_C,
                                            C_LOW_D,   C_LOW_E,   C_LOW_F,   C_ABCDF, C_E};
// What may follow a complete number or value inside a container.
constexpr void set_value_end(Table &t, int state)
{
    set(t, state, blank, VALUE_DONE);
    set(t, state, {C_RCURB}, A_CLOSE_OBJECT);
    set(t, state, {C_RSQRB}, A_CLOSE_ARRAY);
    set(t, state, {C_COMMA}, A_COMMA);
}

// Where a value may begin (arrays and after a colon or an array's comma).
constexpr void set_value_start(Table &t, int state)
{
    set(t, state, blank, state);
    set(t, state, {C_LCURB}, A_OPEN_OBJECT);
    set(t, state, {C_LSQRB}, A_OPEN_ARRAY);
    set(t, state, {C_QUOTE}, ST_STRING);
    set(t, state, {C_MINUS}, MINUS);
    set(t, state, {C_ZERO}, ZERO);
    set(t, state, {C_DIGIT}, INTEGER);
    set(t, state, {C_LOW_F}, F1);
    set(t, state, {C_LOW_N}, N1);
    set(t, state, {C_LOW_T}, T1);
}

// The fill with A_ERROR is needed because a zeroed entry would mean GO, a valid state.
constexpr Table make_table()
{
    Table t{};
    for (auto &row : t)
        row.fill(A_ERROR);
    set(t, GO, blank, GO);
    set(t, GO, {C_LCURB}, A_OPEN_OBJECT);
    set(t, GO, {C_LSQRB}, A_OPEN_ARRAY);
    set(t, OK_OBJECT, blank, OK_OBJECT);
    set(t, OK_OBJECT, {C_RCURB}, A_CLOSE_EMPTY_OBJECT);
    set(t, OK_OBJECT, {C_QUOTE}, ST_STRING);
    // An empty array may close here, while the VALUE_EXPECTED row has no entry for a closing
    // bracket.
    set_value_start(t, OK_ARRAY);
    set(t, OK_ARRAY, {C_RSQRB}, A_CLOSE_ARRAY);
    // Every class stays in the string first; the quote, the backslash and raw white bytes are then
    // taken out.
    for (int c = 0; c < NR_CLASSES; ++c)
        t[ST_STRING][c] = ST_STRING;
    set(t, ST_STRING, {C_QUOTE}, A_CLOSE_QUOTE);
    set(t, ST_STRING, {C_BACKS}, ST_ESCAPE);
    set(t, ST_STRING, {C_WHITE}, A_ERROR);
    set(t, ST_ESCAPE, {C_QUOTE, C_BACKS, C_SLASH, C_LOW_B, C_LOW_F, C_LOW_N, C_LOW_R, C_LOW_T}, ST_STRING);
    set(t, ST_ESCAPE, {C_LOW_U}, U1);
    set(t, U1, hex, U2);
    set(t, U2, hex, U3);
    set(t, U3, hex, U4);
    set(t, U4, hex, ST_STRING);
    set(t, VALUE_DONE, blank, VALUE_DONE);
    set(t, VALUE_DONE, {C_RCURB}, A_CLOSE_OBJECT);
    set(t, VALUE_DONE, {C_RSQRB}, A_CLOSE_ARRAY);
    set(t, VALUE_DONE, {C_COMMA}, A_COMMA);
    set(t, T1, {C_LOW_R}, T2);
    set(t, T2, {C_LOW_U}, T3);
    set(t, T3, {C_LOW_E}, VALUE_DONE);
    set(t, F1, {C_LOW_A}, F2);
    set(t, F2, {C_LOW_L}, F3);
    set(t, F3, {C_LOW_S}, F4);
    set(t, F4, {C_LOW_E}, VALUE_DONE);
    set(t, N1, {C_LOW_U}, N2);
    set(t, N2, {C_LOW_L}, N3);
    set(t, N3, {C_LOW_L}, VALUE_DONE);
    set(t, MINUS, {C_ZERO}, ZERO);
    set(t, MINUS, {C_DIGIT}, INTEGER);
    // No digit or exponent is set for this row, so 01 and 0e1 are errors, while 0.0e1 passes
    // through FRACTION. PlainReader::number keeps the same rule and has to change with it.
    set_value_end(t, ZERO);
    set(t, ZERO, {C_POINT}, FRACTION);
    set_value_end(t, INTEGER);
    set(t, INTEGER, {C_POINT}, FRACTION);
    set(t, INTEGER, digits, INTEGER);
    set(t, INTEGER, {C_LOW_E, C_E}, EXP_MARK);
    // The point alone leads here, so "1." followed by a comma is already a complete number.
    set_value_end(t, FRACTION);
    set(t, FRACTION, digits, FRACTION);
    set(t, FRACTION, {C_LOW_E, C_E}, EXP_MARK);
    set(t, EXP_MARK, {C_PLUS, C_MINUS}, EXP_SIGN);
    set(t, EXP_MARK, digits, EXP_DIGITS);
    set(t, EXP_SIGN, digits, EXP_DIGITS);
    // EXP_MARK and EXP_SIGN have no value end, so 1e and 1e+ fail before a comma; one digit is
    // enough to get here.
    set_value_end(t, EXP_DIGITS);
    set(t, EXP_DIGITS, digits, EXP_DIGITS);
    set(t, COLON_EXPECTED, blank, COLON_EXPECTED);
    set(t, COLON_EXPECTED, {C_COLON}, A_COLON);
    set_value_start(t, VALUE_EXPECTED);
    set(t, KEY_EXPECTED, blank, KEY_EXPECTED);
    set(t, KEY_EXPECTED, {C_QUOTE}, ST_STRING);
    return t;
}

}  // namespace

constinit const std::array<int32_t, 128> ascii_class = make_classes();
// Computed at compile time, so no other static initialiser can see it unfilled.
constinit const std::array<std::array<int32_t, NR_CLASSES>, NR_STATES> state_transition_table = make_table();

}  // namespace vorl::json
