// The project view's tree over a real project: the filter on names without blanks or letter case, the
// project's order and the two sorted orders, headers only for categories with rows, implicit items
// beneath their patcher in view mode 0 and flat in view mode 1, the delete keys, folding a header by a
// click at its left, the "+" of an empty view, and the selection kept across a rebuild.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/core/project.h"
#include "project/items/project_items.h"
#include "support/kernel/main_queue.h"
#include "views/project/project_view_fixture.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::project::ProjectCategoryHeaderItem;
using views::project::ProjectItem;
using Lines = std::vector<std::string>;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ProjectTree : public ProjectView {};

TEST_F(ProjectTree, TheFilterMatchesTheLettersOfANameWithoutBlanksOrCase)
{
    add("FooBar", "patcher");
    add("foo-bar", "patcher");
    add("drums.wav", "audiofile");
    show();
    EXPECT_EQ(lines(), (Lines{"<Patchers>", "  FooBar", "  foo-bar", "<Media>", "  drums.wav"}));
    struct Case {
        const char *filter;
        Lines shown;
    };
    // Blanks are dropped from the filter, so "  foo  bar " looks for "foobar" and finds FooBar;
    // foo-bar fails because its hyphen counts as a character. A filter that matches nothing
    // removes the headers as well.
    const std::vector<Case> cases = {
        {"  foo  bar ", {"<Patchers>", "  FooBar"}},
        {"FOOB", {"<Patchers>", "  FooBar"}},
        {"-", {"<Patchers>", "  foo-bar"}},
        {"nothing", {}},
        {"", {"<Patchers>", "  FooBar", "  foo-bar", "<Media>", "  drums.wav"}},
    };
    for (const Case &c : cases) {
        object_attr_setsym(boxobject, gensym("filtertext"), gensym(c.filter));
        EXPECT_EQ(lines(), c.shown) << "\"" << c.filter << "\"";
    }
}

TEST_F(ProjectTree, SortedOrdersIgnoreTheProjectsOrder)
{
    add("b.maxpat", "patcher");
    add("C.maxpat", "patcher");
    add("a.maxpat", "patcher");
    show();
    // Mode 0 keeps the order of adding, 1 ascends and 2 descends. The capital C shows that case is
    // ignored: by character code it would come before a and b in mode 1.
    const std::vector<std::pair<long, Lines>> cases = {
        {0, {"<Patchers>", "  b.maxpat", "  C.maxpat", "  a.maxpat"}},
        {1, {"<Patchers>", "  a.maxpat", "  b.maxpat", "  C.maxpat"}},
        {2, {"<Patchers>", "  C.maxpat", "  b.maxpat", "  a.maxpat"}},
    };
    for (const auto &[mode, shown] : cases) {
        setattr("sortmode", mode);
        EXPECT_EQ(lines(), shown) << "sort mode " << mode;
    }
}

TEST_F(ProjectTree, ImplicitItemsSitBeneathTheirPatcherOnlyInViewMode0)
{
    add("main", "patcher", true);
    add("helper", "patcher", false, false);
    add("other", "patcher");
    uses("main", "helper");
    show();
    EXPECT_EQ(lines(), (Lines{"<Patchers>", "  main", "    helper", "  other"}));
    // "help" does not match main, which stays only because helper beneath it does; other has
    // neither and goes.
    object_attr_setsym(boxobject, gensym("filtertext"), gensym("help"));
    EXPECT_EQ(lines(), (Lines{"<Patchers>", "  main", "    helper"})) << "a row with matching children stays";
    // The filter is emptied again so that the flat listing below shows every row.
    object_attr_setsym(boxobject, gensym("filtertext"), gensym(""));

    setattr("viewmode", 1);
    EXPECT_EQ(lines(), (Lines{"<Patchers>", "  main", "  helper", "  other"}));
    // No item row shows a triangle; headers still do.
    for (int i = 0; i < 4; ++i) {
        juce::Image image(juce::Image::ARGB, 40, 24, true);
        juce::Graphics g(image);
        // The button is drawn alone on a transparent image, so a pure white pixel can come only
        // from the triangle. Row 0 is the header; rows 1 to 3 are items, main among them, which
        // had a child in view mode 0 but must not offer to open here.
        row(i)->paintOpenCloseButton(g, {0, 0, 0, 24}, juce::Colours::black, false);
        bool white = false;
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 24; ++y)
                white |= image.getPixelAt(x, y) == juce::Colours::white;
        EXPECT_EQ(white, i == 0) << lines()[static_cast<size_t>(i)];
        EXPECT_EQ(row(i)->mightContainSubItems(), i == 0);
    }
}

TEST_F(ProjectTree, DeleteKeysDeleteASelectedItemRowButNeverAHeader)
{
    add("keep", "patcher");
    add("gone", "patcher");
    show();
    for (int code : {127, 0xF728, juce::KeyPress::backspaceKey}) {
        // The second argument deselects all other rows first, so the key acts on the header alone.
        row(0)->setSelected(true, true);
        EXPECT_FALSE(component()->keyPressed(juce::KeyPress(code)));
        EXPECT_EQ(project_item_count(project), 2) << "a header deletes nothing, key " << code;
    }
    row(2)->setSelected(true, true);
    // The key deletes the item and yet reports false, so a caller cannot tell from the result
    // whether anything was deleted.
    EXPECT_FALSE(component()->keyPressed(juce::KeyPress(127))) << "never consumed";
    EXPECT_EQ(project_item_find(project, gensym("gone")), nullptr);
    // The project loses the item at once, but the tree is checked only after the main queue has
    // run, where its update may still be waiting.
    drain_main_queue();
    EXPECT_EQ(lines(), (Lines{"<Patchers>", "  keep"}));
}

TEST_F(ProjectTree, AClickAtTheLeftOfAHeaderFoldsItFurtherRightItOnlySelects)
{
    add("one", "patcher");
    add("two", "patcher");
    show();
    ASSERT_EQ(lines().size(), 3u);
    // Rows are 24 high, so y = 12 is the middle of the header. The fold area ends somewhere
    // between x = 20, which toggles the header, and x = 30, which selects it and leaves it open.
    click({30, 12});
    EXPECT_TRUE(row(0)->isSelected());
    EXPECT_TRUE(row(0)->isOpen());
    EXPECT_EQ(lines().size(), 3u);
    click({20, 12});
    EXPECT_FALSE(row(0)->isOpen());
    EXPECT_EQ(lines(), (Lines{"<Patchers>"}));
    click({20, 12});
    EXPECT_EQ(lines().size(), 3u);
}

TEST_F(ProjectTree, TheSelectedRowStaysSelectedAcrossARebuild)
{
    add("one", "patcher");
    add("two", "patcher");
    show();
    // The middle of the third row, past two rows of 24: the header and "one".
    click({60, 24 + 24 + 12});
    ASSERT_TRUE(row(2)->isSelected());
    object_method(boxobject, gensym("refresh"));
    // The row is looked up anew after the refresh, since a rebuild may replace the row items; a
    // pointer kept from before could dangle.
    ASSERT_NE(row(2), nullptr);
    EXPECT_TRUE(row(2)->isSelected());
    const void *category = nullptr;
    symbol *name = nullptr;
    // The selection comes back through the two pointers. Comparing name by address is enough, as
    // gensym gives one symbol for each text.
    object_method(boxobject, gensym("getselection"), &category, &name);
    EXPECT_EQ(name, gensym("two"));
    object_method(boxobject, gensym("deselect"));
    EXPECT_FALSE(row(2)->isSelected());
}

TEST_F(ProjectTree, AnEmptyViewShowsAPlusWhenThereIsRoomForIt)
{
    show(200, 25);
    ASSERT_TRUE(lines().empty());
    // Counts the pixels that paint() touches at all, whatever their colour, on an image that
    // starts transparent. Calling paint() directly leaves out child components, so rows add
    // nothing to the count; with an item present the result must therefore be 0 at a height where
    // the plus had room.
    auto dark_pixels = [this](int height) {
        component()->setSize(200, height);
        juce::Image image(juce::Image::ARGB, 200, height, true);
        juce::Graphics g(image);
        component()->paint(g);
        int count = 0;
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < height; ++y)
                count += image.getPixelAt(x, y).getAlpha() > 0;
        return count;
    };
    EXPECT_GT(dark_pixels(25), 0) << "25 pixels high";
    EXPECT_EQ(dark_pixels(20), 0) << "20 pixels high";
    add("one", "patcher");
    object_method(boxobject, gensym("refresh"));
    EXPECT_EQ(dark_pixels(25), 0) << "with an item";
}

}  // namespace
}  // namespace vorl::test
