// atom_number.cpp: locale-free number scanning and writing for atoms and their text. The application
// runs under a user locale, so the C library's locale-bound scans and printf are not used for numbers.
#include "kernel/atoms/atom_number.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace vorl {

namespace {

bool is_scan_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

locale_t c_locale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// A float text that does not fit a double overflowed when a non-zero digit stands before its point,
// else it underflowed.
double out_of_range_float(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    for (char c : text) {
        if (c == '.')
            break;
        if (c != '0' && c != '-')
            return negative ? -HUGE_VAL : HUGE_VAL;
    }
    return negative ? -0.0 : 0.0;
}

double read_float(std::string_view text, std::chars_format format)
{
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, format);
    if (result.ec == std::errc::result_out_of_range)
        return out_of_range_float(text);
    return result.ec == std::errc() ? value : 0.0;
}

}  // namespace

// A decimal of at most 15 digits in all is an integer below 2^53 divided by a power of ten up to 10^15;
// both are exact doubles and the division rounds once, so the quotient is the correctly rounded value
// that the general reader gives, found without it. Answers false for any other text.
bool read_short_decimal(std::string_view text, double &value)
{
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    if (text.empty() || text.size() > 16)
        return false;
    uint64_t digits = 0;
    std::size_t point = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && point == text.size())
            point = i;
        else if (c >= '0' && c <= '9')
            digits = digits * 10 + static_cast<uint64_t>(c - '0');
        else
            return false;
    }
    const std::size_t count = text.size() - (point < text.size() ? 1 : 0);
    if (count == 0 || count > 15)
        return false;
    const std::size_t fraction = point < text.size() ? text.size() - point - 1 : 0;
    const double magnitude = static_cast<double>(digits) / powers[fraction];
    value = negative ? -magnitude : magnitude;
    return true;
}

long truncate_to_long(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exact as a double; every double below it in magnitude truncates into range.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit)
        return LONG_MAX;
    if (value < -limit)
        return LONG_MIN;
    return static_cast<long>(value);
}

bool scan_long(const char *text, long &value)
{
    const char *p = text;
    while (is_scan_space(*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (*p < '0' || *p > '9')
        return false;
    // The magnitude in unsigned arithmetic, held at the limit of the sign once it is passed.
    const unsigned long limit = negative ? static_cast<unsigned long>(LONG_MAX) + 1 : LONG_MAX;
    unsigned long magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        const unsigned digit = static_cast<unsigned>(*p - '0');
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    value = negative ? static_cast<long>(0UL - magnitude) : static_cast<long>(magnitude);
    return true;
}

bool scan_float(const char *text, float &value)
{
    char *end = nullptr;
    const float result = strtof_l(text, &end, c_locale());
    if (end == text)
        return false;
    value = result;
    return true;
}

long read_decimal_long(std::string_view text)
{
    long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (result.ec == std::errc::result_out_of_range)
        return text.front() == '-' ? LONG_MIN : LONG_MAX;
    return value;
}

long read_hex_long(std::string_view digits)
{
    unsigned long value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (result.ec == std::errc::result_out_of_range)
        value = ULONG_MAX;
    return static_cast<long>(value);
}

double read_decimal_float(std::string_view text)
{
    double value = 0.0;
    return read_short_decimal(text, value) ? value : read_float(text, std::chars_format::general);
}

double read_hex_float(std::string_view digits) { return read_float(digits, std::chars_format::hex); }

std::string_view write_long(long value, NumberText out)
{
    const auto result = std::to_chars(out.data(), out.data() + out.size(), value);
    return {out.data(), static_cast<std::size_t>(result.ptr - out.data())};
}

std::string_view write_fixed(double value, int precision, NumberText out)
{
    const auto result = std::to_chars(out.data(), out.data() + out.size(), value, std::chars_format::fixed, precision);
    return {out.data(), static_cast<std::size_t>(result.ptr - out.data())};
}

}  // namespace vorl
