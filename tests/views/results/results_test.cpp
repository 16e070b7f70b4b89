// The results box with a test controller: requests named from the prefix, rows of 22 pixels when the
// controller does not say, "int" and "selected", type-to-search within a second, the play circle's
// preview switch, a row's submenu marker and the transparent background; without a controller no rows.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/model/jpatcher.h"
#include "views/results/results.h"
#include "views/results/results_component.h"
#include "views/support/canvas_fixture.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using views::ResultsComponent;
using views::ResultsRowComponent;

// The controller: its rows, what it was asked and told.
struct ResultsController {
    // The object header comes first because the result of object_alloc is cast to the whole
    // struct.
    object ob;
    std::vector<std::string> *rows;
    std::vector<std::string> *heard;
    // The answer to the canpreview request: zero from make_controller unless a test raises it
    // before making its box.
    char canpreview;
};

// Shared by every controller through its pointers; SetUp refills the rows and empties the log, so
// no test sees what another left.
std::vector<std::string> g_rows;
std::vector<std::string> g_heard;

void controller_count(ResultsController *x, int64_t *count)
{
    x->heard->push_back("count");
    *count = static_cast<int64_t>(x->rows->size());
}
// The text handed out points into the row's own string, and owned is 0 because that string stays
// with g_rows; it holds only while g_rows is unchanged. A row out of range leaves *text as the
// caller set it.
void controller_getitem(ResultsController *x, long row, long, char **text, void *, void *, char *owned)
{
    x->heard->push_back("getitem");
    if (row >= 0 && row < static_cast<long>(x->rows->size()))
        *text = (*x->rows)[static_cast<size_t>(row)].data();
    *owned = 0;
}
void controller_itemselected(ResultsController *x, long row) { x->heard->push_back("itemselected " + std::to_string(row)); }
void controller_canpreview(ResultsController *x, object *, char *can) { *can = x->canpreview; }
void controller_setpreviewstate(ResultsController *x, object *, long row, long state)
{
    x->heard->push_back("setpreviewstate " + std::to_string(row) + " " + std::to_string(state));
}
// Row 1 alone has a submenu, of two items, which lets one test compare it with row 0.
void controller_submenucount(ResultsController *, long row, int64_t *count) { *count = row == 1 ? 2 : 0; }
// Only even rows can be dragged: their drag source is the controller itself.
void controller_getdrag(ResultsController *x, long row, object **source)
{
    if (row % 2 == 0)
        *source = &x->ob;
}

// Registered classes outlive a test, so a class made earlier is looked up by name and used again.
// The prefix is part of the class name because the method names are built from it: "filtertab"
// gives the class "resultstest_controller_filtertab" with methods such as "filtertab_count".
ResultsController *make_controller(const char *prefix, const char *name)
{
    const std::string classname = std::string("resultstest_controller_") + prefix;
    vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym(classname.c_str()));
    if (!c) {
        c = class_new(classname.c_str(), nullptr, nullptr, sizeof(ResultsController), nullptr, 0);
        const auto add = [c, prefix](method fn, const char *word) {
            class_addmethod(c, fn, (std::string(prefix) + "_" + word).c_str(), AT_DIRECT, 0);
        };
        add(as_method(controller_count), "count");
        add(as_method(controller_getitem), "getitem");
        add(as_method(controller_itemselected), "itemselected");
        add(as_method(controller_canpreview), "canpreview");
        add(as_method(controller_setpreviewstate), "setpreviewstate");
        add(as_method(controller_submenucount), "itemsubmenucount");
        add(as_method(controller_getdrag), "getdrag");
        class_register(_common_symbols->s_nobox, c);
    }
    auto *x = static_cast<ResultsController *>(object_alloc(c));
    x->rows = &g_rows;
    x->heard = &g_heard;
    x->canpreview = 0;
    // The symbol binding is what lets a box find this object by its controllername, so a test
    // makes the controller before the box.
    gensym(name)->thing = x;
    return x;
}

class ResultsBox : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        results_initclass();
        g_rows = {"Bass", "Beat", "Drum", "Hat", "Kick", "Loop", "Pad", "Snare"};
        g_heard.clear();
    }
    void TearDown() override
    {
        // The canvas goes first, so the controllers still exist for whatever it releases.
        Canvas::TearDown();
        for (ResultsController *c : controllers_) {
            object_free(c);
        }
    }
    // A results box in an open view, with the attribute text after "@vorlclass results".
    t_results *make(const std::string &attributes)
    {
        // The view has to be open before the box is created, or the box would get no component; a
        // second call in the same test uses the patcher already open.
        if (!patcher)
            open({}, 400, 400);
        t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher),
                                        "@vorlclass results @patching_rect 10 10 200 300 %s", attributes.c_str());
        EXPECT_NE(box, nullptr);
        auto *x = reinterpret_cast<t_results *>(box);
        component = x ? x->component->getComponent() : nullptr;
        EXPECT_NE(component, nullptr) << "the view gave the box its component";
        // Makes the list ask for its row count now, so the tests need not wait for a later
        // refresh.
        if (component)
            component->getListBox().updateContent();
        return x;
    }
    ResultsController *controller(const char *prefix, const char *name)
    {
        controllers_.push_back(make_controller(prefix, name));
        return controllers_.back();
    }
    std::vector<long> selected(t_results *x)
    {
        // Starting from zero and null makes the getter allocate the atoms, which this method then
        // has to free.
        long ac = 0;
        atom *av = nullptr;
        object_attr_getvalueof(x, gensym("selected"), &ac, &av);
        std::vector<long> rows;
        for (long i = 0; i < ac; ++i)
            rows.push_back(atom_getlong(av + i));
        sysmem_freeptr(av);
        return rows;
    }
    // A single click without modifiers, in the coordinates of c. The press position equals the
    // current one, so it does not count as a drag.
    static juce::MouseEvent at(juce::Component &c, float x, float y)
    {
        const juce::Time now = juce::Time::getCurrentTime();
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {x, y}, {}, 0, 0, 0, 0, 0, &c, &c,
                                now, {x, y}, now, 1, false);
    }
    // Null when the list has no component for that row, as for one out of sight, so callers give
    // the box a size first and check the result.
    ResultsRowComponent *row(int n)
    {
        return dynamic_cast<ResultsRowComponent *>(component->getListBox().getComponentForRowNumber(n));
    }

    ResultsComponent *component = nullptr;
    std::vector<ResultsController *> controllers_;
};

TEST_F(ResultsBox, RequestsAreNamedFromThePrefixAndSelectionReportsTheLastRow)
{
    controller("filtertab", "resultstest_filtertab");
    t_results *x = make("@prefix filtertab @controllername resultstest_filtertab @multiselect 1");
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->getListBox().getModel()->getNumRows(), 8);
    EXPECT_EQ(component->getModel().getNameForRow(1), "Beat");
    EXPECT_NE(std::find(g_heard.begin(), g_heard.end(), "count"), g_heard.end());
    EXPECT_NE(std::find(g_heard.begin(), g_heard.end(), "getitem"), g_heard.end()) << "filtertab_getitem";
    EXPECT_EQ(component->getListBox().getRowHeight(), 22) << "no answer to getrowheight";
    g_heard.clear();
    // The untyped call passes its argument in a pointer-sized slot, hence the cast of the row
    // number.
    object_method(x, gensym("int"), reinterpret_cast<void *>(3L));
    EXPECT_EQ(g_heard, std::vector<std::string>{"itemselected 3"});
    g_heard.clear();
    object_method(x, gensym("int"), reinterpret_cast<void *>(-1L));
    EXPECT_TRUE(g_heard.empty()) << "deselecting reports nothing";
    EXPECT_TRUE(selected(x).empty());
    atom rows[4];
    // Rows 2 to 4 adjoin and 7, the last of the eight, stands apart, so the attribute has to keep
    // a selection with a gap.
    for (int i = 0; i < 4; ++i)
        atom_setlong(rows + i, std::vector<long>{2, 3, 4, 7}[static_cast<size_t>(i)]);
    object_attr_setvalueof(x, gensym("selected"), 4, rows);
    EXPECT_EQ(selected(x), (std::vector<long>{2, 3, 4, 7}));
}

TEST_F(ResultsBox, OnlyRowsWithADragSourceMakeADrag)
{
    controller("results", "resultstest_results");
    make("@controllername resultstest_results");
    ASSERT_NE(component, nullptr);
    juce::SparseSet<int> odd;
    // Range ends are exclusive: {1, 2} is row 1 and {3, 4} is row 3. Both are odd, so
    // controller_getdrag leaves the source unset for each.
    odd.addRange({1, 2});
    odd.addRange({3, 4});
    EXPECT_TRUE(component->getModel().getDragSourceDescription(odd).isVoid()) << "no drag object, no drag";
    juce::SparseSet<int> mixed;
    // Rows 1 and 2: the even one has a source, and one such row is enough for a drag.
    mixed.addRange({1, 3});
    EXPECT_TRUE(component->getModel().getDragSourceDescription(mixed).toString().isNotEmpty());
}

TEST_F(ResultsBox, WithoutAControllerThereAreNoRows)
{
    // No controller is bound to this name, so the box has nobody to ask.
    make("@controllername resultstest_nobody");
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->getListBox().getModel()->getNumRows(), 0);
    EXPECT_FALSE(component->getModel().canPreview());
}

TEST_F(ResultsBox, TypingSelectsTheClosestNameAndAPauseStartsANewText)
{
    controller("results", "resultstest_results");
    make("@controllername resultstest_results");
    ASSERT_NE(component, nullptr);
    auto &list = component->getListBox();
    EXPECT_TRUE(list.keyPressed(juce::KeyPress('b', {}, 'b')));
    EXPECT_EQ(list.getSelectedRow(), 0) << "Bass, the first of equal scores";
    EXPECT_TRUE(list.keyPressed(juce::KeyPress('e', {}, 'e')));
    EXPECT_EQ(list.getSelectedRow(), 1) << "BE: Beat over Bass";
    // Longer than the one second within which letters join up. Without the wait the p would extend
    // the earlier text to "bep" instead of starting over.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_TRUE(list.keyPressed(juce::KeyPress('p', {}, 'p')));
    EXPECT_EQ(list.getSelectedRow(), 6) << "a new text: Pad";
    EXPECT_FALSE(list.keyPressed(juce::KeyPress(' ', {}, ' '))) << "white space is not typed";
}

TEST_F(ResultsBox, ThePlayCircleSwitchesTheRowsPreview)
{
    ResultsController *c = controller("results", "resultstest_results");
    c->canpreview = 1;
    make("@controllername resultstest_results");
    ASSERT_NE(component, nullptr);
    // Row components exist only for rows in view. At 22 pixels each, row 2 spans 44 to 66, well
    // inside the height of 300.
    component->setBounds(0, 0, 200, 300);
    component->getListBox().updateContent();
    ResultsRowComponent *second = row(2);
    ASSERT_NE(second, nullptr);
    g_heard.clear();
    // The point (5, 5) lies on the play circle at the row's left edge. The first press turns the
    // preview on and the second, on the same row, turns it off.
    second->mouseDown(at(*second, 5, 5));
    EXPECT_EQ(component->getActivePreviewRow(), 2);
    second->mouseDown(at(*second, 5, 5));
    // The whole log is compared, so an itemselected, or even a count or getitem, sent during the
    // presses would fail the test as well.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"setpreviewstate 2 1", "setpreviewstate 2 0"}));
    EXPECT_EQ(component->getListBox().getSelectedRow(), -1) << "the circle selects nothing";
}

TEST_F(ResultsBox, ASubmenuRowShowsItsMarkerAndAClearBackgroundPaintsNothing)
{
    controller("results", "resultstest_results");
    // The colour is red with zero alpha, so painting that ignored the alpha would show up. The
    // indent of 40 lies beyond the 20 where a submenu row's text begins, which keeps the two
    // starting points apart.
    make("@controllername resultstest_results @bgcolor 1 0 0 0 @indent 40");
    ASSERT_NE(component, nullptr);
    component->setBounds(0, 0, 200, 300);
    // The background alone: a transparent colour leaves the picture clear.
    juce::Image picture(juce::Image::ARGB, 200, 300, true);
    {
        juce::Graphics g(picture);
        component->paint(g);
    }
    EXPECT_EQ(picture.getPixelAt(100, 150).getAlpha(), 0);
    // A row with a submenu draws the marker left of 20 pixels; one without leaves it clear.
    const auto painted = [this](int n) {
        // Each row is drawn alone on a cleared image, so coordinates count from the row's own
        // corner and any alpha above zero is something the row drew.
        juce::Image row(juce::Image::ARGB, 200, 22, true);
        juce::Graphics g(row);
        component->getModel().paintListBoxItemInternal(g, n, 0, 200, 22, false);
        return row;
    };
    // The marker's upper triangle; the text then starts at 20 whatever the indent.
    EXPECT_GT(painted(1).getPixelAt(10, 8).getAlpha(), 0);
    EXPECT_EQ(painted(0).getPixelAt(10, 8).getAlpha(), 0) << "without a submenu the text starts at the indent";
    // True if any pixel in the columns from "from" up to but not including "to" has been drawn on,
    // over the full height of the row.
    const auto inked = [](const juce::Image &row, int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < row.getHeight(); ++y)
                if (row.getPixelAt(x, y).getAlpha() > 0)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(painted(1), 20, 40)) << "the submenu row's text from 20";
    EXPECT_FALSE(inked(painted(0), 14, 40)) << "the other row's text from its indent of 40";
}

}  // namespace
}  // namespace vorl::test
