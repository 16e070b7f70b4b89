// objdata_test.cpp: the object catalogue: its categories built from the interface file and the packages'
// files, objects added to categories afterwards, the categories' badges, the catalogue filtered by a
// caller's test into groups and their display order, and the packages' module information.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/path/appfolders.h"
#include "kernel/object/object_test_support.h"
#include "support/files/packages_double.h"
#include "support/logging/log_capture.h"
#include "support/platform/scratch_folder.h"
#include "views/filebrowser/module_info.h"
#include "views/filebrowser/objdata.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/path.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using vorl::views::objdata_entry;

// Names differ in case so that the order shows it is taken without regard to case.
constexpr const char *k_catalogue = R"({
    "zeta": {"category": ["Math"], "digest": "last"},
    "Alpha": {"category": ["math", "Audio Tools"]},
    "beta": {"category": ["Math", "Unlisted", "Hidden"]},
    "gamma": {"category": ["", "Pallox Things"]},
    "delta": {"palette": {"category": ["Basic"], "action": "make", "pic": "delta.svg"}, "category": ["Math"]}
})";

// Points the application's folder at a scratch folder and the packages at a double, so each test
// writes the catalogue files it needs and then calls objdata_init to read them.
class ObjectData : public ::testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        // The path is a global shared with other tests, so it is saved before it is overwritten
        // and put back in TearDown.
        saved_application_ = g_vorl_path;
        ASSERT_EQ(path_frompathname(app_.path().c_str(), &g_vorl_path, nullptr), 0);
        packages_.install();
    }
    void TearDown() override
    {
        // Takes the place of packages_, which is destroyed with the fixture right after this.
        files_double().install();
        g_vorl_path = saved_application_;
    }
    static long flags_of(const char *name)
    {
        // Starts at -1 because 0 is a real value here, as for "zeta"; flags that cannot be read
        // then never pass for 0.
        long flags = -1;
        dictionary_getlong(objdata_entry(gensym(name)), gensym("flags"), &flags);
        return flags;
    }
    static bool member(const char *name, const char *category)
    {
        // Compares with 1, so any other answer counts as not being a member.
        return objdata_ismemberofcategory(gensym(name), gensym(category)) == 1;
    }
    // Reads the names stored in the entry's palette, in their order. An entry without a palette
    // gives an empty list, the same as a palette without categories.
    static std::vector<std::string> palette_categories(const char *name)
    {
        _dictionary *palette = nullptr;
        dictionary_getdictionary(objdata_entry(gensym(name)), gensym("palette"), reinterpret_cast<object **>(&palette));
        long ac = 0;
        atom *av = nullptr;
        std::vector<std::string> names;
        if (palette && dictionary_getatoms(palette, gensym("category"), &ac, &av) == 0)
            for (long i = 0; i < ac; ++i)
                names.emplace_back(atom_getsym(av + i)->name);
        return names;
    }

    ScratchFolder app_{"objdata"};
    PackagesDouble packages_;
    short saved_application_ = 0;
};

TEST_F(ObjectData, WithoutTheInterfaceFileThereIsNoCatalogue)
{
    EXPECT_EQ(objdata_init(), -1);  // no "interfaces" folder either
    // The folder now exists, so the second failure is due to the missing file. The log is captured
    // from here on, which ties the message to that second call.
    app_.make_folder("interfaces");
    const LogCapture log;
    EXPECT_EQ(objdata_init(), -1);
    EXPECT_TRUE(log.contains("no obj-qlookup.json in your interfaces folder"));
    EXPECT_EQ(objdata_entry(gensym("zeta")), nullptr);
    // Without a catalogue the addition has nothing to attach to and must leave no membership
    // behind.
    objdata_addobjecttocategory(gensym("zeta"), gensym("Math"));
    EXPECT_FALSE(member("zeta", "Math"));
}

TEST_F(ObjectData, EntriesAreSortedIntoTheirCategoriesWithTheirFlags)
{
    app_.write("interfaces/obj-qlookup.json", k_catalogue);
    // "zeta" clashes with the application's own entry, while "omega" is new and should join the
    // existing "Math".
    app_.write("PkgA/interfaces/obj-qlookup.json",
               R"({"zeta": {"category": ["Other"]}, "omega": {"category": ["Math"]}})");
    // Cut off after the colon, so it cannot be parsed. That its name turns up in the error shows
    // that a file with something in front of "obj-qlookup.json" is picked up as well.
    app_.write("PkgB/interfaces/extra-obj-qlookup.json", R"({"broken": )");
    // Over 4 MiB a package's catalogue is not read.
    app_.write("PkgC/interfaces/obj-qlookup.json",
               R"({"huge": {"category": ["Math"]}, "pad": ")" + std::string(4 * 1024 * 1024, 'x') + R"("})");
    packages_.roots = {(app_.path() / "PkgA").string(), (app_.path() / "PkgB").string(),
                       (app_.path() / "PkgC").string()};
    const LogCapture log;
    // Unreadable catalogues in packages do not make the call fail; they are reported and left out.
    ASSERT_EQ(objdata_init(), 0);
    EXPECT_TRUE(log.contains("gamma has an empty category"));
    // Takes the texts of the posted lines in order. The errors follow the order of the roots, PkgB
    // then PkgC, and name the file without its package.
    const std::vector<std::string> posted = [&] {
        std::vector<std::string> texts;
        for (const PostedLine &line : packages_.lines())
            texts.push_back(line.text);
        return texts;
    }();
    EXPECT_EQ(posted, (std::vector<std::string>{"objdata_init: error reading dictionary extra-obj-qlookup.json",
                                                "objdata_init: error reading dictionary obj-qlookup.json"}));
    EXPECT_EQ(objdata_entry(gensym("huge")), nullptr);

    // Each object is checked for its flags, for the categories it must be in and for those it must
    // not be in. "beta" names three categories but joins "Math" alone, and "gamma" loses its empty
    // name yet keeps "Pallox Things".
    const struct {
        const char *name;
        long flags;
        std::vector<const char *> in, out;
    } cases[] = {
        {"zeta", 0, {"Math"}, {"Other"}},  // the catalogue's own entry wins over a package's
        {"Alpha", 8, {"math", "Audio Tools"}, {}},
        {"beta", 0, {"Math"}, {"Unlisted", "Hidden"}},
        {"gamma", 0x10, {"Pallox Things"}, {""}},
        {"delta", 1, {"Basic"}, {"Math"}},  // a palette's categories replace the entry's own
        {"omega", 0, {"Math"}, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(flags_of(c.name), c.flags) << c.name;
        for (const char *category : c.in)
            EXPECT_TRUE(member(c.name, category)) << c.name << " in " << category;
        for (const char *category : c.out)
            EXPECT_FALSE(member(c.name, category)) << c.name << " in " << category;
    }
    // The two functions are also reachable through the symbols of their names, so a caller can
    // look them up without linking to them.
    EXPECT_EQ(gensym("objdata_ismemberofcategory")->thing, reinterpret_cast<void *>(&objdata_ismemberofcategory));
    EXPECT_EQ(gensym("objdata_getcategorybadge")->thing, reinterpret_cast<void *>(&objdata_getcategorybadge));
    symbol *value = nullptr;
    // The palette's values are copied up into the entry. "delta" gives no caption, so its own name
    // is used; its "action" is found as "palette_action", while "pic" keeps its key.
    _dictionary *delta = objdata_entry(gensym("delta"));
    ASSERT_EQ(dictionary_getsym(delta, gensym("palette_caption"), &value), 0);
    EXPECT_EQ(value, gensym("delta"));
    ASSERT_EQ(dictionary_getsym(delta, gensym("palette_action"), &value), 0);
    EXPECT_EQ(value, gensym("make"));
    ASSERT_EQ(dictionary_getsym(delta, gensym("pic"), &value), 0);
    EXPECT_EQ(value, gensym("delta.svg"));
}

TEST_F(ObjectData, OnlyCatalogueObjectsJoinOnlyExistingCategoriesOnceNamedInTheirPalette)
{
    app_.write("interfaces/obj-qlookup.json", k_catalogue);
    ASSERT_EQ(objdata_init(), 0);
    // The object has to be in the catalogue and the category has to exist already; neither is
    // created by the call.
    objdata_addobjecttocategory(gensym("nosuchobject"), gensym("Math"));
    EXPECT_FALSE(member("nosuchobject", "Math"));
    objdata_addobjecttocategory(gensym("zeta"), gensym("No Such Category"));
    EXPECT_FALSE(member("zeta", "No Such Category"));

    // The palette starts with "Basic". "Math" and "math" count as different names and are both
    // appended, whereas the repeated "math" changes nothing, which leaves three names.
    objdata_addobjecttocategory(gensym("delta"), gensym("Math"));
    objdata_addobjecttocategory(gensym("delta"), gensym("math"));
    objdata_addobjecttocategory(gensym("delta"), gensym("math"));
    EXPECT_TRUE(member("delta", "math"));
    EXPECT_EQ(palette_categories("delta"), (std::vector<std::string>{"Basic", "Math", "math"}));
    // "zeta" has no palette: it joins the category, but no palette is made for it.
    objdata_addobjecttocategory(gensym("zeta"), gensym("Basic"));
    EXPECT_TRUE(member("zeta", "Basic"));
    EXPECT_TRUE(palette_categories("zeta").empty());
}

TEST_F(ObjectData, BadgesAreKeptPerCategoryAndReplaced)
{
    // No catalogue is loaded here, so badges do not depend on one. The name is used in no other
    // test, which is why the first lookup can expect null.
    EXPECT_EQ(objdata_getcategorybadge(gensym("test_badged")), nullptr);
    objdata_setcategorybadge(gensym("test_badged"), gensym("new"));
    objdata_setcategorybadge(gensym("test_badged"), gensym("beta"));
    EXPECT_EQ(objdata_getcategorybadge(gensym("test_badged")), gensym("beta"));
}

// A stand-in of a query-by-kind item: "execute" answers its names with the kind "abstraction", "getlabel"
// its label.
struct FilterItem {
    // The header comes first, so that &item->ob, as passed to the filter, is also the address of
    // the item.
    object ob;
    symbol *label;
    // Points to a vector owned by the test, which has to live as long as the item can be executed.
    std::vector<const char *> *names;
};

void filteritem_execute(FilterItem *x, long *count, symbol ***names, symbol ***kinds, long, long)
{
    *count = static_cast<long>(x->names->size());
    *names = static_cast<symbol **>(sysmem_newptr(*count * static_cast<long>(sizeof(symbol *))));
    *kinds = static_cast<symbol **>(sysmem_newptr(*count * static_cast<long>(sizeof(symbol *))));
    // The two arrays run in parallel: kinds[i] belongs to names[i]. They are allocated for the
    // caller, and nothing here frees them.
    for (long i = 0; i < *count; ++i) {
        (*names)[i] = gensym((*x->names)[static_cast<size_t>(i)]);
        (*kinds)[i] = gensym("abstraction");
    }
}

// Gives the label both as the result and through the pointer.
symbol *filteritem_getlabel(FilterItem *x, symbol **label) { return *label = x->label; }

// Keeps names without the letter the data names; entries of query items only when the kind is given.
long keep_without(void *data, symbol *name, symbol *, long flags, symbol *kind)
{
    // Dropping such names when the kind is missing makes the test fail if the filter does not pass
    // on the kind that "execute" returned.
    if (flags == 2 && kind != gensym("abstraction"))
        return 0;
    // A plain search for the text, with regard to case: "z" drops "zeta" and "zz.abs" but would
    // keep "Zeta".
    return std::string(name->name).find(static_cast<const char *>(data)) == std::string::npos;
}

// Returns the names of a group's members in list order. A missing group gives "(no group)", so it
// cannot be mistaken for a group with no members; a member without a name shows as "?".
std::vector<std::string> group_members(_hashtab *groups, const char *category)
{
    objdata_category *group = nullptr;
    if (hashtab_lookup(groups, gensym(category), reinterpret_cast<object **>(&group)) != 0 || !group)
        return {"(no group)"};
    std::vector<std::string> names;
    for (long i = 0; i < linklist_getsize(group->members); ++i) {
        symbol *name = nullptr;
        dictionary_getsym(static_cast<_dictionary *>(linklist_getindex(group->members, i)), gensym("name"), &name);
        names.emplace_back(name ? name->name : "?");
    }
    return names;
}

TEST_F(ObjectData, FilteringGroupsTheEntriesTheTestKeepsByTheirCategories)
{
    app_.make_folder("interfaces");
    // A failed call has to leave no catalogue, even when an earlier test in the same process
    // loaded one; the filter then returns null instead of an empty table.
    EXPECT_EQ(objdata_init(), -1);
    EXPECT_EQ(objdata_performfilter(keep_without, const_cast<char *>("e"), 0, 0, nullptr), nullptr)
        << "no catalogue, no groups";
    app_.write("interfaces/obj-qlookup.json", k_catalogue);
    ASSERT_EQ(objdata_init(), 0);
    // The class is registered once per process, as a static local.
    static vorlclass *item_class = [] {
        vorlclass *c = class_new("objdatatest_filteritem", nullptr, nullptr, sizeof(FilterItem), nullptr, 0);
        class_addmethod(c, vorl::as_method(filteritem_execute), "execute", AT_DIRECT, 0);
        class_addmethod(c, vorl::as_method(filteritem_getlabel), "getlabel", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    std::vector<const char *> found = {"zz.abs", "ab.abs", "keep.e"};
    auto *item = static_cast<FilterItem *>(object_alloc(item_class));
    item->label = gensym("Abstractions");
    item->names = &found;
    object *items[] = {&item->ob};
    // Every case runs the whole filter again with its own flags and looks at a single group of the
    // result.
    struct Case {
        const char *name;
        long flags;
        const char *category;
        std::vector<std::string> members;
    };
    const Case cases[] = {
        // "zeta" holds the letter z; "Unlisted" keeps no entry out of the groups that follow it.
        {"kept entries in name order", 0, "Math", {"beta", "omega"}},
        {"the palette's categories", 0, "Basic", {"delta"}},
        {"an audio category", 0, "Audio Tools", {"Alpha"}},
        {"an empty or unlisted category makes no group", 0, "Unlisted", {"(no group)"}},
        {"without the flag 4 no query groups", 0, "Abstractions", {"(no group)"}},
        {"query names kept, in name order", 4, "Abstractions", {"ab.abs", "keep.e"}},
    };
    // Replaces the file loaded above and reads it again. "omega" exists in this version alone, so
    // finding it under "Math" shows that the second call took effect.
    app_.write("interfaces/obj-qlookup.json",
               R"({"zeta": {"category": ["Math"]}, "omega": {"category": ["Math"]}, "Alpha": {"category": ["Audio Tools"]},
                   "beta": {"category": ["Unlisted", "Math"]}, "delta": {"palette": {"category": ["Basic"]}},
                   "gamma": {"category": [""]}})");
    ASSERT_EQ(objdata_init(), 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The letter "z" reaches keep_without as its data, and the 1 is the number of items. With
        // the flag 4 the item's three names are tested: "zz.abs" goes, "ab.abs" and "keep.e" stay
        // under the item's label "Abstractions".
        _hashtab *groups = objdata_performfilter(keep_without, const_cast<char *>("z"), c.flags, 1, items);
        ASSERT_NE(groups, nullptr);
        EXPECT_EQ(group_members(groups, c.category), c.members);
        // The groups belong to the caller and are released per case; group_members has already
        // copied the names it compares.
        objdata_freefilter(groups);
    }
    object_free(item);
}

TEST(ObjectDataOrder, BasicComesFirstThenNamesByteByByte)
{
    // Symbols are needed here, and this test has no fixture to set up the object system.
    objects_up();
    struct Case {
        const char *a, *b;
        long first;
    };
    // 1 means that the first may stand before the second. "Zeta" comes before "alpha" because
    // capitals have the smaller byte values, unlike the order of entries within a group, which
    // ignores case. Equal names give 1, as does "Basic" against itself.
    const Case cases[] = {
        {"Basic", "Arrays", 1}, {"Arrays", "Basic", 0}, {"Basic", "Basic", 1}, {"Math", "Lists", 0},
        {"Lists", "Math", 1},   {"Zeta", "alpha", 1},   {"Same", "Same", 1},
    };
    for (const Case &c : cases) {
        // The comparison goes by name, so the categories need no member lists.
        objdata_category a{gensym(c.a), nullptr};
        objdata_category b{gensym(c.b), nullptr};
        EXPECT_EQ(objdata_categoryname_sort(&a, &b), c.first) << c.a << " before " << c.b;
    }
}

TEST(ModuleInfo, APackageRecordsItsPrefixOrNoneAndNeedsTwoAtoms)
{
    objects_up();
    // The first atom is the package, the second its prefix, and further ones are ignored. "pa." is
    // kept, while "xx", without the final dot, and an empty text are recorded as no prefix. One
    // atom alone, or an empty package name, records nothing.
    const struct {
        std::vector<AtomValue> atoms;
        const char *package;
        long found;
        const char *prefix;  // null: none
    } cases[] = {
        {{S("test_pkg_a"), S("pa."), S("ignored")}, "test_pkg_a", 0, "pa."},
        {{S("test_pkg_b"), S("xx")}, "test_pkg_b", 0, nullptr},
        {{S("test_pkg_c"), S("")}, "test_pkg_c", 0, nullptr},
        {{S("test_pkg_d")}, "test_pkg_d", -1, nullptr},
        {{S(""), S("p.")}, "", -1, nullptr},
        {{S("test_pkg_a"), S("pb.")}, "test_pkg_a", 0, "pb."},  // a later record replaces the earlier
    };
    for (const auto &c : cases) {
        std::vector<atom> atoms = make_atoms(c.atoms);
        vorl_definemodule(nullptr, gensym("definemodule"), static_cast<long>(atoms.size()), atoms.data());
        // Starts with a marker, so that a null prefix must have been written by the call and is
        // not just left over.
        symbol *prefix = gensym("unset");
        EXPECT_EQ(moduleinfo_getprefix(gensym(c.package), &prefix), c.found) << c.package;
        // The prefix is compared when the package was found; after -1 its value is left open.
        if (c.found == 0) {
            EXPECT_EQ(prefix, c.prefix ? gensym(c.prefix) : nullptr) << c.package;
        }
    }
}

}  // namespace
}  // namespace vorl::test
