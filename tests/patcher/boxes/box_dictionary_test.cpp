// The box dictionary: the keys a box writes, defaults left out, pound arguments frozen as typed, and
// attributes frozen by name at the value they had when the box became ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "patcher/boxes/jbox_dictionary.h"
#include "patcher/interface/interface_jboxview.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_versions.h"
#include "patcher/support/patcher_test_support.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::free_patcher;
using vorl::test::make_box;
using vorl::test::make_box_from;
using vorl::test::make_patcher;
using vorl::test::test_box;

// Gives the patcher the arguments a loader gives an abstraction made with the argument 12: padded, so
// that "#0" is the patcher's own number and "#1" is 12.
void give_argument_twelve(_jpatcher *p)
{
    // The ASSERT below ends only this helper, not the test that called it. A test that goes on
    // after a failed store sees "#1" without a value, so look at this failure first.
    atom twelve;
    atom_setlong(&twelve, 12);
    atom padded[10];
    short count = 0;
    argpad(1, &twelve, &count, padded);
    ASSERT_EQ(object_addattr_atoms(p, "arguments", _common_symbols->s_atom, 0, count, padded), 0);
}

// Builds a new dictionary on each call, so a test can write one box twice and compare the results.
// The caller owns what comes back and ends it with object_free.
_dictionary *written(test_box *box)
{
    _dictionary *d = dictionary_new();
    jbox_appendtodictionary(&box->box, d);
    return d;
}

// Gives each test a patcher of its own. The tests free the dictionaries they make and, with one
// exception, leave their boxes to the patcher. gtest runs TearDown even when the ASSERT in SetUp
// fails, so free_patcher can be handed a null patcher.
class BoxDictionaryTest : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::patcher_up();
        patcher = make_patcher();
        ASSERT_NE(patcher, nullptr);
    }
    void TearDown() override { free_patcher(patcher); }
    _jpatcher *patcher = nullptr;
};

// The box gets a text and nothing else, so what is written beyond the text comes from the box
// itself. The first three keys are checked in order; the attributes after them are sorted first,
// because their order is not part of what is promised here.
TEST_F(BoxDictionaryTest, ABoxAtItsDefaultsWritesItsKeysAndNoFontOrColour)
{
    _dictionary *given = dictionary_new();
    dictionary_appendstring(given, gensym("text"), "hello there");
    test_box *box = make_box_from(patcher, "testtextbox", given);
    ASSERT_NE(box, nullptr);
    _dictionary *d = written(box);
    std::vector<std::string> keys = vorl::test::ordered_keys(d);
    // Guards the iterators below: begin() + 3 would run past the end of a shorter list.
    ASSERT_GE(keys.size(), 3u);
    EXPECT_EQ((std::vector<std::string>(keys.begin(), keys.begin() + 3)),
              (std::vector<std::string>{"vorlclass", "text", "patching_rect"}));
    std::vector<std::string> attributes(keys.begin() + 3, keys.end());
    std::sort(attributes.begin(), attributes.end());
    EXPECT_EQ(attributes, (std::vector<std::string>{"id", "numinlets", "numoutlets", "outlettype"}))
        << "attributes at their defaults and those inherited (font, colour) are left out";
    // The string is borrowed from the dictionary, so it is compared before d is freed.
    const char *text = nullptr;
    dictionary_getstring(d, gensym("text"), &text);
    EXPECT_STREQ(text, "hello there");
    object_free(d);
    object_free(given);
}

// Sets some attributes away from their defaults and leaves others alone, then checks both halves:
// the changed ones have a key, the untouched ones have none. A second write after a change shows
// that the keys follow the box's present state.
TEST_F(BoxDictionaryTest, NamesPresentationAndChangedAttributesAreWritten)
{
    test_box *box = make_box(patcher, "testbox", "@patching_rect 1 2 30 40");
    ASSERT_NE(box, nullptr);
    object_attr_setsym(box, gensym("varname"), gensym("knob"));
    object_attr_setsym(box, gensym("hint"), gensym("turn me"));
    object_attr_setlong(box, gensym("presentation"), 1);
    object_attr_setlong(box, gensym("hidden"), 1);
    _dictionary *d = written(box);
    for (const char *key : {"hint", "varname", "presentation_rect", "presentation", "hidden"})
        EXPECT_TRUE(dictionary_hasentry(d, gensym(key))) << key;
    EXPECT_FALSE(dictionary_hasentry(d, gensym("background"))) << "still at its default";
    EXPECT_FALSE(dictionary_hasentry(d, gensym("annotation"))) << "no annotation";
    // presentation_rect depends on the presentation flag: with the flag back at 0 the key is gone
    // from a fresh dictionary, though it was in the one written before.
    object_attr_setlong(box, gensym("presentation"), 0);
    _dictionary *again = written(box);
    EXPECT_FALSE(dictionary_hasentry(again, gensym("presentation_rect")));
    object_free(again);
    object_free(d);
}

// Box views that show a contained view in one box, whose keys they write as "view".
class ContainedViews final : public interface_jboxview {
public:
    // The constructor installs the object as the box view interface and keeps the one it replaced;
    // the destructor puts that one back. shown_ is declared before previous_ and so is set first,
    // which means the object already knows its box when it is installed. Copying is deleted
    // because a copy's destructor would also reset the interface.
    explicit ContainedViews(object *shown) : shown_(shown), previous_(set_jboxview_interface(this)) {}
    ~ContainedViews() override { set_jboxview_interface(previous_); }
    ContainedViews(const ContainedViews &) = delete;
    ContainedViews &operator=(const ContainedViews &) = delete;
    // The only box answered with 1 is the one given to the constructor, compared by address. This
    // is what lets the test write a second box of the same class and expect no "view" key.
    long can_display_containingview(object *box) override { return box == shown_ ? 1 : 0; }
    void attributes_todictionary(object *, _dictionary *d) override
    {
        dictionary_appendsym(d, gensym("view"), gensym("contained"));
    }

private:
    object *shown_;
    interface_jboxview *previous_;
};

TEST_F(BoxDictionaryTest, ABoxShowingAContainedViewWritesItsKeysAfterItsNames)
{
    test_box *shown = make_box(patcher, "testbox", "@varname shown");
    test_box *plain = make_box(patcher, "testbox");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(plain, nullptr);
    // Lives to the end of the test body, so both boxes are written with this interface in place,
    // and the earlier one is back before TearDown frees the patcher.
    ContainedViews views(&shown->box.b_ob);
    _dictionary *d = written(shown);
    const std::vector<std::string> keys = vorl::test::ordered_keys(d);
    // Gives a key's place in the written order, or keys.size() when the key is absent. That is why
    // the ASSERT_LT against the size serves as the check that "view" was written at all.
    const auto at = [&](const char *key) { return std::find(keys.begin(), keys.end(), key) - keys.begin(); };
    ASSERT_LT(at("view"), static_cast<long>(keys.size()));
    EXPECT_GT(at("view"), at("varname"));
    EXPECT_LT(at("view"), at("patching_rect"));
    _dictionary *other = written(plain);
    EXPECT_FALSE(dictionary_hasentry(other, gensym("view"))) << "a box that shows no contained view";
    object_free(other);
    object_free(d);
}

// With the patcher's argument 12, a fontsize given as the symbol "#1" works as 12.0 in the box but
// is saved as the symbol "#1" again. It is not named in frozen_box_attributes, which is kept for
// attributes frozen by name.
TEST_F(BoxDictionaryTest, APoundArgumentIsUsedAndSavedAsTypedWithoutBeingListed)
{
    // Must come before the box is made, since the box looks up "#1" in the patcher's arguments
    // while it reads its dictionary.
    give_argument_twelve(patcher);
    _dictionary *given = dictionary_new();
    dictionary_appendsym(given, gensym("fontsize"), gensym("#1"));
    test_box *box = make_box_from(patcher, "testtextbox", given);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->box.fontsize, 12.0);
    _dictionary *d = written(box);
    symbol *saved = nullptr;
    EXPECT_EQ(dictionary_getsym(d, gensym("fontsize"), &saved), 0);
    // Comparing pointers is enough, because gensym gives one symbol for each name.
    EXPECT_EQ(saved, gensym("#1"));
    EXPECT_FALSE(dictionary_hasentry(d, gensym("frozen_box_attributes")));
    object_free(d);
    object_free(given);
}

// A box dictionary with the colour 0.25 0.25 0.25 1 frozen by name.
_dictionary *frozen_quarter_grey()
{
    // The caller frees the result. The key "color" holds the value and frozen_box_attributes holds
    // a list of attribute names, here one. In atoms_text form the colour reads "0.25 0.25 0.25 1".
    _dictionary *given = dictionary_new();
    atom colour[4];
    for (int i = 0; i < 4; ++i)
        atom_setfloat(colour + i, i == 3 ? 1.0 : 0.25);
    dictionary_appendatoms(given, gensym("color"), 4, colour);
    atom name;
    atom_setsym(&name, gensym("color"));
    dictionary_appendatoms(given, gensym("frozen_box_attributes"), 1, &name);
    return given;
}

// The colour is 0.25 grey when the box becomes ready and is then set to 0.5 grey. The written
// value must still be 0.25, and the name must be listed again so that the next load freezes it
// too.
TEST_F(BoxDictionaryTest, AnAttributeFrozenByNameKeepsItsValueAtReadinessAndIsListedAgain)
{
    _dictionary *given = frozen_quarter_grey();
    test_box *box = make_box_from(patcher, "testbox", given);
    ASSERT_NE(box, nullptr);
    object_attr_setparse(box, gensym("color"), "0.5 0.5 0.5 1.");
    _dictionary *d = written(box);
    long count = 0;
    atom *values = nullptr;
    // The count and the atoms are asserted before any atom is read; a failed lookup would leave
    // values null.
    ASSERT_EQ(dictionary_getatoms(d, gensym("color"), &count, &values), 0);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(atom_getfloat(values), 0.25) << "the value it had when it became ready";
    atom *listed = nullptr;
    ASSERT_EQ(dictionary_getatoms(d, gensym("frozen_box_attributes"), &count, &listed), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(atom_getsym(listed), gensym("color"));
    object_free(d);
    object_free(given);
}

// The atoms under a key, as text.
std::string atoms_text(_dictionary *d, const char *key)
{
    // Default stream formatting drops trailing zeros, so the float 1.0 reads "1", just like the
    // integer 1, and 0.25 reads "0.25". Expected texts are written in that form. An absent key
    // gives "<missing>", which differs from a key that holds no atoms and gives an empty string.
    long count = 0;
    atom *values = nullptr;
    std::string text;
    if (dictionary_getatoms(d, gensym(key), &count, &values) != 0)
        return "<missing>";
    for (long i = 0; i < count; ++i) {
        if (i)
            text += ' ';
        std::ostringstream value;
        if (atom_gettype(values + i) == AT_SYMBOL)
            value << atom_getsym(values + i)->name;
        else if (atom_gettype(values + i) == AT_FLOAT)
            value << atom_getfloat(values + i);
        else
            value << atom_getlong(values + i);
        text += value.str();
    }
    return text;
}

// Boxes written together read their class's flags once: a box whose own copy of an attribute is frozen
// still writes it frozen, and the boxes of its class beside it, before or after, do not.
TEST_F(BoxDictionaryTest, BoxesWrittenTogetherEachKeepTheirOwnFrozenAndChangedAttributes)
{
    // Three boxes of one class: one with a frozen colour that was changed later, one with a
    // changed colour that is not frozen, and one left at its default. Each has its own expected
    // text and its own expected listing, so a flag that leaked from one box to another would show
    // in either column.
    _dictionary *given = frozen_quarter_grey();
    test_box *frozen = make_box_from(patcher, "testbox", given);
    test_box *changed = make_box(patcher, "testbox");
    test_box *plain = make_box(patcher, "testbox");
    ASSERT_TRUE(frozen && changed && plain);
    object_attr_setparse(frozen, gensym("color"), "0.5 0.5 0.5 1.");
    object_attr_setparse(changed, gensym("color"), "0.5 0.5 0.5 1.");
    struct Written {
        test_box *box;
        const char *color;
        bool listed;
    };
    const Written each[] = {{frozen, "0.25 0.25 0.25 1", true}, {changed, "0.5 0.5 0.5 1", false}, {plain, "<missing>", false}};
    // The frozen box, index 0, is written first, last and in the middle, so that leaks in both
    // directions are covered.
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}};
    for (const std::vector<int> &order : orders) {
        // Made anew for each order, so what is remembered during one round of writing ends with
        // that round and each order starts afresh.
        const vorl::patcher::BoxWriting writing;
        for (int k : order) {
            _dictionary *d = written(each[k].box);
            EXPECT_EQ(atoms_text(d, "color"), each[k].color) << "box " << k << " written in place " << k;
            EXPECT_EQ(dictionary_hasentry(d, gensym("frozen_box_attributes")) != 0, each[k].listed) << "box " << k;
            object_free(d);
        }
    }
    object_free(given);
}

// The nested dictionary under instance_attributes gives the box attributes its class does not
// have. After loading they can be read from the box by name and carry the mark instanceattr. On
// writing they go back into the nested dictionary and not beside the ordinary keys.
TEST_F(BoxDictionaryTest, InstanceAttributesBecomeAttributesOfTheBoxAndAreWrittenBackUnderTheirKey)
{
    struct Case {
        const char *key;
        std::vector<atom> value;
        const char *text;
    };
    atom a[3];
    atom_setlong(a, 5);
    atom_setlong(a + 1, 7);
    atom_setsym(a + 2, gensym("x"));
    // One single value and one list of mixed types, so both shapes must survive the round trip: 5,
    // and 5 7 x.
    const Case cases[] = {{"speed", {a[0]}, "5"}, {"range", {a[0], a[1], a[2]}, "5 7 x"}};
    _dictionary *given = dictionary_new();
    _dictionary *instance = dictionary_new();
    for (const Case &c : cases)
        dictionary_appendatoms(instance, gensym(c.key), static_cast<long>(c.value.size()), const_cast<atom *>(c.value.data()));
    // From here the nested dictionary belongs to the outer one, so only given is freed at the end.
    dictionary_appenddictionary(given, gensym("instance_attributes"), reinterpret_cast<object *>(instance));
    test_box *box = make_box_from(patcher, "testbox", given);
    ASSERT_NE(box, nullptr);
    _dictionary *d = written(box);
    // Borrowed from d, and read only before d is freed.
    object *written_instance = nullptr;
    ASSERT_EQ(dictionary_getdictionary(d, gensym("instance_attributes"), &written_instance), 0);
    for (const Case &c : cases) {
        EXPECT_NE(object_attr_get(box, gensym(c.key)), nullptr) << c.key;
        EXPECT_EQ(object_attr_attr_getlong(box, gensym(c.key), gensym("instanceattr")), 1) << c.key;
        EXPECT_EQ(atoms_text(reinterpret_cast<_dictionary *>(written_instance), c.key), c.text) << c.key;
        EXPECT_FALSE(dictionary_hasentry(d, gensym(c.key))) << c.key << " is written only under its key";
    }
    test_box *plain = make_box(patcher, "testbox");
    _dictionary *none = written(plain);
    EXPECT_FALSE(dictionary_hasentry(none, gensym("instance_attributes"))) << "a box without any writes none";
    object_free(none);
    object_free(d);
    object_free(given);
}

// Two conditions must hold before such an attribute is written: the box is a placeholder, and the
// attribute carries its own "bogus" mark. The test writes once with the box flag off and once with
// it on, and the attribute without the mark stays out even then.
TEST_F(BoxDictionaryTest, APlaceholderWritesTheAttributesItKeepsForItsClass)
{
    test_box *box = make_box(patcher, "testbox");
    ASSERT_NE(box, nullptr);
    atom one;
    atom_setlong(&one, 1);
    atom value;
    atom_setsym(&value, gensym("kept"));
    ASSERT_EQ(object_addattr_atoms(box, "lost", _common_symbols->s_atom, 0x300, 1, &value), 0);
    // Puts the mark on the attribute "lost" itself, not on the box. "unmarked" is otherwise made
    // the same way, so the mark is the only difference between the two.
    object_attr_addattr_atoms(box, "lost", "bogus", _common_symbols->s_long, 0, 1, &one);
    ASSERT_EQ(object_addattr_atoms(box, "unmarked", _common_symbols->s_atom, 0x300, 1, &value), 0);
    _dictionary *before = written(box);
    EXPECT_FALSE(dictionary_hasentry(before, gensym("lost"))) << "only a placeholder writes them";
    box->box.bogus = 1;
    _dictionary *d = written(box);
    EXPECT_EQ(atoms_text(d, "lost"), "kept");
    EXPECT_FALSE(dictionary_hasentry(d, gensym("unmarked")));
    // The flag was set by hand on an ordinary box, so it is cleared before the patcher, and the
    // box with it, is taken down.
    box->box.bogus = 0;
    object_free(d);
    object_free(before);
}

// Copies the box's text out of the handle binbuf_totext fills. The copy goes by the returned size
// rather than by a terminator, and the handle is freed even if the call reports an error. A
// failure gives an empty string.
std::string box_text(test_box *box)
{
    char **text = nullptr;
    long size = 0;
    std::string result;
    if (binbuf_totext(box->box.text, &text, &size) == 0 && text)
        result.assign(*text, static_cast<size_t>(size));
    if (text)
        sysmem_freehandle(text);
    return result;
}

// "size #1" is shown as "size 12" in both of its cases. The patcher's save_frozen_text then
// decides what is saved: the typed text when it is 1, the shown text when it is 0. "size 3" has
// nothing to replace and is the same either way.
TEST_F(BoxDictionaryTest, TextWithPoundArgumentsShowsTheArgumentsAndIsSavedAsTyped)
{
    give_argument_twelve(patcher);
    struct Case {
        const char *typed;
        bool save_frozen_text;
        const char *shown;
        const char *saved;
    };
    const Case cases[] = {
        {"size #1", true, "size 12", "size #1"},
        {"size #1", false, "size 12", "size 12"},
        {"size 3", true, "size 3", "size 3"},
    };
    for (const Case &c : cases) {
        patcher->save_frozen_text = c.save_frozen_text ? 1 : 0;
        _dictionary *given = dictionary_new();
        dictionary_appendstring(given, gensym("text"), c.typed);
        test_box *box = make_box_from(patcher, "testtextbox", given);
        ASSERT_NE(box, nullptr) << c.typed;
        EXPECT_EQ(box_text(box), c.shown) << c.typed;
        // The attribute frozen_text is expected only where typing and display differ: present for
        // "size #1" against "size 12", absent for "size 3".
        EXPECT_EQ(object_attr_get(box, gensym("frozen_text")) != nullptr, std::string(c.typed) != c.shown) << c.typed;
        _dictionary *d = written(box);
        const char *saved = nullptr;
        dictionary_getstring(d, gensym("text"), &saved);
        EXPECT_STREQ(saved, c.saved) << c.typed;
        object_free(d);
        object_free(given);
        object_free(box);
    }
}

// A class whose colours had other defaults before the current interface.
vorlclass *legacy_class()
{
    // A static local set by a lambda, so the class is made once however many tests ask for it. Its
    // instances are the size of a t_jbox, which is what allows the cast in the test below.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("testlegacycolours", nullptr, nullptr, sizeof(t_jbox), nullptr, 0);
        const char *const legacy_defaults[][2] = {{"bgcolor", "0.5 0.5 0.5 1."}, {"textcolor", "0. 0. 0. 1."}, {"odd", "1"}};
        for (const auto &attribute : legacy_defaults) {
            class_addattr_parse(made, attribute[0], _common_symbols->s_atom, 0, "");
            class_attr_addattr_parse(made, attribute[0], "legacydefault", _common_symbols->s_atom, 0, attribute[1]);
        }
        // "odd" has a legacy default like the colours but is also marked as an exception, so
        // finding it in a box dictionary must not bring in the others. "plain" has neither mark.
        class_attr_addattr_parse(made, "odd", "legacyexception", _common_symbols->s_long, 0, "1");
        class_addattr_parse(made, "plain", _common_symbols->s_atom, 0, "");
        // Lists the attributes to be filled in, stored with the class under "legacydefaults". Only
        // the two colours are in it.
        _hashtab *table = hashtab_new(0);
        hashtab_storesym(table, gensym("bgcolor"), gensym("bgcolor"));
        hashtab_storesym(table, gensym("textcolor"), gensym("textcolor"));
        class_extra_store(made, gensym("legacydefaults"), reinterpret_cast<object *>(table));
        return made;
    }();
    return c;
}

// Older defaults are filled in when an older file is loading and the box dictionary has a key with
// a legacy default, or when the flags force it. With bgcolor given as 5, bgcolor stays 5 and
// textcolor becomes 0 0 0 1; with only "plain" and the flag, both colours are filled in.
TEST_F(BoxDictionaryTest, DictionariesFromOlderFilesGetTheOlderDefaultsOfTheirMissingAttributes)
{
    struct Case {
        const char *name;
        const char *file;     // the patcher dictionary being loaded; empty: none
        const char *key;      // the box dictionary's one key
        long flags;
        const char *textcolor;  // what the box dictionary then holds, "<missing>" for nothing
    };
    const Case cases[] = {
        {"no load in progress", "", "bgcolor", 0, "<missing>"},
        {"older file, a key with a legacy default", "@fileversion 1", "bgcolor", 0, "0 0 0 1"},
        {"current file", "@fileversion 1", "bgcolor", 0, "<missing>"},
        {"older file, no key with a legacy default", "@fileversion 1", "plain", 0, "<missing>"},
        {"older file, forced by the flags", "@fileversion 1", "plain", 1, "0 0 0 1"},
        {"older file, a key excepted", "@fileversion 1", "odd", 0, "<missing>"},
        {"older file, the key present already", "@fileversion 1", "textcolor", 0, "5"},
    };
    auto *box = static_cast<t_jbox *>(object_alloc(legacy_class()));
    for (const Case &c : cases) {
        _dictionary *file = *c.file ? dictionary_sprintf("%s", c.file) : nullptr;
        // The case's name picks this branch, so renaming the case changes what it tests. Its file
        // string is the same as the older files'; the modernui mark added here is what makes it
        // current.
        if (file && std::string(c.name) == "current file") {
            _dictionary *version = dictionary_new();
            dictionary_appendlong(version, gensym("modernui"), 1);
            dictionary_appenddictionary(file, gensym("appversion"), reinterpret_cast<object *>(version));
        }
        _dictionary *d = dictionary_new();
        dictionary_appendlong(d, gensym(c.key), 5);
        {
            // Marks file as the dictionary being loaded for this block only; null stands for no
            // load. The block closes before file is freed below, so the mark never points at a
            // freed dictionary.
            vorl::patcher::LoadingDictionary loading(file);
            jbox_processlegacydefaults(box, d, c.flags);
        }
        std::string text = atoms_text(d, "textcolor");
        EXPECT_EQ(text, c.textcolor) << c.name;
        if (std::string(c.textcolor) == "0 0 0 1") {
            EXPECT_EQ(atoms_text(d, "bgcolor"), c.key == std::string("bgcolor") ? "5" : "0.5 0.5 0.5 1") << c.name;
        }
        object_free(d);
        if (file)
            object_free(file);
    }
    object_free(box);
}

// The mark is asked for in two ways: on a dictionary given outright, and with null, which means
// the one being loaded. With null and no load in progress the answer is 1, whereas a dictionary
// without the mark answers 0.
TEST_F(BoxDictionaryTest, TheInterfaceMarkIsReadFromTheAppversionOfTheGivenOrLoadingDictionary)
{
    struct Case {
        const char *name;
        bool appversion;
        long modernui;  // -1: no entry
        long want;
    };
    const Case cases[] = {{"no appversion", false, -1, 0}, {"appversion without the mark", true, -1, 0},
                          {"marked 0", true, 0, 0}, {"marked 1", true, 1, 1}};
    EXPECT_EQ(jpatcher_dictionary_modernui(nullptr), 1) << "nothing is being loaded";
    for (const Case &c : cases) {
        _dictionary *d = dictionary_new();
        if (c.appversion) {
            _dictionary *version = dictionary_new();
            // A mark of 0 is stored as an entry, while -1 stores none, so "present but 0" and
            // "absent" are tested apart.
            if (c.modernui >= 0)
                dictionary_appendlong(version, gensym("modernui"), c.modernui);
            dictionary_appenddictionary(d, gensym("appversion"), reinterpret_cast<object *>(version));
        }
        EXPECT_EQ(jpatcher_dictionary_modernui(d), c.want) << c.name;
        {
            vorl::patcher::LoadingDictionary loading(d);
            EXPECT_EQ(jpatcher_dictionary_modernui(nullptr), c.want) << c.name << ", while it loads";
        }
        // The guard has gone out of scope, so the answer returns to 1 even after a dictionary that
        // answered 0.
        EXPECT_EQ(jpatcher_dictionary_modernui(nullptr), 1) << c.name << ", after the load";
        object_free(d);
    }
}

}  // namespace
