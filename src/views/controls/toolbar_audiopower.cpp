// toolbar_audiopower.cpp: the audio switch's class and component.
#include "views/controls/toolbar_audiopower.h"

#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "views/controls/toolbar_audio.h"
#include "views/glue/ui_event_scope.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Implements a toolbar switch as a control object paired with a component that draws it and takes
// clicks. The two share the mixer owner, which is looked up on first need, cached in the control
// object and listened to from then on. A click sends a command to that owner; when the owner
// reports a change of its "started" attribute, the control object repaints the component.
// Registration must come first, since new controls are made from this class.
vorlclass *s_class = nullptr;

symbol *started() { return gensym("started"); }

void *audiopower_new(PatcherToolbarItemComponent *item, t_jcontrol *control)
{
    auto *x = static_cast<t_toolbaraudiopower *>(toolbarcontrol_new(s_class, item, control));
    if (!x)
        return nullptr;
    // Null means not found yet; the lookup waits until a paint or a click asks for the owner.
    x->owner = nullptr;
    // The preferences window's patcher gets an output of its own, so that its switch has audio to drive.
    if (item && item->getToolbar().getToolbarId() == gensym("preferenceswindow_group")) {
        // Without an active view or a patcher, nothing is added and the control is still returned.
        object *view = toolbaraudio_view(item);
        if (object *patcher = view ? patcherview_get_patcher(view) : nullptr)
            newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher), "@vorlclass newobj @text dac~ @hidden 1");
    }
    return x;
}

void audiopower_free(t_toolbaraudiopower *x)
{
    // Ends the listening; the owner itself is left alive.
    if (x->owner)
        object_detach_byptr(&x->head.ob, x->owner);
}

void audiopower_createcomponent(t_toolbaraudiopower *x, juce::Component **out)
{
    // The component gets the control object as well as its head, because it looks up the cached
    // owner through it.
    toolbarcontrol_setcomponent(&x->head, new ToolbarAudioPowerComponent(x->head.item, x, x->head.control), out);
}

void audiopower_notify(t_toolbaraudiopower *x, symbol *, symbol *message, object *sender, void *data)
{
    // Messages from other senders are ignored. The null test matters while no owner is known, when
    // a null sender would otherwise match.
    if (!sender || sender != x->owner)
        return;
    if (message == _common_symbols->s_free) {
        // Forgetting the owner keeps the pointer from dangling and lets the next request search
        // again.
        object_detach_byptr(&x->head.ob, x->owner);
        x->owner = nullptr;
    } else if (message == _common_symbols->s_attr_modified && data &&
               object_method(data, _common_symbols->s_getname) == started() && x->head.component) {
        x->head.component->repaint();
    }
}

}  // namespace

object *toolbaraudiopower_getowner(t_toolbaraudiopower *x)
{
    // A successful search is cached and attached once. A failed one leaves null, so later calls
    // try again and pick up a mixer owner that appears afterwards.
    if (!x->owner && (x->owner = toolbaraudio_findmixerowner(x->head.item)))
        object_attach_byptr_register(&x->head.ob, x->owner, _common_symbols->s_nobox);
    return x->owner;
}

ToolbarAudioPowerComponent::ToolbarAudioPowerComponent(PatcherToolbarItemComponent *hostingItem,
                                                       t_toolbaraudiopower *controlObject, t_jcontrol *definition)
    : ToolbarControlComponent(hostingItem, &controlObject->head.ob, definition),
      control(controlObject),
      icon(loadIcon("audiopower.svg"))
{
}

// The pointer is compared first, so that destroying an old component does not clear one that has
// taken its place.
ToolbarAudioPowerComponent::~ToolbarAudioPowerComponent()
{
    // A notification may still come: it must not reach a component that is gone.
    if (control->head.component == this)
        control->head.component = nullptr;
}

bool ToolbarAudioPowerComponent::isLocal() const
{
    // May search for the owner and attach to it, although the method is const.
    return toolbaraudio_islocal(getItem(), toolbaraudiopower_getowner(control));
}

void ToolbarAudioPowerComponent::mouseDown(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    // Popup clicks, Alt clicks and clicks on a disabled control leave the audio as it is.
    if (isPopupClick(e) || !isEnabled() || e.mods.isAltDown())
        return;
    object *owner = toolbaraudiopower_getowner(control);
    if (!owner)
        return;
    atom on, result;
    // Sends the opposite of the current state: 0 becomes 1, and any other value becomes 0.
    atom_setlong(&on, object_attr_getlong(owner, started()) == 0 ? 1 : 0);
    object_handlecommand(owner, gensym("audiopower"), 1, &on, &result);
    repaint();
}

void ToolbarAudioPowerComponent::paint(juce::Graphics &g)
{
    UiEventScope scope(UiEventKind::paint);
    // Fetched again at each paint, so a changed theme colour shows at the next one.
    audioColour = toolbaraudio_colour(false);
    localAudioColour = toolbaraudio_colour(true);
    // Stays in use when the control is disabled; the branches below replace it otherwise.
    juce::Colour foreground = getDisabledColor();
    if (isEnabled()) {
        // The first enabled paint is usually what finds the owner, and so what starts the
        // notifications that keep the icon current.
        object *owner = toolbaraudiopower_getowner(control);
        if (owner && object_attr_getlong(owner, started()))
            foreground = isLocal() ? localAudioColour : audioColour;
        else {
            juce::Colour on;
            // Fills in two colours; audio that is off, or has no owner, uses the second.
            getEnabledColors(on, foreground);
        }
    }
    drawIcon(g, icon.get(), foreground, getBackgroundColor());
}

}  // namespace vorl::views

void toolbaraudiopower_initclass()
{
    using namespace vorl::views;
    using vorl::as_method;
    // The names in the table are the messages by which the methods are reached, so they must match
    // what senders use.
    if (!s_class)
        s_class = toolbarcontrol_register("toolbaraudiopower", as_method(audiopower_new), as_method(audiopower_free),
                                          sizeof(t_toolbaraudiopower),
                                          {{as_method(audiopower_createcomponent), "createcomponent"},
                                           {as_method(audiopower_notify), "notify"}});
}
