// compiled_codec_test.cpp: the atom records of compiled patcher files, byte by byte, in both
// directions, through the steps that read from and write to the read and write in progress.
#include "kernel/buffers/atombuf_support.h"
#include "kernel/buffers/compiled_codec.h"
#include "vorl/post.h"

namespace vorl::test {
namespace {

using Bytes = std::vector<unsigned char>;

// Byte strings are decoded into atoms by repeated bf_getatom calls and atoms are encoded back by
// bf_putatom, with both results compared as text or bytes. In a record's first byte the high half
// gives the kind and the low half a size, a small value or a symbol index. The calls take no
// handle: they work on the read or write that open_read or open_write began, so each must stand
// between its open and close. Posted messages are checked through the core double.
struct ReadResult {
    std::string atoms;
    bool cut_off;
};

ReadResult read_through(const Bytes &bytes)
{
    // The read has to be open before the first bf_getatom. close_read both ends it and tells
    // whether the bytes ran out inside a record, so it comes after the loop.
    compiled::open_read(bytes);
    std::vector<atom> atoms;
    atom a;
    while (!bf_getatom(&a))
        atoms.push_back(a);
    // The call that ends the loop, whether at the end of the bytes or at a bad record, leaves the
    // atom typed AT_NONE instead of holding the previous value.
    EXPECT_EQ(a.type, AT_NONE);
    const bool cut_off = compiled::close_read();
    return {described(atoms.data(), static_cast<long>(atoms.size())), cut_off};
}

std::string read_all(const Bytes &bytes)
{
    // For input that must decode completely: a record cut off at the end fails the test even if
    // the atoms before it match.
    const ReadResult result = read_through(bytes);
    EXPECT_FALSE(result.cut_off);
    return result.atoms;
}

Bytes written(const std::vector<atom> &atoms)
{
    compiled::open_write();
    for (const atom &a : atoms)
        bf_putatom(&a);
    // The records are copied into a vector of their own while the write is still open, as
    // close_write ends it.
    const auto records = compiled::written();
    Bytes bytes(records.begin(), records.end());
    compiled::close_write();
    return bytes;
}

class CompiledCodec : public InoutTest {};

TEST_F(CompiledCodec, SymbolsAreNumberedByFirstAppearance)
{
    // 0x70 names symbol 0. At its first use the text follows, ended by a zero; the second 0x70 has
    // no text and gives foo again. 0x51 is the long 1 held in the record byte, and 0xC1 is dollar
    // 1.
    EXPECT_EQ(read_all({0x70, 'f', 'o', 'o', 0, 0x51, 0xA0, 0x70, 0xC1}), "sym:foo long:1 semi sym:foo dollar:1");
}

struct WriteCase {
    const char *name;
    AtomValue atom;
    Bytes bytes;
};

class CompiledWrite : public CompiledCodec, public ::testing::WithParamInterface<WriteCase> {};

// Checks both directions against one byte string, so a change to the encoder and decoder together
// that still round-trips is caught as well.
TEST_P(CompiledWrite, ShortestFormAndBack)
{
    const atom a = GetParam().atom.make();
    EXPECT_EQ(written({a}), GetParam().bytes);
    EXPECT_EQ(read_all(GetParam().bytes), described(a));
}

// Multi-byte values have their low byte first: 300 is 0x012C, written 0x2C 0x01. The one-byte form
// is unsigned (200 fits), while the two-byte form is signed; -1 therefore takes 0xFF 0xFF, since a
// single 0xFF would read back as 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompiledWrite,
    ::testing::Values(WriteCase{"Small", L(7), {0x57}}, WriteCase{"OneByte", L(200), {0x11, 200}},
                      WriteCase{"TwoBytes", L(300), {0x12, 0x2C, 0x01}},
                      WriteCase{"MinusOne", L(-1), {0x12, 0xFF, 0xFF}},
                      WriteCase{"FourBytes", L(70000), {0x14, 0x70, 0x11, 0x01, 0x00}},
                      WriteCase{"Float", F(0.5), {0x24, 0x00, 0x00, 0x00, 0x3F}},
                      WriteCase{"Symbol", S("ab"), {0x70, 'a', 'b', 0}}),
    CaseName());

TEST_F(CompiledCodec, SeparatorsDollarsAndManySymbols)
{
    std::vector<atom> atoms;
    // Twenty symbols take the indices 0 to 19, more than the sixteen that fit in half a byte.
    for (int i = 0; i < 20; ++i)
        atoms.push_back(sym_atom(("s" + std::to_string(i)).c_str()));
    atoms.push_back(atom{AT_DOLLAR_SYMBOL, {.sym = gensym("s19")}});
    atoms.push_back(atom{AT_DOLLAR_SYMBOL, {.sym = gensym("s2")}});
    atoms.push_back(atom{AT_DOLLAR, {.longval = 3}});
    atoms.push_back(atom{AT_COMMA, {}});
    const Bytes bytes = written(atoms);
    // The tail holds four records: 0xD1 19 is the dollar symbol s19 with its index in a byte, 0x92
    // is s2 with its index inside the record byte, 0xC3 is dollar 3 and 0xB0 the comma.
    EXPECT_EQ(Bytes(bytes.end() - 5, bytes.end()), (Bytes{0xD1, 19, 0x92, 0xC3, 0xB0}));
    EXPECT_EQ(read_all(bytes), described(atoms.data(), static_cast<long>(atoms.size())));
}

TEST_F(CompiledCodec, LongsBeyondThirtyTwoBitsAreWarnedBothWays)
{
    for (const long value : {5000000000L, -5000000000L}) {
        // Cleared in each round, so that the first value's warning can't satisfy the check for the
        // second.
        core_double().clear();
        const Bytes bytes = written({long_atom(value)});
        EXPECT_TRUE(was_posted("bf_putatom: atom contains value too big for binbuf!")) << value;
        // Only the low 32 bits are kept: 5000000000 - 4294967296 comes back as 705032704.
        EXPECT_EQ(read_all(bytes), "long:" + std::to_string(static_cast<int32_t>(value)));
    }
    core_double().clear();
    // Both ends of the 32-bit range still fit and must not warn.
    written({long_atom(2147483647L), long_atom(-2147483648L)});
    EXPECT_TRUE(posted_texts().empty());
}

TEST_F(CompiledCodec, ObjectAtomsAreReportedAndLeftOut)
{
    atom o{};
    atom_setobj(&o, nullptr);
    // The object atom adds no byte, and the long after it is still written.
    EXPECT_EQ(written({o, long_atom(1)}), (Bytes{0x51}));
    EXPECT_TRUE(was_posted("bf_putatom"));
}

// A record that the end of the bytes cuts off stops the read like an invalid one, after the atoms
// before it; the codec leaves its report to the file reader, which knows the file's name.
struct BadReadCase {
    const char *name;
    Bytes bytes;
    const char *report;  // null: none
    const char *atoms;
    bool cut_off;
};

class CompiledBadRead : public CompiledCodec, public ::testing::WithParamInterface<BadReadCase> {};

TEST_P(CompiledBadRead, StopsOrReadsZeroWithAReport)
{
    const ReadResult result = read_through(GetParam().bytes);
    EXPECT_EQ(result.atoms, GetParam().atoms);
    EXPECT_EQ(result.cut_off, GetParam().cut_off);
    if (GetParam().report)
        EXPECT_EQ(posted_texts(), std::vector<std::string>{GetParam().report});
    else
        EXPECT_TRUE(posted_texts().empty());
}

// An invalid kind ends the read, so 0x52 after 0x40 is never decoded. A wrong size is reported but
// reading goes on: 0x13 gives 0 and consumes no value bytes, and 0x21 still takes four bytes,
// 0x3F800000, as 1.0. 0x71 asks for index 1 while the table is empty, which counts as a bad byte,
// not as a cut-off.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompiledBadRead,
    ::testing::Values(
        BadReadCase{"InvalidKind", {0x51, 0x40, 0x52}, "bad file byte 64", "long:1", false},
        BadReadCase{"SizeCode", {0x13, 0x51}, "bf_getlong: data size error 3", "long:0 long:1", false},
        BadReadCase{"FloatSize", {0x21, 0, 0, 0x80, 0x3F}, "unknown floating-point size", "float:1", false},
        BadReadCase{"SymbolAhead", {0x71, 'a', 0}, "bad file byte 113", "", false},
        BadReadCase{"LongHalf", {0x51, 0x12, 0x2C}, nullptr, "long:1", true},
        BadReadCase{"LongThreeQuarters", {0x51, 0x14, 1, 2, 3}, nullptr, "long:1", true},
        BadReadCase{"FloatHalf", {0x51, 0x24, 0, 0}, nullptr, "long:1", true},
        BadReadCase{"TextWithoutZero", {0x51, 0x70, 'f', 'o'}, nullptr, "long:1", true},
        BadReadCase{"IndexMissing", {0x70, 'a', 0, 0x31}, nullptr, "sym:a", true},
        BadReadCase{"DollarIndexHalf", {0x70, 'a', 0, 0xD2, 0x01}, nullptr, "sym:a", true}),
    CaseName());

TEST_F(CompiledCodec, SymbolTextsAreHeldTo4095Characters)
{
    Bytes bytes = {0x70};
    bytes.insert(bytes.end(), 5000, 'x');
    bytes.insert(bytes.end(), {0, 0x70});
    // The 905 characters over the limit are skipped up to the zero; otherwise the next 'x' would
    // be taken as a record. The closing 0x70 finds the shortened symbol at index 0.
    EXPECT_EQ(read_all(bytes), "sym:" + std::string(4095, 'x') + " sym:" + std::string(4095, 'x'));
}

// The steps one by one: the sized values, the symbol texts and the shortest forms, as the records
// use them.
TEST_F(CompiledCodec, StepsReadAndWriteTheirParts)
{
    const Bytes bytes = {0xFE, 0x34, 0x12, 'h', 'i', 0, 0x78, 0x56, 0x34, 0x12};
    compiled::open_read(bytes);
    // A single byte is read unsigned, so 0xFE is 254 and not -2.
    EXPECT_EQ(bf_getlong(1), 0xFE);
    EXPECT_EQ(bf_getlong(2), 0x1234);
    EXPECT_EQ(bf_getsym(), gensym("hi"));
    EXPECT_EQ(bf_getlong(4), 0x12345678);
    EXPECT_EQ(compiled::unread(), 0u);
    // Asking for a symbol with nothing left gives null and marks the read as cut off, which
    // close_read then reports.
    EXPECT_EQ(bf_getsym(), nullptr);
    EXPECT_TRUE(compiled::close_read());

    compiled::open_write();
    // Index 15 is the last to fit in the record byte (0x7F); 16 needs the longer kind and a byte
    // of its own (0x31 16). Likewise -32768 is the last value to fit two bytes, and -32769 takes
    // four.
    bf_putint32(compiled::kind_symbol, compiled::kind_small_symbol, 15);
    bf_putint32(compiled::kind_symbol, compiled::kind_small_symbol, 16);
    bf_putint32(compiled::kind_dollar_symbol, compiled::kind_small_dollar_symbol, -32768);
    bf_putint32(compiled::kind_long, compiled::kind_small_long, -32769);
    const auto records = compiled::written();
    EXPECT_EQ(Bytes(records.begin(), records.end()),
              (Bytes{0x7F, 0x31, 16, 0xD2, 0x00, 0x80, 0x14, 0xFF, 0x7F, 0xFF, 0xFF}));
    compiled::close_write();
}

TEST_F(CompiledCodec, OutsideAReadOrWriteThereIsNoTextYet)
{
    atom a = long_atom(5);
    // With no read open the call fails and also resets the atom, which held the long 5.
    EXPECT_EQ(bf_getatom(&a), -1);
    EXPECT_EQ(a.type, AT_NONE);
    bf_putatom(&a);
    compiled::open_write();
    // The atom put before open_write is dropped, not held back for the write that follows.
    EXPECT_TRUE(compiled::written().empty());
    compiled::close_write();
    const auto lines = core_double().lines();
    ASSERT_EQ(lines.size(), 2u);
    for (const PostedLine &line : lines) {
        EXPECT_EQ(line.text, "no text yet");
        EXPECT_EQ(line.kind, POST_KIND_BUG);
    }
}

// Each read starts with a symbol table of its own.
TEST_F(CompiledCodec, EachReadHasItsOwnSymbols)
{
    EXPECT_EQ(read_all({0x70, 'a', 0}), "sym:a");
    // Had "a" stayed in the table, the first 0x70 would name it without a text, and the byte 'b'
    // would be read as a record.
    EXPECT_EQ(read_all({0x70, 'b', 0, 0x70}), "sym:b sym:b");
}

}  // namespace
}  // namespace vorl::test
