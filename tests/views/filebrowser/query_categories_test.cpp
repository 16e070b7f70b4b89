// The query and collections categories over a real file database and real collection files: the query
// category's tabs (the collections that hold its files and the packages of files some collection does
// not hold), a package's tab listing its files that no collection holds, a collection's tab its
// members, "Recent" the recent drags; the collections category's tab per collection, a file list's
// entries with their kinds (none for a file the database does not know), a query's finds, two letters
// keeping names that begin with them and three also names holding them (case aside), its details
// setting its kind, and a collection made while it is shown listed only after it has been closed and
// refreshed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "category_probe.h"
#include "database/browser/categoryowner.h"
#include "database/collections/collection.h"
#include "database/support/database_fixture.h"
#include "database/vorldb/vorldb.h"
#include "files/filetypes/filetypes.h"
#include "files/path/path_lists.h"
#include "views/filebrowser/categoryowner_query.h"
#include "views/filebrowser/categoryowner_shared.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using Names = std::vector<std::string>;

// Each file the fixture makes in the packages' patchers folders holds this same empty patcher, so
// the categories can tell them apart by name, extension and folder but not by contents.
const char *const kQueryPatcher = R"({"patcher": {"boxes": []}})";

class QueryCategories : public CategoryDatabaseTest {
protected:
    // The order counts: the classes and the file format come first, then the package and
    // collection files are written to disk and the search path is built. rebuild_cache and
    // run_update come after that, so the scan finds files that are already there.
    void SetUp() override
    {
        CategoryDatabaseTest::SetUp();
        collection_initclass();
        query_categoryowner_initclass();
        collections_categoryowner_initclass();
        // Ties the extension ".joxadsp" to the kind "joxadsp", which the expected rows show after
        // the bar, as in "drum|joxadsp".
        fileformat_add(gensym(".joxadsp"), gensym("JSON"), 0, gensym("Joxa DSP patcher"), gensym("joxadsp"));
        for (const char *package : {"Alpha", "Beta"})
            make_file(std::string("app/resources/packages/") + package + "/package-info.json",
                      std::string("{ \"name\": \"") + package + "\" }");
        // plain.vorlpat has another extension than the rest. It must stay out of the query
        // category, so the "Beta" tab is expected to hold lead alone.
        for (const char *file : {"Alpha/patchers/drum.joxadsp", "Alpha/patchers/Bass.joxadsp",
                                 "Beta/patchers/lead.joxadsp", "Beta/patchers/plain.vorlpat"})
            make_file(std::string("app/resources/packages/") + file, kQueryPatcher);
        // "ghost.vorlpat" names a file that is not made here, which gives the list one entry
        // without a kind. "Drums" names no files: it is a query whose words find drum.joxadsp.
        user_collection("Favs", R"({"name":"Favs","type":"filelist","contents":["lead.joxadsp","ghost.vorlpat"]})");
        user_collection("Drums", R"({"name":"Drums","type":"query","contents":["factory:true","drum"]})");
        search_path({});
        for (const char *package : {"Alpha", "Beta"})
            path_build(&g_path_pathlist_search, folder_id(std::string("app/resources/packages/") + package + "/patchers"),
                       1);
        rebuild_cache();
        run_update();
        probe_ = std::make_unique<CategorySearch>(category_row_namekind);
    }
    // Writes the collection straight to disk as <name>.vorlcoll, so it has to be called before the
    // database is updated in SetUp.
    void user_collection(const std::string &name, const std::string &json) const
    {
        make_file("documents/Vorl 9/collections/" + name + ".vorlcoll", json);
    }
    // The row of the tab of that label, or -1.
    static long tab_row(object *owner, const std::string &label)
    {
        // The tests look tabs up by label because the order of the collection and package tabs in
        // the query category is not fixed by what they check.
        const Names tabs = category_tabs(owner);
        for (size_t i = 0; i < tabs.size(); ++i)
            if (tabs[i] == label)
                return static_cast<long>(i);
        return -1;
    }


};

TEST_F(QueryCategories, TheQueryCategoryGroupsItsFilesByCollectionAndPackage)
{
    // A name that merely begins with a known category's name gives no owner.
    EXPECT_EQ(categoryowner_create(gensym("browsejoxadsp_not"), gensym("box")), nullptr);
    object *query = make_owner("browsejoxadsp");
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(object_attr_getsym(query, gensym("label")), gensym("Joxa DSP"));
    EXPECT_EQ(object_attr_getsym(query, gensym("querykind")), gensym("joxadsp"));
    Names tabs = category_tabs(query);
    // Stops the test here when there are fewer than two tabs, since begin() + 2 below would then
    // lie past the end.
    ASSERT_GE(tabs.size(), 2u);
    EXPECT_EQ(Names(tabs.begin(), tabs.begin() + 2), (Names{"All", "Recent"}));
    // The first two tabs have fixed places. The rest are sorted so that the comparison does not
    // depend on their order.
    std::sort(tabs.begin() + 2, tabs.end());
    EXPECT_EQ(Names(tabs.begin() + 2, tabs.end()), (Names{"Alpha", "Beta", "Drums", "Favs"}));
    // A file may stand under several tabs: drum is listed under both "Alpha" and "Drums", and lead
    // under both "Beta" and "Favs". Two letters are enough here to match inside a name, as "ru"
    // finds drum. A lone quote is text like any other and finds nothing.
    const struct {
        const char *tab, *text;
        Names rows;
    } cases[] = {
        {"All", "", {"Bass|joxadsp", "drum|joxadsp", "lead|joxadsp"}},
        {"Alpha", "", {"Bass|joxadsp", "drum|joxadsp"}},
        {"Beta", "", {"lead|joxadsp"}},
        {"Drums", "", {"drum|joxadsp"}},
        {"Favs", "", {"lead|joxadsp"}},
        {"All", "ru", {"drum|joxadsp"}},
        {"All", "'", {}},
        {"Recent", "", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(probe_->search(query, c.text, tab_row(query, c.tab)), c.rows) << c.tab << " \"" << c.text << "\"";
    // Must follow the loop above, which expects "Recent" to be empty. The drag is recorded under
    // the category's name, and row 1 is the "Recent" tab.
    categoryowner_addrecentdrag(gensym("browsejoxadsp"), gensym("box"), gensym("Bass.joxadsp"), gensym("Bass"),
                                gensym("joxadsp"));
    EXPECT_EQ(probe_->search(query, "", 1), (Names{"Bass|joxadsp"}));
    const char *markup = nullptr;
    _dictionary *result = dictionary_sprintf("@filename drum.joxadsp");
    // The method hands its text back through the markup pointer. For this category the details are
    // the file name alone, without the kind that the collections category adds.
    object_method(query, gensym("makedetails"), result, &markup, nullptr);
    EXPECT_STREQ(markup, "<b>drum.joxadsp</b><br/><br/>");
    object_free(result);
}

TEST_F(QueryCategories, TheCollectionsCategoryListsWhatTheChosenCollectionHolds)
{
    object *collections = make_owner("browsecollections");
    ASSERT_NE(collections, nullptr);
    EXPECT_EQ(category_tabs(collections), (Names{"Drums", "Favs"})) << "neither \"All\" nor \"Recent\"";
    // "ea" finds nothing because no name begins with it, while the three letters "EAD" are also
    // looked for inside names and find lead. "um" and "rum" show the same for a query collection.
    // The ghost entry ends in a bare bar, having no kind.
    const struct {
        const char *tab, *text;
        Names rows;
    } cases[] = {
        {"Favs", "", {"ghost.vorlpat|", "lead.joxadsp|joxadsp"}},
        {"Favs", "LE", {"lead.joxadsp|joxadsp"}},
        {"Favs", "ea", {}},
        {"Favs", "EAD", {"lead.joxadsp|joxadsp"}},
        {"Drums", "", {"drum.joxadsp|joxadsp"}},
        {"Drums", "um", {}},
        {"Drums", "rum", {"drum.joxadsp|joxadsp"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(probe_->search(collections, c.text, tab_row(collections, c.tab)), c.rows)
            << c.tab << " \"" << c.text << "\"";
    // The category has two tabs, rows 0 and 1, so row 5 lies past the end and the pointer must
    // stay null.
    _dictionary *selection = nullptr;
    object_method(collections, gensym("ouc_dictionary"), reinterpret_cast<void *>(5L), nullptr, &selection);
    EXPECT_EQ(selection, nullptr) << "no collection at that row";
    _dictionary *result = dictionary_sprintf("@filename lead.joxadsp");
    const char *markup = nullptr;
    object_method(collections, gensym("makedetails"), result, &markup, nullptr);
    // Making the details also stores the file's kind in the owner's attribute, and the markup
    // shows that kind on its second line.
    EXPECT_EQ(object_attr_getsym(collections, gensym("kind")), gensym("joxadsp"));
    EXPECT_STREQ(markup, "<b>lead.joxadsp</b><br/>joxadsp<br/>");
    object_free(result);
}

TEST_F(QueryCategories, ACollectionMadeWhileShownAppearsAfterTheBrowserClosesAndRefreshes)
{
    object *collections = make_owner("browsecollections");
    ASSERT_NE(collections, nullptr);
    // The lambda fills the atom in place, which lets the one-element array be const and be passed
    // on as a pointer to one entry.
    const atom words[] = {[] {
        atom a;
        atom_setsym(&a, gensym("lead.joxadsp"));
        return a;
    }()};
    // The assertion needs a function that returns void, and a failure leaves this lambda but not
    // the test. The object can be freed at once because the written file is what the category has
    // to find.
    const auto add = [](const char *name, const atom *contents) {
        t_collection *made = collection_new(gensym(name), COLLECTION_TYPE_FILELIST, 1, contents);
        ASSERT_EQ(collection_write(made, collection_userfolder(false)), 0);
        object_free(made);
    };
    add("Early", words);
    probe_->base(collections);
    EXPECT_EQ(category_tabs(collections), (Names{"Drums", "Favs"})) << "a refresh while first shown keeps the list";
    object_method(collections, gensym("close"));
    probe_->base(collections);
    EXPECT_EQ(category_tabs(collections), (Names{"Drums", "Early", "Favs"})) << "after closing, the next refresh";
    // No second close is needed: the owner was closed above, so one refresh is enough to list
    // "Later".
    add("Later", words);
    probe_->base(collections);
    EXPECT_EQ(category_tabs(collections), (Names{"Drums", "Early", "Favs", "Later"}))
        << "once closed, news of a change shows at the next refresh";
}

}  // namespace
}  // namespace vorl::test
