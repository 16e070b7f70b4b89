// style_record_test.cpp: style records and tables: values by class key, equality at 8 bits, the saved
// form, lookups that see a patcher's own styles but not the library, unique names, merging loaded
// styles, pruning after a paste, and parent chains that would close a cycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prefs/styles/style_support.h"
#include "prefs/styles/style_values.h"
#include "prefs/styles/style_defaults.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/style.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Tests style records alone first, then the tables that hold them. The record tests build styles
// with style_with, query them through value_of or style_equal and free them by hand. The table
// tests hand styles to a patcher or to the library with style_store and look them up by name; a
// stored style is then left to its table, while one that was refused or never stored is freed by
// the test. value_of turns a failed query into an empty vector, so an undefined attribute can be
// compared with Numbers{}.
std::vector<double> value_of(t_style *s, const char *attribute, symbol *classname)
{
    long ac = 0;
    atom *av = nullptr;
    std::vector<double> values;
    // Zero means the value was found. On any other return the copy is skipped and the result stays
    // empty.
    if (style_getvalueof(s, gensym(attribute), gensym(attribute), classname, &ac, &av, nullptr) == 0)
        for (long i = 0; i < ac; ++i)
            values.push_back(atom_getfloat(av + i));
    sysmem_freeptr(av);
    return values;
}

using Numbers = std::vector<double>;

// Records are objects of the style class: the kernel's objects and the patcher classes come up first.
class StyleRecords : public ::testing::Test {
protected:
    // Only the side effects of styled_patcher are wanted here: it brings up the patcher classes
    // and the style class, and the patcher itself is dropped. The StyleTables tests make a patcher
    // of their own and so need no fixture.
    void SetUp() override { object_free(styled_patcher()); }
};

TEST_F(StyleRecords, AMultiStyleAnswersOnlyItsClassesAPlainOneItsDefaultForEvery)
{
    // The values of this style are filed under the class key "toggle" only, while those of the
    // plain style below are set without a class.
    t_style *multi = style_with("test_multi", {{"bgcolor", {1, 0, 0, 1}}}, gensym("toggle"));
    t_style *plain = style_with("test_plain", {{"bgcolor", {0, 1, 0, 1}}});
    // The multi style asked for "slider" must give nothing: it does not fall back on its "toggle"
    // values. The plain style gives the same green whichever class asks.
    const struct {
        t_style *style;
        const char *classname;
        Numbers wanted;
    } cases[] = {
        {multi, "toggle", {1, 0, 0, 1}},
        {multi, "slider", {}},
        {plain, "toggle", {0, 1, 0, 1}},
        {plain, "slider", {0, 1, 0, 1}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(value_of(c.style, "bgcolor", gensym(c.classname)), c.wanted) << c.style->name->name << " " << c.classname;
    EXPECT_EQ(value_of(plain, "fontsize", nullptr), Numbers{}) << "not defined";
    object_free(multi);
    object_free(plain);
}

TEST_F(StyleRecords, ColoursEqualAtEightBitsMakeEqualStyles)
{
    // On a 0 to 255 scale 0.4 is 102 and 0.401 is 102.3, while 0.6 is 153 and 0.599 is 152.7, so
    // both pairs round to the same byte. 0.5 is 127.5 but 0.51 is 130, a different byte. Single
    // numbers such as 12 and 13 are plain sizes and must differ.
    const struct {
        Numbers a, b;
        long equal;
    } cases[] = {
        {{0.4, 0.6, 0.2, 1}, {0.401, 0.599, 0.2, 1}, 1},
        {{0.5, 0.5, 0.5, 1}, {0.51, 0.5, 0.5, 1}, 0},
        {{12}, {12}, 1},
        {{12}, {13}, 0},
    };
    for (const auto &c : cases) {
        t_style *a = style_with("test_eq", {{"bgcolor", c.a}});
        t_style *b = style_with("test_eq", {{"bgcolor", c.b}});
        EXPECT_EQ(style_equal(a, b), c.equal) << c.a[0] << " / " << c.b[0];
        object_free(a);
        object_free(b);
    }
    t_style *a = style_with("test_eq", {{"bgcolor", {1, 0, 0, 1}}});
    // One defined attribute more is enough to make two styles unequal, even though the bgcolor
    // they share matches.
    t_style *more = style_with("test_eq", {{"bgcolor", {1, 0, 0, 1}}, {"fontsize", {10}}});
    EXPECT_EQ(style_equal(a, more), 0);
    object_free(a);
    object_free(more);
}

TEST_F(StyleRecords, TheSavedFormGroupsValuesByClassKeyAndReadsBack)
{
    t_style *s = style_with("test_saved", {{"bgcolor", {1, 0, 0, 1}}, {"fontsize", {14}}}, gensym("toggle"));
    // The parent is written straight into the field and no style of that name is stored, so the
    // round trip has to carry the parent as a bare name.
    s->parentstyle = gensym("test_parent");
    _dictionary *d = dictionary_new();
    style_appendtodictionary(s, d);
    // The group is reached through d and is not freed separately; freeing d at the end covers it.
    _dictionary *group = nullptr;
    ASSERT_EQ(dictionary_getdictionary(d, gensym("toggle"), reinterpret_cast<object **>(&group)), 0);
    EXPECT_TRUE(dictionary_hasentry(group, gensym("bgcolor")));
    symbol *parent = nullptr;
    dictionary_getsym(d, gensym("parentstyle"), &parent);
    EXPECT_EQ(parent, gensym("test_parent"));
    // The record read back is a separate object, which is why s, back and d are each freed below.
    t_style *back = style_fromdictionary(d);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name, gensym("test_saved"));
    // The multi flag has to survive the round trip, otherwise the values filed under "toggle"
    // would not be found by class.
    EXPECT_EQ(back->multi, 1);
    EXPECT_EQ(back->parentstyle, gensym("test_parent"));
    EXPECT_EQ(style_equal(s, back), 1);
    EXPECT_EQ(value_of(back, "fontsize", gensym("toggle")), Numbers{14});
    object_free(d);
    object_free(back);
    object_free(s);
}

TEST(StyleTables, APatcherSeesItsOwnAndFactoryStylesButNotTheLibrary)
{
    object *p = styled_patcher();
    t_style *library = style_with("test_library_only", {{"bgcolor", {1, 0, 0, 1}}});
    t_style *local = style_with("test_local", {{"bgcolor", {0, 0, 1, 1}}});
    // A null patcher selects the library, and a patcher object selects its own local table. The
    // lookups below use the same convention, except that they also accept a box and go through its
    // patcher.
    ASSERT_EQ(style_store(nullptr, library->name, library), 0);
    ASSERT_EQ(style_store(p, local->name, local), 0);
    object *box = styled_new("test_styled", p);
    EXPECT_EQ(style_lookup(box, gensym("test_library_only")), nullptr);
    EXPECT_EQ(style_lookup(nullptr, gensym("test_library_only")), library);
    EXPECT_EQ(style_lookup(box, gensym("test_local")), local);
    EXPECT_EQ(style_lookup(p, gensym("test_local")), local);
    // The separation holds both ways: a library lookup does not find a patcher's local style.
    EXPECT_EQ(style_lookup(nullptr, gensym("test_local")), nullptr);
    // A box naming a library style that was never merged reads as if it had no style.
    object_attr_setsym(box, _common_symbols->s_style, gensym("test_library_only"));
    // The global default is read at run time and compared component by component, so the test does
    // not depend on which colour it is.
    t_jrgba global{};
    ASSERT_EQ(vorl::prefs::style_getdefaultcolor(gensym("bgcolor"), &global), 0);
    EXPECT_EQ(numbers(box, "bgcolor"), (Numbers{global.red, global.green, global.blue, global.alpha}));
    long count = 0;
    symbol **names = nullptr;
    style_getnames(box, &count, &names);
    // The box already names the library style at this point, yet the list holds just the local
    // one.
    ASSERT_EQ(count, 1);
    EXPECT_EQ(names[0], gensym("test_local"));
    // The caller frees the array of names; the symbols in it are not freed.
    sysmem_freeptr(names);
    // The library outlives the patcher, so its style is taken out by hand; left in, it would still
    // be there for later tests in the same process.
    style_remove(nullptr, library->name, 0);
    object_free(box);
    object_free(p);
}

TEST(StyleTables, AUniqueNameSkipsTheLocalStylesItMeets)
{
    object *p = styled_patcher();
    object *toggle = styled_new("toggle", p);
    // Asking for a name does not claim it. Until a style is stored under it, the same call returns
    // the same symbol.
    symbol *first = style_makeuniquename(toggle, 0);
    const std::string text = first->name;
    ASSERT_EQ(text.substr(0, 6), "toggle");
    EXPECT_EQ(style_makeuniquename(toggle, 0), first) << "not reserved";
    t_style *taken = style_with(first->name, {{"fontsize", {9}}});
    style_store(p, first, taken);
    symbol *second = style_makeuniquename(toggle, 0);
    EXPECT_NE(second, first);
    // The first six characters are "toggle" and the rest is read as a number: if the first name
    // ended in 7, the second would have to end in 8.
    EXPECT_EQ(std::stol(std::string(second->name).substr(6)), std::stol(text.substr(6)) + 1);
    // With 1 as the second argument the name starts with "multi" instead of the class name.
    EXPECT_EQ(std::string(style_makeuniquename(toggle, 1)->name).substr(0, 5), "multi");
    object_free(toggle);
    object_free(p);
}

TEST(StyleTables, ALoadedStyleEqualToTheOneThereAddsNothingAndADifferentOneConflicts)
{
    object *p = styled_patcher();
    t_style *there = style_with("test_merge", {{"bgcolor", {1, 0, 0, 1}}});
    style_store(p, there->name, there);
    // The first colour equals the stored red and must merge silently; the second is green under
    // the same name and must be reported as a conflict.
    const struct {
        Numbers colour;
        long conflict;
    } cases[] = {{{1, 0, 0, 1}, 0}, {{0, 1, 0, 1}, 1}};
    for (const auto &c : cases) {
        t_style *incoming = style_with("test_merge", {{"bgcolor", c.colour}});
        _dictionary *d = dictionary_new();
        style_appendtodictionary(incoming, d);
        // The incoming record is gone before the merge, so the merge can work only from the
        // dictionary.
        object_free(incoming);
        long conflict = 0;
        style_mergetopatcher(p, d, &conflict);
        object_free(d);
        EXPECT_EQ(conflict, c.conflict);
        // The pointers are compared, so a replacement with equal values would fail too.
        EXPECT_EQ(style_lookup(p, gensym("test_merge")), there) << "the style there stays";
    }
    // A new name is added as a local style of the patcher.
    t_style *fresh = style_with("test_merge_new", {{"fontsize", {20}}});
    _dictionary *d = dictionary_new();
    style_appendtodictionary(fresh, d);
    object_free(fresh);
    long conflict = 0;
    style_mergetopatcher(p, d, &conflict);
    object_free(d);
    EXPECT_EQ(conflict, 0);
    t_style *added = style_lookup(p, gensym("test_merge_new"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->context, p);
    object_free(p);
}

TEST(StyleTables, APasteKeepsTheOlderUnusedStylesAndPrunesTheUnusedOnesItBrought)
{
    object *p = styled_patcher();
    t_style *older = style_with("test_older", {{"fontsize", {9}}});
    style_store(p, older->name, older);
    // The order matters: the older style is stored before the bracket opens and the pasted one
    // inside it. No box uses either, so only the time of arrival can tell them apart when the
    // bracket closes.
    jpatcher_prepastestyles(p);
    t_style *pasted = style_with("test_pasted", {{"fontsize", {10}}});
    style_store(p, pasted->name, pasted);
    jpatcher_postpastestyles(p);
    EXPECT_EQ(style_lookup(p, gensym("test_older")), older);
    EXPECT_EQ(style_lookup(p, gensym("test_pasted")), nullptr);
    // The mark is back at zero, so this paste leaves no trace that could shield the style from a
    // later pruning.
    EXPECT_EQ(older->pastemark, 0);
    // Without the paste bracket, unused styles all go.
    style_removeunused(p, 0);
    EXPECT_EQ(style_lookup(p, gensym("test_older")), nullptr);
    object_free(p);
}

TEST(StyleTables, AParentChainThatWouldCloseACycleIsRefused)
{
    object *p = styled_patcher();
    t_style *a = style_with("test_cycle_a", {});
    t_style *b = style_with("test_cycle_b", {});
    // b is stored while its parent is not yet in the table, which is accepted: a missing parent
    // closes no cycle.
    b->parentstyle = gensym("test_cycle_a");
    ASSERT_EQ(style_store(p, b->name, b), 0);
    ASSERT_EQ(style_store(p, a->name, a), 0);
    // The attribute call below takes no patcher argument, so the record itself names the patcher
    // its parents belong to.
    a->context = p;
    atom parent;
    atom_setsym(&parent, gensym("test_cycle_b"));
    // b already has a as its parent, so giving a the parent b would make the chain a, b, a. The
    // setter must report an error and leave the parent empty.
    EXPECT_NE(object_attr_setvalueof(a, gensym("parentstyle"), 1, &parent), 0);
    EXPECT_EQ(a->parentstyle, _common_symbols->s_empty);
    t_style *c = style_with("test_cycle_c", {});
    c->parentstyle = gensym("test_cycle_b");
    t_style *again = style_with("test_cycle_a", {});
    // The same cycle is tried by replacement: this record bears the name of a and has b as its
    // parent, so storing it would close the loop. The refusal returns -1, keeps the old a and
    // leaves the new record to the test, which frees it.
    again->parentstyle = gensym("test_cycle_b");
    EXPECT_EQ(style_store(p, again->name, again), -1);
    EXPECT_EQ(style_lookup(p, gensym("test_cycle_a")), a);
    object_free(c);
    object_free(again);
    object_free(p);
}

}  // namespace
}  // namespace vorl::test
