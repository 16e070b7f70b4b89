// Keys reported by character reach the virtual code of the key that types them, in either case.
#include <gtest/gtest.h>

#include "platform/keys.h"

namespace {

using namespace vorl::platform;

TEST(Keys, CharactersMapToTheirKeysVirtualCodes)
{
    struct Case {
        int character, code;
    } cases[] = {{'a', 0}, {'A', 0}, {'s', 1}, {'z', 6}, {'q', 12}, {'1', 18}, {'0', 29}, {'.', 47},
                 {' ', 49}, {'\t', 48}, {'\r', 36}, {27, 53}, {'/', 44}, {0x20ac, -1}, {-5, -1}};
    for (const Case &k : cases)
        EXPECT_EQ(virtual_key_of_character(k.character), k.code) << k.character;
}

TEST(Keys, ReportedCharactersHoldTheirKeysUntilReleased)
{
    key_changed('Q', true);
    EXPECT_TRUE(virtual_key_down(12));
    key_changed('q', false);
    EXPECT_FALSE(virtual_key_down(12));
    key_changed(0x20ac, true);  // a character of no key changes nothing
    for (int code = 0; code < virtual_key_count; ++code)
        EXPECT_FALSE(virtual_key_down(code)) << code;
}

}  // namespace
