// patcher_bounds_constrainer.cpp: a resize's bounds from the native window's outer edge down to the
// canvas and back: the window manager's frame, the window's title bar and menu bar, the patcher frame's
// bars, measured once per drag and again whenever the window lays itself out during it. Each dragged
// edge is clamped with the opposite edge held where it is.
#include "views/windows/patcher_bounds_constrainer.h"

#include <algorithm>

#include "views/windows/patcher_window_frame.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

symbol *constrain_aspect()
{
    static symbol *const name = gensym("constrain_aspect");
    return name;
}

PatcherWindowFrame *owner_frame(object *owner)
{
    static symbol *const getframecomponent = gensym("getframecomponent_nosearch");
    if (!owner || !zgetfn(owner, getframecomponent))
        return nullptr;
    return PatcherWindowFrame::of(static_cast<juce::Component *>(object_method(owner, getframecomponent)));
}

// The length between the limits, the minimum winning over the maximum, and never below 0.
int clamped(int length, int minimum, int maximum) { return std::max(0, std::max(minimum, std::min(length, maximum))); }

}  // namespace

PatcherBoundsConstrainer::PatcherBoundsConstrainer(object *o, VorlTopLevelWindow &w)
    : frame(owner_frame(o)),
      frameAlive(dynamic_cast<juce::Component *>(frame)),
      owner(o),
      ownerConstrainsAspect(o && zgetfn(o, constrain_aspect())),
      window(w)
{
    setSizeLimits(50, 50, 32768, 32768);
}

void PatcherBoundsConstrainer::resizeStart()
{
    resizing = true;
    room = measureRoom();
}

void PatcherBoundsConstrainer::resizeEnd()
{
    resizing = false;
    room.reset();
}

void PatcherBoundsConstrainer::windowResized()
{
    if (resizing)
        room = measureRoom();
}

std::optional<PatcherBoundsConstrainer::Room> PatcherBoundsConstrainer::measureRoom() const
{
    // The frame shows in a window only as its content, so its top-level component is the window.
    const juce::ComponentPeer *peer = window.getPeer();
    if (!frameAlive || frameAlive->getTopLevelComponent() != &window || !peer)
        return std::nullopt;
    const juce::BorderSize<int> border = window.getContentComponentBorder();
    const juce::BorderSize<int> bars = frame->getBarsRoom();
    return Room{native_frame_size(*peer),
                {border.getTop() + bars.getTop(), border.getLeft() + bars.getLeft(),
                 border.getBottom() + bars.getBottom(), border.getRight() + bars.getRight()}};
}

void PatcherBoundsConstrainer::checkBounds(juce::Rectangle<int> &bounds, const juce::Rectangle<int> &previousBounds,
                                           const juce::Rectangle<int> &limits, bool isStretchingTop,
                                           bool isStretchingLeft, bool isStretchingBottom, bool isStretchingRight)
{
    if (!frameAlive) {
        juce::ComponentBoundsConstrainer::checkBounds(bounds, previousBounds, limits, isStretchingTop,
                                                      isStretchingLeft, isStretchingBottom, isStretchingRight);
        return;
    }
    if (frame->isAnimatingWindow())
        return;
    std::optional<Room> fresh;
    if (!resizing)
        fresh = measureRoom();
    const std::optional<Room> &measured = resizing ? room : fresh;
    if (!measured)
        return;
    // Edges are moved by the room around the canvas one by one: a left or top edge dragged past the
    // opposite one leaves an empty rectangle, and converting that as a rectangle would lose where the
    // opposite edge was.
    const juce::BorderSize<int> &inside = measured->inside;
    const juce::Rectangle<int> outer = measured->nativeFrame.subtractedFrom(bounds);
    int left = outer.getX() + inside.getLeft();
    int top = outer.getY() + inside.getTop();
    int right = outer.getRight() - inside.getRight();
    int bottom = outer.getBottom() - inside.getBottom();
    if (isStretchingTop)
        top = bottom - clamped(bottom - top, getMinimumHeight(), getMaximumHeight());
    if (isStretchingLeft)
        left = right - clamped(right - left, getMinimumWidth(), getMaximumWidth());
    if (isStretchingRight)
        right = left + clamped(right - left, getMinimumWidth(), getMaximumWidth());
    if (isStretchingBottom)
        bottom = top + clamped(bottom - top, getMinimumHeight(), getMaximumHeight());
    juce::Rectangle<int> windowBounds = juce::Rectangle<int>::leftTopRightBottom(
        left - inside.getLeft(), top - inside.getTop(), std::max(left, right) + inside.getRight(),
        std::max(top, bottom) + inside.getBottom());
    if (ownerConstrainsAspect)
        askOwnerForAspect(windowBounds);
    bounds = measured->nativeFrame.addedTo(windowBounds);
}

void PatcherBoundsConstrainer::askOwnerForAspect(juce::Rectangle<int> &rectangle) const
{
    double r[4] = {static_cast<double>(rectangle.getX()), static_cast<double>(rectangle.getY()),
                   static_cast<double>(rectangle.getWidth()), static_cast<double>(rectangle.getHeight())};
    if (object_method(owner, constrain_aspect(), &r[0], &r[1], &r[2], &r[3]) != nullptr)
        rectangle = {static_cast<int>(r[0]), static_cast<int>(r[1]), static_cast<int>(r[2]), static_cast<int>(r[3])};
}

}  // namespace vorl::views
