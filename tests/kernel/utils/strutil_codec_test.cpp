// Base64 in both forms, the MD5 digest as text, and byte-order reversal.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kernel/utils/strutil.h"
#include "strutil_block.h"

namespace {

using vorl::test::Block;

struct Encoded {
    long result;
    Block text;
    int length;
};

Encoded encode(const std::string &bytes, bool nonl)
{
    char *out = nullptr;
    int length = -1;
    const long result = (nonl ? b64_encode_nonl : b64_encode)(bytes.data(), static_cast<int>(bytes.size()), &out, &length);
    return {result, Block(out), length};
}

Encoded decode(const std::string &text, bool nonl)
{
    char *out = reinterpret_cast<char *>(1);
    int length = -1;
    const long result = (nonl ? b64_unencode_nonl : b64_unencode)(text.data(), static_cast<int>(text.size()), &out, &length);
    return {result, Block(out), length};
}

TEST(Base64, EncodesWithAndWithoutLineBreaks)
{
    struct Case {
        std::string bytes;
        std::string lines;
        std::string one_line;
    };
    const std::string long_input(100, 'a');
    const std::string long_text = "YWFh" + [] {
        std::string s;
        for (int i = 0; i < 32; ++i)
            s += "YWFh";
        return s;
    }() + "YQ==";
    const Case cases[] = {
        {"abc", "YWJj\n", "YWJj"},
        {"a", "YQ==\n", "YQ=="},
        {"ab", "YWI=\n", "YWI="},
        {"", "", ""},
        {std::string("\0\xff\0", 3), "AP8A\n", "AP8A"},
        {long_input, long_text.substr(0, 64) + "\n" + long_text.substr(64, 64) + "\n" + long_text.substr(128) + "\n",
         long_text},
    };
    for (const Case &c : cases) {
        for (const bool nonl : {false, true}) {
            const std::string &expected = nonl ? c.one_line : c.lines;
            const Encoded e = encode(c.bytes, nonl);
            ASSERT_EQ(e.result, 0);
            ASSERT_NE(e.text, nullptr);
            EXPECT_EQ(std::string(e.text.get()), expected) << c.bytes << (nonl ? " nonl" : "");
            EXPECT_EQ(e.length, static_cast<int>(expected.size() + 1)) << "counts the NUL";
        }
    }
}

TEST(Base64, DecodesBothForms)
{
    struct Case {
        std::string text;
        bool nonl;
        std::string bytes;
    };
    const Case cases[] = {
        {"YWJj\n", false, "abc"},
        {"YWJj", true, "abc"},
        {"YQ==", true, "a"},
        {"AP8A", true, std::string("\0\xff\0", 3)},
    };
    for (const Case &c : cases) {
        const Encoded d = decode(c.text, c.nonl);
        ASSERT_EQ(d.result, 0) << c.text;
        ASSERT_NE(d.text, nullptr);
        ASSERT_EQ(d.length, static_cast<int>(c.bytes.size())) << c.text;
        EXPECT_EQ(std::string(d.text.get(), d.length), c.bytes);
        EXPECT_EQ(sysmem_ptrsize(d.text.get()), c.text.size()) << "zeroed block of the input's size";
    }
}

TEST(Base64, EmptyInputIsRefused)
{
    for (const bool nonl : {false, true}) {
        const Encoded d = decode("", nonl);
        EXPECT_EQ(d.result, -4);
        EXPECT_EQ(d.text, nullptr);
    }
}

TEST(Base64, RoundTripsBinaryData)
{
    std::vector<std::string> inputs;
    for (const std::size_t size : {1u, 2u, 3u, 47u, 48u, 49u, 1000u, 4099u}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 131u + 7u) % 256u * (i % 5 != 0));
        inputs.push_back(bytes);
    }
    for (const std::string &bytes : inputs) {
        for (const bool nonl : {false, true}) {
            const Encoded e = encode(bytes, nonl);
            ASSERT_EQ(e.result, 0);
            const std::string text(e.text.get(), e.length - 1);
            EXPECT_EQ(text.find('\n') == std::string::npos, nonl || text.empty()) << bytes.size();
            const Encoded d = decode(text, nonl);
            ASSERT_EQ(d.result, 0);
            EXPECT_EQ(std::string(d.text.get(), d.length), bytes) << bytes.size() << (nonl ? " nonl" : "");
        }
    }
}

TEST(Base64, LinesHoldSixtyFourCharacters)
{
    const Encoded e = encode(std::string(1000, '\x5a'), false);
    ASSERT_EQ(e.result, 0);
    std::string text(e.text.get());
    ASSERT_EQ(text.back(), '\n');
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        if (end + 1 < text.size())
            EXPECT_EQ(end - start, 64u);
        else
            EXPECT_LE(end - start, 64u);
        start = end + 1;
    }
}

TEST(Md5, DigestsAsLowerCaseHex)
{
    const std::pair<std::string, const char *> cases[] = {
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {std::string("\0", 1), "93b885adfe0da089cdf634904fd59f71"},
    };
    for (const auto &[bytes, digest] : cases) {
        char *out = nullptr;
        ASSERT_EQ(md5_hash(bytes.data(), bytes.size(), &out), 0);
        Block owned(out);
        EXPECT_STREQ(out, digest);
    }
}

TEST(Md5, RefusesMissingInput)
{
    char *out = nullptr;
    EXPECT_EQ(md5_hash("", 0, &out), -1);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(md5_hash(nullptr, 3, &out), -1);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(md5_hash("abc", 3, nullptr), -1);
}

TEST(ByteOrder, ReversesInPlace)
{
    unsigned char four[5] = {0x01, 0x02, 0x03, 0x04, 0xAA};
    byteorder_swap_pointer_32(four);
    const unsigned char four_swapped[5] = {0x04, 0x03, 0x02, 0x01, 0xAA};
    EXPECT_EQ(std::memcmp(four, four_swapped, 5), 0);

    // At an odd address, to show that alignment does not matter.
    unsigned char nine[10] = {0xAA, 1, 2, 3, 4, 5, 6, 7, 8, 0xBB};
    byteorder_swap_pointer_64(nine + 1);
    const unsigned char nine_swapped[10] = {0xAA, 8, 7, 6, 5, 4, 3, 2, 1, 0xBB};
    EXPECT_EQ(std::memcmp(nine, nine_swapped, 10), 0);

    byteorder_swap_pointer_32(four);
    EXPECT_EQ(std::memcmp(four, "\x01\x02\x03\x04\xaa", 5), 0);
}

}  // namespace
