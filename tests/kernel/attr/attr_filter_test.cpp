// Attribute filters: clipping and scaling on the way in and out, types the clip filter leaves alone,
// the limit of a set filter, replacing and removing filters, and procedure filters.
#include "kernel/attr/attr_fixture.h"

namespace vorl::test {
namespace {

struct ClipCase {
    std::string name;
    // Kept as text and turned into a symbol inside the test, after SetUp has run.
    const char *type;
    AtomValue given;
    AtomValue stored;
};

class ClipSetFilter : public AttrTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipSetFilter, ClipsToTheRangeByTheAttributesType)
{
    const ClipCase &c = GetParam();
    void *attr = attribute_new("v", gensym(c.type), 0, nullptr, nullptr);
    // Range 0 to 1 with both limits switched on by the last two arguments.
    ASSERT_EQ(attr_addfilterset_clip(attr, 0.0, 1.0, 1, 1), 0);
    set_atoms(attr, nullptr, {c.given.make()});
    const std::vector<atom> got = get_atoms(attr, nullptr);
    ASSERT_EQ(got.size(), 1u);
    const atom expected = c.stored.make();
    // The type is compared too, because by number alone a long 1 and a float 1.0 would look the
    // same.
    EXPECT_EQ(got[0].type, expected.type);
    EXPECT_DOUBLE_EQ(atom_getfloat(&got[0]), atom_getfloat(&expected));
    object_free(attr);
}

// The attribute's type decides the outcome: 0.7 lies within the range, so a float keeps it, but a
// long attribute stores 0 because the fraction is cut off, not rounded. A symbol passes through
// unchanged.
INSTANTIATE_TEST_SUITE_P(Values, ClipSetFilter,
                         ::testing::Values(ClipCase{"long_above", "long", L(5), L(1)},
                                           ClipCase{"long_fraction_truncates", "long", F(0.7), L(0)},
                                           ClipCase{"long_below", "long", L(-3), L(0)},
                                           ClipCase{"float_inside", "float64", F(0.7), F(0.7)},
                                           ClipCase{"float_above", "float64", F(1.5), F(1.0)},
                                           ClipCase{"symbol_untouched", "symbol", S("high"), S("high")}),
                         CaseName());

TEST_F(AttrTest, AClipScaleFilterScalesOnSetAndUnscalesOnGet)
{
    void *attr = attribute_new("v", _common_symbols->s_float64, 0, nullptr, nullptr);
    // Scale 100 with limits 0 and 100. The limits apply to the scaled value: 0.5 is stored as 50
    // and read back as 0.5, while 2.0 becomes 200, is clipped to 100 and reads as 1.0. Clipping
    // before scaling would have let 2.0 through as 200.
    ASSERT_EQ(attr_addfilter_clip_scale(attr, 100.0, 0.0, 100.0, 1, 1), 0);
    auto *stored = static_cast<_attribute *>(attr);
    set_atoms(attr, nullptr, make_atoms({F(0.5)}));
    double raw = 0;
    // Copies the stored bytes directly, since a normal read would go through the get filter and
    // hide the scaling.
    std::memcpy(&raw, stored->data, sizeof raw);
    EXPECT_DOUBLE_EQ(raw, 50.0);
    EXPECT_EQ(doubles(get_atoms(attr, nullptr)), (std::vector<double>{0.5}));
    set_atoms(attr, nullptr, make_atoms({F(2.0)}));
    std::memcpy(&raw, stored->data, sizeof raw);
    EXPECT_DOUBLE_EQ(raw, 100.0);
    EXPECT_EQ(doubles(get_atoms(attr, nullptr)), (std::vector<double>{1.0}));
    object_free(attr);
}

TEST_F(AttrTest, AClipFiltersSettingsAreAttributes)
{
    void *attr = attribute_new("v", _common_symbols->s_long, 0, nullptr, nullptr);
    // The last two arguments switch the lower limit on and the upper one off; the upper value, 10,
    // is still kept and can be read below.
    attr_addfilterset_clip_scale(attr, 2.0, -1.0, 10.0, 1, 0);
    object *filter = attr_get_filterset(static_cast<_attr *>(attr));
    ASSERT_NE(filter, nullptr);
    // The type was not passed in; the filter takes it from the attribute it is attached to.
    EXPECT_EQ(object_attr_getsym(filter, gensym("type")), _common_symbols->s_long);
    EXPECT_DOUBLE_EQ(object_attr_getfloat(filter, gensym("scale")), 2.0);
    EXPECT_DOUBLE_EQ(object_attr_getfloat(filter, gensym("min")), -1.0);
    EXPECT_DOUBLE_EQ(object_attr_getfloat(filter, gensym("zaz")), 10.0);
    EXPECT_EQ(object_attr_getlong(filter, gensym("usemax")), 0);
    // Also not passed: the scaling form of the call turns this on itself.
    EXPECT_EQ(object_attr_getlong(filter, gensym("usescale")), 1);
    // The filter is not freed separately, as it was only borrowed from the attribute.
    object_free(attr);
}

TEST_F(AttrTest, ASetFilterPassesAtMost256AtomsAndLeavesTheCallersAlone)
{
    void *attr = attribute_new("v", _common_symbols->s_long, 0, nullptr, nullptr);
    attr_addfilterset_clip(attr, 0.0, 1.0, 1, 1);
    std::vector<atom> many(300, long_atom(5));
    set_atoms(attr, nullptr, many);
    // Of the 300 atoms the first 256 are stored and the other 44 dropped without an error. The
    // size comes back in the method's pointer result, hence the cast.
    EXPECT_EQ(reinterpret_cast<long>(object_method(attr, _common_symbols->s_getsize)), 256);
    EXPECT_EQ(atom_getlong(&many[0]), 5);
    object_free(attr);
}

TEST_F(AttrTest, ReplacingAndRemovingFiltersTakesEffect)
{
    void *attr = attribute_new("v", _common_symbols->s_long, 0, nullptr, nullptr);
    attr_addfilterset_clip(attr, 0.0, 1.0, 1, 1);
    // Takes the place of the first filter and does not chain with it: 5 becomes 3, where running
    // both would have given 1.
    attr_addfilterset_clip(attr, 0.0, 3.0, 1, 1);
    set_atoms(attr, nullptr, make_atoms({L(5)}));
    EXPECT_EQ(longs(get_atoms(attr, nullptr)), (std::vector<long>{3}));
    // A null filter removes the current one, and the next set stores 5 unclipped.
    EXPECT_EQ(attr_filterset(static_cast<_attr *>(attr), nullptr), 0);
    set_atoms(attr, nullptr, make_atoms({L(5)}));
    EXPECT_EQ(longs(get_atoms(attr, nullptr)), (std::vector<long>{5}));
    // A get filter changes only what is read. The stored 5 reads as 2 while the filter is there
    // and as 5 again once it is removed, with no new set in between.
    attr_addfilterget_clip(attr, 0.0, 2.0, 1, 1);
    EXPECT_EQ(longs(get_atoms(attr, nullptr)), (std::vector<long>{2}));
    attr_filterget(static_cast<_attr *>(attr), nullptr);
    EXPECT_EQ(longs(get_atoms(attr, nullptr)), (std::vector<long>{5}));
    object_free(attr);
}

TEST_F(AttrTest, AnObjectWithoutFilterMethodIsRefused)
{
    void *attr = attribute_new("v", _common_symbols->s_long, 0, nullptr, nullptr);
    void *not_a_filter = attribute_new("w", _common_symbols->s_long, 0, nullptr, nullptr);
    // An attribute object has no filter method, so it is refused and nothing is installed; it
    // remains the test's to free.
    EXPECT_EQ(attr_filterset(static_cast<_attr *>(attr), static_cast<object *>(not_a_filter)), VORL_ERR_GENERIC);
    EXPECT_EQ(attr_get_filterset(static_cast<_attr *>(attr)), nullptr);
    object_free(not_a_filter);
    object_free(attr);
}

// A procedure filter edits the atoms in place and returns 0; the count stays as it was given.
long doubled(void *, void *, long ac, atom *av)
{
    for (long i = 0; i < ac; ++i)
        atom_setlong(&av[i], atom_getlong(&av[i]) * 2);
    return 0;
}

TEST_F(AttrTest, AProcedureGetFilterRunsOnReadsOnly)
{
    Owner *x = new_owner();
    void *attr = object_attr_get(x, gensym("number"));
    // The filter goes on a clone added to this one object. On the class's own "number" it would
    // double the reads of every other owner in the later tests.
    void *own = object_clone(static_cast<object *>(attr));
    object_addattr(x, static_cast<object *>(own));
    ASSERT_EQ(attr_addfilterget_proc(own, as_method(doubled)), 0);
    object_attr_setlong(x, gensym("number"), 4);
    // The field holds the plain 4, so the filter did not run on the set; the read then gives 8.
    EXPECT_EQ(x->number, 4);
    EXPECT_EQ(object_attr_getlong(x, gensym("number")), 8);
    object_free(x);
}

}  // namespace
}  // namespace vorl::test
