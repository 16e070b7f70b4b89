// Tests of which attributes a user gets to see: hidden per object or by the attribute, and the list
// of names an editor offers.
#include <algorithm>
#include <string>
#include <vector>

#include "kernel/attr/attr_fixture.h"
#include "vorl/linklist.h"

namespace {

using namespace vorl::test;

// Owners whose class has attributes of every kind an editor leaves out.
struct Listed {
    // The object header comes first, so a Listed pointer and a pointer to its ob are the same
    // address; the tests pass either form to the kernel calls.
    object ob;
    void *obex;
    // The nine class attributes use values[0] to values[8], one long each. A table in
    // listed_class() with more than ten rows would place attributes past the end of the instance.
    long values[10];
};

// Builds and registers the class on the first call and returns that same class afterwards, so all
// Listed objects share one set of class attributes. What a test hides must therefore go into the
// object's own table, not onto these attributes.
vorlclass *listed_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("userlist_owner", nullptr, nullptr, sizeof(Listed), nullptr, 0);
        // Instances need a known place for their extension pointer, because new_listed() adds
        // attributes to the object itself and set_invisible() stores a table with it.
        class_obexoffset_set(made, offsetof(Listed, obex));
        // Each row but "plain", "autosave" and "boxy" has one reason to be left out of every list,
        // so a failing name points to the rule that broke. "boxy" drops out only when the caller
        // asks for no box attributes.
        const struct {
            const char *name;
            long flags;
            const char *property;  // given the long 1, when not null
        } attributes[] = {{"plain", 0, nullptr},
                          {"aliased", 0, "alias"},
                          {"hidden", 0, "invisible"},
                          {"quickhidden", 0, "hidefromquickref"},
                          {"old", 0, "obsolete"},
                          {"boxy", 0, "jboxattr"},
                          {"private", ATTR_NOGET_USER, nullptr},
                          {"readonly", ATTR_NOSET_USER, nullptr},
                          {"autosave", 0, nullptr}};
        long i = 0;
        for (const auto &a : attributes) {
            // The offset moves on by one long per row: "plain" lives in values[0], "aliased" in
            // values[1], and "autosave", the ninth, in values[8].
            void *attr = attr_offset_new(a.name, _common_symbols->s_long, a.flags, nullptr, nullptr,
                                         long(offsetof(Listed, values) + sizeof(long) * i++));
            if (a.property)
                give_property(attr, a.property, _common_symbols->s_long, {long_atom(1)});
            class_addattr(made, static_cast<object *>(attr));
        }
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// Gives the object two attributes of its own besides the class's nine. They are what is left when
// class attributes are excluded, and only one of them carries "jboxattr".
Listed *new_listed()
{
    auto *x = static_cast<Listed *>(object_alloc(listed_class()));
    void *own = attribute_new("own", _common_symbols->s_long, 0, nullptr, nullptr);
    object_addattr(x, static_cast<object *>(own));
    void *own_boxy = attribute_new("ownboxy", _common_symbols->s_long, 0, nullptr, nullptr);
    give_property(own_boxy, "jboxattr", _common_symbols->s_long, {long_atom(1)});
    object_addattr(x, static_cast<object *>(own_boxy));
    return x;
}

// Marks an attribute hidden (1) or shown (0) for this object alone.
void set_invisible(void *x, const char *name, long hidden)
{
    static symbol *const key = gensym("invisibleattrs");
    object *table = nullptr;
    // A nonzero result means the object has no table yet. It is made once and then found again, so
    // several calls for one object add entries to the same table.
    if (object_obex_lookup(x, key, &table) != 0) {
        table = &hashtab_new(3)->ob;
        object_obex_store(x, key, table);
    }
    hashtab_storelong(reinterpret_cast<_hashtab *>(table), gensym(name), hidden);
}

// Copies the names out and sorts them, so the tests don't depend on the order in which attributes
// are collected. A null list gives an empty vector.
std::vector<std::string> sorted_names(_linklist *list)
{
    std::vector<std::string> names;
    for (long i = 0; list && i < linklist_getsize(list); ++i)
        names.push_back(static_cast<symbol *>(linklist_getindex(list, i))->name);
    std::sort(names.begin(), names.end());
    return names;
}

struct ListCase {
    // Bit 1 of flags leaves out the box attributes and bit 2 the class's attributes; 3 combines
    // both.
    const char *name;
    long flags;
    std::vector<std::string> offered;  // sorted
};

class AttrList : public AttrTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(AttrList, OffersWhatAUserMaySeeAndChange)
{
    const ListCase &k = GetParam();
    Listed *x = new_listed();
    // Starting from null makes the call create the list, which the test then has to free.
    _linklist *list = nullptr;
    EXPECT_EQ(object_getattrlist(x, k.flags, &list), 0);
    EXPECT_EQ(sorted_names(list), k.offered);
    if (list)
        object_free(list);  // holds symbols only: nothing of them is freed
    object_free(x);
}

// With flags 0, six of the nine class attributes are filtered out, leaving "autosave", "boxy" and
// "plain" beside the two own ones. Flag 1 then removes "boxy" and "ownboxy", flag 2 the three
// class names, and 3 leaves just "own".
INSTANTIATE_TEST_SUITE_P(Flags, AttrList,
                         ::testing::Values(ListCase{"All", 0, {"autosave", "boxy", "own", "ownboxy", "plain"}},
                                           ListCase{"NoBoxAttributes", 1, {"autosave", "own", "plain"}},
                                           ListCase{"NoClassAttributes", 2, {"own", "ownboxy"}},
                                           ListCase{"Neither", 3, {"own"}}),
                         CaseName{});

TEST_F(AttrTest, AttributeListsAreAppendedToAndHiddenPerObject)
{
    // Two objects of one class: whatever is hidden for one must still be offered for the other.
    Listed *shown = new_listed();
    Listed *hiding = new_listed();
    set_invisible(hiding, "plain", 1);
    // A table entry of 0 shows what the attribute itself hides.
    set_invisible(hiding, "hidden", 0);

    _linklist *list = linklist_new();
    linklist_flags(list, 2);
    linklist_append(list, gensym("given"));
    EXPECT_EQ(object_getattrlist(hiding, 0, &list), 0);
    // "given" was in the list before the call and survives it; "plain" is gone and "hidden" has
    // appeared, both through the table of this object.
    EXPECT_EQ(sorted_names(list), (std::vector<std::string>{"autosave", "boxy", "given", "hidden", "own", "ownboxy"}));
    object_free(list);

    // The pointer must be reset after the free: a list that is not null is appended to.
    list = nullptr;
    object_getattrlist(shown, 0, &list);
    EXPECT_EQ(sorted_names(list), (std::vector<std::string>{"autosave", "boxy", "own", "ownboxy", "plain"}));
    object_free(list);

    // A null list is a request for a new one, but a null place to put it is an error.
    EXPECT_EQ(object_getattrlist(shown, 0, nullptr), VORL_ERR_INVALID_PTR);
    object_free(shown);
    object_free(hiding);
}

TEST_F(AttrTest, InvisibilityComesFromTheObjectsTableElseFromTheAttribute)
{
    Listed *x = new_listed();
    EXPECT_EQ(object_attr_getinvisible(x, gensym("plain")), 0);
    EXPECT_EQ(object_attr_getinvisible(x, gensym("hidden")), 1);
    // An unknown name counts as visible, and so does any name asked of a null object below.
    EXPECT_EQ(object_attr_getinvisible(x, gensym("missing")), 0);
    set_invisible(x, "plain", 1);
    set_invisible(x, "hidden", 0);
    EXPECT_EQ(object_attr_getinvisible(x, gensym("plain")), 1);
    EXPECT_EQ(object_attr_getinvisible(x, gensym("hidden")), 0);
    EXPECT_EQ(object_attr_getinvisible(nullptr, gensym("plain")), 0);
    object_free(x);
}

TEST_F(AttrTest, AUserInterfaceObjectWithoutATableUsesTheOneOfTheObjectInItsBox)
{
    // This class has no attributes and its object no table, so an answer of 1 can only come from
    // the inner object.
    vorlclass *ui = class_new("userlist_ui", nullptr, nullptr, sizeof(Listed), nullptr, 0);
    class_obexoffset_set(ui, offsetof(Listed, obex));
    auto *box = static_cast<Listed *>(object_alloc(ui));
    Listed *inner = new_listed();
    set_invisible(inner, "plain", 1);
    core_double().set_newex(&box->ob, &inner->ob);

    // The box is already linked to the inner object, but its class is not yet marked as user
    // interface, so the inner table is not consulted.
    EXPECT_EQ(object_attr_getinvisible(box, gensym("plain")), 0);
    class_set_ui(ui);
    EXPECT_EQ(object_attr_getinvisible(box, gensym("plain")), 1);
    // A table of its own wins.
    set_invisible(box, "other", 1);
    // The box's table has no entry for "plain", yet the answer is 0: having a table at all stops
    // the search, with no fallback name by name.
    EXPECT_EQ(object_attr_getinvisible(box, gensym("plain")), 0);

    // The link is removed before both objects are freed, so the double keeps no pointers to them.
    core_double().set_newex(nullptr, nullptr);
    object_free(inner);
    object_free(box);
}

}  // namespace
