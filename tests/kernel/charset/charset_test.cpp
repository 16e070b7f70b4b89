// charset_test.cpp: the UTF-8 test, the guess of a buffer's encoding and conversions between
// encodings.
#include "kernel/object/object_test_support.h"
#include "vorl/charset.h"
#include "vorl/sysmem.h"

#include <gtest/gtest.h>

#include <string>

namespace vorl::test {
namespace {

class Charset : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        objects_up();
        charset_init();
    }
    void SetUp() override { core_double().clear(); }
};

struct EncodingCase {
    const char *name;
    std::string bytes;
    const char *encoding;
    long ascii;
};

class CharsetEncoding : public Charset, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(CharsetEncoding, GuessedFromTheBytes)
{
    long ascii = -1;
    const std::string &bytes = GetParam().bytes;
    EXPECT_STREQ(charset_whichencoding(bytes.data(), static_cast<long>(bytes.size()), &ascii)->name, GetParam().encoding);
    if (GetParam().ascii >= 0)
        EXPECT_EQ(ascii, GetParam().ascii);
}

std::string alternating(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += i % 2 ? '\0' : 'A';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Cases, CharsetEncoding,
                         ::testing::Values(EncodingCase{"Ascii", "plain text", "utf-8", 1},
                                           EncodingCase{"Utf8", "caf\xC3\xA9", "utf-8", 0},
                                           EncodingCase{"Utf16LittleEndian", std::string("\xFF\xFE\x41\0", 4), "utf-16le", -1},
                                           EncodingCase{"Utf16BigEndian", std::string("\xFE\xFF\0\x41", 4), "utf-16be", -1},
                                           EncodingCase{"MacRoman", "\x8E\x41", "macroman", -1},
                                           EncodingCase{"AlternatingZeros", alternating(60), "binary", -1},
                                           EncodingCase{"DoubleZero", std::string("ab\0\0cd\x80", 7), "binary", -1}),
                         CaseName());

struct ValidCase {
    const char *name;
    std::string bytes;
    long length;
    long valid;
};

class CharsetValid : public Charset, public ::testing::WithParamInterface<ValidCase> {};

TEST_P(CharsetValid, Utf8)
{
    EXPECT_EQ(charset_isvalidutf8(GetParam().bytes.data(), GetParam().length, nullptr), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Cases, CharsetValid,
                         ::testing::Values(ValidCase{"TwoBytes", "\xC3\xA9", 2, 1}, ValidCase{"Overlong", "\xC0\x80", 2, 0},
                                           ValidCase{"CutShort", "\xE2\x82", 2, 0},
                                           ValidCase{"TerminatorCounted", "abc", 4, 1},
                                           ValidCase{"ZeroInside", std::string("a\0b", 3), 3, 0},
                                           ValidCase{"UpToZero", "abc", -1, 1}),
                         CaseName());

TEST_F(Charset, ConvertsMacRomanToUtf8)
{
    charset_converter *c = charset_converter_new(gensym("macroman"), gensym("utf-8"));
    ASSERT_NE(c, nullptr);
    char *out = nullptr;
    long length = 0;
    EXPECT_EQ(charset_converter_convert(c, "\x8E", 1, &out, &length), 0);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(length)), "\xC3\xA9");
    sysmem_freeptr(out);
    EXPECT_EQ(charset_converter_convert(c, "x", 0, &out, &length), -1);
    object_free(c);
    EXPECT_EQ(charset_macromantoutf8_sym(gensym("caf\x8E"))->name, std::string("caf\xC3\xA9"));
    symbol *ascii = gensym("plain");
    EXPECT_EQ(charset_macromantoutf8_sym(ascii), ascii);
}

TEST_F(Charset, BinaryIsNoConverterEncoding)
{
    EXPECT_EQ(charset_converter_new(gensym("binary"), gensym("utf-8")), nullptr);
    EXPECT_TRUE(was_posted("charset: could not create new converter (bad or no character set supplied)"));
}

}  // namespace
}  // namespace vorl::test
