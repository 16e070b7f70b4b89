// drawer_component.cpp: the drawer that shows a tool's component, and the divider dragged to size it.
#include "views/frame/drawer_component.h"

#include <algorithm>

#include "views/frame/patcherframecomponent.h"
#include "views/windows/jcolor_juce.h"
#include "views/windows/jwind.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Sizes a tool panel and reports drags of the bar beside it. A divider never resizes its target:
// it takes the target's bounds at mouse down, turns each drag distance into a clamped width and
// hands that to its listener, which gets the starting bounds again at mouse up. The drawer takes
// its first width from the drawer controller of the frame's view, or 400 when there is no
// controller or it answers zero or less, and stretches the component it holds over its whole area.
constexpr int kDefaultDrawerWidth = 400;

}  // namespace

// Divider.

DividerComponent::DividerComponent(juce::Component *t, DividerComponentListener *l, int s, int minimum)
    : target(t), listener(l), side(s), minimumWidth(minimum)
{
    setName("divider");
    setSize(kWidth, 0);
    setWantsKeyboardFocus(false);
    setMouseClickGrabsKeyboardFocus(false);
}

int DividerComponent::widthForDrag(int dx) const
{
    // Any side value other than the two named ones leaves the width as it was at the start.
    const int grown = side == targetOnLeft ? dx : side == targetOnRight ? -dx : 0;
    const int room = getParentComponent() ? getParentComponent()->getWidth() - getWidth() : boundsAtStart.getWidth();
    // The room is applied last, so it wins over the minimum in a narrow parent. With a start of
    // 400, a minimum of 200 and a 603-pixel parent, dx 300 on a left target asks for 700 and gets
    // 603 - 3 = 600.
    return std::min(std::max(boundsAtStart.getWidth() + grown, minimumWidth), room);
}

void DividerComponent::mouseEnter(const juce::MouseEvent &) { setMouseCursor(juce::MouseCursor::LeftRightResizeCursor); }

void DividerComponent::mouseExit(const juce::MouseEvent &) { setMouseCursor(juce::MouseCursor::NormalCursor); }

void DividerComponent::mouseDown(const juce::MouseEvent &)
{
    if (listener)
        listener->dividerBarDragStart(target);
    // Taken after the listener's start call, so a resize made there counts in the width the drag
    // begins from.
    if (target)
        boundsAtStart = target->getBounds();
}

void DividerComponent::mouseDrag(const juce::MouseEvent &e)
{
    if (!target || !listener)
        return;
    // The distance runs from the mouse down, not from the previous step, so clamped steps do not
    // add up to an offset.
    listener->dividerBarDragged(target, widthForDrag(e.getDistanceFromDragStartX()), target->getHeight());
}

void DividerComponent::mouseUp(const juce::MouseEvent &)
{
    if (listener)
        listener->dividerBarDragStop(target, boundsAtStart);
}

// Active when its window is the active one, the active document window, or a floating window.
bool DividerComponent::windowCountsAsActive() const
{
    static symbol *const activenonfloatingwindow = gensym("activenonfloatingwindow");
    auto *window = dynamic_cast<VorlTopLevelWindow *>(getTopLevelComponent());
    if (!window)
        return false;
    if (window->isActiveWindow() || window->isFloating())
        return true;
    auto *global = static_cast<object *>(gensym("vorl")->thing);
    _jwind *owner = window->getWindowObject();
    return global && owner && object_attr_getobj(global, activenonfloatingwindow) == &owner->ob;
}

void DividerComponent::paint(juce::Graphics &g)
{
    g.fillAll(theme_colour(windowCountsAsActive() ? "toolbar_divider_active" : "toolbar_divider_inactive"));
}

// Drawer.

DrawerComponent::DrawerComponent(PatcherFrameComponent &f) : frame(f), drawercontroller(nullptr)
{
    static symbol *const drawercontrollerName = gensym("drawercontroller");
    static symbol *const drawerwidth = gensym("drawerwidth");
    setName("drawer");
    object *view = frame.getOwnPatcherview();
    drawercontroller = view ? object_attr_getobj(view, drawercontrollerName) : nullptr;
    const long width = drawercontroller ? object_attr_getlong(drawercontroller, drawerwidth) : 0;
    rememberedWidth = width > 0 ? static_cast<int>(width) : kDefaultDrawerWidth;
    setSize(rememberedWidth, frame.getHeight());
}

void DrawerComponent::setContentComponent(juce::Component *newContent)
{
    if (content.get() == newContent)
        return;
    if (juce::Component *old = content.get())
        removeChildComponent(old);
    // A weak reference: a component deleted by its owner reads as null here instead of dangling.
    content = newContent;
    if (newContent) {
        newContent->setTopLeftPosition(0, 0);
        addAndMakeVisible(newContent);
    }
    // The drawer's own size has not changed, so JUCE would not call this for the new content.
    resized();
}

void DrawerComponent::resized()
{
    if (juce::Component *c = content.get())
        c->setBounds(getLocalBounds());
}

}  // namespace vorl::views
