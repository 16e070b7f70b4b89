// zarn_device_component.cpp: what both device components share: the owner's background, the owner
// told of the keyboard focus coming into the device or leaving it, the owner's component and scale.
#include "views/hosted/zarn_device_component.h"

#include "views/glue/ui_event_scope.h"
#include "views/hosted/zarnwind.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

ZarnDeviceComponent::ZarnDeviceComponent(_zarnwind *w, object *o) : window(w), owner(o)
{
    // Opaque means nothing behind is painted first, so paint must cover every pixel; that is why
    // the fill there forces alpha to 1.
    setOpaque(true);
    setBroughtToFrontOnMouseClick(true);
}

void ZarnDeviceComponent::paint(juce::Graphics &g)
{
    UiEventScope scope(UiEventKind::paint);
    g.fillAll(owner_background_colour(owner).withAlpha(1.0f));
}

// The true argument counts children too: focus moving between two children sends -1 again, and 0
// goes out only once the focus has left the whole component.
void ZarnDeviceComponent::focusOfChildComponentChanged(FocusChangeType)
{
    static symbol *const activate = gensym("activate");
    UiEventScope scope(UiEventKind::window);
    if (owner)
        object_method(owner, activate, reinterpret_cast<void *>(hasKeyboardFocus(true) ? -1L : 0L));
}

juce::Component *ZarnDeviceComponent::askOwnerForComponent() const
{
    static symbol *const getcomponent = gensym("getcomponent");
    juce::Component *answer = nullptr;
    // The owner writes its component through the pointer; an owner without this method is not
    // called, and the answer stays null.
    if (owner && zgetfn(owner, getcomponent))
        object_method(owner, getcomponent, &answer);
    return answer;
}

void ZarnDeviceComponent::holdContent(juce::Component &shown)
{
    // Only a safe pointer is kept, as the component still belongs to the owner.
    content = &shown;
    shown.setBounds(getLocalBounds());
    addAndMakeVisible(shown);
    // False raises it without taking the keyboard focus.
    shown.toFront(false);
}

void ZarnDeviceComponent::applyScaleFactor() const
{
    static symbol *const zoomfactor = gensym("zoomfactor");
    if (owner)
        object_attr_setfloat(owner, zoomfactor, window->scalefactor);
}

}  // namespace vorl::views
