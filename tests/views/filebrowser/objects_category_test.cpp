// The objects category over a real file database: its tabs from the packages and tags of the object
// rows (no tab for "testpackage", a package's own name taken off its tags), the names a search finds
// (short texts at the start or after a dot, longer ones anywhere), the math and operator objects hidden
// until "operators" is set, a package's tab and tag narrowing the list (a package named with a quote
// too), and its details and context menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "database/browser/browsermodel.h"
#include "database/browser/categoryowner.h"
#include "database/support/database_fixture.h"
#include "database/vorldb/vorldb.h"
#include "files/filetypes/filetypes.h"
#include "kernel/base/method_cast.h"
#include "support/kernel/main_queue.h"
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

// A view that keeps the display names of every "displayresults" it gets.
struct ObjectsView {
    object ob;
    std::vector<std::vector<std::string>> *shown;
};

void objectsview_displayresults(ObjectsView *x, _dictionary *results)
{
    object *list = nullptr;
    std::vector<std::string> rows;
    if (dictionary_getatomarray(results, gensym("results"), &list) == VORL_ERR_NONE && list) {
        long count = 0;
        atom *atoms = nullptr;
        atomarray_getatoms(reinterpret_cast<_atomarray *>(list), &count, &atoms);
        for (long i = 0; i < count; ++i) {
            symbol *shown = nullptr;
            dictionary_getsym(static_cast<_dictionary *>(atom_getobj(atoms + i)), gensym("displayname"), &shown);
            rows.push_back(shown ? shown->name : "?");
        }
    }
    x->shown->push_back(rows);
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
        model_ = browsermodel_new();
        browsermodel_setdebounce(model_, 0);
        static vorlclass *view_class = [] {
            vorlclass *c = class_new("objectscategorytest_view", nullptr, nullptr, sizeof(ObjectsView), nullptr, 0);
            class_addmethod(c, as_method(objectsview_displayresults), "displayresults", AT_DIRECT, 0);
            class_register(_common_symbols->s_nobox, c);
            return c;
        }();
        view_ = static_cast<ObjectsView *>(object_alloc(view_class));
        view_->shown = &shown_;
        owner_ = categoryowner_create(gensym("browser_objects"), gensym("box"));
        ASSERT_NE(owner_, nullptr);
        browsermodel_basequery(model_, owner_);
    }
    void TearDown() override
    {
        if (owner_)
            object_free(owner_);
        object_free(model_);
        object_free(view_);
        vorldb_free();
        fakeobject_shutdown();
        set_vorldb_interface(nullptr);
        DatabaseTest::TearDown();
        // The database's fixture ends the file formats; the patcher views of the program's other tests
        // read snippets and patchers by them.
        fileformat_init();
    }
    // The tabs' labels, each with its subcategories after a colon.
    std::vector<std::string> tabs()
    {
        _dictionary *d = nullptr;
        object_method(owner_, gensym("filtertab"), &d);
        std::vector<std::string> labels;
        object *array = nullptr;
        if (d && dictionary_getatomarray(d, gensym("tabs"), &array) == VORL_ERR_NONE) {
            long count = 0;
            atom *atoms = nullptr;
            atomarray_getatoms(reinterpret_cast<_atomarray *>(array), &count, &atoms);
            for (long i = 0; i < count; ++i) {
                auto *tab = static_cast<_dictionary *>(atom_getobj(atoms + i));
                symbol *label = nullptr;
                dictionary_getsym(tab, gensym("label"), &label);
                std::string text = label ? label->name : "?";
                long n = 0;
                atom *subs = nullptr;
                if (dictionary_getatoms(tab, gensym("subcategories"), &n, &subs) == VORL_ERR_NONE)
                    for (long j = 0; j < n; ++j)
                        text += std::string(j ? "," : ":") + atom_getsym(subs + j)->name;
                labels.push_back(text);
            }
        }
        if (d)
            object_free(d);
        return labels;
    }
    // The names a search of the text in the tab (row, subcategory) lists.
    std::vector<std::string> search(const char *text, long row = 0, long subcategory = 0)
    {
        _dictionary *selection = nullptr;
        object_method(owner_, gensym("ouc_dictionary"), reinterpret_cast<void *>(row),
                      reinterpret_cast<void *>(subcategory), &selection);
        _dictionary *d = dictionary_new();
        dictionary_appendsym(d, gensym("text"), gensym(text));
        dictionary_appendsym(d, gensym("category"), gensym("browser_objects"));
        dictionary_appendsym(d, gensym("classnamespace"), gensym("box"));
        dictionary_appenddictionary(d, gensym("extra"), &selection->ob);
        const size_t expected = shown_.size() + 1;
        browsermodel_query(model_, &view_->ob, owner_, d);
        object_free(d);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (shown_.size() < expected && std::chrono::steady_clock::now() < deadline) {
            drain_main_queue();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (shown_.size() != expected)
            return {"(no answer)"};
        std::vector<std::string> names = shown_.back();
        std::sort(names.begin(), names.end());
        return names;
    }

    t_browsermodel *model_ = nullptr;
    ObjectsView *view_ = nullptr;
    object *owner_ = nullptr;
    std::vector<std::vector<std::string>> shown_;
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
