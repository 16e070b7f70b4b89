// The query list box over a real file database: its categories filled from query-by-kind objects of
// the category names, the filters' marks (the empty pattern marks everything; contains and starts with
// replace each other's marks; a long pattern kept whole to a character), the "Show More" of sections
// over ten rows, the header's count, drags of the first marked item, and the messages that find
// categories.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/querykind/querykind.h"
#include "database/support/database_fixture.h"
#include "database/vorldb/vorldb.h"
#include "files/filetypes/filetypes.h"
#include "graphics/drag/jdrag_record.h"
#include "patcher/editing/jpatcher_makers.h"
#include "support/patcher/patcher_run.h"
#include "views/querylist/querylist.h"
#include "views/querylist/querylist_component.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Each test runs the box against a database that SetUp builds from fake objects and one patcher
// file. A test sends the box a message by name, the box sets marks on the items of a catalogue of
// categories, and marked() and model_ read those marks back. The catalogue is reached without any
// box, so it is shared state: it is emptied before the box is made and again after the box has
// gone.
class QueryListBox : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        set_vorldb_interface(&vorl::database::vorldb_interface());
        patcher_classes_up();
        querykind_initclass();
        querylist_initclass();
        jdrag_initclass();
        // Registers a00 to a10. The zero padding puts the limit of ten rows between two patterns:
        // "a0" matches exactly ten names, "a" matches all eleven.
        for (int i = 0; i <= 10; ++i)
            fakeobject_register(("a" + std::string(i < 10 ? "0" : "") + std::to_string(i)).c_str(), "", "Tests");
        for (const char *name : {"beta1", "beta2", "beta3"})
            fakeobject_register(name, "", "Tests");
        make_file("lib/mine.vorlpat", R"({"patcher":{"boxes":[]}})");
        search_path({"lib"});
        run_update();
        // Emptied after the database update and before the box is made, so that nothing an earlier
        // test left in the catalogue reaches this one.
        querylist_freecatalogue();
        patcher_ = jpatcher_new_sprintf("@defrect 0 0 300 300");
        // A failed ASSERT in SetUp skips the test's body but not TearDown, which is why TearDown
        // checks patcher_ for null.
        ASSERT_NE(patcher_, nullptr);
        box_ = reinterpret_cast<t_querylist *>(
            newobject_sprintf(patcher_, "@vorlclass querylist @patching_rect 10 10 200 200"));
        ASSERT_NE(box_, nullptr);
    }
    void TearDown() override
    {
        // The box is freed with its patcher, never by itself. It goes before the catalogue it
        // reads, and the catalogue goes before the database.
        if (patcher_)
            object_free(patcher_);
        querylist_freecatalogue();
        vorldb_free();
        fakeobject_shutdown();
        set_vorldb_interface(nullptr);
        DatabaseTest::TearDown();
        fileformat_init();
    }
    void filter(const char *how, const char *pattern)
    {
        object_method(box_, gensym(how), gensym(pattern));
    }
    static querylist_category *category(const char *name) { return querylist_findcategory(gensym(name)); }
    // Asks for row 0, 1, 2 and so on until no item is answered. Rows number the marked items only,
    // and the ten-row limit of the display does not apply: the pattern "a" gives eleven names
    // here.
    static std::vector<std::string> marked(querylist_category *c)
    {
        std::vector<std::string> out;
        for (int row = 0; t_objectinfo *item = querylist_itemforrow(c, row); ++row)
            out.emplace_back(item->name->name);
        return out;
    }

    _jpatcher *patcher_ = nullptr;
    t_querylist *box_ = nullptr;
    // Made without a box, which is enough for questions that pass the category in. A selection is
    // written to the box, so the test of selections makes a model of its own.
    vorl::views::QueryList model_{nullptr};
};

TEST_F(QueryListBox, TheCategoriesComeInTheirOrderFilledFromTheDatabase)
{
    long count = 0;
    symbol **names = nullptr;
    object_method(box_, gensym("getcategories"), &count, &names);
    // Fatal on failure, since the loop below trusts count as the length of names.
    ASSERT_EQ(count, 13);
    std::vector<std::string> got;
    for (long i = 0; i < count; ++i)
        got.emplace_back(names[i]->name);
    // The array belongs to the caller; the symbols in it do not and are left alone.
    sysmem_freeptr(names);
    EXPECT_EQ(got, (std::vector<std::string>{"objects", "abstractions", "dsp code generator", "pallox code generator",
                                             "pallox abstractions", "qzm abstractions", "poly abstractions",
                                             "pfft abstractions", "clippings", "patchers", "zarn", "midi", "audio"}));
    // marked() lists nothing that no filter has marked, so everything is marked first.
    filter("perform_filter_startswith", "");
    const std::vector<std::string> objects = marked(category("objects"));
    for (const char *name : {"a00", "a10", "beta3"})
        EXPECT_NE(std::find(objects.begin(), objects.end(), name), objects.end()) << name;
    EXPECT_EQ(marked(category("patchers")), (std::vector<std::string>{"mine"}));
    // All categories count as sections, even empty ones; an empty one disappears through its
    // hidden header, not by being left out of the count.
    EXPECT_EQ(model_.getNumSections(), 13);
    // A category whose source answers with an error stays empty, its header hidden.
    EXPECT_TRUE(category("pallox abstractions")->items.empty());
    EXPECT_FALSE(model_.isSectionHeaderVisible(category("pallox abstractions")));
    EXPECT_TRUE(model_.isSectionHeaderVisible(category("objects")));
}

TEST_F(QueryListBox, FiltersMarkItemsAndSectionsOfMoreThanTenRowsOfferShowMore)
{
    struct Case {
        const char *how;
        const char *pattern;
        std::vector<std::string> objects;
        bool showmore;
        const char *title;
    };
    // The cases run on one box in this order. "eta" is first looked for anywhere, then at the
    // start only: were the marks added up instead of replaced, the third case would still show the
    // three betas. "A0" finds nothing, so letter case counts. Ten matches are not yet more than
    // ten, so the first case offers no "Show More".
    const Case cases[] = {
        {"perform_filter_startswith", "a0", {"a00", "a01", "a02", "a03", "a04", "a05", "a06", "a07", "a08", "a09"}, false,
         "objects (10)"},
        {"perform_filter_contains", "eta", {"beta1", "beta2", "beta3"}, false, "objects (3)"},
        {"perform_filter_startswith", "eta", {}, false, "objects (0)"},
        {"perform_filter_contains", "A0", {}, false, "objects (0)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.how) + " " + c.pattern);
        filter(c.how, c.pattern);
        EXPECT_EQ(marked(category("objects")), c.objects);
        EXPECT_EQ(model_.sectionShowsMoreOrLess(category("objects")) != 0, c.showmore);
        // The number in the title counts marked items, not all items of the category.
        EXPECT_EQ(model_.headerTitle(category("objects")).toStdString(), c.title);
        EXPECT_EQ(model_.isSectionHeaderVisible(category("objects")), !c.objects.empty());
    }
    // Eleven matches, one over the limit, are the smallest number that brings "Show More".
    filter("perform_filter_startswith", "a");
    EXPECT_EQ(marked(category("objects")).size(), 11u);
    EXPECT_TRUE(model_.sectionShowsMoreOrLess(category("objects")));
    EXPECT_EQ(model_.getSectionHeaderShowMoreText(category("objects")).toStdString(), "Show More");
}

TEST_F(QueryListBox, APatternLongerThanItsFieldIsCutBeforeACharacterThatDoesNotFit)
{
    // The field keeps 63 bytes of text. After 62 x's one byte is left, but the next character
    // takes two in UTF-8, so it is dropped whole and 62 bytes remain. The 70 one-byte y's below
    // fill the field to 63.
    const std::string long_pattern = std::string(62, 'x') + "\xc3\xa9" + "tail";
    filter("perform_filter_contains", long_pattern.c_str());
    EXPECT_EQ(std::string(box_->contains), std::string(62, 'x'));
    filter("perform_filter_startswith", std::string(70, 'y').c_str());
    EXPECT_EQ(std::string(box_->startswith), std::string(63, 'y'));
}

TEST_F(QueryListBox, ADragWithoutSelectionCarriesTheFirstMarkedItemAndAClickPublishesItsName)
{
    filter("perform_filter_contains", "eta");
    // The empty set stands for no selected rows, so the model falls back on the first marked item,
    // beta1. The description is text, which jdrag_fromstring turns back into a drag record.
    const juce::String text = model_.getSectionDragSourceDescription(category("objects"), juce::SparseSet<int>());
    t_jdrag *drag = jdrag_fromstring(text.toRawUTF8());
    ASSERT_NE(drag, nullptr);
    ASSERT_EQ(linklist_getsize(drag->items), 1);
    auto *item = static_cast<_dragitem *>(linklist_getindex(drag->items, 0));
    EXPECT_STREQ(reinterpret_cast<t_objectinfo *>(item->obj)->name->name, "beta1");
    vorl::views::QueryList boxed(box_);
    // Row 2 is counted among the marked items beta1, beta2 and beta3. Row 7 below lies past them,
    // so the name chosen before stays.
    boxed.selectedRowsChangedInSection(category("objects"), 2);
    EXPECT_STREQ(box_->selectedname->name, "beta3");
    boxed.selectedRowsChangedInSection(category("objects"), 7);
    EXPECT_STREQ(box_->selectedname->name, "beta3") << "a row without item changes nothing";
}

TEST_F(QueryListBox, ItsComponentShowsTheHeadersOfMarkedCategoriesAndTheRowsOfOpenOnes)
{
    // The box is in no view here, so the test hands it this component itself. The component is a
    // local that dies before TearDown frees the box, so the box's pointer to it is cleared at the
    // end.
    vorl::views::QueryListComponent component(box_);
    component.setSize(240, 400);
    *box_->component = &component;
    filter("perform_filter_contains", "eta");
    EXPECT_EQ(component.list().getNumRows(), 1) << "one header, its section closed";
    component.list().setHeaderOpen(category("objects"), true);
    // The header and the three betas. Opening changes only which rows are listed, not the marks.
    EXPECT_EQ(component.list().getNumRows(), 4);
    filter("perform_filter_startswith", "");
    // The section stays open across the new filter, but only ten of its marked items get a row.
    EXPECT_EQ(component.list().getNumRows(), 1 + 10 + 1) << "objects open, ten of its rows shown; the patchers header";
    // Painting into an image needs no window; the test asks only that painting and the scroll
    // after it run through.
    juce::Image image(juce::Image::ARGB, 240, 400, true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, false);
    object_method(box_, gensym("scrolltocategory"), gensym("patchers"));
    *box_->component = nullptr;
}

TEST_F(QueryListBox, ScrollingToACategoryItDoesNotKnowIsIgnored)
{
    // The box has no component from this test, so both names must be taken without a list to
    // scroll; the second is no category either.
    for (const char *name : {"objects", "no such category"}) {
        SCOPED_TRACE(name);
        object_method(box_, gensym("scrolltocategory"), gensym(name));
    }
    EXPECT_EQ(querylist_findcategory(gensym("no such category")), nullptr);
}

}  // namespace
}  // namespace vorl::test
