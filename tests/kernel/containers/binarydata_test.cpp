// binarydata_test.cpp: bytes kept in a dictionary as text, six bits a character in their own
// alphabet and bit order, and read back; entries the decoder must refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/containers/string_object_internal.h"
#include "kernel/object/object_test_support.h"
#include "vorl/binarydata.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Drives the encoder and the decoder separately and then against each other. The encoder writes an
// array of byte count, tag symbol and text into the dictionary, from which stored() fetches it.
// Decoder tests take either that array or one built by entry(), which can hold counts and texts
// the encoder would not produce. Each test has its own dictionary, made after the suite has
// brought the objects up. Hand-built arrays and decoded blocks are freed by the test, while stored
// arrays are left to the dictionary.
class BinaryData : public ::testing::Test {
protected:
    static void SetUpTestSuite() { objects_up(); }
    void SetUp() override { d_ = dictionary_new(); }
    void TearDown() override { object_free(d_); }

    // The entry stored under the key "data".
    _atomarray *stored()
    {
        // Starts as null so that a failed lookup reads as no entry; the refusal test relies on
        // this to show that nothing was stored.
        object *array = nullptr;
        dictionary_getatomarray(d_, gensym("data"), &array);
        return reinterpret_cast<_atomarray *>(array);
    }
    std::string encoded(const std::string &bytes)
    {
        // EXPECT is used because the fatal ASSERT macros return without a value and so cannot
        // stand in a function that returns a string. A failed store therefore goes on to the null
        // check below.
        EXPECT_EQ(binarydata_appendtodictionary(bytes.data(), static_cast<long>(bytes.size()), gensym("data"),
                                                gensym("png"), d_),
                  0);
        _atomarray *x = stored();
        return x ? string_getptr(reinterpret_cast<_string *>(x->atoms[2].value.obj)) : "(none)";
    }
    // An entry as the encoder makes it, but with a text and a count chosen by the test.
    _atomarray *entry(long count, const char *text)
    {
        atom atoms[3] = {long_atom(count), sym_atom("png"), {}};
        atom_setobj(&atoms[2], string_new(text));
        _atomarray *x = atomarray_new(3, atoms);
        // The callers free only the array, so this flag hands the new string to it, just as the
        // encoder marks its own entries.
        atomarray_flags(x, ATOMARRAY_FLAG_FREECHILDREN);
        return x;
    }

    _dictionary *d_ = nullptr;
};

struct EncodeCase {
    const char *name;
    std::string bytes;
    const char *text;
};

// GoogleTest finds this by the type's namespace and prints the case name instead of the raw bytes.
void PrintTo(const EncodeCase &c, std::ostream *os) { *os << c.name; }

class BinaryDataEncoding : public BinaryData, public ::testing::WithParamInterface<EncodeCase> {};

// Bits are taken lowest first. For "abc" the bytes 61 62 63 (hex) form the number 0x636261, whose
// six-bit groups from the bottom are 33, 9, 54 and 24, giving g, I, 1 and X.
TEST_P(BinaryDataEncoding, GivesTheText)
{
    EXPECT_EQ(encoded(GetParam().bytes), GetParam().text);
}

// Each value 0..63 in order picks the next character of the alphabet: the stream of all 64 six-bit
// values counting up is 48 bytes.
std::string counting_up()
{
    std::string bytes(48, '\0');
    for (int v = 0; v < 64; ++v)
        for (int b = 0; b < 6; ++b)
            if (v & (1 << b))
                bytes[(6 * v + b) / 8] = static_cast<char>(bytes[(6 * v + b) / 8] | (1 << ((6 * v + b) % 8)));
    return bytes;
}

// A lone byte needs two characters, the second holding its top two bits: 0xFF splits into 63 and
// 3, hence "+C". The zero byte is built with a length because a plain literal would end at the
// zero and give an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, BinaryDataEncoding,
    ::testing::Values(EncodeCase{"ThreeLetters", "abc", "gI1X"}, EncodeCase{"ZeroByte", std::string(1, '\0'), ".."},
                      EncodeCase{"AllOnesByte", "\xFF", "+C"}, EncodeCase{"NoBytes", "", ""},
                      EncodeCase{"WholeAlphabet", counting_up(),
                                 ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"}),
    CaseName());

TEST_F(BinaryData, EntryHoldsCountTagAndOwnedText)
{
    ASSERT_EQ(binarydata_appendtodictionary("abcd", 4, gensym("data"), gensym("png"), d_), 0);
    _atomarray *x = stored();
    ASSERT_NE(x, nullptr);
    // Fatal, since the lines below index all three atoms.
    ASSERT_EQ(x->count, 3);
    EXPECT_EQ(x->atoms[0].type, AT_LONG);
    EXPECT_EQ(x->atoms[0].value.longval, 4);
    EXPECT_EQ(atom_getsym(&x->atoms[1]), gensym("png"));
    ASSERT_EQ(x->atoms[2].type, AT_OBJECT);
    EXPECT_EQ(object_classname(x->atoms[2].value.obj), gensym("string"));
    EXPECT_NE(x->flags & ATOMARRAY_FLAG_FREECHILDREN, 0u);
}

// A null pointer with a positive count, a negative count and a null dictionary each give -1. The
// final lookup shows that the first two calls left no partial entry behind.
TEST_F(BinaryData, EncodingRefusesWhatItCannotStore)
{
    EXPECT_EQ(binarydata_appendtodictionary(nullptr, 3, gensym("data"), gensym("png"), d_), -1);
    EXPECT_EQ(binarydata_appendtodictionary("abc", -1, gensym("data"), gensym("png"), d_), -1);
    EXPECT_EQ(binarydata_appendtodictionary("abc", 3, gensym("data"), gensym("png"), nullptr), -1);
    EXPECT_EQ(stored(), nullptr);
}

// Every length leaves a different number of padding bits in the last character.
TEST_F(BinaryData, EveryLengthRoundTrips)
{
    std::string bytes;
    // Spare bits in the last character run 4, 2, 0 and repeat: one byte fills 8 of 12 bits, two
    // fill 16 of 18, three fill all 24. The loop starts at 1 because the decoder refuses a count
    // of zero.
    for (int n = 1; n <= 13; ++n) {
        bytes += static_cast<char>(0x5A ^ (n * 37));
        // Empties the dictionary so that stored() can only return the entry of this round.
        dictionary_clear(d_);
        ASSERT_EQ(binarydata_appendtodictionary(bytes.data(), n, gensym("data"), gensym("bin"), d_), 0);
        char *out = nullptr;
        long count = 0;
        symbol *tag = nullptr;
        ASSERT_EQ(atomarray_decodebinarydata(stored(), &out, &count, &tag), 0) << n;
        EXPECT_EQ(std::string(out, static_cast<size_t>(count)), bytes) << n;
        EXPECT_EQ(tag, gensym("bin"));
        // The decoder allocates the block and the caller must release it.
        sysmem_freeptr(out);
    }
}

struct DecodeCase {
    const char *name;
    long count;
    const char *text;
    std::string bytes;  // empty: the decoder refuses
};

void PrintTo(const DecodeCase &c, std::ostream *os) { *os << c.name; }

class BinaryDataDecoding : public BinaryData, public ::testing::WithParamInterface<DecodeCase> {};

// The outputs start with stale values, so a refusal passes only if the decoder resets all three of
// them and does not merely return -1.
TEST_P(BinaryDataDecoding, GivesTheBytesOrRefuses)
{
    _atomarray *x = entry(GetParam().count, GetParam().text);
    char *out = reinterpret_cast<char *>(1);
    long count = 99;
    symbol *tag = gensym("stale");
    const vorl_err err = atomarray_decodebinarydata(x, &out, &count, &tag);
    if (GetParam().bytes.empty()) {
        EXPECT_EQ(err, -1);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(tag, nullptr);
    } else {
        ASSERT_EQ(err, 0);
        // Built with an explicit length, because the bytes may contain zeros, as in the case whose
        // count exceeds the text.
        EXPECT_EQ(std::string(out, static_cast<size_t>(count)), GetParam().bytes);
        EXPECT_EQ(tag, gensym("png"));
        sysmem_freeptr(out);
    }
    object_free(x);
}

// The count sets the size of the result, but the whole text is still checked: with a count of 1
// only "gI" is needed, yet the blank in fourth place refuses the entry. Four characters carry
// three bytes, so a count of 4 adds one zero byte.
INSTANTIATE_TEST_SUITE_P(Cases, BinaryDataDecoding,
                         ::testing::Values(DecodeCase{"WholeText", 3, "gI1X", "abc"},
                                           DecodeCase{"CountBelowTheTextDropsTheRest", 2, "gI1X", "ab"},
                                           DecodeCase{"CountAboveTheTextFillsWithZeros", 4, "gI1X",
                                                      std::string("abc\0", 4)},
                                           DecodeCase{"Blank", 3, "gI X", ""}, DecodeCase{"EqualsSign", 3, "gI1=", ""},
                                           DecodeCase{"ByteAboveAscii", 3, "gI1\xC3", ""},
                                           DecodeCase{"InvalidPastWhatTheCountNeeds", 1, "gI1 ", ""},
                                           DecodeCase{"ZeroCount", 0, "", ""}, DecodeCase{"NegativeCount", -3, "gI1X", ""}),
                         CaseName());

TEST_F(BinaryData, DecodingRefusesEntriesOfAnotherShape)
{
    char *out = nullptr;
    long count = 0;
    symbol *tag = nullptr;
    atom two[2] = {long_atom(3), sym_atom("png")};
    _atomarray *short_array = atomarray_new(2, two);
    EXPECT_EQ(atomarray_decodebinarydata(short_array, &out, &count, &tag), -1);
    // Has the right number of atoms and the right text, but as a symbol; the third atom must be an
    // object.
    atom no_object[3] = {long_atom(3), sym_atom("png"), sym_atom("gI1X")};
    _atomarray *symbol_text = atomarray_new(3, no_object);
    EXPECT_EQ(atomarray_decodebinarydata(symbol_text, &out, &count, &tag), -1);
    _atomarray *good = entry(3, "gI1X");
    // The entry itself is valid here, so each refusal comes from the one null argument.
    EXPECT_EQ(atomarray_decodebinarydata(nullptr, &out, &count, &tag), -1);
    EXPECT_EQ(atomarray_decodebinarydata(good, nullptr, &count, &tag), -1);
    EXPECT_EQ(atomarray_decodebinarydata(good, &out, nullptr, &tag), -1);
    EXPECT_EQ(atomarray_decodebinarydata(good, &out, &count, nullptr), -1);
    EXPECT_EQ(out, nullptr);
    object_free(short_array);
    object_free(symbol_text);
    object_free(good);
}

// The encoder accepts zero bytes and stores an entry, but the decoder refuses it, so an empty
// block is the one length here that does not round trip.
TEST_F(BinaryData, AnEncodedEmptyBlockIsRefused)
{
    ASSERT_EQ(binarydata_appendtodictionary("", 0, gensym("data"), gensym("png"), d_), 0);
    char *out = nullptr;
    long count = 0;
    symbol *tag = nullptr;
    EXPECT_EQ(atomarray_decodebinarydata(stored(), &out, &count, &tag), -1);
}

}  // namespace
}  // namespace vorl::test
