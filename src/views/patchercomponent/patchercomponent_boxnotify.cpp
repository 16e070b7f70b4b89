// patchercomponent_boxnotify.cpp: a patcher component passes each announced change of a box on to the
// box's view, which then shows, places, repaints or orders itself as the box now asks. Changes that can
// move the canvas's edges also ask for one deferred bounds update, so that many changes in a row size
// the canvas once.
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/textfield/textfield_component.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace vorl::views {

void PatcherComponent::boxnotify_canhilite(object *box)
{
    if (BoxComponent *view = boxComponentFromBox(box))
        view->notify_canhilite(getLocked());
}

void PatcherComponent::notifyBoxesLocked(bool locked)
{
    for (SelectableComponent *view : boxComponents)
        static_cast<BoxComponent *>(view)->notify_locked(locked);
}

// Only a locked view lets a box that ignores clicks pass them on; an unlocked one edits every box.
void PatcherComponent::boxnotify_ignoreclick(object *box)
{
    BoxComponent *view = boxComponentFromBox(box);
    if (!view || !getLocked())
        return;
    const bool clicks = !reinterpret_cast<t_jbox *>(box)->ignoreclick;
    view->setInterceptsMouseClicks(clicks, clicks);
}

// A fade or move still running would leave the view half shown, so it ends at its final place first.
void PatcherComponent::boxnotify_hidden(object *box)
{
    if (BoxComponent *view = boxComponentFromBox(box)) {
        juce::Desktop::getInstance().getAnimator().cancelAnimation(view, true);
        view->setAlpha(1.0f);
        view->setVisible(view->isVisibleInView());
    }
    requestBoundsUpdate();
}

void PatcherComponent::boxnotify_presentation(object *box)
{
    BoxComponent *view = boxComponentFromBox(box);
    if (!view)
        return;
    view->notify_presentation();
    if (!view->isVisible())
        selectedBoxes.deselect(view);
}

void PatcherComponent::boxnotify_presentation_rect(object *box)
{
    if (BoxComponent *view = boxComponentFromBox(box))
        view->notify_presentation_rect();
    requestBoundsUpdate();
}

// The drawing parameters carry no inset, so the whole box is painted again.
void PatcherComponent::boxnotify_redraw(object *box)
{
    if (BoxComponent *view = boxComponentFromBox(box))
        view->repaintCanvasInset(0.0);
}

void PatcherComponent::boxnotify_color(object *box)
{
    if (BoxComponent *view = boxComponentFromBox(box))
        view->repaint();
}

void PatcherComponent::boxnotify_textchanged(object *box)
{
    if (BoxComponent *view = boxComponentFromBox(box))
        view->notify_textchanged();
}

void PatcherComponent::boxnotify_textmargins(object *box)
{
    if (BoxComponent *view = boxComponentFromBox(box))
        view->notify_textmargins();
}

// The focus goes to the view's text field when it has one, else to the view; one that holds it (or a
// child of it does) keeps it. Either way the box's annotation shows, as when the mouse is over it.
void PatcherComponent::boxnotify_grabfocus(object *box)
{
    BoxComponent *view = boxComponentFromBox(box);
    if (!view)
        return;
    juce::Component *target = view->getTextfield() ? static_cast<juce::Component *>(view->getTextfield()) : view;
    if (!target->hasKeyboardFocus(true))
        target->grabKeyboardFocus();
    view->showAnnotation();
}

void PatcherComponent::boxnotify_inletoutlet(object *box)
{
    if (BoxComponent *view = boxComponentFromBox(box))
        view->invalidateFrame();
}

void PatcherComponent::boxnotify_annotation(object *box)
{
    if (BoxComponent *view = boxComponentFromBox(box)) {
        view->invalidateFrame();
        view->repaint();
    }
}

void PatcherComponent::boxnotify_pendingoutletcalls(object *box)
{
    if (BoxComponent *view = boxComponentFromBox(box))
        view->notify_pendingoutletcalls();
}

void PatcherComponent::boxnotify_opaque(object *box)
{
    if (BoxComponent *view = boxComponentFromBox(box))
        view->setOpaque(object_attr_getlong(box, gensym("opaque")) != 0);
}

void PatcherComponent::boxnotify_useimagebuffer(object *box)
{
    if (BoxComponent *view = boxComponentFromBox(box))
        view->setBufferedToImage(object_attr_getlong(box, gensym("useimagebuffer")) != 0);
}

// Each box view's cache lets its image go and goes on caching.
void PatcherComponent::freeCachedImages()
{
    for (SelectableComponent *c : boxComponents)
        if (juce::CachedComponentImage *cache = c->getCachedComponentImage())
            cache->releaseResources();
    viewport->setBufferedToImage(false);
}

void PatcherComponent::boxnotify_editonclick(object *box)
{
    if (BoxComponent *view = boxComponentFromBox(box))
        view->notify_editonclick();
}

void PatcherComponent::boxnotify_showannotation(object *box)
{
    if (BoxComponent *view = boxComponentFromBox(box))
        view->showAnnotation();
}

void PatcherComponent::boxnotify_clearannotation(object *box)
{
    if (BoxComponent *view = boxComponentFromBox(box))
        view->clearAnnotation();
}

}  // namespace vorl::views
