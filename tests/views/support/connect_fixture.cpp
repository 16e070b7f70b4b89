// connect_fixture.cpp: driving box views and the canvas with mouse events in canvas units.
#include "views/support/connect_fixture.h"

#include "graphics/context/jgraphics_juce.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undoable_command.h"
#include "patcher/controller/undomanager.h"
#include "patcher/cords/jbox_ioplacement.h"
#include "patcher/interface/interface_preferences.h"
#include "patcher/model/jpatcher_lookup.h"
#include "views/canvas/jbox_hittest.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/symbol.h"

namespace vorl::test {

void ConnectCanvas::TearDown()
{
    // The toolkit keeps the current modifiers in a static, so keys left over from a press or move
    // would otherwise still seem held in the next test.
    juce::ModifierKeys::currentModifiers = {};
    pressed = nullptr;
    ProbeCanvas::TearDown();
}

views::BoxComponent *ConnectCanvas::viewOf(int n) const { return pc->boxComponentFromBox(box(n)); }

// The placement is relative to the box's corner, so the box's own position is added. For a box at
// (10, 10) with an inlet rectangle at (2, 0) sized 8 × 4, the centre is (16, 12).
t_pt ConnectCanvas::iolet(int n, long index, bool outlet) const
{
    auto *b = reinterpret_cast<t_jbox *>(box(n));
    t_rect r{};
    jbox_ioplacement(b, 0, index, &r, nullptr, outlet ? 1 : 0);
    return {b->patching_rect.x + r.x + r.width / 2, b->patching_rect.y + r.y + r.height / 2};
}

t_pt ConnectCanvas::middle(int n) const
{
    const t_rect r = reinterpret_cast<t_jbox *>(box(n))->patching_rect;
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Turns canvas units into coordinates of the content component, taking the zoom into account. The
// callers then use getLocalPoint to reach the component that gets the event.
juce::Point<float> ConnectCanvas::content(t_pt p) const { return pc->getZoomController()->canvasToReference(p.x, p.y); }

juce::MouseEvent ConnectCanvas::event(juce::Component *target, t_pt p, juce::ModifierKeys mods, int clicks,
                                      bool dragged) const
{
    // Although the method is const, it sets the toolkit's global modifiers, so code that asks for
    // the current keys instead of reading the event sees the same ones.
    juce::ModifierKeys::currentModifiers = mods;
    const juce::Point<float> at = target->getLocalPoint(pc->getContentComponent(), content(p));
    const juce::Time now = juce::Time::getCurrentTime();
    // The five zeros are pressure, orientation, rotation and the two tilts. The press position
    // comes from pressedAt, which therefore has to be set before a press event is built.
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, mods, 0, 0, 0, 0, 0, target, target,
                            now, pressedAt, now, clicks, dragged);
}

void ConnectCanvas::press(int n, t_pt p, juce::ModifierKeys mods, int clicks)
{
    pressed = n < 0 ? pc->getContentComponent() : static_cast<juce::Component *>(viewOf(n));
    pressedAt = pressed->getLocalPoint(pc->getContentComponent(), content(p));
    const juce::ModifierKeys down = mods.withFlags(juce::ModifierKeys::leftButtonModifier);
    // Canvas events are positioned in the content component but delivered to the patcher
    // component. drag and release make the same distinction by comparing pressed with the content
    // component.
    if (n < 0)
        pc->mouseDown(event(pressed, p, down, clicks, false));
    else
        viewOf(n)->mouseDown(event(pressed, p, down, clicks, false));
}

// Needs an earlier press, since pressed is null until then. The event goes to the component
// pressed even when p lies outside it.
void ConnectCanvas::drag(t_pt p, juce::ModifierKeys mods)
{
    const juce::MouseEvent e = event(pressed, p, mods.withFlags(juce::ModifierKeys::leftButtonModifier), 1, true);
    if (pressed == pc->getContentComponent())
        pc->mouseDrag(e);
    else
        pressed->mouseDrag(e);
}

void ConnectCanvas::release(t_pt p, juce::ModifierKeys mods)
{
    // Only the end points are compared: a press at (20, 20) dragged to (50, 50) and released back
    // at (20, 20) is reported as not dragged.
    const bool dragged = pressed->getLocalPoint(pc->getContentComponent(), content(p)) != pressedAt;
    const juce::MouseEvent e = event(pressed, p, mods, 1, dragged);
    if (pressed == pc->getContentComponent())
        pc->mouseUp(e);
    else
        pressed->mouseUp(e);
    juce::ModifierKeys::currentModifiers = {};
}

// Leaves pressed and pressedAt alone, but the modifiers given here stay current until another
// event or a release replaces them.
void ConnectCanvas::move(int n, t_pt p, juce::ModifierKeys mods)
{
    juce::Component *target = n < 0 ? pc->getContentComponent() : static_cast<juce::Component *>(viewOf(n));
    const juce::MouseEvent e = event(target, p, mods, 1, false);
    if (n < 0)
        pc->mouseMove(e);
    else
        target->mouseMove(e);
}

// Skips the box view's own mouseDown: it does the hit test itself and calls the patcher component
// directly, because the answer wanted is that call's return value.
bool ConnectCanvas::pressGoesToObject(int n, t_pt p, juce::ModifierKeys mods)
{
    pressed = viewOf(n);
    pressedAt = pressed->getLocalPoint(pc->getContentComponent(), content(p));
    const juce::MouseEvent e = event(pressed, p, mods.withFlags(juce::ModifierKeys::leftButtonModifier), 1, false);
    long index = 0;
    const _HitTestResult part = pc->hitTestBox(viewOf(n), p, vorl_modifiers_from_juce_modifier_keys(e.mods, 0), &index);
    const bool answer = pc->mouseDown(e, viewOf(n), part, index, true, false);
    // The press is ended at the same point, so that no gesture stays open for the next call.
    pc->mouseUp(event(pressed, p, mods, 1, false), viewOf(n));
    juce::ModifierKeys::currentModifiers = {};
    return answer;
}

// Index 0 of the undo stack is the newest step. An empty stack and a step without a name both give
// an empty string.
std::string ConnectCanvas::newestUndoName() const
{
    auto *controller = reinterpret_cast<_jpatchercontroller *>(jpatcher_get_controller(patcher));
    auto *newest = static_cast<_undoable_command *>(linklist_getindex(controller->undomanager->undostack, 0));
    return newest && newest->name ? newest->name : "";
}

int64_t ConnectCanvas::undoSerial() const { return jpatchercontroller_topserialnumber(jpatcher_get_controller(patcher)); }

std::string ConnectCanvas::localized(const char *key)
{
    const char *text = interface_preferences_localize(gensym("transactions"), gensym(key));
    return text ? text : "";
}

// The direction counts: from is the box with the outlet and to the box with the inlet, so swapping
// them asks about a different cord.
bool ConnectCanvas::connected(int from, long outlet, int to, long inlet) const
{
    return jpatcher_getpatchline(reinterpret_cast<_jpatcher *>(patcher), reinterpret_cast<t_jbox *>(box(from)), outlet,
                                 reinterpret_cast<t_jbox *>(box(to)), inlet) != nullptr;
}

}  // namespace vorl::test
