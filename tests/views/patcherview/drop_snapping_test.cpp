// Items dragged over the canvas: which snapping holds under the keys and the view's "gridsnap" and
// "snaptoobjects", the dragged point snapping to the grid or to a box's edges with guides, colours and
// locked views left alone, and the drop point arriving in canvas units at the zoom.
#include <gtest/gtest.h>

#include "graphics/drag/drag_recipient.h"
#include "views/support/connect_fixture.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using Details = juce::DragAndDropTarget::SourceDetails;

// A test sets the view's attributes and the static juce::ModifierKeys::currentModifiers first,
// then either asks getEffectiveSnapSettings which snapping holds or sends a point through
// snapped() to see where it lands.
class DropSnapping : public ConnectCanvas {
protected:
    Details dragged(const char *text, juce::Point<int> at) const
    {
        return Details(views::PatcherComponent::interpretText(text), nullptr, at);
    }
    // Asked as a drag container asks any recipient, through the base.
    juce::Point<int> snapped(const char *text, juce::Point<int> at)
    {
        DragRecipient &recipient = *pc;
        // The point is rewritten in place, while the details keep the copy they were made with.
        // When nothing snaps, the caller gets back the point it gave.
        recipient.itemSnapDragPosition(dragged(text, at), at);
        return at;
    }
};

TEST_F(DropSnapping, TheKeysAndTheViewsSettingsDecideTheSnapping)
{
    struct Case {
        long gridsnap, snaptoobjects;
        juce::ModifierKeys mods;
        bool grid, objects;
    };
    open({{20, 20, 60, 22}}, 300, 200);
    // Option turns to the grid while "gridsnap" is off and to the objects while it is on, as {1,
    // 0} with Option gives objects only. Command gives objects when both settings are off, and no
    // snapping at all when "gridsnap" is on.
    for (const Case c : {Case{0, 0, {}, false, false}, Case{0, 0, kOption, true, false},
                         Case{0, 0, kCommand, false, true}, Case{1, 0, {}, true, false},
                         Case{1, 0, kCommand, false, false}, Case{1, 0, kOption, false, true},
                         Case{0, 1, kOption, true, false}, Case{1, 1, kCommand, false, false}}) {
        setViewAttr("gridsnap", c.gridsnap);
        setViewAttr("snaptoobjects", c.snaptoobjects);
        juce::ModifierKeys::currentModifiers = c.mods;
        // Both outputs start as the opposite of what is expected, so a call that leaves one
        // unwritten fails.
        bool grid = !c.grid, objects = !c.objects;
        pc->getEffectiveSnapSettings(grid, objects);
        EXPECT_EQ(grid, c.grid) << c.gridsnap << c.snaptoobjects << " keys " << c.mods.getRawFlags();
        EXPECT_EQ(objects, c.objects) << c.gridsnap << c.snaptoobjects << " keys " << c.mods.getRawFlags();
    }
}

TEST_F(DropSnapping, TheOptionThatDuplicatesDoesNotInvertSnappingUntilReleased)
{
    open({{20, 20, 60, 22}}, 300, 200);
    setViewAttr("gridsnap", 1);
    setViewAttr("snaptoobjects", 0);
    // With these settings a plain Option would turn the grid off and the objects on, as in the
    // case table above; marked as the duplicating Option, it must change neither.
    pc->setDuplicateOptionHeld(true);
    bool grid = false, objects = true;
    juce::ModifierKeys::currentModifiers = kOption;
    pc->getEffectiveSnapSettings(grid, objects);
    EXPECT_TRUE(grid);
    EXPECT_FALSE(objects);
    juce::ModifierKeys::currentModifiers = {};
    // This call is made for its effect and its answers are not checked. It lets the view see that
    // Option is up, so the next press counts as a new one.
    pc->getEffectiveSnapSettings(grid, objects);
    juce::ModifierKeys::currentModifiers = kOption;
    pc->getEffectiveSnapSettings(grid, objects);
    EXPECT_FALSE(grid) << "a new Option inverts again";
    juce::ModifierKeys::currentModifiers = {};
}

TEST_F(DropSnapping, ShiftWhileMovingOneBoxTurnsSnappingOff)
{
    for (int selected : {1, 2}) {
        open({{20, 20, 60, 22}, {120, 20, 60, 22}}, 300, 200);
        setViewAttr("gridsnap", 1);
        setViewAttr("snaptoobjects", 0);
        for (int n = 0; n < selected; ++n)
            pc->getSelectedBoxes().addToSelection(viewOf(n));
        pc->beginMoveSelectedBoxes(true);
        juce::ModifierKeys::currentModifiers = kShift;
        bool grid = false, objects = false;
        pc->getEffectiveSnapSettings(grid, objects);
        // With one box moving Shift turns the grid off; with two, "gridsnap" still holds.
        EXPECT_EQ(grid, selected == 2) << selected;
        pc->endMoveBoxes(true);
        // Each round needs a fresh canvas. The closing SetUp also leaves one for the framework's
        // own TearDown after the last round.
        TearDown();
        SetUp();
    }
}

TEST_F(DropSnapping, ADraggedItemSnapsToTheGridOrToABoxsEdgesWithGuides)
{
    open({{100, 60, 60, 22}}, 300, 200, R"("gridsize": [15, 15],)");
    // With both settings off, the keys alone choose: Option the grid, Command the box edges.
    setViewAttr("gridsnap", 0);
    setViewAttr("snaptoobjects", 0);
    juce::ModifierKeys::currentModifiers = kOption;
    // 37 / 15 is 2.47 and 52 / 15 is 3.47, so the nearest grid lines are 2 * 15 = 30 and 3 * 15 =
    // 45.
    EXPECT_EQ(snapped("http://example.invalid/a", {37, 52}), juce::Point<int>(30, 45)) << "the grid";
    EXPECT_EQ(pc->getAlignmentGuide(0), nullptr);
    juce::ModifierKeys::currentModifiers = kCommand;
    // The point is 2 units from the left edge at 100. Its y of 120 is far from the edges at 60 and
    // 82, so it stays and only the guide at index 1 appears.
    EXPECT_EQ(snapped("http://example.invalid/a", {102, 120}), juce::Point<int>(100, 120)) << "the left edge";
    EXPECT_EQ(pc->getAlignmentGuide(0), nullptr);
    ASSERT_NE(pc->getAlignmentGuide(1), nullptr) << "a guide down from the box";
    // Now y is 2 units from the top edge at 60, while x is 40 beyond the right edge at 160. The
    // guide at index 0 appears and the one left by the last drag position must go.
    EXPECT_EQ(snapped("http://example.invalid/a", {200, 58}), juce::Point<int>(200, 60)) << "the top edge";
    EXPECT_NE(pc->getAlignmentGuide(0), nullptr);
    EXPECT_EQ(pc->getAlignmentGuide(1), nullptr);
    pc->itemDragExit(dragged("http://example.invalid/a", {}));
    EXPECT_EQ(pc->getAlignmentGuide(0), nullptr);
    juce::ModifierKeys::currentModifiers = {};
}

TEST_F(DropSnapping, AColourAndALockedViewAreNeverSnapped)
{
    open({{100, 60, 60, 22}}, 300, 200, R"("gridsize": [15, 15],)");
    setViewAttr("gridsnap", 1);
    // With "gridsnap" on, the grid would take this point to (30, 45), so an unchanged point shows
    // that the colour was left out.
    EXPECT_EQ(snapped("color: FFFF0000", {37, 52}), juce::Point<int>(37, 52));
    setViewAttr("locked", 1);
    EXPECT_EQ(snapped("http://example.invalid/a", {37, 52}), juce::Point<int>(37, 52));
}

TEST_F(DropSnapping, ADropArrivesInCanvasUnitsAtTheZoom)
{
    open({{20, 20, 60, 22}}, 300, 200);
    pc->ZoomTo(2.0, t_pt{0, 0});
    pc->scrollViewportTo(t_pt{0, 0}, false);
    // At zoom 2 the point is (50.5, 28.5) in canvas units; the odd coordinates are chosen to show
    // that both halves arrive as the lower whole number.
    EXPECT_EQ(pc->dropPositionOnCanvas(dragged("http://example.invalid/a", {101, 57}), {}), juce::Point<int>(50, 28));
}

}  // namespace
}  // namespace vorl::test
