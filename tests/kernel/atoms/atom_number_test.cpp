// atom_number_test.cpp: reading the decimal float tokens the lexer has checked gives exactly what the
// general reader gives, bit for bit, for short decimals read directly and for everything else.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

#include "kernel/atoms/atom_number.h"

namespace {

uint64_t general_bits(const std::string &text)
{
    // from_chars leaves value as it was when it fails, so it starts from a defined number.
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    return std::bit_cast<uint64_t>(value);
}

TEST(DecimalFloat, ReadsAsTheGeneralReaderBitForBit)
{
    // 9007199254740993 is 2^53 + 1, which no double holds, so that text checks rounding as well as
    // digits.
    const char *const texts[] = {
        "2.5", "-2.5", "0.1", "-0.0", "0.0", ".5", "-.5", "5.", "-5.", "0.3", "1.1", "123456789.12345",
        "999999999999999.", ".000000000000001", "0.123456789012345", "9007199254740993.",
        "1234567890123456.", "0.1234567890123456", "12345678901234567890.5", "0.30000000000000004",
        "179769313486231570000000000000000000000000000000000000000000000000000000000000000000.0",
        "00000000000000000000.5", "000.000",
    };
    for (const char *text : texts)
        EXPECT_EQ(std::bit_cast<uint64_t>(vorl::read_decimal_float(text)), general_bits(text)) << text;
}

TEST(DecimalFloat, RandomShortDecimalsReadAsTheGeneralReader)
{
    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    std::mt19937_64 random(20261217);
    for (int i = 0; i < 200000; ++i) {
        // 1 to 17 digits.
        const int count = static_cast<int>(random() % 17) + 1;
        std::string digits;
        for (int d = 0; d < count; ++d)
            digits += static_cast<char>('0' + random() % 10);
        // The point may fall before the first digit or after the last: 123 can become .123, 1.23,
        // 12.3 or 123. with its point.
        const auto point = static_cast<std::size_t>(random() % (digits.size() + 1));
        const std::string text = (random() % 2 ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
        ASSERT_EQ(std::bit_cast<uint64_t>(vorl::read_decimal_float(text)), general_bits(text)) << text;
    }
}

}  // namespace
