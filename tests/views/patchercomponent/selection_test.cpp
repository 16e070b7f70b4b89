// A patcher component's selection sets change only what differs from the wanted selection, answer
// their items as object atoms into a caller's array only when it is large enough, refuse items that
// cannot be selected, and empty when the view locks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "views/box/boxcomponent.h"
#include "views/support/canvas_fixture.h"
#include "views/canvas/selectable_component.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::Canvas;
using vorl::views::SelectableComponent;

// A canvas item that counts the selection changes it is told of.
class CountingItem final : public SelectableComponent {
public:
    // The shown box is only pointed to, not owned. The last argument decides whether the item
    // accepts being selected.
    CountingItem(vorl::views::PatcherComponent &owner, object *shown, bool can)
        : SelectableComponent(owner), box(shown), selectable(can)
    {
    }
    object *getObject() override { return box; }
    symbol *getType() override { return gensym("box"); }
    bool canSelect() override { return selectable; }
    t_rect getTargetBoundsCanvasRelative() const override { return {0, 0, 10, 10}; }
    void selectionStatusChanged(bool selected) override { ++(selected ? selections : deselections); }

    object *box;
    bool selectable;
    int selections = 0;
    int deselections = 0;
};

// The items are extra components for the four boxes, beside the ones the view makes itself, so
// notices can be counted without the real box views. The last item refuses selection.
class Selection : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        open({{0, 0, 40, 20}, {0, 40, 40, 20}, {0, 80, 40, 20}, {0, 120, 40, 20}}, 300, 200);
        for (int i = 0; i < 4; ++i)
            items.push_back(std::make_unique<CountingItem>(*pc, box(i), i != 3));
    }
    void TearDown() override
    {
        // The set holds plain pointers to the items and the items refer to the view, so the set is
        // emptied first, then the items go, and the canvas last.
        pc->getSelectedBoxes().deselectAll();
        items.clear();
        Canvas::TearDown();
    }
    // Gives the first n items in box order. Up to 3 they can all be selected; a fourth would be
    // the one that refuses.
    juce::Array<SelectableComponent *> first(int n)
    {
        juce::Array<SelectableComponent *> wanted;
        for (int i = 0; i < n; ++i)
            wanted.add(items[static_cast<size_t>(i)].get());
        return wanted;
    }
    std::vector<std::unique_ptr<CountingItem>> items;
};

TEST_F(Selection, AddingOneToTheSelectionTouchesOnlyThatOne)
{
    auto &set = pc->getSelectedBoxes();
    set.setSelectedComponents(first(2));
    // Zeroed after the first selection, so the counts below belong to the second call alone. Items
    // 0 and 1 are in both selections and must hear nothing.
    for (auto &item : items)
        item->selections = item->deselections = 0;
    set.setSelectedComponents(first(3));
    EXPECT_EQ(items[0]->selections + items[1]->selections + items[2]->selections, 1);
    EXPECT_EQ(items[2]->selections, 1);
    for (auto &item : items)
        EXPECT_EQ(item->deselections, 0);
    EXPECT_TRUE(items[2]->isSelected());
}

TEST_F(Selection, AnItemThatCannotBeSelectedEndsUnselected)
{
    auto &set = pc->getSelectedBoxes();
    set.addToSelection(items[3].get());
    EXPECT_FALSE(set.isSelected(items[3].get()));
    EXPECT_FALSE(items[3]->isSelected());
    EXPECT_EQ(items[3]->selections, 0);
    // The refused item is told once that it is unselected, although it was never told of a
    // selection.
    EXPECT_EQ(items[3]->deselections, 1);
}

TEST_F(Selection, SelectedObjectsFillOnlyAnArrayLargeEnough)
{
    auto &set = pc->getSelectedBoxes();
    set.setSelectedComponents(first(3));
    // The room needed is before + 3 selected + after. With one slot before, 2 and 3 are too small
    // and 4 just fits; with one on each side 5 is needed, and with none 3 is enough.
    const struct {
        long count, before, after, answer;
    } cases[] = {{2, 1, 0, -1}, {3, 1, 0, -1}, {4, 1, 0, 0}, {5, 1, 1, 0}, {3, 0, 0, 0}};
    for (const auto &c : cases) {
        atom array[8];
        // The 99 marks each slot as untouched, so a refused call that wrote anyway would show.
        for (atom &a : array)
            atom_setlong(&a, 99);
        atom *at = array;
        long count = c.count;
        EXPECT_EQ(set.getSelectedObjects(&count, &at, c.before, c.after), c.answer) << c.count;
        if (c.answer != 0) {
            EXPECT_EQ(atom_getlong(array), 99) << "nothing written";
            continue;
        }
        for (long i = 0; i < c.before; ++i)
            EXPECT_EQ(atom_gettype(array + i), AT_NONE);
        // The objects follow the leading empty slots in the order in which they were selected.
        for (long i = 0; i < 3; ++i)
            EXPECT_EQ(atom_getobj(array + c.before + i), box(static_cast<int>(i)));
    }
    // With a count of 0 a new array is made.
    long count = 0;
    atom *made = nullptr;
    ASSERT_EQ(set.getSelectedObjects(&count, &made, 1, 0), 0);
    // The count comes back as the size of the new array, one empty slot and three objects, so the
    // third object is at index 3. The caller frees the array.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(atom_getobj(made + 3), box(2));
    sysmem_freeptr(made);
}

TEST_F(Selection, LockingEmptiesBothSets)
{
    pc->getSelectedBoxes().setSelectedComponents(first(2));
    setViewAttr("locked", 1);
    EXPECT_EQ(pc->getSelectedBoxes().getNumSelected(), 0);
    // Locking must go through the items' own notice, not just empty the set, or a box view would
    // go on showing itself as selected.
    EXPECT_EQ(items[0]->deselections, 1);
    EXPECT_FALSE(items[1]->isSelected());
    EXPECT_EQ(pc->getSelectedPatchlines().getNumSelected(), 0);
}

// Deselecting the boxes, even when none is selected, forgets the box singled out of a group; deselecting
// the cords alone keeps it.
TEST_F(Selection, DeselectingTheBoxesForgetsTheBoxSingledOutOfAGroup)
{
    // Nothing is selected here, so the box deselection below has no items to remove and must still
    // clear this pointer.
    pc->setGroupIndividualSelection(pc->boxComponentFromBox(box(0)));
    pc->deselectAll(vorl::views::PatcherComponentSelectionPatchlines);
    EXPECT_NE(pc->getGroupIndividualSelection(), nullptr);
    pc->deselectAll(vorl::views::PatcherComponentSelectionBoxes);
    EXPECT_EQ(pc->getGroupIndividualSelection(), nullptr);
}

}  // namespace
