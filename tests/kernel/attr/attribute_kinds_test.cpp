// The attribute kinds: how each stores what it is set to and gives it back: conversions by type,
// caller arrays shorter than the value, offset arrays with and without a count, values per thread,
// the argument format, and a resize racing reads and writes.
#include "kernel/attr/attr_fixture.h"

#include <atomic>
#include <cstring>
#include <thread>

namespace vorl::test {
namespace {

// The type is kept as text and the values as AtomValue; the test body turns them into a symbol and
// atoms with gensym() and make().
struct ConversionCase {
    std::string name;
    const char *type;
    AtomValue given;
    AtomValue read;
};

class ValueConversion : public AttrTest, public ::testing::WithParamInterface<ConversionCase> {};

// Sets one atom, reads it back and compares type and value. The type check matters for cases such
// as float32_from_long, where a long 3 handed back unconverted has to fail against the float 3.0.
TEST_P(ValueConversion, StoresByTheTypeAndReadsBack)
{
    const ConversionCase &c = GetParam();
    void *attr = attribute_new("v", gensym(c.type), 0, nullptr, nullptr);
    // The owner is null because a value attribute stores its value in itself.
    set_atoms(attr, nullptr, {c.given.make()});
    const std::vector<atom> got = get_atoms(attr, nullptr);
    ASSERT_EQ(got.size(), 1u);
    const atom expected = c.read.make();
    EXPECT_EQ(got[0].type, expected.type);
    EXPECT_TRUE(atom_equal(&got[0], &expected)) << atom_string(&got[0]);
    object_free(attr);
}

// The narrow types wrap instead of clamping: 300 is 256 + 44, so a char keeps 44, and -1 has all
// eight bits set, which reads as 255. In the same way 0x100000005 leaves 5 in 32 bits and 0x10002
// leaves 2 in 16. An unknown type accepts the set but reads as a long 0.
INSTANTIATE_TEST_SUITE_P(Types, ValueConversion,
                         ::testing::Values(ConversionCase{"char_keeps_low_8_bits", "char", L(300), L(44)},
                                           ConversionCase{"char_reads_unsigned", "char", L(-1), L(255)},
                                           ConversionCase{"int32_keeps_low_32_bits", "int32", L(0x100000005), L(5)},
                                           ConversionCase{"long_from_float_truncates", "long", F(2.9), L(2)},
                                           ConversionCase{"atom_long_like_long", "atom_long", L(-7), L(-7)},
                                           ConversionCase{"float32_from_long", "float32", L(3), F(3.0)},
                                           ConversionCase{"float64_keeps_float", "float64", F(0.25), F(0.25)},
                                           ConversionCase{"symbol_keeps_symbol", "symbol", S("abc"), S("abc")},
                                           ConversionCase{"atom_keeps_whole_atom", "atom", F(1.5), F(1.5)},
                                           ConversionCase{"filepath_keeps_low_16_bits", "filepath", L(0x10002),
                                                          L(2)},
                                           ConversionCase{"unknown_type_reads_zero", "bogus", L(9), L(0)}),
                         CaseName());

// Without a type the attribute falls back to whole atoms, so before the first set it can return an
// atom of type AT_NONE, where a numeric type would have to return a number.
TEST_F(AttrTest, AValueAttributeWithoutTypeHoldsOneEmptyAtom)
{
    void *attr = attribute_new("plain", nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(object_method(attr, _common_symbols->s_gettype), _common_symbols->s_atom);
    EXPECT_EQ(reinterpret_cast<long>(object_method(attr, _common_symbols->s_getsize)), 1);
    const std::vector<atom> got = get_atoms(attr, nullptr);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, AT_NONE);
    object_free(attr);
}

TEST_F(AttrTest, AnUnknownTypeIsReportedWhenItsWidthIsNeeded)
{
    void *attr = attribute_new("odd", gensym("bogus"), 0, nullptr, nullptr);
    // Nothing was set or read yet: creating the attribute already needs the width of one value.
    EXPECT_TRUE(was_posted("attribute: unknown type 'bogus'"));
    object_free(attr);
}

TEST_F(AttrTest, ASetWithoutAtomsEmptiesAValueAttribute)
{
    void *attr = attribute_new("v", _common_symbols->s_long, 0, nullptr, nullptr);
    set_atoms(attr, nullptr, {});
    long ac = 0;
    // A pointer that is not null shows that the getter really writes null here; one that merely
    // left the output alone would fail. The count of 0 tells the getter that there is no caller
    // array behind it.
    atom *av = reinterpret_cast<atom *>(1);
    call_method(attr, _common_symbols->s_get, nullptr, &ac, &av);
    EXPECT_EQ(ac, 0);
    EXPECT_EQ(av, nullptr);
    object_free(attr);
}

// On entry, a count and pointer that are both set describe the caller's array. The getter fills
// it, lowers nothing else and allocates nothing, so there is no array to free afterwards.
TEST_F(AttrTest, ACallerArrayShorterThanTheValueGetsWhatFits)
{
    void *attr = attribute_new("v", _common_symbols->s_long, 0, nullptr, nullptr);
    // Five values against room for three: 1, 2 and 3 are copied, and the count stays 3 instead of
    // reporting the full 5.
    set_atoms(attr, nullptr, make_atoms({L(1), L(2), L(3), L(4), L(5)}));
    atom mine[3] = {};
    long ac = 3;
    atom *av = mine;
    call_method(attr, _common_symbols->s_get, nullptr, &ac, &av);
    EXPECT_EQ(ac, 3);
    EXPECT_EQ(av, mine);
    EXPECT_EQ(longs({mine, mine + 3}), (std::vector<long>{1, 2, 3}));
    object_free(attr);
}

// Growing from two values to four keeps 7 and 8 and adds two zeros; shrinking to one keeps just
// the 7. The int32 type makes the copy depend on the element width, not on the size of a long.
TEST_F(AttrTest, ResizingKeepsTheValuesThatFitAndAddsZeros)
{
    void *attr = attribute_new("v", _common_symbols->s_int32, 0, nullptr, nullptr);
    set_atoms(attr, nullptr, make_atoms({L(7), L(8)}));
    call_method(attr, gensym("size"), 4L);
    EXPECT_EQ(longs(get_atoms(attr, nullptr)), (std::vector<long>{7, 8, 0, 0}));
    call_method(attr, gensym("size"), 1L);
    EXPECT_EQ(longs(get_atoms(attr, nullptr)), (std::vector<long>{7}));
    object_free(attr);
}

// Resizing replaces the block the getter and setter use; without their mutex a reader could walk a
// block that was just freed, or past the end of a smaller one.
TEST_F(AttrTest, ResizingRacesReadsAndWritesSafely)
{
    void *attr = attribute_new("v", _common_symbols->s_long, 0, nullptr, nullptr);
    std::atomic<bool> done{false};
    std::thread resizer([&] {
        // The size runs through 1 to 64 again and again, so the block is both smaller and larger
        // than the 32 values written by the other thread.
        for (long i = 0; i < 2000; ++i)
            call_method(attr, gensym("size"), 1 + i % 64);
        // Set after the last resize; it is the signal that ends the loop below.
        done = true;
    });
    std::vector<atom> ones(32, long_atom(1));
    while (!done) {
        set_atoms(attr, nullptr, ones);
        // Values are either the ones written or the zeros added by growing. Any other number would
        // come from memory outside the current block.
        for (long v : longs(get_atoms(attr, nullptr)))
            EXPECT_TRUE(v == 0 || v == 1);
    }
    // The thread uses attr, so it has to end before the attribute is freed.
    resizer.join();
    object_free(attr);
}

TEST_F(AttrTest, ACloneHasItsOwnValue)
{
    void *attr = attribute_new("v", _common_symbols->s_long, 0, nullptr, nullptr);
    set_atoms(attr, nullptr, make_atoms({L(1), L(2)}));
    void *clone = object_clone(static_cast<object *>(attr));
    // The original changes after the cloning, in value and in length, so a clone sharing its block
    // would show the 9.
    set_atoms(attr, nullptr, make_atoms({L(9)}));
    EXPECT_EQ(longs(get_atoms(clone, nullptr)), (std::vector<long>{1, 2}));
    EXPECT_EQ(object_method(clone, _common_symbols->s_getname), gensym("v"));
    object_free(clone);
    object_free(attr);
}

TEST_F(AttrTest, AnOffsetAttributeReadsAndWritesOneValueInTheOwner)
{
    Owner *x = new_owner();
    // This attribute belongs to the class and is borrowed here, which is why only the object is
    // freed at the end.
    void *attr = object_attr_get(x, gensym("number"));
    // The attribute covers a single long in the owner, so the 12 is stored and the 13 is ignored.
    set_atoms(attr, x, make_atoms({L(12), L(13)}));
    EXPECT_EQ(x->number, 12);
    atom mine[4] = {};
    // Room for four is offered, and the count comes back as 1, the number of values actually
    // written.
    long ac = 4;
    atom *av = mine;
    call_method(attr, _common_symbols->s_get, x, &ac, &av);
    EXPECT_EQ(ac, 1);
    EXPECT_EQ(atom_getlong(&mine[0]), 12);
    // A set without atoms is refused here, whereas a value attribute is emptied by it: a field in
    // the owner can't hold "no value".
    EXPECT_EQ(attr_offset_set(x, static_cast<_attr_offset *>(attr), 0, mine), VORL_ERR_INVALID_PTR);
    object_free(x);
}

TEST_F(AttrTest, AnOffsetArrayWithoutCountPadsWithZeros)
{
    Owner *x = new_owner();
    // Filling the array with 9.0 first proves that the set itself writes the zeros; otherwise they
    // could be left over from allocation.
    std::fill(std::begin(x->values), std::end(x->values), 9.0);
    void *attr = object_attr_get(x, gensym("values"));
    set_atoms(attr, x, make_atoms({F(1.5), F(2.5)}));
    EXPECT_EQ(doubles(get_atoms(attr, x)), (std::vector<double>{1.5, 2.5, 0.0, 0.0}));
    object_free(x);
}

// The count lives in the owner beside the array. Two atoms set it to 2 and reads return just those
// two; six atoms are cut to the capacity, so it stops at 4 and nothing is written past the array.
TEST_F(AttrTest, AnOffsetArrayWithCountKeepsTheNumberSet)
{
    Owner *x = new_owner();
    void *attr = object_attr_get(x, gensym("list"));
    set_atoms(attr, x, make_atoms({L(4), L(5)}));
    EXPECT_EQ(x->list_count, 2);
    EXPECT_EQ(longs(get_atoms(attr, x)), (std::vector<long>{4, 5}));
    set_atoms(attr, x, make_atoms({L(1), L(2), L(3), L(4), L(5), L(6)}));
    EXPECT_EQ(x->list_count, 4);
    object_free(x);
}

TEST_F(AttrTest, AThreadSpecificValueIsInvisibleOnOtherThreads)
{
    void *attr = attribute_threadspecific_new("t", _common_symbols->s_long, 0, nullptr, nullptr);
    set_atoms(attr, nullptr, make_atoms({L(7)}));
    std::vector<atom> there;
    // The thread is joined in the same statement, so writing to "there" by reference is finished
    // before it is examined.
    std::thread([&] { there = get_atoms(attr, nullptr); }).join();
    ASSERT_EQ(there.size(), 1u);
    // A thread that never set the value gets one empty atom, not the 7 and not an empty result.
    EXPECT_EQ(there[0].type, AT_NONE);
    EXPECT_EQ(longs(get_atoms(attr, nullptr)), (std::vector<long>{7}));
    // The clone is made and read on the thread that set the 7, and carries that thread's value
    // along.
    void *clone = object_clone(static_cast<object *>(attr));
    EXPECT_EQ(longs(get_atoms(clone, nullptr)), (std::vector<long>{7}));
    object_free(clone);
    object_free(attr);
}

struct FormatCase {
    std::string name;
    long size;
    const char *format;
};

class ArgumentFormat : public AttrTest, public ::testing::WithParamInterface<FormatCase> {};

// Sets the size and asks for the format as atoms, which text_of() joins into one string for the
// comparison.
TEST_P(ArgumentFormat, NumbersOnePlaceholderPerValue)
{
    void *attr = attribute_new("v", _common_symbols->s_long, 0, nullptr, nullptr);
    call_method(attr, gensym("size"), GetParam().size);
    // A zero count and a null pointer make the method allocate the atoms, so the test frees them
    // below.
    long ac = 0;
    atom *av = nullptr;
    call_method(attr, gensym("getformat"), nullptr, &ac, &av);
    EXPECT_EQ(text_of({av, av + ac}), GetParam().format);
    sysmem_freeptr(av);
    object_free(attr);
}

// The format has between one and nine placeholders: size 0 still yields "$1", and size 12 stops at
// "$9".
INSTANTIATE_TEST_SUITE_P(Sizes, ArgumentFormat,
                         ::testing::Values(FormatCase{"empty", 0, "$1"}, FormatCase{"one", 1, "$1"},
                                           FormatCase{"three", 3, "$1 $2 $3"},
                                           FormatCase{"twelve_stops_at_nine", 12, "$1 $2 $3 $4 $5 $6 $7 $8 $9"}),
                         CaseName());

TEST_F(AttrTest, NamesAndTypesFallBackToTheirDefaults)
{
    void *attr = attribute_new("v", _common_symbols->s_long, 0, nullptr, nullptr);
    // The two fallbacks differ: giving ps_ as the type selects the atom type, while a null name
    // becomes ps_.
    call_method(attr, gensym("settype"), ps_);
    EXPECT_EQ(object_method(attr, _common_symbols->s_gettype), _common_symbols->s_atom);
    call_method(attr, gensym("setname"), nullptr);
    EXPECT_EQ(object_method(attr, _common_symbols->s_getname), ps_);
    object_free(attr);
}

TEST_F(AttrTest, SettingAMethodToNullRestoresTheKindsOwn)
{
    auto *attr = static_cast<_attr *>(attribute_new("v", _common_symbols->s_long, 0, nullptr, nullptr));
    // The kind's getter is remembered before it is replaced, since the restored one must be
    // exactly this function.
    const method own = attr->getter;
    call_method(attr, gensym("setmethod"), _common_symbols->s_get, as_method(method_true));
    // The field is compared and the getter not called, because method_true only serves as a
    // recognisable other function.
    EXPECT_EQ(attr->getter, as_method(method_true));
    call_method(attr, gensym("setmethod"), _common_symbols->s_get, nullptr);
    EXPECT_EQ(attr->getter, own);
    object_free(attr);
}

}  // namespace
}  // namespace vorl::test
