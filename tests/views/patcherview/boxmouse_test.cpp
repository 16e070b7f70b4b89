// Presses on box views in an unlocked view: Command gives the press to the object unless the box
// ignores clicks; with "autolockunselected" an unselected box's content press goes to its object, and
// with Shift or Option it selects the box instead; a press on an outlet makes a plain cord, or with
// Shift a segmented one while "segpatchcords" is off; Shift-click deselects at the release only what
// the press did not select; Option-click opens the box's help, a plain click on a selected box its text;
// an object asking for the press in an unlocked view is used in place until the canvas is pressed; double
// clicks reach the object as the view decides; the frame shows hovered over an editing target; a press
// ends the edit of another box's text.
#include <gtest/gtest.h>

#include <string>

#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatchline_record.h"
#include "views/canvas/jbox_hittest.h"
#include "views/patchline/patchlinecomponent.h"
#include "views/glue/interface_help.h"
#include "patcher/cords/jpatchline.h"
#include "views/support/connect_fixture.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/support/view_settings.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

class BoxMouse : public ConnectCanvas {
protected:
    bool selected(int n) const { return viewOf(n)->isSelected(); }
};

TEST_F(BoxMouse, ACommandPressGoesToTheObjectUnlessTheBoxIgnoresClicks)
{
    for (long ignoreclick : {0, 1}) {
        open({{20, 20, 60, 22}}, 300, 200);
        object_attr_setlong(box(0), gensym("ignoreclick"), ignoreclick);
        EXPECT_EQ(pressGoesToObject(0, middle(0), kCommand), ignoreclick == 0) << "ignoreclick " << ignoreclick;
        EXPECT_FALSE(pc->getMouseIsDown());
        TearDown();
        SetUp();
    }
}

TEST_F(BoxMouse, UnselectedBoxesThatLockThemselvesTakeThePressUnlessShiftOrOption)
{
    struct Case {
        juce::ModifierKeys mods;
        bool toObject;
    };
    for (const Case c : {Case{{}, true}, Case{kShift, false}, Case{kOption, false}}) {
        // A box whose object takes presses, which "+ 1" does not.
        openProbe(kMouseProbe, false);
        setViewAttr("autolockunselected", 1);
        EXPECT_EQ(pressGoesToObject(0, middle(0), c.mods), c.toObject) << c.mods.getRawFlags();
        EXPECT_EQ(selected(0), !c.toObject) << c.mods.getRawFlags();
        TearDown();
        SetUp();
    }
}

TEST_F(BoxMouse, ShiftMakesASegmentedCordWhileTheSegmentedPreferenceIsOff)
{
    for (bool shift : {false, true}) {
        open({{20, 20, 60, 22}, {20, 100, 60, 22}}, 300, 200);
        press(0, iolet(0, 0, true), shift ? kShift : juce::ModifierKeys());
        ASSERT_EQ(pc->getPendingLines().size(), 1u);
        EXPECT_EQ(pc->getSegmentedPatchlines(), shift);
        pc->abandonPendingLine(true);
        release(iolet(0, 0, true));
        TearDown();
        SetUp();
    }
}

TEST_F(BoxMouse, AShiftClickDeselectsOnlyABoxThePressDidNotSelect)
{
    open({{20, 20, 60, 22}, {120, 20, 60, 22}}, 300, 200);
    pc->getSelectedBoxes().selectOnly(viewOf(0));
    press(1, middle(1), kShift);
    release(middle(1), kShift);
    EXPECT_TRUE(selected(0));
    EXPECT_TRUE(selected(1)) << "selected at the press, kept at the release";
    press(0, middle(0), kShift);
    EXPECT_TRUE(selected(0));
    release(middle(0), kShift);
    EXPECT_FALSE(selected(0)) << "already selected: deselected at the release";
}

TEST_F(BoxMouse, AReleaseWithNoPressAnswersTheLockAndChangesNothing)
{
    for (long locked : {0, 1}) {
        open({{20, 20, 60, 22}}, 300, 200);
        setViewAttr("locked", locked);
        const juce::MouseEvent e = event(viewOf(0), middle(0), {}, 1, false);
        EXPECT_EQ(pc->mouseUp(e, viewOf(0)), locked == 1);
        EXPECT_FALSE(pc->getMouseIsDown());
        TearDown();
        SetUp();
    }
}

TEST_F(BoxMouse, APressedBoxThatGoesEndsItsGesture)
{
    open({{20, 20, 60, 22}, {120, 20, 60, 22}}, 300, 200);
    press(0, middle(0));
    ASSERT_TRUE(pc->getMouseIsDown());
    object_free(box(0));
    EXPECT_FALSE(pc->getMouseIsDown());
    press(1, middle(1));
    EXPECT_TRUE(selected(1)) << "the next press edits again";
    release(middle(1));
}

TEST_F(BoxMouse, AShiftDraggedBoxOverACordLightsItAndGoesIntoItAtTheRelease)
{
    // A cord from obj-1 down to obj-3 in the colour red, through (150, 80) and (150, 180); obj-2's inlet 0
    // lies on that vertical run, segment 2.
    openJson(R"({"patcher": {"boxes": [
      {"box": {"id": "obj-1", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,
               "patching_rect": [20, 20, 60, 22]}},
      {"box": {"id": "obj-2", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,
               "patching_rect": [140.5, 120, 60, 22]}},
      {"box": {"id": "obj-3", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,
               "patching_rect": [20, 250, 60, 22]}}],
     "lines": [{"patchline": {"source": ["obj-1", 0], "destination": ["obj-3", 0], "color": [1, 0, 0, 1],
                "midpoints": [29.5, 80, 150, 80, 150, 180, 29.5, 180]}}]}})",
             400, 320);
    const int64_t serial = undoSerial();
    press(1, middle(1), kShift);
    // Down the cord's vertical run, along which the box moves.
    drag({middle(1).x, middle(1).y + 2}, kShift);
    ASSERT_NE(pc->getBoxOverLine(), nullptr);
    EXPECT_TRUE(pc->getBoxOverLine()->getMouseIsOver());
    EXPECT_EQ(viewOf(1)->getHilitedInlet(), 0);
    release({middle(1).x, middle(1).y + 2}, kShift);
    EXPECT_FALSE(connected(0, 0, 2, 0));
    ASSERT_TRUE(connected(0, 0, 1, 0));
    ASSERT_TRUE(connected(1, 0, 2, 0));
    EXPECT_EQ(undoSerial(), serial + 1) << "one step";
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    const auto cord = [&](int from, int to) {
        return reinterpret_cast<_jpatchline *>(jpatcher_getpatchline(p, reinterpret_cast<t_jbox *>(box(from)), 0,
                                                                     reinterpret_cast<t_jbox *>(box(to)), 0));
    };
    for (_jpatchline *made : {cord(0, 1), cord(1, 2)}) {
        t_jrgba colour{};
        jpatchline_getcolor(made, &colour);
        EXPECT_EQ(colour.red, 1);
        EXPECT_EQ(colour.green, 0);
        ASSERT_NE(made->trail, nullptr);
        EXPECT_EQ(made->trail->count, 2) << "the corners split at segment 2";
    }
    // The dragged box lands on whole pixels, at 141, and the corner above its inlet follows the inlet.
    EXPECT_EQ(cord(0, 1)->trail->points[1].x, 150.5);
    EXPECT_EQ(cord(0, 1)->trail->points[1].y, 80);
    EXPECT_EQ(cord(1, 2)->trail->points[0].y, 180);
}

bool heardLine(const std::string &prefix)
{
    for (const std::string &line : heard())
        if (line.rfind(prefix, 0) == 0)
            return true;
    return false;
}

// The help subsystem as the box's "help" reaches it: each help asked for is heard as "help <class>".
class HelpHeard final : public interface_help {
public:
    void openhelp(object *x, const char *) override
    {
        heard().push_back(std::string("help ") + object_classname(x)->name);
    }
};

TEST_F(BoxMouse, AnOptionClickOpensTheHelpOfTheBoxButAnOptionDragThatDuplicatesDoesNot)
{
    HelpHeard help;
    interface_help *const before = set_help_interface(&help);
    struct Restore {
        interface_help *table;
        ~Restore() { set_help_interface(table); }
    } restore{before};
    openProbe(kMouseProbe, false);
    press(0, middle(0), kOption);
    release(middle(0), kOption);
    EXPECT_TRUE(heardLine("help"));
    vorl::test::heard().clear();
    press(0, middle(0), kOption);
    drag({middle(0).x + 30, middle(0).y}, kOption);
    release({middle(0).x + 30, middle(0).y}, kOption);
    EXPECT_EQ(newestUndoName(), localized("dup"));
    EXPECT_FALSE(heardLine("help"));
}

TEST_F(BoxMouse, AClickOnABoxAlreadySelectedOpensItsTextAtTheRelease)
{
    const juce::ModifierKeys right(juce::ModifierKeys::rightButtonModifier);
    struct Case {
        const char *what;
        bool selectedBefore;
        juce::ModifierKeys mods;
        long selectTextOnClick;
        bool edits;
    };
    for (const Case c : {Case{"selected", true, {}, 0, true}, Case{"unselected", false, {}, 0, false},
                         Case{"unselected, text selected on click", false, {}, 1, true},
                         Case{"Shift", true, kShift, 0, false}, Case{"right button", true, right, 0, false},
                         Case{"Command", true, kCommand, 0, false}}) {
        open({{20, 20, 60, 22}}, 300, 200);
        vorl::test::setViewSetting(&vorl::views::Settings::selecttextonclick_patching, c.selectTextOnClick);
        if (c.selectedBefore)
            pc->getSelectedBoxes().selectOnly(viewOf(0));
        press(0, middle(0), c.mods);
        EXPECT_FALSE(viewOf(0)->isEditing()) << c.what << ": not before the release";
        release(middle(0), c.mods);
        EXPECT_EQ(viewOf(0)->isEditing(), c.edits) << c.what;
        vorl::test::setViewSetting(&vorl::views::Settings::selecttextonclick_patching, 0);
        TearDown();
        SetUp();
    }
}

TEST_F(BoxMouse, AnObjectAskingForThePressIsUsedInPlaceUntilTheCanvasIsPressed)
{
    openProbe(kMouseProbe, false);
    setViewAttr("autolockunselected", 1);
    setViewAttr("operateselected", 0);
    pc->getSelectedBoxes().selectOnly(viewOf(0));
    g_wantsUnlockedAnswer = 1;
    press(0, middle(0));
    release(middle(0));
    EXPECT_EQ(pc->getCurrentUseBox(), viewOf(0));
    EXPECT_FALSE(selected(0)) << "the selection is emptied";
    EXPECT_TRUE(heardLine("mousedown"));
    EXPECT_TRUE(heardLine("mouseup"));
    // A selected box that locks automatically gives its content's presses to its object only while it
    // is used in place.
    g_wantsUnlockedAnswer = 0;
    for (const bool used : {true, false}) {
        if (!used) {
            press(-1, {250, 150});
            release({250, 150});
            EXPECT_EQ(pc->getCurrentUseBox(), nullptr);
        }
        pc->getSelectedBoxes().selectOnly(viewOf(0));
        vorl::test::heard().clear();
        press(0, middle(0));
        release(middle(0));
        EXPECT_EQ(heardLine("mousedown"), used) << "used " << used;
    }
}

TEST_F(BoxMouse, ADoubleClickReachesTheObjectAsTheViewDecides)
{
    struct Case {
        const char *what;
        bool locked, used;
        juce::ModifierKeys mods;
        bool toObject;
    };
    for (const Case c : {Case{"locked", true, false, {}, true}, Case{"unlocked", false, false, {}, false},
                         Case{"unlocked, Command", false, false, kCommand, true},
                         Case{"unlocked, used in place", false, true, {}, true}}) {
        openProbe(kMouseProbe, c.locked);
        if (c.used)
            pc->setCurrentUseBox(viewOf(0));
        viewOf(0)->mouseDoubleClick(event(viewOf(0), middle(0), c.mods, 2, false));
        EXPECT_EQ(heardLine("mousedoubleclick"), c.toObject) << c.what;
        TearDown();
        SetUp();
    }
}

TEST_F(BoxMouse, TheFrameShowsHoveredOverAnEditingTargetOrWithShift)
{
    struct Case {
        const char *what;
        bool locked;
        bool overInlet;
        juce::ModifierKeys mods;
        bool hover;
    };
    for (const Case c : {Case{"body", false, false, {}, true}, Case{"inlet", false, true, {}, false},
                         Case{"inlet with Shift", false, true, kShift, true},
                         Case{"locked", true, false, kShift, false}}) {
        open({{20, 20, 60, 22}}, 300, 200);
        setViewAttr("locked", c.locked ? 1 : 0);
        move(0, c.overInlet ? iolet(0, 0, false) : middle(0), c.mods);
        EXPECT_EQ(viewOf(0)->getFrameHover(), c.hover) << c.what;
        TearDown();
        SetUp();
    }
}

TEST_F(BoxMouse, APressOnABoxEndsTheEditOfAnotherBoxsText)
{
    open({{20, 20, 60, 22}, {120, 20, 60, 22}}, 300, 200);
    ASSERT_TRUE(viewOf(0)->beginEdit(nullptr));
    press(1, middle(1));
    EXPECT_FALSE(viewOf(0)->isEditing());
    EXPECT_TRUE(selected(1));
    release(middle(1));
}

}  // namespace
}  // namespace vorl::test
