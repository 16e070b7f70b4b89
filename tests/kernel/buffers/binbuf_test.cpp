// binbuf_test.cpp: message buffers as stored atoms: text in and out, inserting, deleting, reading by
// position and handing the atoms out as a list.
#include <vector>

#include "binbuf_support.h"
#include "vorl/atomformat.h"

namespace vorl::test {
namespace {

using Binbuf = BinbufTest;

// Checks a message buffer as two parallel stores: one type per atom, and 8 bytes of value for each
// atom that is not a separator. Functions that work by position therefore take a type index and a
// byte offset, which have to move together. The tests fill buffers from text, atoms, a format or a
// handle, and read them back through described() or text_of(). Buffers from the fixture's helpers
// are freed by it.
TEST_F(Binbuf, TextKeepsSeparatorsAndAddtextMakesThemSymbols)
{
    EXPECT_EQ(described(from_text("foo 1 2, bar; baz")), "sym:foo long:1 long:2 comma sym:bar semi sym:baz");
    binbuf *x = from_text("a");
    char *t = const_cast<char *>("foo 1 2, bar; baz");
    EXPECT_EQ(binbuf_addtext(x, &t, -1), 0);
    EXPECT_EQ(described(x), "sym:a sym:foo long:1 long:2 sym:, sym:bar sym:; sym:baz");
}

TEST_F(Binbuf, TotextEndsMessagesWithSemicolonAndReturn)
{
    EXPECT_EQ(text_of(from_text("foo 1.5; bar")), "foo 1.5;\rbar");
    // An empty buffer sets the size to 0 and does not resize a handle it is given, so the caller
    // must go by the size and still free the handle.
    char **h = sysmem_newhandle(3);
    long size = -1;
    EXPECT_EQ(binbuf_totext(empty(), &h, &size), 0);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(sysmem_handlesize(h), 3);  // left alone
    sysmem_freehandle(h);
}

// In Mac Roman, byte 8e is an accented e, stored as the UTF-8 bytes c3 a9, and d4 and d5 are the
// curly single quotes. They act as quotes, so the blank between hello and world does not split the
// symbol.
TEST_F(Binbuf, MacRomanTextIsConvertedAndItsCurlyQuotesQuote)
{
    EXPECT_EQ(described(from_text("caf\x8e \xd4hello world\xd5")), "sym:caf\xc3\xa9 sym:hello world");
}

TEST_F(Binbuf, TextLengthLimitsTheRead)
{
    // Seven bytes end exactly after "one two", before the blank, so the last symbol ends at the
    // limit.
    EXPECT_EQ(described(from_text("one two three", 7)), "sym:one sym:two");
}

TEST_F(Binbuf, ManyAtomsCrossTheReadBatches)
{
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += std::to_string(i) + (i % 10 == 9 ? "; " : " ");
    binbuf *x = from_text(text.c_str());
    // There are 5000 numbers, and one semicolon after every tenth adds 500 atoms.
    EXPECT_EQ(binbuf_countatoms(x), 5500);
    // Before the number 4999 stand 4999 numbers and 499 semicolons, so its type index is 5498. The
    // semicolons take no value bytes, so its offset counts the numbers alone.
    long type_index = 4999 + 499, value_offset = 4999 * 8;
    int32_t value = 0;
    EXPECT_EQ(binbuf_getint32(x, &type_index, &value_offset, &value), 0);
    EXPECT_EQ(value, 4999);
}

struct InsertCase {
    const char *name;
    const char *symbol_text;
    const char *expected;
};

class BinbufInsert : public Binbuf, public ::testing::WithParamInterface<InsertCase> {};

// binbuf_insert adds the closing semicolon itself, which is why each expected text ends in semi.
TEST_P(BinbufInsert, NumberSignPlaceholdersBecomeDollarAtoms)
{
    binbuf *x = empty();
    std::vector<atom> atoms = {sym_atom("foo"), sym_atom(GetParam().symbol_text)};
    binbuf_insert(x, nullptr, 2, atoms.data());
    EXPECT_EQ(described(x), std::string("sym:foo ") + GetParam().expected + " semi");
}

// A number sign followed by one digit is converted, with or without more text behind it. Two
// digits, or a sign that is not at the start, leave the symbol as it is.
INSTANTIATE_TEST_SUITE_P(Cases, BinbufInsert,
                         ::testing::Values(InsertCase{"Dollar", "#1", "dollar:1"},
                                           InsertCase{"DollarSymbol", "#1x", "dsym:1x"},
                                           InsertCase{"TwoDigits", "#12", "sym:#12"},
                                           InsertCase{"NotPound", "x#1", "sym:x#1"}),
                         CaseName());

// Appending reads ";" and "$2" as a separator and a dollar atom but adds no closing semicolon,
// unlike binbuf_insert. The set message throws the old atoms away first.
TEST_F(Binbuf, AppendAndSetRereadSymbols)
{
    binbuf *x = from_text("old");
    std::vector<atom> atoms = {sym_atom("a"), sym_atom(";"), sym_atom("$2")};
    binbuf_append(x, nullptr, 3, atoms.data());
    EXPECT_EQ(described(x), "sym:old sym:a semi dollar:2");
    std::vector<atom> fresh = {sym_atom("b"), sym_atom(",")};
    typedmess(x, gensym("set"), 2, fresh.data());
    EXPECT_EQ(described(x), "sym:b comma");
}

TEST_F(Binbuf, FormatLettersMakeOneMessage)
{
    binbuf *x = empty();
    // The blank in the format makes no atom. Symbols are read as by binbuf_insert, so "#1" becomes
    // a dollar atom.
    binbuf_vinsert(x, "lfs o", 3, 0.1, gensym("#1"), static_cast<void *>(nullptr));
    EXPECT_EQ(described(x), "long:3 float:0.1 dollar:1 type:4 semi");
    atom f;
    // The float is the second atom and its value follows the 8 bytes of the long.
    long type_index = 1, value_offset = 8;
    binbuf_getatom(x, &type_index, &value_offset, &f);
    // The value passes through a 32-bit float on its way in, so it equals 0.1f widened and not the
    // double 0.1.
    EXPECT_EQ(f.value.floatval, static_cast<double>(0.1f));
}

TEST_F(Binbuf, FormatsOfMoreThanThirtyTwoAtomsAreRefused)
{
    binbuf *x = empty();
    binbuf_vinsert(x, std::string(33, 'l').c_str(), 1, 2, 3);  // refused before any argument is read
    EXPECT_EQ(binbuf_countatoms(x), 0);
    EXPECT_EQ(posted_texts().size(), 1u);
}

TEST_F(Binbuf, LongsComeFromAHandleInBatches)
{
    binbuf *x = empty();
    char **h = sysmem_newhandle(300 * sizeof(int64_t));
    for (int64_t i = 0; i < 300; ++i)
        std::memcpy(*h + i * sizeof(int64_t), &i, sizeof i);
    // The count 1000 exceeds the 300 numbers in the handle and is cut to them; otherwise the copy
    // would read past its end.
    binbuf_inshandle(x, h, 1000);  // no more than the handle holds
    EXPECT_EQ(binbuf_countatoms(x), 300);
    sysmem_freehandle(h);
}

TEST_F(Binbuf, DeleteRemovesARangeAndTheBufferStillGrows)
{
    binbuf *x = from_text("a 1 ; b 2 ; c 3");
    // Both ranges leave out their end and must describe the same atoms. The values of a and 1 fill
    // bytes 0 to 16, so those of b and 2 lie from 16 to 32, and the semicolon at index 5 adds
    // none.
    binbuf_delete(x, 3, 6, 16, 32);  // "b 2 ;" and the values of b and 2
    EXPECT_EQ(described(x), "sym:a long:1 semi sym:c long:3");
    binbuf_delete(x, 0, 2, 0, 16);
    EXPECT_EQ(described(x), "semi sym:c long:3");
    std::vector<atom> more = {sym_atom("d")};
    binbuf_append(x, nullptr, 1, more.data());
    EXPECT_EQ(text_of(x), ";\rc 3 d");
    // The end 9 lies past the four atoms, and the whole call is refused instead of being cut to
    // fit.
    binbuf_delete(x, 0, 9, 0, 8);  // out of range: nothing
    EXPECT_EQ(binbuf_countatoms(x), 4);
    // Four atoms but only three values, those of c, 3 and d, make 24 bytes.
    binbuf_delete(x, 0, 4, 0, 24);
    EXPECT_EQ(described(x), "");
}

TEST_F(Binbuf, PositionReaders)
{
    binbuf *x = from_text("; 5000000000 x");
    long type_index = 0, value_offset = 0;
    // Reading the semicolon moves the type index to 1 and leaves the value offset at 0.
    EXPECT_EQ(binbuf_getsemi(x, &type_index, &value_offset), 0);
    EXPECT_EQ(type_index, 1);
    int32_t value = 0;
    EXPECT_EQ(binbuf_getint32(x, &type_index, &value_offset, &value), 0);
    // Only the low 32 bits are kept: 5000000000 becomes 705032704.
    EXPECT_EQ(value, static_cast<int32_t>(5000000000LL));
    EXPECT_EQ(binbuf_getint32(x, &type_index, &value_offset, &value), 1);
    EXPECT_EQ(binbuf_getsemi(x, &type_index, &value_offset), 1);
    // The index stood at 2, on x, before the two failed reads and now stands at 3, so a failure
    // does not guarantee that the position is kept.
    EXPECT_EQ(type_index, 3);
    // Starting at type index 1 with offset 0 skips the leading semicolon, and the list keeps the
    // full 64-bit number.
    atombuf *rest = atombuf_frombinbuf(x, 1, 0, 1);
    EXPECT_EQ(described(rest), "long:5000000000 sym:x");
    atombuf_free(rest);
}

TEST_F(Binbuf, TableOfLongs)
{
    char **h = nullptr;
    long count = 0;
    EXPECT_EQ(binbuf_gethandle(from_text("table 1 2 3"), &h, &count, gensym("table")), 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(reinterpret_cast<int64_t *>(*h)[2], 3);
    sysmem_freehandle(h);
    // A foreign atom ends the numbers with a warning but not with a failure: the answer is 0 and
    // there is a handle to free. Only the wrong first word answers 1.
    EXPECT_EQ(binbuf_gethandle(from_text("table 1 2 x"), &h, &count, gensym("table")), 0);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(was_posted("extra baggage after table"));
    sysmem_freehandle(h);
    EXPECT_EQ(binbuf_gethandle(from_text("other 1"), &h, &count, gensym("table")), 1);
}

TEST_F(Binbuf, LoadableTextBeginsWithAKnownReceiver)
{
    EXPECT_EQ(binbuf_chkload(from_text("#N vpatcher 10 10;")), 1);
    EXPECT_EQ(binbuf_chkload(from_text("table 1")), 1);
    EXPECT_EQ(binbuf_chkload(from_text("foo")), 0);
    EXPECT_EQ(binbuf_chkload(empty()), 0);
}

TEST_F(Binbuf, AtomListIntoAShortCallerArrayIsCut)
{
    binbuf *b = binbuf_new();
    char *text = const_cast<char *>("a b c d");
    binbuf_text(b, &text, -1);
    std::vector<atom> out(2);
    // ac goes in as the room in the caller's array and comes out as the number of atoms stored, so
    // c and d are dropped without an error code.
    long ac = 2;
    atom *av = out.data();
    EXPECT_EQ(atom_setbinbuf(&ac, &av, b), 0);
    EXPECT_EQ(described(av, ac), "sym:a sym:b");
    // This buffer was made directly and is unknown to the fixture, so the test frees it.
    freeobject(reinterpret_cast<object *>(b));
}

}  // namespace
}  // namespace vorl::test
