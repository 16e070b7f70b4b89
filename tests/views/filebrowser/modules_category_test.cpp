// The modules categories over a real file database: the modules category's tabs (a package per tab with
// its module folders, none for the application's own packages, a folder "clippings" for modules lying
// directly in it), its searches (short texts at the start or after a dot, longer ones anywhere), a
// package's module prefix taken off the shown name, its details and picture (the package's icon), and
// its base query given only until it is finalized; a single-module category's tabs and its folder
// narrowing the list; and the single-module start-up: a command and one left-toolbar button per package
// with modules, its icon file named after the package when it names none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "category_probe.h"
#include "database/browser/categoryowner.h"
#include "database/packages/packages.h"
#include "database/support/database_fixture.h"
#include "database/vorldb/vorldb.h"
#include "desktop/menus/toolbar.h"
#include "files/filetypes/filetypes.h"
#include "files/path/path_lists.h"
#include "views/filebrowser/categoryowner_modules.h"
#include "views/filebrowser/module_info.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jgraphics.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using Names = std::vector<std::string>;

// A row as "display name|kind", with "|name" when its metadata names it.
std::string modules_row(_dictionary *row)
{
    std::string text = category_row_namekind(row);
    object *metadata = nullptr;
    const char *name = nullptr;
    // The metadata is optional, and the checks run left to right, so the name is only asked of a
    // dictionary that exists. "mk.Osc.vorlpat" gives "Osc|clipping|Osc", a file without a named
    // module just "abacus|clipping".
    if (dictionary_getdictionary(row, gensym("metadata"), &metadata) == VORL_ERR_NONE && metadata &&
        dictionary_getstring(reinterpret_cast<_dictionary *>(metadata), gensym("name"), &name) == VORL_ERR_NONE)
        text += std::string("|") + name;
    return text;
}

// The content of every module file made here; the tests depend on file names, folders and
// packages, not on what a patcher holds.
const char *const kModulePatcher = R"({"patcher": {"boxes": []}})";

// Builds a small set of packages on disk, scans them into the database and makes one owner of the
// modules category. Each package stands for a case: Alpha has two folders and an icon, Direct a
// module outside any subfolder, Mk a name prefix, o'k an apostrophe in its name, and Empty no
// module folder.
class ModulesCategory : public CategoryDatabaseTest {
protected:
    void SetUp() override
    {
        CategoryDatabaseTest::SetUp();
        // Both owner classes must be set up before make_owner or the single-module start-up is
        // called.
        modules_categoryowner_initclass();
        singlemod_categoryowner_initclass();
        for (const char *package : {"Alpha", "Direct", "Mk", "o'k", "Empty"})
            make_file(std::string("app/resources/packages/") + package + "/package-info.json",
                      std::string("{ \"name\": \"") + package + "\", \"version\": \"1.0\" }");
        // The names serve the search test: "ab" begins abacus, follows a dot in x.ab1 and lies
        // inside xab.
        for (const char *file : {"Alpha/clippings/Filters/abacus.vorlpat", "Alpha/clippings/Filters/x.ab1.vorlpat",
                                 "Alpha/clippings/Shapes/xab.vorlpat", "Direct/clippings/direct.vorlpat",
                                 "Mk/clippings/Synth/mk.Osc.vorlpat", "o'k/clippings/Odd/quoted.vorlpat"})
            make_file(std::string("app/resources/packages/") + file, kModulePatcher);
        make_folder("app/resources/packages/Empty/docs");
        // A real image, as the picture test reads its width; Alpha is the only package that gets
        // one.
        std::filesystem::copy_file(std::string(VORL_TEST_DATA_DIR) + "/desktop/advise.png",
                                   native("app/resources/packages/Alpha/icon.png"));
        // Ties the package Mk to the prefix "mk.", by which mk.Osc is shown as "Osc" and the Mk
        // category gets its prefix attribute.
        atom define[2];
        atom_setsym(define, gensym("Mk"));
        atom_setsym(define + 1, gensym("mk."));
        vorl_definemodule(nullptr, nullptr, 2, define);
        // Clippings are the patchers of "clippings" folders, as the start-up folders define them.
        atom kind[5];
        // The kind's name comes first, then two attributes with their values: the parent kind
        // "patcher" and the folder "clippings".
        atom_setsym(kind, gensym("clipping"));
        atom_setsym(kind + 1, gensym("@parent"));
        atom_setsym(kind + 2, gensym("patcher"));
        atom_setsym(kind + 3, gensym("@folder"));
        atom_setsym(kind + 4, gensym("clippings"));
        filekind_define(nullptr, nullptr, 5, kind);
        // The packages' module folders are on the search path with what they hold, as the package scan
        // puts them there.
        search_path({});
        // Empty is left out because it has no "clippings" folder to add.
        for (const char *package : {"Alpha", "Direct", "Mk", "o'k"})
            path_build(&g_path_pathlist_search, folder_id(std::string("app/resources/packages/") + package + "/clippings"),
                       1);
        // The cache is rebuilt after the paths and kinds are in place and before the update, so
        // that the update meets the module folders with their files.
        rebuild_cache();
        run_update();
        // Has to come before make_owner, which runs the owner's base pass only when a probe
        // exists; without that pass the owner would not be given the packages' rows.
        probe_ = std::make_unique<CategorySearch>(modules_row);
        owner_ = make_owner("browser_module");
        ASSERT_NE(owner_, nullptr);
    }
    static Names tabs(object *owner) { return category_tabs(owner); }
    Names search(object *owner, const char *text, long row = 0) { return probe_->search(owner, text, row); }

    // Also kept in owners_, which frees it in TearDown; a test must not free it.
    object *owner_ = nullptr;
};

TEST_F(ModulesCategory, TabsArePackagesWithModulesAndTheirFolders)
{
    EXPECT_EQ(tabs(owner_), (Names{"All", "Recent", "Alpha:All,Filters,Shapes", "Direct:All,clippings", "Mk:All,Synth",
                                   "o'k:All,Odd"}));
    // A text that is not null, so that the null expected next must have been written by the owner.
    const char *statement = "unset";
    object_method(owner_, gensym("basequery"), nullptr, &statement);
    EXPECT_EQ(statement, nullptr) << "finalized: no base query";
    // Opens the finished owner again, which is needed for the rows handed to it further down.
    object_method(owner_, gensym("finalize"), reinterpret_cast<void *>(0L));
    object_method(owner_, gensym("basequery"), nullptr, &statement);
    EXPECT_NE(statement, nullptr) << "after finalize 0 the base query is given again";
    object_method(owner_, gensym("basequery"), reinterpret_cast<void *>(1L), &statement);
    EXPECT_EQ(statement, nullptr) << "only one step";
    // The application's own packages, a row without a package and a path without a folder add no tab.
    struct Row {
        const char *filename, *path, *package;
    };
    // The first four rows carry the application's own package names, the fifth an empty package,
    // and the last a path without a slash. Only Flat may add a tab.
    for (const Row &r : std::initializer_list<Row>{{"own.vorlpat", "x/clippings/Own", "Vorl"},
                                                   {"q.vorlpat", "x/clippings/Q", "Qzm"},
                                                   {"p.vorlpat", "x/clippings/P", "Pallox"},
                                                   {"z.vorlpat", "x/clippings/Z", "Vorl for Zarn"},
                                                   {"none.vorlpat", "x/clippings/N", ""},
                                                   {"flat.vorlpat", "noslash", "Flat"}}) {
        // Plays the database's part: one result row of three columns, file name, path and package,
        // sent straight to the owner.
        char *fields[3] = {const_cast<char *>(r.filename), const_cast<char *>(r.path), const_cast<char *>(r.package)};
        object_method(owner_, gensym("baseresult"), nullptr, nullptr, reinterpret_cast<void *>(3L), fields);
    }
    // Closes the base pass again and brings the tabs up to date; Flat takes its place by name,
    // between Direct and Mk.
    object_method(owner_, gensym("finalize"), reinterpret_cast<void *>(1L));
    EXPECT_EQ(tabs(owner_), (Names{"All", "Recent", "Alpha:All,Filters,Shapes", "Direct:All,clippings", "Flat",
                                   "Mk:All,Synth", "o'k:All,Odd"}))
        << "a package without folder names has a tab without subcategories; earlier packages stay";
    _dictionary *selection = nullptr;
    // Row 2 is Alpha, after "All" and "Recent"; sub-index 2 is Shapes, after "All" and "Filters".
    object_method(owner_, gensym("ouc_dictionary"), reinterpret_cast<void *>(2L), reinterpret_cast<void *>(2L),
                  &selection);
    ASSERT_NE(selection, nullptr);
    symbol *category = nullptr, *subcategory = nullptr;
    dictionary_getsym(selection, gensym("category"), &category);
    dictionary_getsym(selection, gensym("subcategory"), &subcategory);
    EXPECT_STREQ(category ? category->name : "", "Alpha");
    EXPECT_STREQ(subcategory ? subcategory->name : "", "Shapes");
    object_free(selection);
}

TEST_F(ModulesCategory, SearchesFindNamesByTheirStartAfterADotOrAnywhereFromThreeLetters)
{
    // With two letters "ab" finds abacus by its start and x.ab1 after the dot, but not xab. "osc"
    // finds Osc, so case does not count. An underscore, a wildcard in SQL's LIKE, and a lone quote
    // find nothing, yet both searches must answer: an empty list is not "(no answer)". Rows are
    // sorted by byte, which puts "Osc" before the small letters.
    const struct {
        const char *text;
        Names rows;
    } cases[] = {
        {"", {"Osc|clipping|Osc", "abacus|clipping", "direct|clipping", "quoted|clipping", "x.ab1|clipping",
              "xab|clipping"}},
        {"ab", {"abacus|clipping", "x.ab1|clipping"}},
        {"ab1", {"x.ab1|clipping"}},
        {"xab", {"xab|clipping"}},
        {"osc", {"Osc|clipping|Osc"}},
        {"_", {}},
        {"'", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(search(owner_, c.text), c.rows) << "\"" << c.text << "\"";
    // Row 1 is "Recent". All six modules are expected here, whereas the same row of a
    // single-module category gives none.
    EXPECT_TRUE(search(owner_, "", 1).size() == 6) << "without a tree the selection stays \"All\"";
}

TEST_F(ModulesCategory, DetailsNameTheModuleAndItsDescriptionEscaped)
{
    // Without a name the file name is shown, extension included. The description follows after a
    // dash, and an empty one adds no dash.
    const struct {
        const char *filename, *name, *description, *details;
    } cases[] = {
        {"a<b.vorlpat", nullptr, nullptr, "<b>a&#0060;b.vorlpat</b>"},
        {"mk.Osc.vorlpat", "Osc", "sine & saw", "<b>Osc</b> - sine &#0038; saw"},
        {"x.vorlpat", nullptr, "", "<b>x.vorlpat</b>"},
    };
    for (const auto &c : cases) {
        _dictionary *result = dictionary_new();
        dictionary_appendsym(result, gensym("filename"), gensym(c.filename));
        // The first case has no metadata at all, while the third has metadata with an empty
        // description, since "" is not null.
        if (c.name || c.description) {
            _dictionary *metadata = dictionary_new();
            if (c.name)
                dictionary_appendstring(metadata, gensym("name"), c.name);
            if (c.description)
                dictionary_appendstring(metadata, gensym("description"), c.description);
            dictionary_appenddictionary(result, gensym("metadata"), &metadata->ob);
        }
        const char *markup = nullptr;
        // Starts at 1 so that the 0 must be set by the owner; with 0 the markup stays the owner's,
        // and the test does not free it.
        char owned = 1;
        object_method(owner_, gensym("makedetails"), result, &markup, &owned);
        EXPECT_STREQ(markup, c.details) << c.filename;
        EXPECT_EQ(owned, 0);
        object_free(result);
    }
    const std::string longname(3000, 'n');
    EXPECT_EQ(std::string(categoryowner_makemoduledetails(longname.c_str(), "")).size(), 1999u);
    std::string wide;
    // One character of three bytes in UTF-8, so the text is 3600 bytes long and the limit can fall
    // inside a character.
    for (int i = 0; i < 1200; ++i)
        wide += "\xE2\x82\xAC";
    const std::string cut = categoryowner_makemoduledetails(wide.c_str(), nullptr);
    // The opening bold tag takes 3 bytes and 665 whole characters take 1995, which makes 1998. One
    // more character would need 2001 and pass the limit of 1999, so the last byte stays unused.
    EXPECT_EQ(cut.size(), 1998u) << "cut between two characters";
}

// A module's picture is its package's "icon.png", one reference for each asker; none without one.
TEST_F(ModulesCategory, TheDetailsPictureIsThePackagesIcon)
{
    // Direct is a package without an icon file, and Nowhere is not a package at all; both must
    // leave the picture null.
    const struct {
        const char *package;
        bool pictured;
    } cases[] = {{"Alpha", true}, {"Direct", false}, {"Nowhere", false}};
    for (const auto &c : cases) {
        _dictionary *result = dictionary_new();
        dictionary_appendsym(result, gensym("filename"), gensym("x.vorlpat"));
        dictionary_appendsym(result, gensym("kind"), gensym("clipping"));
        _dictionary *metadata = dictionary_new();
        // The package is read from the row's metadata; the file "x.vorlpat" itself need not exist.
        dictionary_appendsym(metadata, gensym("package"), gensym(c.package));
        dictionary_appenddictionary(result, gensym("metadata"), &metadata->ob);
        t_jsurface *picture = nullptr;
        object_method(owner_, gensym("getdetailsimage"), result, &picture);
        EXPECT_EQ(picture != nullptr, c.pictured) << c.package;
        if (picture) {
            // A width above zero shows that the image was really loaded.
            EXPECT_GT(jgraphics_image_surface_get_width(picture), 0);
            // The surface received is the caller's reference, so the test gives it back.
            jgraphics_surface_destroy(picture);
        }
        object_free(result);
    }
}

TEST_F(ModulesCategory, ASingleModuleCategoryListsItsPackageByFolder)
{
    EXPECT_EQ(categoryowner_create(gensym("Alpha"), gensym("box")), nullptr) << "no creator before the start-up";
    // Registers a creator for each package with modules; before this call the package's name is
    // not a known category.
    singlemod_categoryowner_startup();
    object *alpha = make_owner("Alpha");
    ASSERT_NE(alpha, nullptr);
    // With a single package the folders themselves are the tabs, so there are no subcategories:
    // row 2 is Filters and row 3 is Shapes.
    EXPECT_EQ(tabs(alpha), (Names{"All", "Recent", "Filters", "Shapes"}));
    EXPECT_EQ(search(alpha, ""), (Names{"abacus|clipping", "x.ab1|clipping", "xab|clipping"}));
    EXPECT_EQ(search(alpha, "", 3), (Names{"xab|clipping"})) << "the folder Shapes";
    // Text and folder narrow the list together; xab would fail on both counts.
    EXPECT_EQ(search(alpha, "ab", 2), (Names{"abacus|clipping", "x.ab1|clipping"}));
    EXPECT_TRUE(search(alpha, "", 1).empty()) << "nothing dragged yet";
    object *mk = make_owner("Mk");
    ASSERT_NE(mk, nullptr);
    EXPECT_EQ(search(mk, ""), (Names{"Osc|clipping|Osc"}));
    EXPECT_EQ(object_attr_getsym(mk, gensym("prefix")), gensym("mk."));
    EXPECT_EQ(categoryowner_create(gensym("Empty"), gensym("box")), nullptr) << "no modules folder, no category";
}

// Each command's toolbar look after the start-up: its label, icon and colour, and how often the left
// toolbar lists it (before "*").
TEST_F(ModulesCategory, TheStartUpGivesEveryPackageWithModulesOneCommandAndButton)
{
    // Four more cases for the icon: My Pack names none and has a space in its name, Iconic names a
    // file that exists, Lost names one that does not, and Snips has only a "snippets" folder.
    for (const char *package : {"My Pack", "Iconic", "Lost", "Snips"})
        make_file(std::string("app/resources/packages/") + package + "/package-info.json",
                  std::string("{ \"name\": \"") + package + "\", \"version\": \"1.0\"" +
                      (std::string(package) == "Iconic" ? ", \"toolbar_icon\": \"iconic.svg\"" :
                       std::string(package) == "Lost"   ? ", \"toolbar_icon\": \"nowhere.svg\"" : "") +
                      " }");
    for (const char *folder : {"My Pack/clippings", "Iconic/clippings", "Lost/clippings", "Snips/snippets"})
        make_folder(std::string("app/resources/packages/") + folder);
    // The first file is named after its package with the space turned into an underscore: "My
    // Pack" gives "My_Pack_toolbar.svg".
    for (const char *icon : {"icons/My_Pack_toolbar.svg", "icons/iconic.svg"})
        make_file(icon, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    // These packages were added after SetUp, so the package list is built again before the
    // start-up reads it.
    packages_path_build();
    // The "icons" folder has to be on the search path for the two icon files to be found.
    search_path({"icons", "app/resources/packages/Alpha/clippings"});
    // The toolbar begins with one entry and "*", to show that the new buttons are put between
    // them.
    std::vector<atom> items(2);
    atom_setsym(&items[0], gensym("browser_objects"));
    atom_setsym(&items[1], gensym("*"));
    jtoolbar_new(gensym("left_patcher"), 2, items.data());
    // The groups exist, empty, before the start-up; the test later looks for each package's
    // command in the first of them.
    for (const char *group : {"default_excluded", "noltpatcher_hidden", "joxaeditor_hidden", "readonlypatcher_hidden"})
        jcommandgroup_new(gensym(group), 0, nullptr);
    singlemod_categoryowner_startup();
    // Run twice on purpose: the second run must not list a package again.
    singlemod_categoryowner_startup();
    t_jtoolbar *toolbar = jtoolbar_lookup(gensym("left_patcher"));
    ASSERT_NE(toolbar, nullptr);
    Names listed;
    for (long i = 0; i < jtoolbar_itemcount(toolbar); ++i)
        listed.push_back(jtoolbaritem_getentryname(jtoolbar_getitem(toolbar, i))->name);
    // The order ignores case, so "o'k" stands before "Snips". Snips counts as a package with
    // modules although it has only snippets, and Empty is missing.
    EXPECT_EQ(listed, (Names{"browser_objects", "Alpha", "Direct", "Iconic", "Lost", "Mk", "My Pack", "o'k", "Snips", "*"}))
        << "each package once, before \"*\", in the table's order";
    // Lost and Alpha end with no icon: the file Lost names is not found, and there is no
    // "Alpha_toolbar.svg" for Alpha to fall back on.
    const struct {
        const char *package, *icon;
    } cases[] = {{"My Pack", "My_Pack_toolbar.svg"}, {"Iconic", "iconic.svg"}, {"Lost", ""}, {"Alpha", ""}};
    for (const auto &c : cases) {
        t_jcommand *command = jcommand_lookup(gensym(c.package));
        ASSERT_NE(command, nullptr) << c.package;
        const auto look = vorl::desktop::menus::command_look(command);
        EXPECT_STREQ(look.icon ? look.icon->name : "", c.icon) << c.package;
        EXPECT_STREQ(jcommand_getlabel(command)->name, c.package);
        EXPECT_EQ(jcommand_getflags(command), 4160);
        EXPECT_TRUE(jcommandgroup_contains(gensym("default_excluded"), gensym(c.package)));
        EXPECT_NE(categoryowner_getcreator(gensym(c.package)), nullptr);
    }
    // A package without a module folder gets no creator, just as it gets no button.
    EXPECT_EQ(categoryowner_getcreator(gensym("Empty")), nullptr);
}

}  // namespace
}  // namespace vorl::test
