// The objects category over a real file database: its tabs from the packages and tags of the object
// rows (no tab for "testpackage", a package's own name taken off its tags), the names a search finds
// (short texts at the start or after a dot, longer ones anywhere), the math and operator objects hidden
// until "operators" is set, a package's tab and tag narrowing the list (a package named with a quote
// too), and its details and context menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "category_probe.h"
#include "database/browser/categoryowner.h"
#include "database/support/database_fixture.h"
#include "database/vorldb/vorldb.h"
#include "files/filetypes/filetypes.h"
#include "views/filebrowser/objects_categoryowner.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// A row's display name.
std::string objects_row(_dictionary *row)
{
    symbol *shown = nullptr;
    dictionary_getsym(row, gensym("displayname"), &shown);
    return shown ? shown->name : "?";
}

class ObjectsCategory : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        set_vorldb_interface(&vorl::database::vorldb_interface());
        objects_categoryowner_initclass();
        struct Row {
            const char *name, *package, *tags;
        };
        for (const Row &r : std::initializer_list<Row>{{"metro", "", "Timing"},
                                                       {"list.merge", "", "Lists"},
                                                       {"summer", "", "Lists"},
                                                       {"mean", "", "Math"},
                                                       {"times", "", "Lists,Operator"},
                                                       {"lowpass", "Alpha", "Alpha filters"},
                                                       {"highpass", "Alpha", "filters, Alpha  shapes"},
                                                       {"quoted", "o'k", "Odd"},
                                                       {"hidden", "testpackage", "Test"}})
            fakeobject_register(r.name, r.package, r.tags);
        search_path({});
        run_update();
        probe_ = std::make_unique<CategorySearch>(objects_row);
        owner_ = categoryowner_create(gensym("browser_objects"), gensym("box"));
        ASSERT_NE(owner_, nullptr);
        probe_->base(owner_);
    }
    void TearDown() override
    {
        if (owner_)
            object_free(owner_);
        probe_.reset();
        vorldb_free();
        fakeobject_shutdown();
        set_vorldb_interface(nullptr);
        DatabaseTest::TearDown();
        // The database's fixture ends the file formats; the patcher views of the program's other tests
        // read snippets and patchers by them.
        fileformat_init();
    }
    // The tabs' labels, each with its subcategories after a colon.
    std::vector<std::string> tabs() { return category_tabs(owner_); }
    // The names a search of the text in the tab (row, subcategory) lists.
    std::vector<std::string> search(const char *text, long row = 0, long subcategory = 0)
    {
        return probe_->search(owner_, text, row, subcategory);
    }

    std::unique_ptr<CategorySearch> probe_;
    object *owner_ = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(ObjectsCategory, TabsArePackagesWithTheirTagsButTheTestPackage)
{
    EXPECT_EQ(tabs(), (Names{"All", "Recent", "Alpha:All,Filters,Shapes", "o'k:All,Odd"}));
    long count = -1;
    object_method(owner_, gensym("submenucount"), reinterpret_cast<void *>(2L), &count);
    EXPECT_EQ(count, 2);
    _dictionary *selection = nullptr;
    object_method(owner_, gensym("ouc_dictionary"), reinterpret_cast<void *>(2L), reinterpret_cast<void *>(1L), &selection);
    symbol *category = nullptr, *subcategory = nullptr;
    ASSERT_NE(selection, nullptr);
    dictionary_getsym(selection, gensym("category"), &category);
    dictionary_getsym(selection, gensym("subcategory"), &subcategory);
    EXPECT_STREQ(category->name, "Alpha") << "row 2 names the first package";
    EXPECT_STREQ(subcategory->name, "Filters");
    object_free(selection);
}

TEST_F(ObjectsCategory, SearchesFindNamesByTheirStartOrAfterADotOrAnywhereFromThreeLetters)
{
    const struct {
        const char *text;
        Names names;
    } cases[] = {
        {"", {"highpass", "hidden", "lowpass", "metro", "list.merge", "quoted", "summer"}},
        {"me", {"metro", "list.merge"}},
        {"mer", {"list.merge", "summer"}},
        {"pa", {}},
        {"pas", {"highpass", "lowpass"}},
        {"_", {}},
    };
    for (const auto &c : cases) {
        Names sorted = c.names;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(search(c.text), sorted) << "\"" << c.text << "\"";
    }
}

TEST_F(ObjectsCategory, MathAndOperatorObjectsShowOnlyWithOperatorsOn)
{
    EXPECT_EQ(search("m"), (Names{"list.merge", "metro"}));
    object_attr_setchar(owner_, gensym("operators"), 1);
    EXPECT_EQ(search("m"), (Names{"list.merge", "mean", "metro"}));
    EXPECT_EQ(search("tim"), (Names{"times"}));
}

TEST_F(ObjectsCategory, APackageTabAndItsTagNarrowTheList)
{
    EXPECT_EQ(search("", 2), (Names{"highpass", "lowpass"}));
    EXPECT_EQ(search("", 2, 1), (Names{"highpass", "lowpass"})) << "Filters, with and without the package's name";
    EXPECT_EQ(search("", 2, 2), (Names{"highpass"})) << "Shapes";
    EXPECT_EQ(search("", 3), (Names{"quoted"})) << "a package named with a quote lists its objects";
    EXPECT_TRUE(search("", 1).empty()) << "nothing dragged yet: Recent is empty";
}

TEST_F(ObjectsCategory, DetailsNameTheClassEscapedAndTagsLoseThePackagesName)
{
    _dictionary *result = dictionary_sprintf("@filename <b>&");
    const char *markup = nullptr;
    char owned = 1;
    object_method(owner_, gensym("makedetails"), result, &markup, &owned);
    EXPECT_STREQ(markup, "<b>&#0060;b&#0062;&#0038;</b><br/><br/>");
    EXPECT_EQ(owned, 0);
    object_free(result);
    EXPECT_EQ(vorl::views::objects_tags("Alpha filters,,  filters, x", "Alpha"), (Names{"Filters", "Filters", "X"}));
}

}  // namespace
}  // namespace vorl::test
