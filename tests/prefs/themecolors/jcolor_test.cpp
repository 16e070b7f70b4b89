// jcolor_test.cpp: the theme-colour registry: its records found by id and label, the colours copied
// out of them, and every colour id the application's code asks for by name present from the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <vector>
#include <string>

#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "prefs/themecolors/jcolor_registry.h"
#include "support/files/json_text.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jcolor.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Makes colour records in the kernel's registry and reads them back by id, by label, through the
// id table and through the categorised listing, comparing components with a shared helper. The
// fixtures bring the objects up but do not empty the registry between tests, so the tests make
// their records under ids of their own beginning with "test_". The plain fixture serves for
// records and listings. The other one also attaches a counting client to the id table, and its
// counter must be attached before a change is made and detached before it is freed.
void expect_colour(const t_jrgba &c, const t_jrgba &wanted)
{
    EXPECT_DOUBLE_EQ(c.red, wanted.red);
    EXPECT_DOUBLE_EQ(c.green, wanted.green);
    EXPECT_DOUBLE_EQ(c.blue, wanted.blue);
    EXPECT_DOUBLE_EQ(c.alpha, wanted.alpha);
}

// The records are objects: the kernel's objects come up first.
class ThemeColours : public ::testing::Test {
protected:
    void SetUp() override { objects_up(); }
};

TEST_F(ThemeColours, GetColorCopiesTheOffColourOnlyWhenTheRecordHasOne)
{
    const t_jrgba on{0.1, 0.2, 0.3, 0.4};
    const t_jrgba off{0.5, 0.6, 0.7, 0.8};
    // Nine lies outside the 0 to 1 range of a component, so an output still reading 9 shows that
    // the call did not write to it.
    const t_jrgba untouched{9, 9, 9, 9};
    jcolor_new(gensym("test_twostate"), &on, &off, 0, nullptr, nullptr, nullptr);
    jcolor_new(gensym("test_single"), &on, nullptr, JCOLOR_FLAG_NO_OFFCOLOR, nullptr, nullptr, nullptr);
    const struct {
        const char *id;
        long result;
        t_jrgba rgba;
        t_jrgba second;
    } cases[] = {
        {"test_twostate", 0, on, off},
        {"test_single", 0, on, untouched},
        {"test_nosuchcolour", -1, untouched, untouched},
    };
    // For "test_single" the call answers 0, writes 0.1, 0.2, 0.3, 0.4 to the first output and
    // leaves the second at 9. For the unknown id it answers -1 and leaves both at 9.
    for (const auto &c : cases) {
        t_jrgba rgba = untouched;
        t_jrgba second = untouched;
        EXPECT_EQ(jcolor_getcolor(gensym(c.id), &rgba, &second), c.result) << c.id;
        expect_colour(rgba, c.rgba);
        expect_colour(second, c.second);
        // Both outputs may be null. The answer stays the same, so the call also serves to ask
        // whether an id exists.
        EXPECT_EQ(jcolor_getcolor(gensym(c.id), nullptr, nullptr), c.result);
    }
}

TEST_F(ThemeColours, LabelsAreASecondKeyButNotForGetColor)
{
    const t_jrgba on{1, 0, 0, 1};
    // After the flags come the label, the category and the visibility, in that order.
    t_jcolor *made = jcolor_new(gensym("test_labelled"), &on, nullptr, 1, "Test Label", "Patching", "essential");
    EXPECT_EQ(jcolor_lookup(gensym("test_labelled")), made);
    EXPECT_EQ(jcolor_lookup_label(gensym("Test Label")), made);
    // Ids and labels are separate keys: the id lookup does not fall back to labels, and neither
    // does jcolor_getcolor.
    EXPECT_EQ(jcolor_lookup(gensym("Test Label")), nullptr);
    EXPECT_EQ(jcolor_getcolor(gensym("Test Label"), nullptr, nullptr), -1);
    // Symbols are compared by address here and throughout these tests, which relies on gensym
    // answering the same symbol for the same text.
    EXPECT_EQ(made->visibility, gensym("essential"));
}

// A record made again under its id replaces the old one, whose label entry must not be left pointing at
// the record that went.
TEST_F(ThemeColours, ARecordMadeAgainReplacesTheOldOneUnderBothKeys)
{
    const t_jrgba first{0, 0, 1, 1};
    const t_jrgba second{0, 1, 0, 1};
    jcolor_new(gensym("test_remade"), &first, nullptr, 1, "Test Old Label", nullptr, nullptr);
    // The second record has another label as well as another colour, so the old label can be asked
    // for on its own and must lead nowhere.
    t_jcolor *again = jcolor_new(gensym("test_remade"), &second, nullptr, 1, "Test New Label", nullptr, nullptr);
    EXPECT_EQ(jcolor_lookup(gensym("test_remade")), again);
    EXPECT_EQ(jcolor_lookup_label(gensym("Test Old Label")), nullptr);
    EXPECT_EQ(jcolor_lookup_label(gensym("Test New Label")), again);
    expect_colour(again->oncolor, second);
}

TEST_F(ThemeColours, TwoCategoriesAreStoredUnderTheirListedNames)
{
    // Two category names are exchanged for others when the record is made; "Toolbar" stands for
    // the names that pass through unchanged.
    const struct {
        const char *given;
        const char *stored;
    } cases[] = {{"Vorl Window", "Vorl Console"}, {"Zarn", "Zarn Theme Colors"}, {"Toolbar", "Toolbar"}};
    for (const auto &c : cases) {
        // The three rounds use one id, so the second and third remake the record, and the category
        // checked has to be the newly given one.
        const t_jcolor *made = jcolor_new(gensym("test_category"), nullptr, nullptr, 1, nullptr, c.given, nullptr);
        EXPECT_EQ(made->category, gensym(c.stored)) << c.given;
        // Without an on colour the record starts as opaque black: 0, 0, 0 with an alpha of 1.
        expect_colour(made->oncolor, {0, 0, 0, 1});
    }
    // A null id makes no record.
    EXPECT_EQ(jcolor_new(nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(ThemeColours, EveryIdTheCodeAsksForHasARecord)
{
    std::ifstream ids(VORL_TEST_DATA_DIR "/prefs/theme_colour_ids.txt");
    ASSERT_TRUE(ids);
    std::string id;
    int count = 0;
    // The list holds one id to a line. The first id without a record ends the test, since the
    // checks after it would read through a null pointer.
    while (std::getline(ids, id)) {
        const t_jcolor *c = jcolor_lookup(gensym(id.c_str()));
        ASSERT_NE(c, nullptr) << id;
        EXPECT_EQ(c->id, gensym(id.c_str()));
        ++count;
    }
    // An empty or badly shortened list would pass the loop without testing much, so the number of
    // ids read is checked too.
    EXPECT_GT(count, 100);
}

// A client of the id table that counts the "color_modified" notifications of each id.
struct Counter {
    // The object header comes first, so a pointer to the allocated object is also a pointer to the
    // Counter.
    object ob;
    // Points to the fixture's map instead of holding one, because object_alloc knows the class by
    // its size and would not construct a C++ member.
    std::map<std::string, int> *heard;
};

// The table passes the id of the changed colour as data, which is why it can be cast to a symbol.
// Messages other than "color_modified" are not counted.
void counter_notify(Counter *x, symbol *, symbol *message, void *, void *data)
{
    if (message == gensym("color_modified"))
        ++(*x->heard)[static_cast<symbol *>(data)->name];
}

class Notifications : public ::testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        // The class is made and registered once for the process, on the first SetUp; later tests
        // reuse the pointer.
        static vorlclass *const c = [] {
            vorlclass *made = class_new("jcolorcounter", nullptr, nullptr, sizeof(Counter), nullptr, 0);
            class_addmethod(made, vorl::as_method(counter_notify), "notify", AT_DIRECT, 0);
            class_register(_common_symbols->s_nobox, made);
            return made;
        }();
        counter_ = static_cast<Counter *>(object_alloc(c));
        // Set before the attachment below, because a notification writes through this pointer.
        counter_->heard = &heard_;
        // Clients attach to the id table, which is also bound to "jcolor_id2color".
        jcolor_initclass();
        auto *table = static_cast<object *>(gensym("jcolor_id2color")->thing);
        // The attachment answers the object found under the registered name. Comparing it with the
        // one bound to the symbol shows that both names lead to the same table.
        ASSERT_EQ(object_attach(_common_symbols->s_nobox, vorl::prefs::jcolor_idtable_name(), &counter_->ob), table);
    }
    void TearDown() override
    {
        // Detached before it is freed, so the table keeps no client that has gone.
        object_detach(_common_symbols->s_nobox, vorl::prefs::jcolor_idtable_name(), &counter_->ob);
        object_free(counter_);
    }
    // An id that was never notified reads as 0, because the map's index operator adds a missing
    // entry with that value.
    int heard(const char *id) { return heard_[id]; }

    Counter *counter_ = nullptr;
    std::map<std::string, int> heard_;
};

TEST_F(Notifications, OneChangeNotifiesOnceBySetColorAndTwiceFromAThemeEntry)
{
    const t_jrgba on{0.2, 0.2, 0.2, 1}, off{0.4, 0.4, 0.4, 1};
    jcolor_new(gensym("test_notified"), &on, &off, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(heard("test_notified"), 0) << "jcolor_new notifies nobody";
    // The off colour is passed as the new on colour here; what matters is the count, which goes
    // from 0 to 1.
    EXPECT_EQ(jcolor_setcolor(gensym("test_notified"), &off, nullptr), 0);
    EXPECT_EQ(heard("test_notified"), 1);
    EXPECT_EQ(jcolor_setcolor(gensym("test_notified"), nullptr, nullptr), 0) << "notifies even with nothing given";
    EXPECT_EQ(heard("test_notified"), 2);
    _dictionary *entry = json_dictionary(R"({"id": "test_notified", "oncolor": [1.0, 0.0, 0.0]})");
    jcolor_fromdictionary(entry, 0);
    // Entered as a theme entry, with 0, the dictionary raises the count by two, from 2 to 4.
    EXPECT_EQ(heard("test_notified"), 4);
    jcolor_fromdictionary(entry, 1);
    EXPECT_EQ(heard("test_notified"), 5) << "made from the interface file: once";
    // The entry served both calls above and still belongs to the test, which frees it.
    object_free(entry);
    // Makes the record again as jcolor_new would, but with one notification: 5 becomes 6.
    jcolor_newnotify(gensym("test_notified"), &on, nullptr, 1, nullptr, nullptr, nullptr);
    EXPECT_EQ(heard("test_notified"), 6);

    // An unknown id changes and notifies nothing.
    EXPECT_EQ(jcolor_setcolor(gensym("test_notified_unknown"), &on, nullptr), -1);
    EXPECT_EQ(jcolor_lookup(gensym("test_notified_unknown")), nullptr);
    EXPECT_EQ(heard("test_notified_unknown"), 0);
}

TEST_F(ThemeColours, SetColorReplacesTheOffColourOnlyWhereTheRecordHasOne)
{
    const t_jrgba on{0.1, 0.1, 0.1, 1}, off{0.2, 0.2, 0.2, 1}, red{1, 0, 0, 1}, green{0, 1, 0, 1};
    jcolor_new(gensym("test_set_twostate"), &on, &off, 0, nullptr, nullptr, nullptr);
    jcolor_new(gensym("test_set_single"), &on, nullptr, JCOLOR_FLAG_NO_OFFCOLOR, nullptr, nullptr, nullptr);
    for (const char *id : {"test_set_twostate", "test_set_single"}) {
        ASSERT_EQ(jcolor_setcolor(gensym(id), &red, &green), 0) << id;
        // Null colours are accepted and leave the stored ones alone, so red and green from the
        // line before must still be there below.
        ASSERT_EQ(jcolor_setcolor(gensym(id), nullptr, nullptr), 0) << id;
    }
    expect_colour(jcolor_lookup(gensym("test_set_twostate"))->oncolor, red);
    expect_colour(jcolor_lookup(gensym("test_set_twostate"))->offcolor, green);
    expect_colour(jcolor_lookup(gensym("test_set_single"))->oncolor, red);
    // The record was made without an off colour, and the green offered to it was not taken, so its
    // off colour is still all zeros.
    expect_colour(jcolor_lookup(gensym("test_set_single"))->offcolor, {0, 0, 0, 0});
    // Components are held to 0 to 1.
    const t_jrgba wild{2.0, -1.0, 0.5, 7.0};
    ASSERT_EQ(jcolor_setcolor(gensym("test_set_single"), &wild, nullptr), 0);
    // 2.0 and 7.0 come down to 1, -1.0 comes up to 0 and 0.5 stays.
    expect_colour(jcolor_lookup(gensym("test_set_single"))->oncolor, {1, 0, 0.5, 1});
}

TEST_F(ThemeColours, RecordsAreJcolorObjectsOwnedByTheBoundIdTable)
{
    const t_jrgba on{0, 0, 1, 1};
    t_jcolor *made = jcolor_new(gensym("test_owned"), &on, nullptr, 1, "Test Owned", nullptr, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(object_classname(made), gensym("jcolor"));
    object *held = nullptr;
    // The table is reached through the symbol it is bound to, and the lookup answers 0 when the id
    // is found.
    ASSERT_EQ(hashtab_lookup(static_cast<_hashtab *>(gensym("jcolor_id2color")->thing), gensym("test_owned"), &held), 0);
    EXPECT_EQ(held, &made->ob);
    // Made again, the record is the same object, so the label table never holds a freed one.
    EXPECT_EQ(jcolor_new(gensym("test_owned"), &on, nullptr, 1, "Test Owned Again", nullptr, nullptr), made);
    EXPECT_EQ(jcolor_lookup_label(gensym("Test Owned")), nullptr);
    EXPECT_EQ(jcolor_lookup_label(gensym("Test Owned Again")), made);
    long count = 0;
    symbol **ids = nullptr;
    ASSERT_EQ(jcolor_getnames(&count, &ids), 0);
    // Remaking a record must not list its id twice.
    EXPECT_EQ(std::count(ids, ids + count, gensym("test_owned")), 1);
    // The array of ids is the caller's to free; the symbols in it are not.
    sysmem_freeptr(ids);
}

// The keys of a dictionary, in order.
std::vector<std::string> keys_of(_dictionary *d)
{
    long count = 0;
    symbol **keys = nullptr;
    // The names are copied into strings before the keys are given back, so the result stays valid
    // after the dictionary is freed.
    dictionary_getkeys_ordered(d, &count, &keys);
    std::vector<std::string> names;
    for (long i = 0; i < count; ++i)
        names.emplace_back(keys[i]->name);
    dictionary_freekeys(d, count, keys);
    return names;
}

TEST_F(ThemeColours, CategorisedLabelsListTheShownColoursSortedWithTheThemeColoursLast)
{
    const t_jrgba on{0, 0, 0, 1};
    const struct {
        // The rows differ in what decides a listing: two labels given out of order, a hidden
        // record, the category "Unused", records with no visibility and one with no label.
        const char *id, *label, *category, *visibility;
    } made[] = {
        {"test_cat_b", "Test B", "Patching", "essential"},
        {"test_cat_a", "Test A", "Patching", "essential"},
        {"test_cat_theme", "Test Theme", "Vorl Theme Colors", "essential"},
        {"test_cat_zzz", "Test Zzz", "Zzz Test Category", "essential"},
        {"test_cat_hidden", "Test Hidden", "Patching", "hidden"},
        {"test_cat_unused", "Test Unused", "Unused", nullptr},
        {"test_cat_plain", "Test Plain", "Toolbar", nullptr},
        {"test_cat_nolabel", nullptr, "Toolbar", "essential"},
    };
    for (const auto &m : made)
        jcolor_new(gensym(m.id), &on, nullptr, 1, m.label, m.category, m.visibility);
    for (long essential : {0L, 1L}) {
        _dictionary *d = jcolor_get_categorized_labels(essential);
        ASSERT_NE(d, nullptr);
        const std::vector<std::string> categories = keys_of(d);
        ASSERT_FALSE(categories.empty());
        EXPECT_EQ(categories.back(), "Vorl Theme Colors") << essential;
        // The last key is left out of the order check: "Zzz Test Category" sorts after "Vorl Theme
        // Colors", so the full listing as a whole is not in order.
        EXPECT_TRUE(std::is_sorted(categories.begin(), categories.end() - 1)) << essential;
        EXPECT_EQ(std::count(categories.begin(), categories.end(), "Unused"), 0);
        // The essential listing is expected to lack this category although its record is marked
        // essential, while "Patching" stays in both listings.
        EXPECT_EQ(std::count(categories.begin(), categories.end(), "Zzz Test Category"), essential ? 0 : 1);
        _dictionary *patching = nullptr;
        ASSERT_EQ(dictionary_getdictionary(d, gensym("Patching"), reinterpret_cast<object **>(&patching)), 0);
        const std::vector<std::string> labels = keys_of(patching);
        EXPECT_TRUE(std::is_sorted(labels.begin(), labels.end()));
        EXPECT_EQ(std::count(labels.begin(), labels.end(), "Test A"), 1);
        EXPECT_EQ(std::count(labels.begin(), labels.end(), "Test Hidden"), 0);
        const char *text = nullptr;
        // Within a category the key is the label and the value is the colour's id, as text.
        EXPECT_EQ(dictionary_getstring(patching, gensym("Test A"), &text), 0);
        EXPECT_STREQ(text, "test_cat_a");
        _dictionary *toolbar = nullptr;
        // The essential listing may have no "Toolbar" at all, so its absence is accepted there and
        // required not to happen in the full one.
        const bool has_toolbar =
            dictionary_getdictionary(d, gensym("Toolbar"), reinterpret_cast<object **>(&toolbar)) == 0;
        if (!essential) {
            ASSERT_TRUE(has_toolbar);
            EXPECT_TRUE(dictionary_hasentry(toolbar, gensym("Test Plain")));
        } else if (has_toolbar) {
            EXPECT_FALSE(dictionary_hasentry(toolbar, gensym("Test Plain")));
        }
        // Frees the outer dictionary alone; the category dictionaries and the text were obtained
        // from it and are not used after this.
        object_free(d);
    }
}

}  // namespace
}  // namespace vorl::test
