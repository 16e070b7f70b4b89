// hierarchical_listbox_test.cpp: the hierarchical list box over a model of plain sections: the row
// mapping with headers, closed sections and show-more, header clicks toggling openness and show-all,
// the header text, stripes per section, the selection walks and the rows a drag asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/lists/hierarchical_listbox.h"

namespace vorl::views {
namespace {

// Sections named by index, each with its own openness, show-all and row count; the rest are the
// interface's defaults. Records what the box tells it.
struct Section {
    std::string name;
    int rows = 0;
    bool open = true;
    // Without a header, an open section takes its item rows alone and a closed one takes no flat
    // row at all.
    bool header = true;
    // While false, a section of more than 20 rows is cut to its first 20: 25 rows take 21 flat
    // rows with the header, and 26 once this is true.
    bool showsAll = false;
    bool headerSelectable = false;
};

struct SectionsModel : HierarchicalListBoxModel {
    // The section handles given to the box are the addresses of these elements. Changing a field
    // in place keeps them valid, while replacing or growing the vector can leave earlier handles
    // dangling.
    std::vector<Section> sections;
    // Callbacks are logged in the order they arrive and the tests compare the whole vector, so one
    // extra or reordered call fails them.
    std::vector<std::string> heard;
    bool topSelectable = false;
    int moreOrLessDrawn = 0;

    // The cast is unchecked: the handle must point to a live Section, and a caller that may
    // receive null has to test for it first, as deleteKeyPressed does.
    Section &of(void *s) { return *static_cast<Section *>(s); }
    int getNumSections() override { return static_cast<int>(sections.size()); }
    void *getSectionAtIndex(int i) override { return &sections[static_cast<size_t>(i)]; }
    bool isSectionOpen(void *s) override { return of(s).open; }
    // Storing the state logs nothing; the log entry comes from sectionOpeningChanged, so one
    // toggle shows up once.
    void sectionSetOpen(void *s, bool open) override { of(s).open = open; }
    bool sectionShowsAll(void *s) override { return of(s).showsAll; }
    void sectionSetShowsAll(void *s, bool all) override { of(s).showsAll = all; }
    bool isSectionHeaderVisible(void *s) override { return of(s).header; }
    bool sectionHeaderIsSelectable(void *s) override { return of(s).headerSelectable; }
    int getNumRowsForSection(void *s) override { return of(s).rows; }
    juce::String getSectionHeaderName(void *s) override { return of(s).name; }
    bool getTopIsSelectable() override { return topSelectable; }
    void topWasSelected() override { heard.push_back("top"); }
    void sectionItemClicked(void *s, int row, const juce::MouseEvent &) override
    {
        heard.push_back("clicked " + of(s).name + " " + std::to_string(row));
    }
    void sectionOpeningChanged(void *s) override { heard.push_back("opening " + of(s).name); }
    void sectionShowingAllChanged(void *s) override { heard.push_back("showing all " + of(s).name); }
    // A flat row that maps to no section arrives here with a null handle, which is logged as
    // "none".
    void deleteKeyPressed(void *s, int row) override
    {
        heard.push_back("delete " + (s ? of(s).name : std::string("none")) + " " + std::to_string(row));
    }
    // Needs at least one row, since it reads the first and the last. Rows 0, 1 and 2 of b give "b
    // 0-2"; a gap between the ends would not show.
    juce::String getSectionDragSourceDescription(void *s, const juce::SparseSet<int> &rows) override
    {
        return juce::String(of(s).name + " " + std::to_string(rows[0]) + "-" + std::to_string(rows[rows.size() - 1]));
    }
    // Counts the call and then draws through the base class, so the test can tell whether the box
    // asked for the text without inspecting pixels.
    void drawMoreOrLess(void *s, juce::Graphics &g, int width, int height) override
    {
        ++moreOrLessDrawn;
        HierarchicalListBoxModel::drawMoreOrLess(s, g, width, height);
    }
};

// Builds a single click without a drag at x within the component, to be handed straight to the
// list's click method, so no window is needed.
juce::MouseEvent click_at(juce::Component &c, int x)
{
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {float(x), 5.0f}, {},
                            juce::MouseInputSource::defaultPressure, 0, 0, 0, 0, &c, &c, juce::Time(),
                            {float(x), 5.0f}, juce::Time(), 1, false);
}

class HierarchicalList : public ::testing::Test {
protected:
    // The sections must be in the model before updateContent, which makes the list take up the new
    // rows. A height of 200 shows ten rows of 20 pixels.
    void show(std::vector<Section> sections)
    {
        model.sections = std::move(sections);
        list.setBounds(0, 0, 300, 200);
        list.updateContent();
    }
    // Each flat row as "name:row" ("name:-1" for a header, "-" for none).
    std::vector<std::string> mapped()
    {
        std::vector<std::string> out;
        for (int r = 0; r < list.getNumRows(); ++r) {
            void *s = nullptr;
            int row = 0;
            bool isHeader = false;
            list.rowToSectionAndRow(r, &s, row, isHeader);
            out.push_back(s ? model.of(s).name + ":" + std::to_string(row) : "-");
        }
        return out;
    }
    // Paints one flat row into a cleared image and returns a pixel near its top left corner, which
    // gives the row's background. Tests that want just the side effects of painting ignore the
    // result.
    juce::Colour painted(int row, int width = 300)
    {
        juce::Image image(juce::Image::ARGB, width, 20, true);
        juce::Graphics g(image);
        list.paintListBoxItem(row, g, width, 20, false);
        return image.getPixelAt(2, 2);
    }

    // Declared before the list, which keeps its address: members are built in this order and
    // destroyed in reverse, so the model outlives the list.
    SectionsModel model;
    HierarchicalListBox list{"list", &model};
};

TEST_F(HierarchicalList, TheRowsMapToSectionsHeadersAndClosedSections)
{
    show({});
    EXPECT_EQ(list.getNumRows(), 0);
    list.selectNext();
    list.selectPrevious();
    EXPECT_EQ(list.getSelectedRow(), -1) << "no sections: nothing to select";
    HierarchicalListBox withoutModel("list", nullptr);
    EXPECT_EQ(withoutModel.getNumRows(), 0) << "a box may be made before its model";

    // Section a takes flat rows 0 to 2, b has row 3 for its header, c takes none, and d without a
    // header puts its item at row 4.
    show({{"a", 2}, {"b", 3, false}, {"c", 4, false, false}, {"d", 1, true, false}});
    EXPECT_EQ(mapped(), (std::vector<std::string>{"a:-1", "a:0", "a:1", "b:-1", "d:0"}))
        << "a closed section keeps its header only; a closed one without header takes no row";
    int flat = -5;
    list.sectionAndRowToRow(&model.sections[3], 0, flat);
    EXPECT_EQ(flat, 4);
    Section stranger;
    list.sectionAndRowToRow(&stranger, 0, flat);
    EXPECT_EQ(flat, 0) << "not one of the model's sections";
    // The outputs start at values the call has to change or leave alone, so the checks can tell a
    // cleared handle and flag from untouched ones.
    void *s = &stranger;
    int row = 7;
    bool isHeader = true;
    list.rowToSectionAndRow(99, &s, row, isHeader);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(row, 7) << "an unmapped row leaves the row alone";
    EXPECT_FALSE(isHeader);
}

TEST_F(HierarchicalList, AHeaderClickRightOfTheTriangleShowsAllRowsAndTheNextShowsTwentyAgain)
{
    // One section lies above the limit of 20 and the other exactly on it, which tests both sides
    // of the comparison.
    show({{"Objects", 25}, {"small", 20}});
    EXPECT_EQ(list.getNumRows(), 21 + 21) << "a header and the first 20 items of each";
    EXPECT_EQ(list.headerText(&model.sections[0]), "Objects (25)") << "the count of all rows, not those shown";
    list.listBoxItemClicked(0, click_at(list, 40));
    EXPECT_EQ(list.getNumRows(), 26 + 21);
    list.listBoxItemClicked(0, click_at(list, 40));
    EXPECT_EQ(list.getNumRows(), 21 + 21);
    // With Objects cut to 20 items again, its rows end at 20, so flat row 21 is the header of
    // small.
    list.listBoxItemClicked(21, click_at(list, 40));
    EXPECT_EQ(list.getNumRows(), 21 + 21) << "a section of 20 never toggles";
    list.showMoreMinimumX = 100;
    list.listBoxItemClicked(0, click_at(list, 40));
    EXPECT_EQ(list.getNumRows(), 21 + 21) << "left of the owner's minimum x";
    // Closing Objects leaves it one row, so small's header moves to flat row 1 and its first item
    // to row 2, the row clicked next.
    list.listBoxItemClicked(0, click_at(list, 17));
    EXPECT_EQ(list.getNumRows(), 1 + 21) << "on the triangle: the section closes";
    list.listBoxItemClicked(2, click_at(list, 40));
    EXPECT_EQ(model.heard, (std::vector<std::string>{"showing all Objects", "showing all Objects", "opening Objects",
                                                     "clicked small 0"}));
}

TEST_F(HierarchicalList, TheShowMoreTextIsDrawnOnlyWhereItDoesNotOverlapTheHeader)
{
    show({{"Objects", 25}});
    painted(0, 300);
    EXPECT_EQ(model.moreOrLessDrawn, 1);
    painted(0, 90);
    EXPECT_EQ(model.moreOrLessDrawn, 1) << "too narrow: it would overlap the header text";
}

TEST_F(HierarchicalList, ItemStripesRestartInEachSection)
{
    show({{"a", 3}, {"b", 2}});
    // Three items in the first section make the last check count: numbering on across sections
    // would give b's first item index 3, an odd stripe.
    const juce::Colour even(0xfff5f5f5), odd(0xffffffff);
    EXPECT_EQ(painted(1), even);
    EXPECT_EQ(painted(2), odd);
    EXPECT_EQ(painted(3), even);
    EXPECT_EQ(painted(5), even) << "the first item of the second section";
}

TEST_F(HierarchicalList, TheSelectionWalksSkipHeadersAndWrapOnceOrSelectTheTop)
{
    show({{"a", 2}, {"b", 1}});  // rows: a:-1 a:0 a:1 b:-1 b:0
    list.selectNext();
    EXPECT_EQ(list.getSelectedRow(), 1) << "the header cannot be selected";
    list.selectRow(4);
    // Row 4 is the last, so the step wraps to row 0, finds a header that cannot be selected and
    // moves on to row 1.
    list.selectNext();
    EXPECT_EQ(list.getSelectedRow(), 1) << "from the last row it wraps to the first item";
    list.selectPrevious();
    EXPECT_EQ(list.getSelectedRow(), 4) << "stepping onto row 0 under a header counts as the top, then wraps";
    list.deselectAllRows();
    list.selectPrevious();
    EXPECT_EQ(list.getSelectedRow(), 4) << "nothing selected: from the last row";
    model.topSelectable = true;
    // From the last row the walk now ends at the top instead of wrapping: the row selection is
    // cleared and the model is told.
    list.selectNext();
    EXPECT_EQ(list.getSelectedRow(), -1);
    EXPECT_EQ(model.heard, std::vector<std::string>{"top"});
    model.sections[0].headerSelectable = true;
    list.updateContent();
    list.selectRow(1);
    // The top is still selectable here, yet a selectable header at row 0 takes precedence over it.
    list.selectPrevious();
    EXPECT_EQ(list.getSelectedRow(), 0) << "a selectable header is selected";
    EXPECT_TRUE(list.otherKeyPressed(juce::KeyPress(juce::KeyPress::downKey), 0));
    EXPECT_EQ(list.getSelectedRow(), 1);
}

TEST_F(HierarchicalList, ScrollingToASectionPutsItsHeaderOnTopUnlessAllRowsFit)
{
    show({{"a", 10}, {"b", 10}});  // 22 rows, 10 on screen
    list.scrollToSectionHeader(&model.sections[1]);
    // The position is a fraction of the rows that can scroll: b's header is flat row 11, and 22
    // rows less the 10 on screen leave 12.
    EXPECT_NEAR(list.getVerticalPosition(), 11.0 / (22 - 10), 1e-9);
    EXPECT_EQ(list.getRowContainingPosition(5, 5), 11);
    // One row for a and four for b make five, fewer than the ten that fit, so there is no distance
    // to scroll.
    model.sections[0].open = false;
    model.sections[1].rows = 3;
    list.updateContent();
    list.scrollToSectionHeader(&model.sections[1]);
    EXPECT_EQ(list.getVerticalPosition(), 0) << "every row fits";
}

TEST_F(HierarchicalList, ADragAndTheDeleteKeyAskInRowsOfTheSection)
{
    show({{"a", 1}, {"b", 5}});  // b's header is flat row 2
    juce::SparseSet<int> rows;
    // The end of the range is exclusive: flat rows 3, 4 and 5 are b's items 0, 1 and 2.
    rows.addRange({3, 6});
    EXPECT_EQ(list.getDragSourceDescription(rows).toString(), "b 0-2");
    void *section = nullptr;
    const juce::SparseSet<int> none = list.transformRows({}, &section);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(section, nullptr);
    // Flat row 2 is b's header, reported as row -1 of its section; row 50 lies past the end and is
    // reported with no section and row 0.
    list.deleteKeyPressed(2);
    list.deleteKeyPressed(50);
    EXPECT_EQ(model.heard, (std::vector<std::string>{"delete b -1", "delete none 0"}));
}

}  // namespace
}  // namespace vorl::views
