// What works for a box view beside it: the annotation in the clue bar, the mouse messages to the patcher's box listeners (a move
// between the view and its editor is no leaving), the object told of its view's moves, the badge of
// calls waiting at an outlet, the route of a parameter connection, a box group's outline, the progress
// bar and a component put inside the box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/inout/debugqueue.h"
#include "patcher/boxes/jbox_io.h"
#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/cords/jbox_ioplacement.h"
#include "patcher/views/jpatcher_views.h"
#include "views/box/box_group_component.h"
#include "views/box/box_mouse_listener.h"
#include "views/box/boxcomponent.h"
#include "views/box/param_connection_component.h"
#include "views/box/pending_outlet_calls_component.h"
#include "views/glue/interface_clue.h"
#include "views/support/canvas_fixture.h"
#include "views/textfield/textfield_component.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

using vorl::views::BoxComponent;

std::vector<std::string> g_heard;

struct BoxListener {
    object ob;
};

template <const char *Name>
void hear(BoxListener *, object *, object *, t_pt *, long) { g_heard.emplace_back(Name); }

constexpr char kMove[] = "boxmousemove", kEnter[] = "boxmouseenter", kLeave[] = "boxmouseleave",
               kDown[] = "boxmousedown", kDrag[] = "boxmousedrag", kUp[] = "boxmouseup";

object *make_listener()
{
    static vorlclass *const c = [] {
        vorlclass *k = class_new("boxmouselistenprobe", nullptr, nullptr, sizeof(BoxListener), nullptr, 0);
        class_addmethod(k, vorl::as_method(hear<kMove>), kMove, AT_DIRECT, 0);
        class_addmethod(k, vorl::as_method(hear<kEnter>), kEnter, AT_DIRECT, 0);
        class_addmethod(k, vorl::as_method(hear<kLeave>), kLeave, AT_DIRECT, 0);
        class_addmethod(k, vorl::as_method(hear<kDown>), kDown, AT_DIRECT, 0);
        class_addmethod(k, vorl::as_method(hear<kDrag>), kDrag, AT_DIRECT, 0);
        class_addmethod(k, vorl::as_method(hear<kUp>), kUp, AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    return static_cast<object *>(object_alloc(c));
}

class BoxAuxiliaries : public vorl::test::Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        g_heard.clear();
    }
    BoxComponent *viewOf(int n) const { return pc->boxComponentFromBox(box(n)); }
    // An event at the component's local pixel point.
    static juce::MouseEvent at(juce::Component &c, float x, float y)
    {
        const juce::Time now = juce::Time::getCurrentTime();
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {x, y}, {}, 0, 0, 0, 0, 0, &c, &c,
                                now, {x, y}, now, 1, false);
    }
    void setPending(int n, long outlet, long count) const
    {
        object *o = jbox_get_object(reinterpret_cast<t_jbox *>(box(n)));
        object_method(box(n), gensym("pending"), outlet_nth(o, outlet), reinterpret_cast<void *>(count));
    }
};

TEST_F(BoxAuxiliaries, MovingOntoTheBoxsEditorIsNoLeaving)
{
    open({{20, 20, 60, 22}}, 400, 300);
    setViewAttr("locked", 1);
    pc->setVisible(true);
    BoxComponent &v = *viewOf(0);
    ASSERT_TRUE(v.beginEdit(nullptr));
    juce::Component &editor = *v.getTextfield()->getEditor();
    object *listener = make_listener();
    jpatcher_addboxlistener(reinterpret_cast<_jpatcher *>(patcher), listener);
    {
        vorl::views::BoxComponentMouseListener watching(v, nullptr, true);
        const juce::Point<float> overEditor = v.getLocalPoint(&editor, juce::Point<float>(2, 2));
        watching.mouseEnter(at(v, 3, 3));
        watching.mouseMove(at(v, 3, 3));
        // The view's exit as the mouse lands on the editor, then the editor's enter.
        watching.mouseExit(at(v, overEditor.x, overEditor.y));
        watching.mouseEnter(at(editor, 2, 2));
        EXPECT_TRUE(watching.getEntered());
        watching.mouseDown(at(editor, 2, 2));
        watching.mouseDrag(at(editor, 3, 2));
        watching.mouseUp(at(editor, 3, 2));
        // Out of the box altogether.
        watching.mouseExit(at(editor, -200, -200));
        EXPECT_FALSE(watching.getEntered());
    }
    jpatcher_removeboxlistener(reinterpret_cast<_jpatcher *>(patcher), listener);
    object_free(listener);
    EXPECT_EQ(g_heard, (std::vector<std::string>{kEnter, kMove, kDown, kDrag, kUp, kLeave}));
}

TEST_F(BoxAuxiliaries, TheBadgeShowsTheFirstOutletWithWaitingCalls)
{
    openJson(R"({"patcher": {"boxes": [{"box": {"id": "obj-1", "vorlclass": "newobj", "text": "unpack 0 0 0",
             "numinlets": 1, "numoutlets": 3, "patching_rect": [20, 20, 100, 22]}}]}})",
             400, 300);
    BoxComponent &v = *viewOf(0);
    EXPECT_EQ(v.getPendingOutletCalls(), nullptr);
    setPending(0, 2, 3);
    auto *badge = v.getPendingOutletCalls();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getOutlet(), 2);
    EXPECT_EQ(jbox_getpendingoutletcallcount(reinterpret_cast<t_jbox *>(box(0)), 2), 3);
    EXPECT_EQ(badge->getParentComponent(), pc->getToolsLayer());
    // Below and right of the outlet's lower right corner, measured from the view's corner.
    t_rect io{};
    ASSERT_EQ(jbox_ioplacement(reinterpret_cast<t_jbox *>(box(0)), 0, 2, &io, nullptr, 1), 0);
    const t_rect r = badge->getTargetBoundsCanvasRelative();
    EXPECT_EQ(r.x, 13 + io.x + io.width + 7);
    EXPECT_EQ(r.y, 13 + io.y + io.height + 7);
    EXPECT_EQ(r.height, 19);
    setPending(0, 2, 0);
    EXPECT_EQ(v.getPendingOutletCalls(), nullptr);
}

TEST_F(BoxAuxiliaries, AReleaseOnTheCrossDiscardsTheCallsAndBesideItKeepsThem)
{
    open({{20, 20, 60, 22}}, 400, 300);
    BoxComponent &v = *viewOf(0);
    setPending(0, 0, 3);
    auto *badge = v.getPendingOutletCalls();
    ASSERT_NE(badge, nullptr);
    const float cross = static_cast<float>(badge->crossOffset() + 6);
    badge->mouseDown(at(*badge, 30, cross));
    EXPECT_TRUE(badge->getPressed());
    badge->mouseUp(at(*badge, 30, cross));
    EXPECT_FALSE(badge->getPressed());
    ASSERT_EQ(v.getPendingOutletCalls(), badge);
    badge->mouseDown(at(*badge, cross, cross));
    badge->mouseUp(at(*badge, cross, cross));
    EXPECT_EQ(v.getPendingOutletCalls(), nullptr);
}

// Calls held by the debug queue: the badge counts them, and a release on its cross drops them from the
// queue and leaves the box knowing that none wait.
TEST_F(BoxAuxiliaries, AReleaseOnTheCrossDropsTheQueuedCallsAndTheBoxKnowsNoneWait)
{
    open({{20, 20, 60, 22}}, 400, 300);
    BoxComponent &v = *viewOf(0);
    debugqueue_initclass();
    debugqueue *queue = s_debugqueue_instance;
    ASSERT_NE(queue, nullptr);
    const auto held = [queue] { return queue->calls ? linklist_getsize(queue->calls) : 0; };
    const long before = held();
    auto *out = static_cast<outlet *>(outlet_nth(jbox_get_object(reinterpret_cast<t_jbox *>(box(0))), 0));
    for (int i = 0; i < 3; ++i)
        debugqueue_addoutlet(queue, out, _common_symbols->s_bang, 0, nullptr, 0);
    EXPECT_EQ(jbox_getpendingoutletcallcount(reinterpret_cast<t_jbox *>(box(0)), 0), 3);
    auto *badge = v.getPendingOutletCalls();
    ASSERT_NE(badge, nullptr);
    const float cross = static_cast<float>(badge->crossOffset() + 6);
    badge->mouseDown(at(*badge, cross, cross));
    badge->mouseUp(at(*badge, cross, cross));
    EXPECT_EQ(v.getPendingOutletCalls(), nullptr);
    EXPECT_EQ(held(), before);
    EXPECT_EQ(jbox_getpendingoutletcallcount(reinterpret_cast<t_jbox *>(box(0)), 0), 0);
    // Another outlet's news brings no badge back for calls that are gone.
    v.notify_pendingoutletcalls();
    EXPECT_EQ(v.getPendingOutletCalls(), nullptr);
}

TEST_F(BoxAuxiliaries, AGroupsOutlineIsStrongerWhileSelected)
{
    open({{20, 20, 60, 22}, {120, 20, 60, 22}}, 400, 300);
    atom boxes[2];
    atom_setobj(boxes, box(0));
    atom_setobj(boxes + 1, box(1));
    vorl::views::BoxGroupComponent group(*pc, nullptr, 2, boxes);
    // Colours keep 8-bit alpha.
    EXPECT_NEAR(group.outlineColour().getFloatAlpha(), 0.25f, 1 / 255.0f);
    group.setSelected(true);
    EXPECT_NEAR(group.outlineColour().getFloatAlpha(), 0.75f, 1 / 255.0f);
    // No handles and no moving: only the spacing scales.
    EXPECT_EQ(group.getScaleMode(), vorl::views::BoxScalingComponent::ScaleSpacing);
    EXPECT_EQ(group.sizingModeForPosition(group.getWidth() / 2.0f, group.getHeight() / 2.0f), vorl::views::SizeNone);
}

// The group's outline in the view's patcher component, wherever it lies; null when it has none.
vorl::views::BoxGroupComponent *outlineIn(vorl::views::PatcherComponent &pc)
{
    for (juce::Component *layer : {pc.getHideWhenDraggingLayer(), pc.getToolsLayer()})
        for (juce::Component *child : layer->getChildren())
            if (auto *outline = dynamic_cast<vorl::views::BoxGroupComponent *>(child))
                return outline;
    return nullptr;
}

TEST_F(BoxAuxiliaries, AGroupMadeInAViewShowsItsOutlineWhichFollowsSelectionLockingAndUndo)
{
    open({{20, 20, 60, 22}, {120, 20, 60, 22}, {20, 120, 60, 22}}, 400, 300);
    object *controller = jpatcher_get_controller(patcher);
    atom members[2];
    atom_setobj(members, box(0));
    atom_setobj(members + 1, box(1));
    pc->setSelectedBoxes(2, members);
    ASSERT_FALSE(pc->getBoxSizingComponents().empty());

    ASSERT_EQ(jpatchercontroller_jboxgroup_create(controller, 2, members), 0);
    vorl::views::BoxGroupComponent *outline = outlineIn(*pc);
    ASSERT_NE(outline, nullptr);
    // Made selected, on the layer that hides while dragging, around both boxes; the members lose their
    // own handles.
    EXPECT_TRUE(outline->isSelected());
    EXPECT_EQ(outline->getParentComponent(), pc->getHideWhenDraggingLayer());
    EXPECT_TRUE(outline->isVisible());
    EXPECT_NEAR(outline->outlineColour().getFloatAlpha(), 0.75f, 1 / 255.0f);
    const t_rect around = outline->getTargetBoundsCanvasRelative();
    EXPECT_LE(around.x, 20.0);
    EXPECT_GE(around.x + around.width, 180.0);
    EXPECT_TRUE(pc->getBoxSizingComponents().empty());
    EXPECT_EQ(outline->patchercomponent(), object_method(view, gensym("patchercomponent")));

    // Another box selected: the outline stays, weaker, on the tools layer.
    atom other;
    atom_setobj(&other, box(2));
    pc->setSelectedBoxes(1, &other);
    EXPECT_EQ(outlineIn(*pc), outline);
    EXPECT_FALSE(outline->isSelected());
    EXPECT_EQ(outline->getParentComponent(), pc->getToolsLayer());
    EXPECT_TRUE(outline->isVisible());
    EXPECT_NEAR(outline->outlineColour().getFloatAlpha(), 0.25f, 1 / 255.0f);

    // A locked view shows no outline; unlocked, it is back.
    setViewAttr("locked", 1);
    EXPECT_EQ(outlineIn(*pc), nullptr);
    setViewAttr("locked", 0);
    ASSERT_EQ(outlineIn(*pc), outline);
    EXPECT_TRUE(outline->isVisible());

    // Undoing the grouping takes the outline away, and a selected member has its handles again.
    EXPECT_EQ(jpatchercontroller_undo(controller), 0);
    EXPECT_EQ(outlineIn(*pc), nullptr);
    EXPECT_EQ(jboxgroup_boxisgrouped(reinterpret_cast<t_jbox *>(box(0))), 0);
    pc->setSelectedBoxes(1, members);
    EXPECT_FALSE(pc->getBoxSizingComponents().empty());
}

// A group still selected when its patcher and view go takes its outline with it.
TEST_F(BoxAuxiliaries, AGroupOutlineGoesWithThePatcherOfItsSelectedGroup)
{
    open({{20, 20, 60, 22}, {120, 20, 60, 22}}, 400, 300);
    atom members[2];
    atom_setobj(members, box(0));
    atom_setobj(members + 1, box(1));
    pc->setSelectedBoxes(2, members);
    ASSERT_EQ(jpatchercontroller_jboxgroup_create(jpatcher_get_controller(patcher), 2, members), 0);
    juce::Component::SafePointer<vorl::views::BoxGroupComponent> outline(outlineIn(*pc));
    ASSERT_NE(outline.getComponent(), nullptr);
    object_free(view);
    view = nullptr;
    pc = nullptr;
    EXPECT_EQ(outline.getComponent(), nullptr);
}

TEST_F(BoxAuxiliaries, TheProgressBarAndAContainedComponentLieInsideTheBoxOutline)
{
    open({{20, 20, 60, 22}}, 400, 300);
    BoxComponent &v = *viewOf(0);
    double progress = 0.25;
    v.startProgress(&progress);
    juce::ProgressBar *bar = v.getProgressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getBounds(), v.getLocalBounds().reduced(7));
    v.startProgress(&progress);
    EXPECT_EQ(v.getProgressBar(), bar);
    v.stopProgress();
    EXPECT_EQ(v.getProgressBar(), nullptr);

    auto *inside = new juce::Component();
    v.setContainedComponent(inside, false);
    EXPECT_EQ(inside->getParentComponent(), &v);
    EXPECT_EQ(inside->getBounds(), v.getLocalBounds().reduced(7));
    // An unlocked view keeps the clicks for editing.
    bool clicks = true, childClicks = true;
    inside->getInterceptsMouseClicks(clicks, childClicks);
    EXPECT_FALSE(clicks);
    EXPECT_FALSE(childClicks);
    v.setContainedComponent(inside, true);
    EXPECT_EQ(inside->getBounds(), juce::Rectangle<int>(7, 7, 60, 22));
    // The view deletes what it still holds when it goes.
}

TEST_F(BoxAuxiliaries, AContainedComponentTakesItsClicksOnlyWhileTheViewIsLocked)
{
    open({{20, 20, 60, 22}}, 400, 300);
    BoxComponent &v = *viewOf(0);
    auto *inside = new juce::Component();
    inside->setInterceptsMouseClicks(true, false);
    v.setContainedComponent(inside, true);
    const auto clicks = [&] {
        bool own = false, children = false;
        inside->getInterceptsMouseClicks(own, children);
        return std::pair{own, children};
    };
    EXPECT_EQ(clicks(), std::pair(false, false)) << "unlocked";
    setViewAttr("locked", 1);
    EXPECT_EQ(clicks(), std::pair(true, false)) << "locked: as it took them itself";
    setViewAttr("locked", 0);
    EXPECT_EQ(clicks(), std::pair(false, false)) << "unlocked again";
}

// A box object that counts the moves and visibility changes of its view.
struct Watched {
    object ob;
};
int g_moves = 0, g_visibility = 0;

vorlclass *watched_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new(
            "watchedprobe", vorl::as_method(+[](symbol *, long, atom *) -> void * {
                auto *x = object_alloc(watched_class());
                outlet_new(x, nullptr);
                return x;
            }),
            nullptr, sizeof(Watched), nullptr, AT_VARARGS, 0);
        class_addmethod(made, vorl::as_method(+[](Watched *, object *, object *) { ++g_moves; }), "boxscreenrectchanged",
                        AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(+[](Watched *, object *, object *, long) { ++g_visibility; }),
                        "boxvisibilitychanged", AT_DIRECT, 0);
        class_register(_common_symbols->s_box, made);
        return made;
    }();
    return c;
}

TEST_F(BoxAuxiliaries, AnObjectThatAsksHearsOfItsViewMoving)
{
    watched_class();
    openJson(R"({"patcher": {"boxes": [{"box": {"id": "obj-1", "vorlclass": "newobj", "text": "watchedprobe",
             "numinlets": 1, "numoutlets": 1, "patching_rect": [20, 20, 60, 22]}}]}})",
             400, 300);
    g_moves = g_visibility = 0;
    t_rect r{40, 20, 60, 22};
    jbox_set_patching_rect(reinterpret_cast<t_jbox *>(box(0)), &r);
    EXPECT_GE(g_moves, 1);
    // Off the screen the view never shows, so no visibility change is told.
    viewOf(0)->setVisible(false);
    EXPECT_EQ(g_visibility, 0);
}

TEST_F(BoxAuxiliaries, AParameterConnectionLeavesTheSourceTowardsItsTarget)
{
    open({{20, 20, 60, 22}, {20, 200, 60, 22}}, 400, 300);
    vorl::views::ParamConnectionComponent overlay(*pc, viewOf(0), box(1), gensym("volume"));
    const auto onOutline = [&overlay](double x, double y) {
        const juce::Point<float> p = overlay.canvasToPath(x, y);
        juce::Point<float> nearest;
        overlay.getOutline().getNearestPoint(p, nearest);
        return nearest.getDistanceFrom(p) < 0.5f;
    };
    const t_rect source{13, 13, 74, 36};
    // A target below: down from the source's bottom centre.
    overlay.createPath(source, {13, 193, 74, 36});
    EXPECT_TRUE(onOutline(50, 52));
    EXPECT_FALSE(onOutline(50, 10));
    // Overlapping: up from the source's top centre to 25 above the higher top (the label's, above the
    // target).
    overlay.createPath(source, {40, 20, 74, 36});
    const double labelTop = 20 - 13 * 1.5;
    EXPECT_TRUE(onOutline(50, 5));
    EXPECT_TRUE(onOutline(63, labelTop - vorl::views::ParamConnectionComponent::kRise));
    // Without a parameter connector nothing shows.
    viewOf(0)->visualizeParamConnect(true);
    EXPECT_EQ(viewOf(0)->getParamConnection(), nullptr);
}

// What the clue bar is asked to show, one line each.
class ClueRecorder final : public interface_clue {
public:
    void writetext(long kind, long, const char *headline, const char *text) override
    {
        written.push_back(std::to_string(kind) + " " + headline + " | " + text);
    }
    void clear_bar(object *, long flag) override { written.push_back("clear " + std::to_string(flag)); }
    std::vector<std::string> written;
};

TEST_F(BoxAuxiliaries, TheClueBarTellsABoxsAnnotationOrElseItsClass)
{
    open({{20, 20, 60, 22}}, 400, 300);
    ClueRecorder clue;
    interface_clue *const before = set_clue_interface(&clue);
    BoxComponent &v = *viewOf(0);
    // Without an annotation a typed box is known by its first word.
    v.showAnnotation();
    EXPECT_TRUE(v.getAnnotationShowing());
    object_attr_setsym(box(0), gensym("annotation"), gensym("adds one"));
    v.showAnnotation();
    object_attr_setsym(box(0), _common_symbols->s_varname, gensym("inc"));
    v.showAnnotation();
    v.clearAnnotation();
    EXPECT_FALSE(v.getAnnotationShowing());
    // In a view with an owner a box without an annotation says nothing.
    object_attr_setsym(box(0), gensym("annotation"), _common_symbols->s_empty);
    object_attr_setobj(view, gensym("owner"), patcher);
    v.showAnnotation();
    object_attr_setobj(view, gensym("owner"), nullptr);
    set_clue_interface(before);
    EXPECT_EQ(clue.written, (std::vector<std::string>{"2 + | ", "2 + | adds one", "2 + (inc) | adds one", "clear 8"}));
}

TEST_F(BoxAuxiliaries, TheMouseOverABoxShowsItsAnnotationUntilItLeaves)
{
    open({{20, 20, 60, 22}}, 400, 300);
    object_attr_setsym(box(0), gensym("annotation"), gensym("adds one"));
    ClueRecorder clue;
    interface_clue *const before = set_clue_interface(&clue);
    BoxComponent &v = *viewOf(0);
    v.mouseEnter(at(v, 20, 15));
    EXPECT_TRUE(v.getAnnotationShowing());
    v.mouseExit(at(v, 20, 15));
    EXPECT_FALSE(v.getAnnotationShowing());
    set_clue_interface(before);
    // The box view clears its annotation as the mouse leaves, and the assistance listener of the unlocked
    // view clears it again.
    EXPECT_EQ(clue.written, (std::vector<std::string>{"2 + | adds one", "clear 8", "clear 8"}));
}

}  // namespace
