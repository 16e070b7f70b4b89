// charset_test.cpp: the UTF-8 test, the guess of a buffer's encoding and conversions between
// encodings.
#include "kernel/object/object_test_support.h"
#include "vorl/charset.h"
#include "vorl/sysmem.h"

#include <gtest/gtest.h>

#include <string>

namespace vorl::test {
namespace {

// Exercises the charset functions on short byte strings: guessing an encoding, validating UTF-8,
// converting through a converter object or in a single call, going to and from UTF-16 units, and
// URL encoding. The fixture brings the library up per suite and clears the posted messages per
// test, so a message check sees its own test's output. Results come back in blocks that the caller
// frees with sysmem_freeptr, while converters are objects released with object_free. Expected
// strings often hold zero bytes, so they are built and compared with explicit lengths.
class Charset : public ::testing::Test {
protected:
    // GoogleTest calls this once for every suite built on the fixture, so one process may run both
    // calls several times. The object system comes up before charset_init.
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
    // Expected value of the ASCII flag: 1 for pure ASCII, 0 for other text, and -1 where the test
    // leaves the flag unchecked.
    long ascii;
};

class CharsetEncoding : public Charset, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(CharsetEncoding, GuessedFromTheBytes)
{
    long ascii = -1;
    const std::string &bytes = GetParam().bytes;
    EXPECT_STREQ(charset_whichencoding(bytes.data(), static_cast<long>(bytes.size()), &ascii)->name, GetParam().encoding);
    if (GetParam().ascii >= 0) {
        EXPECT_EQ(ascii, GetParam().ascii);
    }
}

// Gives A, zero, A, zero and so on: every second byte is zero but no two zeros are adjacent, which
// keeps this case apart from the one with a double zero.
std::string alternating(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += i % 2 ? '\0' : 'A';
    return s;
}

// The two UTF-16 cases are recognised by their byte order mark, FF FE or FE FF. Sixty alternating
// bytes without a mark are guessed as binary, although they look like little-endian UTF-16.
// Strings with zeros inside pass their length, as the constructor would otherwise stop at the
// first one.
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
    // Passed as it stands and not taken from bytes.size(): it may count the terminator or be
    // negative to read up to the zero.
    long length;
    long valid;
};

class CharsetValid : public Charset, public ::testing::WithParamInterface<ValidCase> {};

TEST_P(CharsetValid, Utf8)
{
    EXPECT_EQ(charset_isvalidutf8(GetParam().bytes.data(), GetParam().length, nullptr), GetParam().valid);
}

// A zero is accepted as the last counted byte ("abc" with length 4) but not between characters
// ("a\0b" with length 3). C0 80 is refused because it spells code point 0 in two bytes, and E2 82
// because E2 announces three bytes.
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
    // The converter counts just the two converted bytes, whereas charset_convert below would count
    // a terminator as well and give 3.
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(length)), "\xC3\xA9");
    sysmem_freeptr(out);
    // An empty source is an error for the converter, not an empty result.
    EXPECT_EQ(charset_converter_convert(c, "x", 0, &out, &length), -1);
    object_free(c);
    EXPECT_EQ(charset_macromantoutf8_sym(gensym("caf\x8E"))->name, std::string("caf\xC3\xA9"));
    symbol *ascii = gensym("plain");
    // Pure ASCII is the same in both encodings, so the very same symbol comes back; the test
    // compares pointers, not names.
    EXPECT_EQ(charset_macromantoutf8_sym(ascii), ascii);
}

TEST_F(Charset, BinaryIsNoConverterEncoding)
{
    // "binary" is a name that charset_whichencoding can return, so a guess can't be passed on as a
    // source encoding without allowing for a null converter.
    EXPECT_EQ(charset_converter_new(gensym("binary"), gensym("utf-8")), nullptr);
    EXPECT_TRUE(was_posted("charset: could not create new converter (bad or no character set supplied)"));
}

struct ConvertCase {
    const char *name;
    const char *source;
    std::string bytes;
    const char *destination;
    std::string expected;  // with the terminator that charset_convert guarantees
};

class CharsetConvert : public Charset, public ::testing::WithParamInterface<ConvertCase> {};

TEST_P(CharsetConvert, EndsWithOneTerminatorCounted)
{
    const ConvertCase &c = GetParam();
    char *out = nullptr;
    long length = -1;
    // An assertion rather than an expectation: after a failure there would be no block to build
    // the string from.
    ASSERT_EQ(charset_convert(gensym(c.source), c.bytes.data(), static_cast<long>(c.bytes.size()),
                              gensym(c.destination), &out, &length),
              0);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(length)), c.expected);
    sysmem_freeptr(out);
}

// Lays the UTF-16 units out as bytes in the machine's own order, two per unit and without the zero
// unit. This is the form that the source name "utf-16" is tested with.
std::string units(const char16_t *text)
{
    std::u16string u(text);
    return std::string(reinterpret_cast<const char *>(u.data()), u.size() * 2);
}

// The name "utf-16" differs by direction: as a source it reads units in memory order, as a
// destination it writes the high byte first. The terminator is a single byte, so "A" to utf-16
// gives 0, 'A' and an added 0, three bytes in all. Lengths are spelled out because many of these
// strings contain zeros.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharsetConvert,
    ::testing::Values(ConvertCase{"MacRomanToUtf8", "macroman", "\x8E", "utf-8", std::string("\xC3\xA9\0", 3)},
                      ConvertCase{"Utf8ToMacRoman", "utf-8", "caf\xC3\xA9", "macroman", std::string("caf\x8E\0", 5)},
                      ConvertCase{"AnsiEuro", "ms-ansi", "\x80", "utf-8", std::string("\xE2\x82\xAC\0", 4)},
                      ConvertCase{"Latin1", "iso-8859-1", "\xE9t\xE9", "utf-8", std::string("\xC3\xA9t\xC3\xA9\0", 6)},
                      ConvertCase{"Ascii", "us-ascii", "abc", "utf-8", std::string("abc\0", 4)},
                      ConvertCase{"ShiftJis", "shift_jis", "\x82\xA0", "utf-8", std::string("\xE3\x81\x82\0", 4)},
                      ConvertCase{"Utf8ToShiftJis", "utf-8", "\xE3\x81\x82", "shift_jis", std::string("\x82\xA0\0", 3)},
                      ConvertCase{"Utf16BigEndianBytes", "utf-16be", std::string("\0A\0\xE9", 4), "utf-8",
                                  std::string("A\xC3\xA9\0", 4)},
                      ConvertCase{"Utf16LittleEndianBytes", "utf-16le", std::string("A\0\xE9\0", 4), "utf-8",
                                  std::string("A\xC3\xA9\0", 4)},
                      ConvertCase{"Utf16UnitsInMemory", "utf-16", units(u"A\u00E9"), "utf-8",
                                  std::string("A\xC3\xA9\0", 4)},
                      // Ends with a zero byte already: no second terminator.
                      ConvertCase{"ToUtf16LittleEndian", "utf-8", "A", "utf-16le", std::string("A\0", 2)},
                      ConvertCase{"ToUtf16IsBigEndian", "utf-8", "A", "utf-16", std::string("\0A\0", 3)}),
    CaseName());

TEST_F(Charset, ConvertRefusesWhatItCannotDo)
{
    // Starts as null and is shared by all five refusals, so the check at the end shows that none
    // of them stored a block.
    char *out = nullptr;
    long length = 0;
    EXPECT_EQ(charset_convert(gensym("binary"), "a", 1, gensym("utf-8"), &out, &length), -1);
    EXPECT_TRUE(was_posted("charset: could not create new converter (bad or no character set supplied)"));
    EXPECT_EQ(charset_convert(gensym("utf-8"), "a", 1, nullptr, &out, &length), -1);
    EXPECT_EQ(charset_convert(gensym("utf-8"), "a", 0, gensym("macroman"), &out, &length), -1);
    // The length result is required here: without a place for it the conversion is refused.
    EXPECT_EQ(charset_convert(gensym("utf-8"), "a", 1, gensym("macroman"), &out, nullptr), -1);
    EXPECT_EQ(charset_convert(gensym("utf-8"), nullptr, 1, gensym("macroman"), &out, &length), -1);
    EXPECT_EQ(out, nullptr) << "no block is left with the caller";
}

// A length that is too large has its own result, -4, apart from the -1 for an empty source, and it
// leaves the result pointer null.
TEST_F(Charset, ATextTooLongToCountIsRefusedUnread)
{
    charset_converter *c = charset_converter_new(gensym("macroman"), gensym("utf-8"));
    ASSERT_NE(c, nullptr);
    char *out = nullptr;
    long length = 0;
    // The claimed length is never read: the short text would be overrun otherwise.
    EXPECT_EQ(charset_converter_convert(c, "x", 600000000L, &out, &length), -4);
    EXPECT_TRUE(was_posted("charset: memory error allocating temporary character buffer"));
    EXPECT_EQ(out, nullptr);
    object_free(c);
}

TEST_F(Charset, EveryNamedEncodingHasAConverter)
{
    for (const char *name : {"utf-8", "utf-16", "utf-16be", "utf-16le", "iso-8859-1", "us-ascii", "macroman",
                             "ms-ansi", "shift_jis"}) {
        // Source and destination are the same, so each name is tried in both roles, and equal
        // encodings must be accepted too.
        charset_converter *c = charset_converter_new(gensym(name), gensym(name));
        EXPECT_NE(c, nullptr) << name;
        object_free(c);
    }
    EXPECT_TRUE(posted_texts().empty());
}

TEST_F(Charset, KeptConvertersToAndFromMacRoman)
{
    long length = 0;
    // "caf" and one accented letter make four MacRoman bytes; the length of -1 adds the
    // terminator, hence 5.
    char *whole = charset_utf8tomacroman("caf\xC3\xA9", -1, &length);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(std::string(whole, static_cast<std::size_t>(length)), std::string("caf\x8E\0", 5))
        << "a negative length takes the terminator too";
    sysmem_freeptr(whole);
    // Six bytes are three letters, the two bytes of the accented letter and the exclamation mark.
    // With an explicit length the result counts five bytes and no terminator.
    char *part = charset_utf8tomacroman("caf\xC3\xA9!", 6, &length);
    EXPECT_EQ(std::string(part, static_cast<std::size_t>(length)), "caf\x8E!");
    sysmem_freeptr(part);
    EXPECT_EQ(charset_utf8tomacroman(nullptr, -1, &length), nullptr);
    // Empty text gives null just as null text does, so a caller can't tell the two apart by the
    // result.
    EXPECT_EQ(charset_utf8tomacroman("", 0, &length), nullptr);
}

TEST_F(Charset, Utf16UnitsAndBack)
{
    long count = 0;
    unsigned short *u = charset_utf8tounicode("a\xC3\xA9\xF0\x9F\x8E\xB5", &count);
    ASSERT_NE(u, nullptr);
    // One unit each for the letter and the accented letter and two for U+1F3B5, which lies outside
    // the 16-bit range, make 4. The zero unit at index 4 isn't counted.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(u[1], 0xE9);
    EXPECT_EQ(u[4], 0);
    long length = 0;
    char *back = charset_unicodetoutf8(u, count, &length);
    EXPECT_STREQ(back, "a\xC3\xA9\xF0\x9F\x8E\xB5");
    sysmem_freeptr(back);
    sysmem_freeptr(u);
}

struct UrlCase {
    const char *name;
    const char *text;
    const char *encoded;
};

class CharsetUrl : public Charset, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(CharsetUrl, PercentEncodesAllButTheKeptBytes)
{
    // charset_urlencode is given no buffer size, so the caller must allow three bytes for each
    // source byte plus the terminator. The longest case has 16 characters, all encoded: 48 + 1
    // bytes.
    char out[64];
    EXPECT_EQ(charset_urlencode(GetParam().text, out), 0);
    EXPECT_STREQ(out, GetParam().encoded);
}

// The percent sign is itself encoded, so encoding a text twice changes it again. The slash is kept
// but the colon is not, which means a whole address with a scheme doesn't pass through unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, CharsetUrl,
                         ::testing::Values(UrlCase{"Blank", "a b", "a%20b"}, UrlCase{"Tilde", "~", "%7E"},
                                           UrlCase{"HighByte", "\xE9", "%E9"},
                                           UrlCase{"Kept", "aZ09/.@!$&*+,-;=?_`z", "aZ09/.@!$&*+,-;=?_`z"},
                                           UrlCase{"Others", "\"#%'()<>[]{}|^:\\", "%22%23%25%27%28%29%3C%3E%5B%5D%7B%7D%7C%5E%3A%5C"},
                                           UrlCase{"Empty", "", ""}),
                         CaseName());

TEST_F(Charset, UrlEncodeNeedsBothTexts)
{
    char out[4];
    EXPECT_EQ(charset_urlencode(nullptr, out), -1);
    EXPECT_EQ(charset_urlencode("a", nullptr), -1);
}

TEST_F(Charset, WhiteSpaceIsAsciiOnly)
{
    // The range goes past one byte on purpose: 288 is 256 + 32 and must not count as a blank, as
    // it would if the value were cut to its low byte. 160, the no-break space in Latin-1, isn't
    // white space either.
    for (long c = -1; c < 300; ++c)
        EXPECT_EQ(charset_isspace(c), (c >= 9 && c <= 13) || c == 32 ? 1 : 0) << c;
}

}  // namespace
}  // namespace vorl::test
