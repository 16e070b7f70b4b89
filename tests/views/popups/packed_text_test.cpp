// Packed texts: every text of up to 15 characters packs whole, bytes of any value included, a longer one
// does not and leaves what was packed, and a cleared one holds no text.
#include <gtest/gtest.h>

#include <string>

#include "views/popups/packed_text.h"

namespace vorl::test {
namespace {

using views::PackedText;

TEST(PackedText, TextsUpTo15CharactersPackWholeAndLongerOnesLeaveWhatWasPacked)
{
    struct Case {
        std::string text;
        bool packs;
    };
    const Case cases[] = {
        {"", true},
        {"1", true},
        {"1 2 3", true},
        {"seven c", true},
        {"eight ch", true},
        {"nine char", true},
        {"fourteen chars", true},
        {"fifteen chars!!", true},
        {"\xfe\x80 bytes \xc3\xa9t\xc3\xa9\xff", true},
        {"sixteen chars!!!", false},
        {"seventeen chars!!", false},
        {std::string(300, 'x'), false},
    };
    for (const Case &c : cases) {
        PackedText packed;
        ASSERT_TRUE(packed.pack("before"));
        EXPECT_EQ(packed.pack(c.text.c_str()), c.packs) << c.text.size() << " characters";
        EXPECT_TRUE(packed.holdsText());
        EXPECT_EQ(packed.text(), c.packs ? c.text : "before") << c.text.size() << " characters";
    }
}

TEST(PackedText, AClearedOneHoldsNoTextUntilPackedAgain)
{
    PackedText packed;
    EXPECT_TRUE(packed.holdsText()) << "a new one holds the empty text";
    EXPECT_EQ(packed.text(), "");
    packed.clear();
    EXPECT_FALSE(packed.holdsText());
    EXPECT_EQ(packed.text(), "");
    ASSERT_TRUE(packed.pack("again"));
    EXPECT_TRUE(packed.holdsText());
    EXPECT_EQ(packed.text(), "again");
}

}  // namespace
}  // namespace vorl::test
