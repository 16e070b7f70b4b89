// patcher_bounds_constrainer.cpp: a resize's bounds from the native window's outer edge down to the
// canvas and back: the window manager's frame, the window's title bar and menu bar, the patcher frame's
// bars. Each dragged edge is clamped with the opposite edge held where it is.
#include "views/windows/patcher_bounds_constrainer.h"

#include <algorithm>

#include "views/windows/patcherframecomponent.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

PatcherFrameComponent *owner_frame(object *owner)
{
    static symbol *const getframecomponent = gensym("getframecomponent_nosearch");
    if (!owner || !zgetfn(owner, getframecomponent))
        return nullptr;
    return static_cast<PatcherFrameComponent *>(object_method(owner, getframecomponent));
}

// The length between the limits, the minimum winning over the maximum, and never below 0.
int clamped(int length, int minimum, int maximum) { return std::max(0, std::max(minimum, std::min(length, maximum))); }

}  // namespace

PatcherBoundsConstrainer::PatcherBoundsConstrainer(object *o) : frame(owner_frame(o)), owner(o)
{
    setSizeLimits(50, 50, 32768, 32768);
}

void PatcherBoundsConstrainer::checkBounds(juce::Rectangle<int> &bounds, const juce::Rectangle<int> &previousBounds,
                                           const juce::Rectangle<int> &limits, bool isStretchingTop,
                                           bool isStretchingLeft, bool isStretchingBottom, bool isStretchingRight)
{
    if (!frame) {
        juce::ComponentBoundsConstrainer::checkBounds(bounds, previousBounds, limits, isStretchingTop,
                                                      isStretchingLeft, isStretchingBottom, isStretchingRight);
        return;
    }
    juce::ComponentPeer *peer = frame->getPeer();
    auto *window = frame->findParentComponentOfClass<VorlTopLevelWindow>();
    if (!peer || !window)
        return;
    const juce::BorderSize<int> nativeFrame = native_frame_size(*peer);
    const juce::Rectangle<int> content = window->getContentBoundsForWindowBounds(nativeFrame.subtractedFrom(bounds));
    juce::Rectangle<int> canvas = frame->getPatcherComponentBoundsForPatcherFrameComponentBounds(content);
    if (isStretchingTop)
        canvas.setTop(canvas.getBottom() - clamped(canvas.getHeight(), getMinimumHeight(), getMaximumHeight()));
    if (isStretchingLeft)
        canvas.setLeft(canvas.getRight() - clamped(canvas.getWidth(), getMinimumWidth(), getMaximumWidth()));
    if (isStretchingRight)
        canvas.setWidth(clamped(canvas.getWidth(), getMinimumWidth(), getMaximumWidth()));
    if (isStretchingBottom)
        canvas.setHeight(clamped(canvas.getHeight(), getMinimumHeight(), getMaximumHeight()));
    juce::Rectangle<int> windowBounds =
        window->getBoundsForContentComponentBounds(frame->getBoundsForPatcherComponentBounds(canvas));
    askOwnerForAspect(windowBounds);
    bounds = nativeFrame.addedTo(windowBounds);
}

void PatcherBoundsConstrainer::askOwnerForAspect(juce::Rectangle<int> &window) const
{
    static symbol *const constrain_aspect = gensym("constrain_aspect");
    if (!owner || !zgetfn(owner, constrain_aspect))
        return;
    double r[4] = {static_cast<double>(window.getX()), static_cast<double>(window.getY()),
                   static_cast<double>(window.getWidth()), static_cast<double>(window.getHeight())};
    if (object_method(owner, constrain_aspect, &r[0], &r[1], &r[2], &r[3]) != nullptr)
        window = {static_cast<int>(r[0]), static_cast<int>(r[1]), static_cast<int>(r[2]), static_cast<int>(r[3])};
}

}  // namespace vorl::views
