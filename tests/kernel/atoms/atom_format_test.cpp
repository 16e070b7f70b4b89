// atom_format_test.cpp: atoms from format strings and back, the array converters and parsing into
// caller arrays.
#include "kernel/buffers/atombuf_support.h"
#include "kernel/attr/attr_fixture.h"
#include "kernel/buffers/binbuf_internal.h"
#include "vorl/atomformat.h"

namespace vorl::test {
namespace {

class AtomFormat : public InoutTest {};

TEST_F(AtomFormat, SingleConversionsSkipOtherCharacters)
{
    long ac = 0;
    atom *av = nullptr;
    // Letters take arguments in order: 'l' an integer, 's' a symbol, 'f' a double. The blanks
    // between them take none.
    EXPECT_EQ(atom_setformat(&ac, &av, "l s f", 3, gensym("foo"), 1.5), 0);
    EXPECT_EQ(described(av, ac), "long:3 sym:foo float:1.5");
    sysmem_freeptr(av);
    ac = 0;
    av = nullptr;
    const atom source = long_atom(9);
    // 'x' must read the full 64 bits, since 2^40 would be lost in a 32-bit read. 'z' makes a
    // symbol from a C string and 'a' copies an atom through its pointer. Null is accepted by both
    // and gives the symbol <NULL> and the integer 0.
    EXPECT_EQ(atom_setformat(&ac, &av, "%x z z a a", int64_t{1} << 40, "text", static_cast<char *>(nullptr),
                             &source, static_cast<atom *>(nullptr)),
              0);
    EXPECT_EQ(described(av, ac), "long:1099511627776 sym:text sym:<NULL> long:9 long:0");
    sysmem_freeptr(av);
}

TEST_F(AtomFormat, CountedConversions)
{
    long ac = 0;
    atom *av = nullptr;
    const double doubles[] = {0.5, 1.5};
    const int64_t longs[] = {4, 5};
    // The capital letters take two arguments, a count and an array. A null array for 'Z' still
    // gives 2 atoms, both <NULL>, and the count of 0 for 'X' adds nothing, so four atoms come out.
    atom_setformat(&ac, &av, "Z D X", 2, static_cast<const char **>(nullptr), 2, doubles, 0, longs);
    EXPECT_EQ(described(av, ac), "sym:<NULL> sym:<NULL> float:0.5 float:1.5");
    sysmem_freeptr(av);
    ac = 0;
    av = nullptr;
    // 'L' converts the values as 64-bit integers and posts the warning as well; the warning does
    // not stop the format.
    atom_setformat(&ac, &av, "L", 2, longs);
    EXPECT_EQ(described(av, ac), "long:4 long:5");
    EXPECT_TRUE(was_posted("atom_setformat: warning! 'L' is ambiguous!"));
    sysmem_freeptr(av);
}

TEST_F(AtomFormat, ShortCallerArraysStopTheFormat)
{
    std::vector<atom> out(2);
    // With an array supplied, ac is its capacity on entry. The third 'l' finds no room, and the
    // call still returns 0, so the cut shows only in the count.
    long ac = 2;
    atom *av = out.data();
    EXPECT_EQ(atom_setformat(&ac, &av, "lll", 1, 2, 3), 0);
    EXPECT_EQ(ac, 2);
    EXPECT_EQ(described(av, ac), "long:1 long:2");
    const std::vector<atom> many = {long_atom(1), long_atom(2), long_atom(3)};
    // The count is both input and output, so the capacity has to be set again before the array is
    // reused.
    ac = 2;
    atom_setformat(&ac, &av, "A", 3, many.data());
    EXPECT_EQ(described(av, ac), "long:1 long:2");
    // A negative capacity means no room: nothing is written, the count becomes 0 and the result is
    // still 0.
    ac = -1;
    EXPECT_EQ(atom_setformat(&ac, &av, "l", 1), 0);
    EXPECT_EQ(ac, 0);
}

TEST_F(AtomFormat, ListConversionsExpand)
{
    binbuf *b = binbuf_new();
    char *text = const_cast<char *>("x 1;");
    binbuf_text(b, &text, -1);
    long ac = 0;
    atom *av = nullptr;
    // 'b' inserts the atoms of a binbuf and 'p' parses a text in place. Three atoms from "x 1;"
    // and two from "y 2.5" make five out of two conversions.
    atom_setformat(&ac, &av, "bp", b, "y 2.5");
    EXPECT_EQ(described(av, ac), "sym:x long:1 semi sym:y float:2.5");
    sysmem_freeptr(av);
    // The format only reads the binbuf, so it is still the test's to free.
    freeobject(reinterpret_cast<object *>(b));
}

// '@' appends an attribute's whole value, cut to the room left; a missing attribute appends nothing.
TEST_F(AtomFormat, AttributeValuesExpand)
{
    Owner *source = new_owner();
    long values[] = {4, 5, 6};
    object_attr_setlong_array(source, gensym("list"), 3, values);
    long ac = 0;
    atom *av = nullptr;
    // '@' takes two arguments, the attribute's name and the object. They are used up even when the
    // attribute is missing, otherwise the arguments after them would shift.
    atom_setformat(&ac, &av, "l@l@", 1, gensym("list"), source, 2, gensym("nosuch"), source);
    EXPECT_EQ(described(av, ac), "long:1 long:4 long:5 long:6 long:2");
    sysmem_freeptr(av);
    std::vector<atom> out(3);
    // Room for 3 atoms: the 1 takes one place and the first two of the three values fill the rest,
    // so 6 is dropped.
    ac = 3;
    av = out.data();
    atom_setformat(&ac, &av, "l@", 1, gensym("list"), source);
    EXPECT_EQ(described(av, ac), "long:1 long:4 long:5");
    object_free(source);
}

TEST_F(AtomFormat, GetformatStopsWhenTheAtomsRunOut)
{
    const std::vector<atom> atoms = {long_atom(7), sym_atom("foo")};
    int64_t n = 0;
    symbol *s = nullptr;
    atom_getformat(2, const_cast<atom *>(atoms.data()), "ls", &n, &s);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(s, gensym("foo"));
    // Cleared so that the next call shows its effect: one atom serves the 'l', and the target of
    // the 's' must stay as it was.
    s = nullptr;
    atom_getformat(1, const_cast<atom *>(atoms.data()), "l s", &n, &s);
    EXPECT_EQ(s, nullptr);
}

TEST_F(AtomFormat, GetformatReadsNumbersFromSymbols)
{
    const std::vector<atom> atoms = {sym_atom("12"), sym_atom("abc"), float_atom(-2.7), long_atom(3)};
    // The integers start at -1, so the 0 read from "abc" is seen to be written and not left over.
    int64_t a = -1, b = -1, c = -1;
    double d = 0;
    // Conversion follows the letter, not the atom's type: the symbol "12" reads as 12, -2.7 is cut
    // towards zero to -2, and the integer 3 reads as 3.0. A symbol that is no number reads as 0
    // and is posted.
    atom_getformat(4, const_cast<atom *>(atoms.data()), "lxld", &a, &b, &c, &d);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, -2);
    EXPECT_EQ(d, 3.0);
    EXPECT_TRUE(was_posted("abc: bad number"));
}

TEST_F(AtomFormat, GetformatCountedConversionsTakeWhatIsLeft)
{
    const std::vector<atom> atoms = {long_atom(1), float_atom(2.5), long_atom(3)};
    // The 9s mark untouched places. 'F' asks for 4 values, the list has 3, and floats[3] keeps its
    // 9.
    float floats[4] = {9, 9, 9, 9};
    atom_getformat(3, const_cast<atom *>(atoms.data()), "F", 4, floats);
    EXPECT_EQ(floats[1], 2.5f);
    EXPECT_EQ(floats[3], 9.0f);
    int64_t first = 0;
    atom_getformat(3, nullptr, "l", &first);  // no atoms to read: integers read as 0
    EXPECT_EQ(first, 0);
}

TEST_F(AtomFormat, ArrayConvertersReportCutLists)
{
    std::vector<atom> atoms(2);
    const long values[] = {1, 2, 3};
    // Three values for two atoms: the first two are written before -1 reports the cut, so a caller
    // may use what fits.
    EXPECT_EQ(atom_setlong_array(2, atoms.data(), 3, values), -1);
    EXPECT_EQ(described(atoms.data(), 2), "long:1 long:2");
    double doubles[1] = {};
    EXPECT_EQ(atom_getdouble_array(2, atoms.data(), 1, doubles), -1);
    EXPECT_EQ(doubles[0], 1.0);
    // A null source with room for all its values is not an error.
    EXPECT_EQ(atom_setlong_array(2, atoms.data(), 2, nullptr), 0);
    // The slots start non-null, so the null read back shows that a slot was written for an atom
    // without an object.
    void *objects[2] = {&atoms, &atoms};
    EXPECT_EQ(atom_getobj_array(2, atoms.data(), 2, objects), 0);
    EXPECT_EQ(objects[0], nullptr);
}

TEST_F(AtomFormat, ParsingIntoACallerArrayStopsAtItsCapacity)
{
    std::vector<atom> out(2);
    long ac = 2;
    atom *av = out.data();
    // The text has three tokens and the array room for two; parsing keeps the first two.
    atom_setparse_flags(&ac, &av, "a b c", 0);
    EXPECT_EQ(described(av, ac), "sym:a sym:b");
    atom *made = nullptr;
    ac = 0;
    // A null array asks for a new one, which the caller frees. The comma becomes an atom of its
    // own although it touches the "a".
    atom_setparse_flags(&ac, &made, "a, b", 0);
    EXPECT_EQ(described(made, ac), "sym:a comma sym:b");
    sysmem_freeptr(made);
    ac = 0;
    made = nullptr;
    // An empty text makes no array at all, so there is nothing to free afterwards.
    atom_setparse_flags(&ac, &made, "", 0);
    EXPECT_EQ(ac, 0);
    EXPECT_EQ(made, nullptr);
}

TEST_F(AtomFormat, ParsingLongTokensMakesOneStringPerTextAndNoMore)
{
    // The count of the atoms is read first; the address sanitizer reports a string made for it and
    // left behind.
    long ac = 0;
    atom *av = nullptr;
    atom_setparse_flags(&ac, &av, "one \"two three\" 4", 8);
    // The checks below index three atoms, so a wrong count has to end the test here.
    ASSERT_EQ(ac, 3);
    EXPECT_TRUE(atomisstring(&av[0]));
    EXPECT_TRUE(atomisstring(&av[1]));
    EXPECT_EQ(av[2].type, AT_LONG);
    // Freeing the array does not free the string objects its atoms point to. They go first, while
    // the array can still be read.
    object_free(av[0].value.obj);
    object_free(av[1].value.obj);
    sysmem_freeptr(av);
}

}  // namespace
}  // namespace vorl::test
