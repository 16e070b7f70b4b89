// atom_number.h: numbers to and from text without the locale: the scans that read a symbol's text as
// a number, the readers of the lexer's number tokens, and the fixed-point writers of the atom texts.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace vorl {

// Room for any number text below: "%f" of the largest double has 309 integer digits.
inline constexpr std::size_t kNumberTextSize = 400;
using NumberText = std::span<char, kNumberTextSize>;

// Truncation toward zero that saturates at the ends of long; NaN gives 0.
long truncate_to_long(double value);

// The scans of a symbol's text ("%lld", and "%f" at single precision): leading white space, then the
// longest valid beginning. False when nothing converts; longs saturate.
bool scan_long(const char *text, long &value);
bool scan_float(const char *text, float &value);

// Readers of number tokens the lexer has already checked: an optional minus and decimal digits, or
// hexadecimal digits (after "0x"), with or without one point. Out-of-range values end as the standard
// scans end them: decimal longs saturate, hexadecimal ones read as unsigned saturate at all ones,
// floats become infinite or zero.
long read_decimal_long(std::string_view text);
long read_hex_long(std::string_view digits);
double read_decimal_float(std::string_view text);
double read_hex_float(std::string_view digits);
// A decimal of an optional minus and at most 15 digits with at most one point among them, read as
// read_decimal_float reads it; false, leaving value alone, for any other text.
bool read_short_decimal(std::string_view text, double &value);

// "%lld" and "%.<precision>f" into the buffer; each answers the text, which is not zero-terminated.
std::string_view write_long(long value, NumberText out);
std::string_view write_fixed(double value, int precision, NumberText out);

}  // namespace vorl
