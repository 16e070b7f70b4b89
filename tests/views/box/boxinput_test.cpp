// A box view's input: the mouse messages its object hears, with box-relative positions, and the box
// listeners told before a press; multitouch objects hearing whole events; drags reported as whole-pixel
// deltas with the release brought back to the press; releases whose press went elsewhere staying
// unheard; keys and their releases when the view loses the focus; the view's own hit test; what the view
// tells its object when its patcher view locks or is made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patcher/views/jpatcher_views.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/support/mouse_probe.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

using namespace vorl::test;
using vorl::views::BoxComponent;

// The default modifiers of event() and press(), also used by every drag(). A release passes empty
// modifiers instead, since the button is up by then.
const juce::ModifierKeys kLeft(juce::ModifierKeys::leftButtonModifier);

// Feeds the box view events built by hand, calling its handlers directly, and compares what the
// probe object recorded in heard(). Positions are given relative to the box. A test has to call
// openProbe() before press(), drag() or release(), and press() before the other two if the press
// position matters.
class BoxInput : public ProbeCanvas {
protected:
    void TearDown() override
    {
        // event() writes this static of the toolkit, so it would outlive the test and leave a
        // button down for the next one.
        juce::ModifierKeys::currentModifiers = {};
        ProbeCanvas::TearDown();
    }
    // An event of the main mouse source at the box point (x, y), with the press at pressAt.
    juce::MouseEvent event(double x, double y, juce::ModifierKeys mods = kLeft, bool dragged = false) const
    {
        // Code that asks the toolkit for the current modifiers sees the same buttons as code that
        // reads them from the event.
        juce::ModifierKeys::currentModifiers = mods;
        // The view is larger than its box by a margin, so box point (5, 6) is view point (5 +
        // kMargin, 6 + kMargin).
        const auto p = juce::Point<float>(static_cast<float>(x + BoxComponent::kMargin),
                                          static_cast<float>(y + BoxComponent::kMargin));
        const juce::Time now = juce::Time::getCurrentTime();
        // The zeros are pressure, orientation, rotation and the two tilts. The event and its press
        // share one time and a click count of 1, so no event passes for a double click.
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), p, mods, 0, 0, 0, 0, 0, v, v, now,
                                pressAt, now, 1, dragged);
    }
    void press(double x, double y, juce::ModifierKeys mods = kLeft)
    {
        // Set before event() is called, because event() copies it into the press position. Later
        // drags and releases keep carrying it until the next press.
        pressAt = {static_cast<float>(x + BoxComponent::kMargin), static_cast<float>(y + BoxComponent::kMargin)};
        v->mouseDown(event(x, y, mods));
    }
    void drag(double x, double y) { v->mouseDrag(event(x, y, kLeft, true)); }
    void release(double x, double y) { v->mouseUp(event(x, y, {})); }

    juce::Point<float> pressAt;
};

TEST_F(BoxInput, ThePressReachesTheListenersFirstAndTheObjectThenFollowsItsSource)
{
    openProbe(kMouseProbe);
    // The listener writes into the same record as the box's object, which is what lets one list
    // show who was told first.
    object *listener = make_box_listener_probe();
    jpatcher_addboxlistener(reinterpret_cast<_jpatcher *>(patcher), listener);
    press(5, 6);
    drag(9, 8);
    release(9, 8);
    // Taken off the patcher before it is freed, so that the patcher is not left with a listener
    // that is gone.
    jpatcher_removeboxlistener(reinterpret_cast<_jpatcher *>(patcher), listener);
    object_free(listener);
    // 16: the button is down.
    const std::vector<std::string> expected{"boxbeforemousedown 5 6 16", "mousedown 5 6 16", "mousedrag 9 8 16",
                                            "mouseup 9 8 0"};
    EXPECT_EQ(heard(), expected);
}

TEST_F(BoxInput, AMultitouchObjectHearsTheWholeEventInsteadAndTheSendAnswers0)
{
    openProbe(kTouchProbe);
    // Filled with non-zero values first, so the zeros checked below prove that the event overwrote
    // them.
    lastContact() = {1, 2, 3, 4};
    // Called directly rather than through press(), because mouseDown() returns nothing and the
    // answer is checked here.
    const long answer = v->sendMouseMessage(event(5, 6), gensym("mousedown"));
    release(5, 6);
    EXPECT_EQ(answer, 0);
    const std::vector<std::string> expected{"mt type 1 index 0 at 5 6", "mt type 1 index 0 at 5 6"};
    EXPECT_EQ(heard(), expected);
    // The toolkit's events carry no contact area: the record's is all 0.
    const t_rect contact = lastContact();
    EXPECT_EQ(contact.x, 0);
    EXPECT_EQ(contact.y, 0);
    EXPECT_EQ(contact.width, 0);
    EXPECT_EQ(contact.height, 0);
}

TEST_F(BoxInput, DragDeltasAreWholePixelsAndTheReleaseComesBackToThePress)
{
    openProbe(kMouseProbe);
    jbox_set_mousedragdelta(reinterpret_cast<t_jbox *>(box(0)), 1);
    press(10, 10);
    drag(10, 10);
    drag(13, 9);
    drag(13, 9);
    release(13, 9);
    // The drag to (10, 10) has not moved from the press and the second drag to (13, 9) repeats the
    // first, so neither is heard. The one delta is 13 - 10 = 3 and 9 - 10 = -1. The release
    // happens at (13, 9) but is reported at (10, 10).
    const std::vector<std::string> expected{"mousedown 10 10 16", "mousedragdelta 3 -1 16",
                                            "mouseup 10 10 0"};
    EXPECT_EQ(heard(), expected);
}

TEST_F(BoxInput, AReleaseWhosePressNeverReachedTheObjectIsNotReported)
{
    const struct {
        const char *name;
        bool locked;
        long contextmenuAnswer;
        juce::ModifierKeys mods;
    } cases[] = {
        {"the canvas took the press", false, 0, kLeft},
        {"the context menu took the press", true, 1,
         juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        openProbe(kMouseProbe, c.locked);
        // A global, set in every round so that no case depends on the answer left by the one
        // before.
        g_contextmenuAnswer = c.contextmenuAnswer;
        heard().clear();
        press(5, 5, c.mods);
        release(5, 5);
        // Only lines that begin with "mouseup" fail the test. Other messages may be heard, such as
        // those about the context menu.
        for (const std::string &line : heard())
            EXPECT_EQ(line.rfind("mouseup", 0), std::string::npos) << line;
        // Gives each case a fresh canvas. The last SetUp() leaves one for the TearDown() that the
        // test framework calls itself.
        TearDown();
        SetUp();
    }
}

TEST_F(BoxInput, LosingTheFocusReleasesEveryHeldKeyLastPressedFirst)
{
    openProbe(kMouseProbe);
    EXPECT_TRUE(v->keyPressed(juce::KeyPress('a')));
    EXPECT_TRUE(v->keyPressed(juce::KeyPress('b')));
    EXPECT_TRUE(v->keyPressed(juce::KeyPress('a')));
    v->focusLost(juce::Component::focusChangedDirectly);
    // The second press of 'a' is heard as a key but does not count as another held key, nor does
    // it move 'a' behind 'b'. The held keys are therefore a, b, and are released as 98, then 97,
    // once each.
    const std::vector<std::string> expected{"key 97", "key 98", "key 97", "keyup 98", "keyup 97"};
    EXPECT_EQ(heard(), expected);
}

TEST_F(BoxInput, TheWheelReachesAnObjectInALockedViewOrDirectlyOneAskingForUnlockedPresses)
{
    struct Case {
        const char *what;
        bool locked, autolock;
        long wantsUnlocked;
        std::vector<std::string> heard;
    };
    // A deltaY of 0.5 is heard as 50. The direct message carries the amount alone, without the
    // position (4, 3).
    for (const Case &c : {Case{"locked", true, false, 0, {"mousewheel 4 3 50"}}, Case{"unlocked", false, false, 0, {}},
                          Case{"unlocked, locking automatically", false, true, 0, {}},
                          Case{"unlocked, asking for presses", false, false, 1, {"mousewheeldirect 50"}}}) {
        openProbe(kMouseProbe, c.locked);
        setViewAttr("autolockunselected", c.autolock ? 1 : 0);
        g_wantsUnlockedAnswer = c.wantsUnlocked;
        heard().clear();
        juce::MouseWheelDetails wheel{};
        wheel.deltaY = 0.5f;
        v->mouseWheelMove(event(4, 3, {}), wheel);
        EXPECT_EQ(heard(), c.heard) << c.what;
        TearDown();
        SetUp();
    }
}

TEST_F(BoxInput, AnUnlockedViewKeepsKeysFromItsBoxes)
{
    openProbe(kMouseProbe, false);
    // Answering false tells the toolkit that the key was not used, so it can go on to the view's
    // parents. As the key was never held here, losing the focus has nothing to release.
    EXPECT_FALSE(v->keyPressed(juce::KeyPress('a')));
    v->focusLost(juce::Component::focusChangedDirectly);
    EXPECT_TRUE(heard().empty());
}

TEST_F(BoxInput, TheViewTakesOnlyThePointsItsBoxAnswersFor)
{
    openProbe(kMouseProbe, false);
    struct Case {
        const char *what;
        double x, y;
        bool selected;
        bool hit;
    };
    // The points are relative to the box, so x = -2 lies 2 units left of its edge. That point hits
    // only while the box is selected, and -5 misses even then.
    for (const Case c : {Case{"content", 20, 10, false, true},
                         Case{"margin of an unselected box", -2, 10, false, false},
                         Case{"frame of a selected box", -2, 10, true, true},
                         Case{"beyond a selected box's frame", -5, 10, true, false}}) {
        // All rows share one canvas, so the selection is set or cleared each time instead of being
        // carried over from the row before.
        if (c.selected)
            pc->getSelectedBoxes().selectOnly(v);
        else
            pc->deselectAll(vorl::views::PatcherComponentSelectionBoxes);
        const double m = BoxComponent::kMargin;
        EXPECT_EQ(v->hitTest(static_cast<int>(c.x + m), static_cast<int>(c.y + m)), c.hit) << c.what;
    }
    // The point tested next is the content point that the first row hits.
    setViewAttr("locked", 1);
    object_attr_setlong(box(0), gensym("ignoreclick"), 1);
    EXPECT_FALSE(v->hitTest(static_cast<int>(20 + BoxComponent::kMargin), static_cast<int>(10 + BoxComponent::kMargin)))
        << "a box that ignores clicks in a locked view";
}

TEST_F(BoxInput, LockingTheViewTellsTheObject)
{
    openProbe(kMouseProbe, false);
    setViewAttr("locked", 1);
    EXPECT_EQ(heard(), std::vector<std::string>{"patcherview_notify_locked"});
}

// A view being made tells each box's object its lock once, locked or not.
TEST_F(BoxInput, ANewViewTellsTheObjectItsLockOnce)
{
    openProbe(kMouseProbe);
    atom args[2];
    atom_setobj(args, patcher);
    atom_setsym(args + 1, _common_symbols->s_empty);
    // A second view of the same patcher, owned by the test and freed at its end. One line in the
    // record means that the new view spoke once and that the existing view did not repeat its own
    // notice.
    object *second = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(heard(), std::vector<std::string>{"patcherview_notify_locked"});
    object_free(second);
}

TEST_F(BoxInput, TheFocusArrivingOpensTheTextUnlessTheFieldAsksNotTo)
{
    // A box with a text field in a locked view: the keyboard focus reaching it begins the edit of its
    // text, unless the field has "noactivate" or is edited as a patcher edit ("editwhenunlocked").
    const struct {
        const char *attribute;
        bool edits;
    } cases[] = {{nullptr, true}, {"noactivate", false}, {"editwhenunlocked", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.attribute ? c.attribute : "plain");
        open({{20, 20, 60, 22}}, 400, 300);
        setViewAttr("locked", 1);
        BoxComponent *shown = pc->boxComponentFromBox(box(0));
        object *field = jbox_get_textfield(reinterpret_cast<t_jbox *>(box(0)));
        // Cleared first, so that the plain row does not depend on the field's default. The last
        // row then turns it back on.
        object_attr_setlong(field, gensym("editwhenunlocked"), 0);
        if (c.attribute)
            object_attr_setlong(field, gensym(c.attribute), 1);
        shown->handleFocusGained(juce::Component::focusChangedByMouseClick);
        EXPECT_EQ(shown->isEditing(), c.edits);
        shown->endEdit();
        TearDown();
        SetUp();
    }
}

}  // namespace
