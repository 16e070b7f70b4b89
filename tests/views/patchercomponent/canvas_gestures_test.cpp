// Mouse gestures on empty canvas: the rubber band's rectangle and what it selects (Shift against the
// selection at its start, boxes where they are now, cords only with Option), the
// new-object box of a plain double click, the auto-scroll steps past the viewport's edges, sizing the
// open rectangle as one undoable step that stops at 5, the context-click latch of a locked view, and
// "enddrag" once per gesture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patcher/boxes/jbox_order.h"
#include "patcher/controller/jpatchercontroller.h"
#include "views/box/boxcomponent.h"
#include "views/support/canvas_fixture.h"
#include "views/support/notice_recorder.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::Canvas;
using vorl::views::PatcherComponent;

// The modifiers of a plain left press, which the helpers below use unless a test passes its own.
const juce::ModifierKeys kLeft(juce::ModifierKeys::leftButtonModifier);

// Gestures are made by calling the view's mouse handlers directly: a press, any drags, then a
// release. The handlers run before each call returns, so a test can look at the selection or the
// scroll position between two steps without running a message loop.
class CanvasGestures : public Canvas {
protected:
    void TearDown() override
    {
        // Only countEnddrags makes a client, so in the other tests the pointer is still null here.
        if (client)
            object_free(client);
        Canvas::TearDown();
    }
    // The canvas pixel of a canvas point.
    juce::Point<float> at(double x, double y) const { return pc->getZoomController()->canvasToReference(x, y); }
    // Positions are relative to the content component, so they are canvas pixels and not pixels of
    // the viewport: once the view is scrolled, the two differ by the view position.
    juce::MouseEvent event(juce::Point<float> p, juce::ModifierKeys mods, int clicks = 1, bool dragged = false)
    {
        // The global modifier state is set along with the event's own, so that code asking JUCE
        // for the current modifiers gets the same answer as code reading the event.
        juce::ModifierKeys::currentModifiers = mods;
        juce::Component *canvas = pc->getContentComponent();
        const juce::Time now = juce::Time::getCurrentTime();
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), p, mods, 0, 0, 0, 0, 0, canvas,
                                canvas, now, pressAt, now, clicks, dragged);
    }
    void press(juce::Point<float> p, juce::ModifierKeys mods = kLeft, int clicks = 1)
    {
        // Set before the event is built, since every event up to the next press carries this point
        // as its mouse-down position.
        pressAt = p;
        pc->mouseDown(event(p, mods, clicks));
    }
    void drag(juce::Point<float> p, juce::ModifierKeys mods = kLeft) { pc->mouseDrag(event(p, mods, 1, true)); }
    // The event is built with dragged false even after a drag. The press point is still in it, so
    // a drag shows there only as a distance from the press.
    void release(juce::Point<float> p, juce::ModifierKeys mods = kLeft, int clicks = 1)
    {
        pc->mouseUp(event(p, mods, clicks));
        // Cleared so that a Shift or Option held in this gesture does not leak into the next one
        // or the next test.
        juce::ModifierKeys::currentModifiers = {};
    }
    // The lookup comes first because a box without a view would give a null component to ask
    // about.
    bool selected(int n) { return pc->boxComponentFromBox(box(n)) && pc->getSelectedBoxes().isSelected(view_of(n)); }
    // Finds the component by the box object it shows, and gives null when no component shows that
    // box.
    vorl::views::SelectableComponent *view_of(int n)
    {
        for (auto *c : pc->getBoxComponents())
            if (c->getObject() == box(n))
                return c;
        return nullptr;
    }
    // Call this after open, because it attaches to the view. Clearing last drops whatever was
    // recorded up to then, so the counts begin with the first gesture.
    void countEnddrags()
    {
        client = vorl::test::make_notice_recorder();
        object_attach_byptr(client, view);
        vorl::test::notices().clear();
    }

    juce::Point<float> pressAt;
    object *client = nullptr;
};

TEST_F(CanvasGestures, TheRubberBandSpansPressAndPointer)
{
    struct Case {
        juce::Point<float> press;
        juce::Point<int> pointer;
        juce::Rectangle<int> band;
    };
    // The expected sides fit the whole part of the distance plus one: from 10.5 to 4 is 6.5,
    // giving 7, and from 3 to 13 is 10, giving 11. A pointer on the pressed pixel therefore still
    // gives a band of 1 by 1, never an empty one.
    const Case cases[] = {
        {{10.5f, 20.5f}, {4, 30}, {4, 20, 7, 10}},
        {{10.5f, 20.5f}, {10, 20}, {10, 20, 1, 1}},
        {{3.0f, 3.0f}, {13, 0}, {3, 0, 11, 4}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PatcherComponent::rubberBandRect(c.press, c.pointer), c.band) << c.press.toString();
}

TEST_F(CanvasGestures, ShiftTogglesAgainstTheSelectionAtTheDragStart)
{
    open({{10, 10, 40, 20}, {100, 10, 40, 20}, {10, 100, 40, 20}}, 400, 300);
    press(at(5, 5));
    drag(at(60, 40));
    EXPECT_TRUE(selected(0));
    EXPECT_FALSE(selected(1));
    release(at(60, 40));

    const juce::ModifierKeys shift(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
    // Box 1 is the selection that the Shift drag starts from; the band then reaches both it and
    // the unselected box 0.
    pc->getSelectedBoxes().selectOnly(view_of(1));
    press(at(5, 5), shift);
    drag(at(150, 40), shift);
    EXPECT_TRUE(selected(0));
    EXPECT_FALSE(selected(1)) << "selected at the start, inside: deselected";
    // Each step has to start again from the selection at the press. Toggling the current state
    // instead would leave box 1 deselected once the band has left it.
    drag(at(60, 40), shift);
    EXPECT_TRUE(selected(1)) << "dragged back out: selected again";
    EXPECT_FALSE(selected(2));
    release(at(60, 40), shift);
}

// The band reads the view's packed copy of the boxes, which must follow boxes moved and reordered since
// its last step.
TEST_F(CanvasGestures, TheBandFindsBoxesWhereTheyAreNow)
{
    open({{10, 10, 40, 20}, {100, 10, 40, 20}, {10, 100, 40, 20}}, 400, 300);
    press(at(5, 5));
    // This first band makes the view read its copy of the boxes, so the changes below meet a copy
    // that already exists.
    drag(at(60, 40));
    EXPECT_TRUE(selected(0));
    release(at(60, 40));
    const auto place = [](object *b, t_rect r) {
        atom av[4];
        atom_setfloat(av, r.x), atom_setfloat(av + 1, r.y), atom_setfloat(av + 2, r.width), atom_setfloat(av + 3, r.height);
        object_attr_setvalueof(b, gensym("patching_rect"), 4, av);
    };
    place(box(0), {300, 200, 40, 20});
    // Box 2 now spans 60 to 80 across and 20 to 30 down, inside the second band, which reaches
    // from 5, 5 to 150, 40.
    place(box(2), {60, 20, 20, 10});
    jbox_bringtofront(reinterpret_cast<t_jbox *>(box(1)));
    press(at(5, 5));
    drag(at(150, 40));
    EXPECT_FALSE(selected(0)) << "moved out of the band";
    EXPECT_TRUE(selected(1)) << "brought to the front";
    EXPECT_TRUE(selected(2)) << "moved into the band";
    release(at(150, 40));
}

TEST_F(CanvasGestures, CordsAreCaughtOnlyWithOption)
{
    openJson(R"({"patcher": {"boxes": [
        {"box": {"id": "obj-1", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,
                 "patching_rect": [10, 10, 40, 20]}},
        {"box": {"id": "obj-2", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,
                 "patching_rect": [10, 150, 40, 20]}}],
        "lines": [{"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 0]}}]}})",
             400, 300);
    const juce::ModifierKeys option(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier);
    for (const auto &mods : {kLeft, option}) {
        // The band lies between the boxes, from y 70 to 90, while the first box ends at 30 and the
        // second begins at 150. Only the cord crosses it.
        press(at(0, 70), mods);
        drag(at(60, 90), mods);
        EXPECT_EQ(pc->getSelectedPatchlines().getNumSelected(), mods.isAltDown() ? 1 : 0);
        EXPECT_FALSE(selected(0));
        release(at(60, 90), mods);
    }
}

TEST_F(CanvasGestures, APlainDoubleClickOpensTheNewObjectBox)
{
    open({{10, 10, 40, 20}}, 400, 300);
    countEnddrags();
    press(at(200, 150));
    release(at(200, 150));
    press(at(200, 150), kLeft, 2);
    release(at(200, 150), kLeft, 2);
    ASSERT_EQ(boxCount(), 2);
    // The new box may come before or after the old one in the patcher's order. With two boxes in
    // all, it is the first one or the one next to it.
    object *made = jpatcher_get_firstobject(patcher);
    if (made == box(0))
        made = jbox_get_nextobject(reinterpret_cast<t_jbox *>(made));
    t_rect r{};
    jbox_get_patching_rect(reinterpret_cast<t_jbox *>(made), &r);
    EXPECT_NEAR(r.x, 200, 0.5);
    EXPECT_NEAR(r.y, 150, 0.5);
    EXPECT_EQ(vorl::test::notices_of("enddrag"), 2) << "once per gesture";
    // It opens for typing at once.
    EXPECT_EQ(object_attr_getobj(view, gensym("editbox")), made);
    EXPECT_TRUE(pc->boxComponentFromBox(made)->isEditing());

    // Right after a rubber band, or with a modifier key, a double click opens nothing.
    press(at(300, 250), kLeft, 2);
    drag(at(320, 270));
    release(at(320, 270), kLeft, 2);
    const juce::ModifierKeys shift(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
    press(at(300, 250), shift, 2);
    release(at(300, 250), shift, 2);
    EXPECT_EQ(boxCount(), 2);
}

TEST_F(CanvasGestures, AutoScrollStepsGrowWithTheDistancePastTheEdge)
{
    // The far edge is the limit itself and the near one lies at 2, so -8 counts as 10 past, just
    // like 108. The steps fit 5 plus a fifteenth of the distance, rounded and held at 15: 75 past
    // gives 10.
    struct Case {
        int position, limit, step;
    };
    // Past the far edge the view moves on, past the near one back; 10 past gives 6, 150 and more 15.
    const Case cases[] = {{398, 98, 15}, {108, 98, 6}, {50, 98, 0}, {2, 98, 0}, {-298, 98, -15}, {-8, 98, -6},
                          {248, 98, 15}, {173, 98, 10}};
    for (const Case &c : cases)
        EXPECT_EQ(PatcherComponent::autoScrollStep(c.position, c.limit), c.step) << c.position;

    // The box at 2000, 2000 makes the canvas much larger than the viewport, so there is room to
    // scroll.
    open({{10, 10, 40, 20}, {2000, 2000, 40, 20}}, 300, 200);
    const juce::Point<int> before = pc->getViewport()->getViewPosition();
    press(at(100, 100));
    const int w = pc->getViewport()->getMaximumVisibleWidth();
    // The pointer is at w + 298 in the viewport, 300 past a limit of w - 2, so this one drag event
    // moves the view by the full step of 15.
    drag(juce::Point<float>(static_cast<float>(before.x + w + 298), static_cast<float>(before.y + 100)));
    EXPECT_EQ(pc->getViewport()->getViewPositionX(), before.x + 15);
    release(at(100, 100));
}

TEST_F(CanvasGestures, SizingTheOpenRectangleIsOneStepAndStopsAt5)
{
    open({{10, 10, 40, 20}}, 400, 300, "\"openrect\": [0, 0, 200, 150], ");
    object *controller = jpatcher_get_controller(patcher);
    const int64_t serial = jpatchercontroller_topserialnumber(controller);
    // Gives -1 when the attribute has fewer than four values, which matches none of the expected
    // widths. The array is allocated by the call and freed here.
    const auto width = [&] {
        long ac = 0;
        atom *av = nullptr;
        object_attr_getvalueof(patcher, gensym("openrect"), &ac, &av);
        const double w = ac >= 4 ? atom_getfloat(av + 2) : -1;
        sysmem_freeptr(av);
        return w;
    };
    // The press is one pixel right of the 200 wide rectangle, on its outline. Dragging 100 to the
    // left leaves 100; dragging 301 would give -101, which is held at 5.
    press(at(201, 50));
    drag(at(101, 50));
    EXPECT_DOUBLE_EQ(width(), 100);
    drag(at(-100, 50));
    EXPECT_DOUBLE_EQ(width(), 5);
    release(at(-100, 50));
    EXPECT_EQ(jpatchercontroller_topserialnumber(controller), serial + 1) << "one transaction for the gesture";
    EXPECT_EQ(jpatchercontroller_undo(controller), 0);
    // A single undo goes back past both drags to the width before the press, not to the 100 in
    // between.
    EXPECT_DOUBLE_EQ(width(), 200);
}

TEST_F(CanvasGestures, AContextClickInALockedViewLatchesUntilTheNextPress)
{
    open({{10, 10, 40, 20}}, 400, 300);
    setViewAttr("locked", 1);
    const juce::ModifierKeys right(juce::ModifierKeys::rightButtonModifier);
    press(at(200, 150), right);
    release(at(200, 150), right);
    EXPECT_TRUE(pc->getContextClickLatch());
    EXPECT_FALSE(pc->getMouseIsDown());
    // The latch has to be gone as soon as the button goes down, before the release.
    press(at(200, 150));
    EXPECT_FALSE(pc->getContextClickLatch());
    release(at(200, 150));
    EXPECT_FALSE(pc->getContextClickLatch()) << "a plain click sets nothing";
}

// The canvas holds still under a press that is not moving boxes: a bounds update asked meanwhile waits
// for the release; one asked while boxes are moved goes on at once.
TEST_F(CanvasGestures, ABoundsUpdateDuringAPressWaitsForTheReleaseUnlessBoxesMove)
{
    open({{100, 100, 40, 20}}, 400, 300);
    // Without a margin the world offset comes from the box alone, so it can be compared exactly.
    setViewAttr("patchingmargin", 0);
    pc->doUpdateBounds(true, true);
    ASSERT_EQ(pc->getZoomController()->getWorldOffset(), juce::Point<int>(0, 0));
    const auto offset = [&] { return pc->getZoomController()->getWorldOffset(); };
    // The box goes left of and above the origin while the press lasts.
    const struct {
        bool moving;
        t_rect to;
        juce::Point<int> during, after;
    } cases[] = {
        {false, {-50, -30, 40, 20}, {0, 0}, {50, 30}},
        {true, {-80, -60, 40, 20}, {80, 60}, {80, 60}},
    };
    // The second case starts from the offset 50, 30 that the first one leaves, so its 80, 60 can
    // only come from the update made during the press.
    for (const auto &c : cases) {
        press(at(300, 250));
        drag(at(290, 240));
        pc->setMovingBoxes(c.moving);
        t_rect to = c.to;
        jbox_set_patching_rect(reinterpret_cast<t_jbox *>(box(0)), &to);
        pc->doUpdateBounds(false, true);
        EXPECT_EQ(offset(), c.during) << "moving " << c.moving;
        pc->setMovingBoxes(false);
        // No update is asked for after this, so in the first case the release itself must carry
        // out the one that waited.
        release(at(290, 240));
        EXPECT_EQ(offset(), c.after) << "moving " << c.moving;
    }
}

TEST_F(CanvasGestures, AReleaseWithoutAPressChangesNothing)
{
    open({{10, 10, 40, 20}}, 400, 300);
    countEnddrags();
    // Neither call follows a press, so the release must not count as the end of a gesture and the
    // drag must not start a band.
    release(at(200, 150));
    drag(at(250, 150));
    EXPECT_EQ(vorl::test::notices_of("enddrag"), 0);
    EXPECT_FALSE(pc->getRubberBandActive());
}

}  // namespace
