// Saved attribute values: "@name" arguments written into a dictionary, attributes set from a saved
// dictionary (what is skipped, what is reported, nothing left dirty), and the dictionaries written for
// saving, without defaults and sorted by name.
#include "kernel/attr/attr_fixture.h"

#include "vorl/atomarray.h"
#include "vorl/dictionary.h"

namespace vorl::test {
namespace {

symbol *sym(const char *text) { return gensym(text); }

// Copies the atoms out of the dictionary, so callers have nothing to free. Count and pointer start
// out empty, so a lookup that writes neither gives an empty vector.
std::vector<atom> stored(_dictionary *d, const char *key)
{
    long count = 0;
    atom *atoms = nullptr;
    dictionary_getatoms(d, sym(key), &count, &atoms);
    return {atoms, atoms + count};
}

// Walks the entry list itself, so the result shows the order in which the entries are stored. The
// tests for sorting rely on that.
std::vector<std::string> keys_in_order(_dictionary *d)
{
    std::vector<std::string> keys;
    for (linklistelem *e = d->entries->head; e; e = e->next)
        keys.push_back(static_cast<_dictionary_entry *>(e->obj)->key->name);
    return keys;
}

// An owner with value attributes of its own, each given the properties "save" 1 and "default".
Owner *saving_owner(std::initializer_list<const char *> names)
{
    Owner *x = new_owner();
    for (const char *name : names) {
        void *attr = attribute_new(name, _common_symbols->s_long, 0, nullptr, nullptr);
        // Properties are attributes of the attribute. "save" with a value other than 0 selects it
        // for saving, and "default" is what its value is compared with to leave it out.
        give_property(attr, "save", _common_symbols->s_long, {long_atom(1)});
        give_property(attr, "default", _common_symbols->s_long, {long_atom(0)});
        // From here on the attribute belongs to x: the tests free only the owner.
        object_addattr(x, static_cast<object *>(attr));
    }
    return x;
}

TEST_F(AttrTest, ArgumentsGoIntoADictionaryByName)
{
    _dictionary *d = dictionary_new();
    // The 9 stands before the first "@name" and belongs to none, so it is dropped. "@one" has one
    // atom and is stored as a plain value, "@two" has two and becomes an atom array, and "@none"
    // has no atoms and gets no entry.
    std::vector<atom> args = make_atoms({L(9), S("@one"), L(1), S("@two"), L(2), L(3), S("@none")});
    attr_args_dictionary(d, short(args.size()), args.data());
    EXPECT_EQ(keys_in_order(d), (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(dictionary_entryisatomarray(d, sym("one")));
    EXPECT_TRUE(dictionary_entryisatomarray(d, sym("two")));
    EXPECT_EQ(longs(stored(d, "two")), (std::vector<long>{2, 3}));
    object_free(d);
}

TEST_F(AttrTest, ASavedDictionarySetsWhatItMayAndLeavesNothingDirty)
{
    Owner *x = new_owner();
    // The attribute lies over Owner::number, so a value wrongly restored through it would show up
    // as a 5 in that field.
    auto *hidden = static_cast<_attr *>(
        attr_offset_new("hidden", _common_symbols->s_long, ATTR_NOT_RESTORED, nullptr, nullptr, offsetof(Owner, number)));
    object_addattr(x, &hidden->ob);
    // Adding the attribute sends a message of its own. It is cleared here so that only messages
    // from processing the dictionary are counted.
    x->heard->clear();
    _dictionary *d = dictionary_new();
    dictionary_appendlong(d, sym("hidden"), 5);
    dictionary_appendsym(d, sym("style"), sym("fancy"));
    dictionary_appendlong(d, sym("nosuch"), 1);
    dictionary_appendsym(d, sym("label"), sym("hello"));
    std::vector<atom> list = make_atoms({L(7), L(8), L(9)});
    dictionary_appendatoms(d, sym("list"), long(list.size()), list.data());
    // The result is 0 although some of the keys are skipped, so it does not tell whether each
    // entry was used.
    EXPECT_EQ(attr_dictionary_process(x, d), 0);
    EXPECT_EQ(x->number, 0);
    EXPECT_EQ(x->label, sym("hello"));
    EXPECT_EQ(x->list_count, 3);
    // The two messages come from "label" and "list". The entries "hidden", "style" and "nosuch"
    // must not cause one.
    EXPECT_EQ(heard_messages(x), (std::vector<std::string>{"attr_modified", "attr_modified"}));
    // Setting an attribute normally leaves ATTR_CHANGED on it, so the flag has to be gone again
    // after processing. The names array is allocated for the caller and freed after the loop.
    long count = 0;
    symbol **names = nullptr;
    object_attr_getnames(x, &count, &names);
    for (long i = 0; i < count; ++i)
        EXPECT_FALSE(static_cast<_attr *>(object_attr_get(x, names[i]))->flags & ATTR_CHANGED) << names[i]->name;
    sysmem_freeptr(names);
    object_free(d);
    object_free(x);
}

TEST_F(AttrTest, CheckingASavedDictionaryReportsWhatCannotBeRestored)
{
    Owner *x = new_owner();
    object_addattr(x, static_cast<object *>(attr_offset_new("hidden", _common_symbols->s_long, ATTR_NOT_RESTORED,
                                                             nullptr, nullptr, offsetof(Owner, number))));
    _dictionary *d = dictionary_new();
    // "#P" is accepted without a report although it is a reserved key and not an attribute here,
    // and "number" is an attribute that may be restored. The other two are reported alike, one
    // because it does not exist and one because of its flag.
    for (const char *key : {"#P", "number", "nosuch", "hidden"})
        dictionary_appendlong(d, sym(key), 1);
    attr_dictionary_check(x, d);
    EXPECT_EQ(posted_texts(), (std::vector<std::string>{"invalid attribute nosuch", "invalid attribute hidden"}));
    object_free(d);
    object_free(x);
}

TEST_F(AttrTest, SavedAttributesLeaveDefaultsOutAndAreSortedByName)
{
    Owner *x = saving_owner({"zeta", "alpha", "mid"});
    // Only "zeta" and "alpha" get values that differ from the default 0. "mid" is never set and
    // must be missing from the result.
    object_attr_setlong(x, sym("zeta"), 3);
    object_attr_setlong(x, sym("alpha"), 4);
    _dictionary *box = dictionary_new();
    // The values do not go into box directly but into a dictionary inside it, stored under the
    // last argument.
    object_appendobjectattributes(x, box, _common_symbols->s_save, 0, _common_symbols->s_saved_object_attributes);
    object *saved = nullptr;
    ASSERT_EQ(dictionary_getdictionary(box, _common_symbols->s_saved_object_attributes, &saved), 0);
    // The inner dictionary is handed back as a plain object pointer. It still belongs to box, so
    // it is not freed here and must not be used after box is gone.
    auto *values = reinterpret_cast<_dictionary *>(saved);
    EXPECT_EQ(keys_in_order(values), (std::vector<std::string>{"alpha", "zeta"}));
    EXPECT_EQ(longs(stored(values, "zeta")), std::vector<long>{3});
    object_free(box);
    object_free(x);
}

// Attributes without the flag are left out however they are set, and those with it stay sorted by
// name whatever the order they were added in.
TEST_F(AttrTest, OnlyFlaggedAttributesAreWrittenAndInNameOrder)
{
    struct Added {
        const char *name;
        bool saved;
    };
    Owner *x = new_owner();
    // Flagged and unflagged names alternate and are out of order, so neither the order of adding
    // nor a mere filter could give the expected list.
    for (const Added &a : {Added{"zeta", true}, Added{"beta", false}, Added{"alpha", true}, Added{"mid", false},
                           Added{"gamma", true}}) {
        void *attr = attribute_new(a.name, _common_symbols->s_long, 0, nullptr, nullptr);
        // The unflagged ones carry the property too, with the value 0. It is the value that
        // decides, not the presence of the property.
        give_property(attr, "save", _common_symbols->s_long, {long_atom(a.saved ? 1 : 0)});
        object_addattr(x, static_cast<object *>(attr));
        // These attributes have no "default" property, so a missing name can only be due to the
        // "save" flag.
        object_attr_setlong(x, sym(a.name), 5);
    }
    _dictionary *box = dictionary_new();
    object_appendobjectattributes(x, box, _common_symbols->s_save, 0, _common_symbols->s_saved_object_attributes);
    object *saved = nullptr;
    ASSERT_EQ(dictionary_getdictionary(box, _common_symbols->s_saved_object_attributes, &saved), 0);
    EXPECT_EQ(keys_in_order(reinterpret_cast<_dictionary *>(saved)),
              (std::vector<std::string>{"alpha", "gamma", "zeta"}));
    object_free(box);
    object_free(x);
}

// The properties of attributes marked "attr_attr_save" are written under their attributes' names in
// name order; attributes without the mark are not looked at, and with none marked nothing is written.
TEST_F(AttrTest, SavedPropertiesAreWrittenForMarkedAttributesInNameOrder)
{
    Owner *x = new_owner();
    // "plain" is set up like the others except for the mark, and its label would be saved if the
    // mark were not required.
    for (const char *name : {"shade", "border", "plain", "accent"}) {
        void *attr = attribute_new(name, _common_symbols->s_long, 0, nullptr, nullptr);
        if (std::string(name) != "plain")
            give_property(attr, "attr_attr_save", _common_symbols->s_long, {long_atom(1)});
        void *label = attribute_new("label", _common_symbols->s_symbol, 0, nullptr, nullptr);
        // Two switches are needed: the mark on the outer attribute, and "save" on the property
        // that is to be written.
        give_property(label, "save", _common_symbols->s_long, {long_atom(1)});
        object_addattr(attr, static_cast<object *>(label));
        object_addattr(x, static_cast<object *>(attr));
        // The label can be set only once it has been added to attr, because the call looks it up
        // there by name.
        object_attr_setsym(attr, sym("label"), sym(name));
    }
    _dictionary *box = dictionary_new();
    object_append_saved_attr_attributes(x, box);
    object *saved = nullptr;
    ASSERT_EQ(dictionary_getdictionary(box, sym("saved_attribute_attributes"), &saved), 0);
    EXPECT_EQ(keys_in_order(reinterpret_cast<_dictionary *>(saved)),
              (std::vector<std::string>{"accent", "border", "shade"}));
    object_free(box);

    // The attribute here has "save" and a value other than its default, so it would be written as
    // an ordinary attribute. That does not count as the mark for saving properties.
    Owner *unmarked = saving_owner({"alpha"});
    object_attr_setlong(unmarked, sym("alpha"), 2);
    _dictionary *none = dictionary_new();
    object_append_saved_attr_attributes(unmarked, none);
    // No entry at all means that not even an empty "saved_attribute_attributes" dictionary is left
    // behind.
    EXPECT_EQ(dictionary_getentrycount(none), 0);
    object_free(none);
    object_free(unmarked);
    object_free(x);
}

// Saving skips the search for marked attributes until some attribute is first marked: a mark given to
// an object that was saved before it existed shows at its next save.
TEST_F(AttrTest, AMarkGivenAfterAnEarlierSaveShowsInTheNextSave)
{
    Owner *x = new_owner();
    void *attr = attribute_new("shade", _common_symbols->s_long, 0, nullptr, nullptr);
    void *label = attribute_new("label", _common_symbols->s_symbol, 0, nullptr, nullptr);
    give_property(label, "save", _common_symbols->s_long, {long_atom(1)});
    object_addattr(attr, static_cast<object *>(label));
    object_addattr(x, static_cast<object *>(attr));
    // The label is flagged and has a value before the first save, so the mark is the only thing
    // still lacking. The second save then differs from the first by that alone.
    object_attr_setsym(attr, sym("label"), sym("dark"));
    _dictionary *before = dictionary_new();
    object_append_saved_attr_attributes(x, before);
    EXPECT_EQ(dictionary_getentrycount(before), 0) << "nothing marked yet";
    object_free(before);

    give_property(attr, "attr_attr_save", _common_symbols->s_long, {long_atom(1)});
    // A fresh dictionary makes sure that what is found comes from the second save.
    _dictionary *after = dictionary_new();
    object_append_saved_attr_attributes(x, after);
    object *saved = nullptr;
    ASSERT_EQ(dictionary_getdictionary(after, sym("saved_attribute_attributes"), &saved), 0);
    EXPECT_EQ(keys_in_order(reinterpret_cast<_dictionary *>(saved)), (std::vector<std::string>{"shade"}));
    object_free(after);
    object_free(x);
}

TEST_F(AttrTest, NoSavedAttributesAreWrittenWhenAllAreDefaults)
{
    Owner *x = saving_owner({"alpha", "mid"});
    _dictionary *box = dictionary_new();
    object_appendobjectattributes(x, box, _common_symbols->s_save, 0, _common_symbols->s_saved_object_attributes);
    // When nothing differs from its default, the inner dictionary is not added either, so readers
    // must expect its key to be absent.
    EXPECT_EQ(dictionary_getentrycount(box), 0);
    object_free(box);
    object_free(x);
}

TEST_F(AttrTest, SavedPropertiesOfAttributesAreRestored)
{
    Owner *x = new_owner();
    void *attr = attribute_new("color", _common_symbols->s_long, 0, nullptr, nullptr);
    give_property(attr, "attr_attr_save", _common_symbols->s_long, {long_atom(1)});
    void *label = attribute_new("label", _common_symbols->s_symbol, 0, nullptr, nullptr);
    give_property(label, "save", _common_symbols->s_long, {long_atom(1)});
    object_addattr(attr, static_cast<object *>(label));
    object_addattr(x, static_cast<object *>(attr));
    object_attr_setsym(attr, sym("label"), sym("Shade"));
    _dictionary *box = dictionary_new();
    object_append_saved_attr_attributes(x, box);
    // The label is changed after saving, so the restore has to overwrite a live value and cannot
    // pass by leaving things alone.
    object_attr_setsym(attr, sym("label"), sym("changed"));
    // The result tells whether there was something to restore: 1 when box holds the saved
    // properties, 0 for an empty dictionary.
    EXPECT_EQ(object_process_saved_attr_attributes(x, box), 1);
    EXPECT_EQ(object_attr_getsym(attr, sym("label")), sym("Shade"));
    _dictionary *empty = dictionary_new();
    EXPECT_EQ(object_process_saved_attr_attributes(x, empty), 0);
    object_free(empty);
    object_free(box);
    object_free(x);
}

// Expected is 1 when the first key may stay ahead of the second, which includes equal keys, and 0
// when the two have to be swapped.
struct OrderCase {
    std::string name;
    const char *first;
    const char *second;
    long expected;
};

class KeyOrder : public AttrTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(KeyOrder, ComparesBytesAsSignedWithPrefixesFirst)
{
    // The comparison needs only the keys, so zeroed entries on the stack are enough and there is
    // nothing to free.
    _dictionary_entry a{};
    _dictionary_entry b{};
    a.key = sym(GetParam().first);
    b.key = sym(GetParam().second);
    EXPECT_EQ(object_sortdictionary_bykeys_cmpfn(&a, &b), GetParam().expected);
}

// As a signed byte 0xC3 is -61, which is below 'a' at 97, so the accented key comes first; an
// unsigned comparison would put it last. For "ab" and "abc" the terminating zero of the shorter
// key meets 'c', which places the prefix first. Files saved in this order would change if the
// signedness did.
INSTANTIATE_TEST_SUITE_P(Keys, KeyOrder,
                         ::testing::Values(OrderCase{"before", "abc", "abd", 1}, OrderCase{"after", "abd", "abc", 0},
                                           OrderCase{"equal", "abc", "abc", 1}, OrderCase{"prefix", "ab", "abc", 1},
                                           OrderCase{"extension", "abc", "ab", 0},
                                           OrderCase{"high_byte_first", "\xc3\xa9", "a", 1}),
                         CaseName());

}  // namespace
}  // namespace vorl::test
