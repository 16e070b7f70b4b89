// boxcomponent_notify.cpp: how a box view follows the changes of its box that its patcher component
// passes on. The text field draws from the box's attributes each time it paints, so reading the box
// again is a repaint, and an open editor takes the box's text again.
#include "views/box/boxcomponent.h"
#include "patcher/boxes/jbox_io.h"
#include "views/box/pending_outlet_calls_component.h"
#include "views/canvas/patcher_canvas.h"
#include "views/textfield/textfield_component.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace vorl::views {

void BoxComponent::notify_rect() { updateComponentBounds(); }

void BoxComponent::notify_presentation_rect()
{
    invalidateFrame();
    updateComponentBounds();
}

// An open editor reads the settings and the text again: a text set while the box is edited (a command
// line cleared after its Return) shows at once.
void BoxComponent::notify_textchanged()
{
    if (!textfield)
        return;
    textfield->somethingChanged();
    textfield->repaint();
}

void BoxComponent::notify_textmargins()
{
    if (textfield)
        textfield->updateComponentBounds();
}

// A locked box takes the focus only when it can be hilited; an unlocked one always, to be edited.
void BoxComponent::notify_canhilite(bool locked)
{
    const bool wantsFocus = !locked || reinterpret_cast<t_jbox *>(box)->canhilite != 0;
    setWantsKeyboardFocus(wantsFocus);
    setMouseClickGrabsKeyboardFocus(wantsFocus);
}

// The view's lock changed (or the view is new): the focus rule, the frame's look, the object's own notice,
// the clicks of a component inside the box, and a text field edited in a view that becomes locked is
// entered.
void BoxComponent::notify_locked(bool locked)
{
    static symbol *const patcherview_notify_locked = gensym("patcherview_notify_locked");
    notify_canhilite(locked);
    invalidateFrame();
    object *o = jbox_get_object(reinterpret_cast<t_jbox *>(box));
    if (o && zgetfn(o, patcherview_notify_locked))
        object_method(o, patcherview_notify_locked, box, owner.getPatcherView());
    // A component inside the box takes clicks as it did itself only while the view is locked.
    if (juce::Component *inside = containedComponent.getComponent())
        inside->setInterceptsMouseClicks(locked && containedInterceptsClicks, locked && containedInterceptsChildClicks);
    if (!textfield)
        return;
    const juce::Component::SafePointer<BoxComponent> alive(this);
    if (locked && isEditing())
        endEdit();
    if (alive && textfield)
        textfield->updateMouseInterception();
}

void BoxComponent::notify_presentation()
{
    static symbol *const patcherview_notify_presentation = gensym("patcherview_notify_presentation");
    object *view = owner.getPatcherView();
    object *o = jbox_get_object(reinterpret_cast<t_jbox *>(box));
    if (o && zgetfn(o, patcherview_notify_presentation))
        object_method(o, patcherview_notify_presentation, box, view);
    setVisible(isVisibleInView());
    setAlpha(1.0f);
    invalidateFrame();
    repaint();
}

void BoxComponent::notify_editonclick()
{
    if (textfield)
        textfield->updateMouseInterception();
}

void BoxComponent::notify_pendingoutletcalls()
{
    auto *b = reinterpret_cast<t_jbox *>(box);
    object *o = jbox_get_object(b);
    const long outlets = o ? outlet_count(o) : 0;
    for (long n = 0; n < outlets; ++n) {
        if (jbox_getpendingoutletcallcount(b, n) <= 0)
            continue;
        if (pendingOutletCallsComponent) {
            pendingOutletCallsComponent->repaint();
            return;
        }
        pendingOutletCallsComponent = std::make_unique<PendingOutletCallsComponent>(this, n);
        owner.getToolsLayer()->addAndMakeVisible(*pendingOutletCallsComponent);
        pendingOutletCallsComponent->updateComponentBounds();
        return;
    }
    deletePendingOutletCalls();
}

void BoxComponent::deletePendingOutletCalls() { pendingOutletCallsComponent.reset(); }

}  // namespace vorl::views
