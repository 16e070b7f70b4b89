// gensym_test.cpp: interning: the hash and where it places names, the identity of static and run-time
// symbols, names that share their hashed bytes, and texts longer than the longest name.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "kernel/symbols/symtab.h"
#include "kernel/symbols/symtab_state.h"

namespace {

using namespace vorl::symtab;

// One text with its full hash and the two remainders taken from it: the slot among the static
// symbols and the bucket among the run-time ones.
struct HashCase {
    const char *text;
    uint64_t hash;
    std::size_t static_slot;
    std::size_t bucket;
};

// Texts in test names, with bytes outside printable ASCII as hexadecimal escapes.
std::string printable(const char *text)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (const char *p = text; *p; ++p) {
        // The cast keeps bytes from 0x80 up positive; as a negative char, the shift below would
        // index before the start of hex. Byte 0xe9 comes out as the four characters \xe9.
        const auto byte = static_cast<unsigned char>(*p);
        if (byte >= 0x20 && byte < 0x7f)
            out += *p;
        else
            out += std::string("\\x") + hex[byte >> 4] + hex[byte & 15];
    }
    return out;
}

// GoogleTest finds this overload through the namespace of HashCase and uses it to show the
// parameter, instead of dumping the bytes of the struct.
void PrintTo(const HashCase &c, std::ostream *out) { *out << '"' << printable(c.text) << '"'; }

class RawHash : public testing::TestWithParam<HashCase> {};

TEST_P(RawHash, GivesTheHashAndItsPlaces)
{
    const HashCase &c = GetParam();
    const uint64_t h = rawhash(c.text);
    EXPECT_EQ(h, c.hash);
    EXPECT_EQ(h % static_slot_count, c.static_slot);
    EXPECT_EQ(h % bucket_count, c.bucket);
}

// There are 1973 static slots, so "a" with hash 9506 falls in slot 9506 - 4 * 1973 = 1614, while
// its bucket is 9506 itself, being below the bucket count. In the last row 0xe9 counts as -23, and
// the negative hash wraps to 2^64 - 1658967. Changing the hash or either count moves names to
// other places and breaks these rows.
INSTANTIATE_TEST_SUITE_P(Texts, RawHash,
                         testing::Values(HashCase{"a", 9506, 1614, 9506}, HashCase{"ab", 941192, 71, 24220},
                                         HashCase{"bang", 10770455899ULL, 820, 30277}, HashCase{"", 1, 1, 1},
                                         HashCase{"abcde", 941197891101ULL, 1318, 14845},
                                         HashCase{"abcdefghijklmnopq", 10323380069341234704ULL, 470, 15115},
                                         HashCase{"obj:0123456789abcdef-A", 16375492706745296244ULL, 523, 30913},
                                         HashCase{"\xe9t\xe9", 18446744073707892649ULL, 340, 432}));

// The flag is about equal hashes, not equal symbols: two different names may share a hash and must
// still get symbols of their own.
struct SameHashCase {
    const char *a;
    const char *b;
    bool same;
};

void PrintTo(const SameHashCase &c, std::ostream *out) {
    *out << printable(c.a) << (c.same ? " same as " : " unlike ") << printable(c.b);
}

class RawHashWindow : public testing::TestWithParam<SameHashCase> {};

TEST_P(RawHashWindow, HashesOnlyItsSixteenBytes)
{
    const SameHashCase &c = GetParam();
    EXPECT_EQ(rawhash(c.a) == rawhash(c.b), c.same) << c.a << " / " << c.b;
}

// "obj:1234567890123" has 17 bytes, so it is hashed on "bj:1234567890123", which matches neither
// partner below. "obj:0123456789abcdef-A" has 22 and is hashed on "23456789abcdef-A", the same 16
// bytes as its last partner. Names that differ just in their tail thus spread over the buckets.
INSTANTIATE_TEST_SUITE_P(
    Texts, RawHashWindow,
    testing::Values(
        // Only the first 16 bytes count...
        SameHashCase{"abcdefghijklmnopXYZ", "abcdefghijklmnopQRS", true},
        SameHashCase{"abcdefghijklmnoX", "abcdefghijklmnoY", false},
        // ...except for "obj:" names of 17 bytes or more, hashed on their last 16.
        SameHashCase{"obj:1234567890123", "1234567890123", false},
        SameHashCase{"obj:1234567890123", "obj:234567890123", false},
        SameHashCase{"obj:A-0123456789abcdef", "obj:B-0123456789abcdef", true},
        SameHashCase{"obj:0123456789abcdef-A", "obj:0123456789abcdef-B", false},
        SameHashCase{"obj:0123456789abcdef-A", "0123456789abcdef-A", false},
        SameHashCase{"obj:0123456789abcdef-A", "23456789abcdef-A", true},
        // Bytes are signed.
        SameHashCase{"\xe9", "\xe9", true}, SameHashCase{"\xe9", "\x69", false}));

TEST(Gensym, EqualTextsGiveOneSymbol)
{
    // A writable array lets the test overwrite the caller's text after the call. Had the symbol
    // kept the pointer, its name would change along with the buffer.
    char buffer[] = "gensym-test-equal";
    symbol *first = gensym(buffer);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->name, "gensym-test-equal");
    EXPECT_NE(first->name, buffer);
    std::memset(buffer, 'x', sizeof buffer - 1);  // the symbol keeps its own copy
    EXPECT_STREQ(first->name, "gensym-test-equal");
    EXPECT_EQ(gensym("gensym-test-equal"), first);
    EXPECT_EQ(first->thing, nullptr);
}

TEST(Gensym, StaticNamesGiveTheStaticRecords)
{
    // Each static name must be unique: of two records with the same text gensym could answer just
    // one, and the other would fail here.
    for (symbol &s : static_symbols) {
        const std::string copy = s.name;  // looked up from other storage than the record's own
        EXPECT_EQ(gensym(copy.c_str()), &s) << copy;
    }
}

TEST(Gensym, PointersNameTheirStaticSymbols)
{
    const struct {
        symbol *s;
        const char *text;
    } cases[] = {
        {ps_int, "int"},       {ps_bang, "bang"},         {ps_float, "float"},       {ps_list, "list"},
        {ps_set, "set"},       {ps_in1, "in1"},           {ps_in2, "in2"},           {ps_ft1, "ft1"},
        {ps_ft2, "ft2"},       {ps_assist, "assist"},     {ps_anything, "anything"}, {ps_dblclick, "dblclick"},
        {ps_click, "click"},   {ps_enable, "enable"},     {ps_update, "update"},     {ps_symbol, "symbol"},
        {ps_monitor, "monitor"}, {ps_, ""},
    };
    for (const auto &c : cases) {
        ASSERT_NE(c.s, nullptr) << c.text;
        EXPECT_STREQ(c.s->name, c.text);
        EXPECT_EQ(gensym(c.text), c.s) << c.text;
    }
    // The symbol of the empty text sits in the last static record, so adding a record after it
    // breaks this.
    EXPECT_EQ(ps_, &static_symbols.back());
}

TEST(Gensym, NamesSharingTheirHashedBytesStayApart)
{
    // The common start "gensym-test-16by" is exactly 16 bytes long, so the three names have one
    // hash and one bucket, and just a comparison of the whole text separates them.
    const char *texts[] = {"gensym-test-16by-one", "gensym-test-16by-two", "gensym-test-16by-three"};
    symbol *made[3];
    for (int i = 0; i < 3; ++i)
        made[i] = gensym(texts[i]);
    // The lookups start after all three names exist, so each one has to be found among the others
    // in the shared bucket.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rawhash(texts[i]) % bucket_count, rawhash(texts[0]) % bucket_count);
        EXPECT_STREQ(made[i]->name, texts[i]);
        EXPECT_EQ(gensym(texts[i]), made[i]);
        for (int j = 0; j < i; ++j)
            EXPECT_NE(made[i], made[j]);
    }
}

struct LongCase {
    std::size_t length;
    bool obj_name;
};

void PrintTo(const LongCase &c, std::ostream *out) { *out << c.length << (c.obj_name ? " bytes, obj: name" : " bytes"); }

class LongText : public testing::TestWithParam<LongCase> {};

TEST_P(LongText, StandsForItsFirst32767Bytes)
{
    const LongCase &c = GetParam();
    // The length is part of the text to keep the cases apart. Without it, the 32768 and 40000 byte
    // texts would be cut to the same name as the 32767 byte one, and a symbol left by one case
    // could hide a fault in another.
    std::string text = std::string(c.obj_name ? "obj:" : "long") + std::to_string(c.length);
    text.resize(c.length, 'x');

    symbol *s = gensym(text.c_str());
    ASSERT_NE(s, nullptr);
    const std::string kept = text.substr(0, longest_name);
    EXPECT_EQ(std::strlen(s->name), kept.size());
    EXPECT_EQ(std::string(s->name), kept);
    EXPECT_EQ(gensym(text.c_str()), s);
    EXPECT_EQ(gensym(kept.c_str()), s);
    // Other names of such length are still told apart.
    std::string other = kept;
    // For a "long" name the changed byte lies outside the 16 hashed ones, so the hashes agree and
    // the full comparison must tell the names apart. For the "obj:" name it is among the last 16,
    // so the hash input differs too.
    other[kept.size() - 1] = 'y';
    EXPECT_NE(gensym(other.c_str()), s);
}

// The lengths lie just below, at, just above and far above the limit of 32767.
INSTANTIATE_TEST_SUITE_P(Lengths, LongText,
                         testing::Values(LongCase{32766, false}, LongCase{32767, false}, LongCase{32768, false},
                                         LongCase{40000, false}, LongCase{40000, true}));

// The names agree in their first 16 bytes, "gensym-test-bloc", so the 500 of them also end up in
// one bucket. Together they take about 60000 bytes of text.
TEST(Gensym, ManyNamesFillFreshBlocks)
{
    // More records than one block holds, and more text than one string block.
    std::vector<symbol *> made;
    std::vector<std::string> texts;
    for (int i = 0; i < 500; ++i)
        texts.push_back("gensym-test-block-" + std::to_string(i) + std::string(100, 'b'));
    for (const std::string &t : texts)
        made.push_back(gensym(t.c_str()));
    // Checking after the last name was made shows that starting a new block neither moves nor
    // damages the symbols handed out earlier.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_NE(made[i], nullptr);
        EXPECT_EQ(made[i]->name, texts[i]);
        EXPECT_EQ(gensym(texts[i].c_str()), made[i]);
    }
}

TEST(Gensym, TranslationWithoutMapGivesTheSymbol)
{
    // This needs no translation map to be installed; a test that installs one has to take it out
    // again.
    for (const char *text : {"bang", "gensym-test-translated", ""})
        EXPECT_EQ(gensym_tr(text), gensym(text)) << text;
}

}  // namespace
