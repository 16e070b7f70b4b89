// list_drag_test.cpp: dragging rows of the irregular list box as the window system delivers the mouse,
// through the peer of a real window on the program's own Xvfb: a drag from a row starts a drag and drop
// carrying the model's description of the rows, and an empty description starts none.
#include <gtest/gtest.h>

#include "support/graphics/display_environment.h"
#include "support/graphics/peer_mouse.h"
#include "views/lists/irregular_listbox.h"

namespace vorl::test {
namespace {

struct DescribedRows : juce::IrregularListBoxModel {
    juce::var description;
    int getNumRows() override { return 3; }
    int getLinesForRow(int) override { return 1; }
    void paintListBoxItem(int, juce::Graphics &, int, int, bool) override {}
    juce::var getDragSourceDescription(const juce::SparseSet<int> &) override { return description; }
};

// The window: a drag container holding the list.
struct ListWindow : juce::Component, juce::DragAndDropContainer {
    explicit ListWindow(juce::IrregularListBoxModel *model) : list("list", model)
    {
        addAndMakeVisible(list);
        setBounds(100, 100, 300, 200);
        list.setBounds(getLocalBounds());
        list.setLineHeight(20);
        list.updateContent();
    }
    juce::IrregularListBox list;
};

class ListDrag : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<ListWindow>(&model);
        window->addToDesktop(juce::ComponentPeer::windowIsTemporary);
        window->setVisible(true);
        ASSERT_NE(window->getPeer(), nullptr);
    }
    void TearDown() override
    {
        release({40, 45});
        window->removeFromDesktop();
    }
    void event(juce::Point<float> p, bool down)
    {
        const juce::ModifierKeys mods = down ? juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier)
                                             : juce::ModifierKeys();
        send_mouse_through_peer(*window->getPeer(), p, mods, ++time);
    }
    // Presses on the second row and drags 30 pixels down with the button held.
    void dragFromSecondRow()
    {
        event({40, 30}, false);
        event({40, 30}, true);
        event({40, 45}, true);
        event({40, 60}, true);
    }
    void release(juce::Point<float> p) { event(p, false); }

    DescribedRows model;
    std::unique_ptr<ListWindow> window;
    juce::int64 time = juce::Time::currentTimeMillis();
};

TEST_F(ListDrag, ADragFromARowCarriesTheModelsDescription)
{
    model.description = "rows";
    dragFromSecondRow();
    EXPECT_TRUE(window->isDragAndDropActive());
    EXPECT_EQ(window->getCurrentDragDescription(), juce::var("rows"));
}

TEST_F(ListDrag, AnEmptyDescriptionStartsNoDrag)
{
    for (const juce::var &empty : {juce::var(), juce::var("")}) {
        model.description = empty;
        dragFromSecondRow();
        EXPECT_FALSE(window->isDragAndDropActive());
        release({40, 60});
    }
}

}  // namespace
}  // namespace vorl::test
