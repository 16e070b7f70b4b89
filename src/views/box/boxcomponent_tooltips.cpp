// boxcomponent_tooltips.cpp: the hint of a box shown as a tooltip below its view, in a locked view or
// over the content of a box that locks automatically.
#include "views/box/boxcomponent.h"
#include "views/canvas/patcher_canvas.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

// The result has three meanings: null for no tooltip, this box for its own hint, or another client
// found by the canvas. The other tooltip methods each ask again and branch on it, so they follow
// the state at the time of their call.
juce::TooltipClient *BoxComponent::getTooltipClientUnderMouse()
{
    static symbol *const hint_disabled = gensym("hint_disabled");
    static symbol *const hidden = gensym("hidden");
    static symbol *const valuepopup = gensym("valuepopup");
    static symbol *const hintClass = gensym("hint");
    if (owner.getAutoLockUnselected(this) && !isSelected()) {
        // A box that locks automatically speaks only over its content, not its inlets, outlets or frame.
        const juce::Point<int> mouse =
            juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();
        t_pt at{};
        owner.screenToCanvas(mouse.x, mouse.y, at.x, at.y);
        // The hit test works in canvas coordinates, so the screen position of the mouse is
        // converted first.
        if (owner.hitTestBox(this, at, 0, nullptr) != HitTestContent)
            return nullptr;
    } else if (!owner.getLocked()) {
        return nullptr;
    }
    // A box showing its value in a bubble shows no hint beside it.
    if (object_attr_getlong(box, hint_disabled) || object_attr_getlong(box, hidden) ||
        object_attr_getlong(box, valuepopup))
        return nullptr;
    const char *hint = jbox_get_hintstring(reinterpret_cast<t_jbox *>(box));
    if (hint && *hint)
        return this;
    // A hint box without text ends the search here instead of passing on to the canvas.
    if (object_classname(box) == hintClass)
        return nullptr;
    return owner.getTooltipClientForHintObjectUnderMouse();
}

juce::String BoxComponent::getTooltip()
{
    juce::TooltipClient *client = getTooltipClientUnderMouse();
    if (!client)
        return {};
    if (client != this)
        return client->getTooltip();
    const char *hint = jbox_get_hintstring(reinterpret_cast<t_jbox *>(box));
    return juce::String::fromUTF8(hint ? hint : "");
}

int BoxComponent::getDelayBeforeTipAppears()
{
    static symbol *const gethintdelay = gensym("gethintdelay");
    juce::TooltipClient *client = getTooltipClientUnderMouse();
    if (!client)
        return 0;
    // The cast is unchecked, so a client handed out by the canvas has to be a VorlTooltipClient.
    if (client != this)
        return static_cast<VorlTooltipClient *>(client)->getDelayBeforeTipAppears();
    object *o = jbox_get_object(reinterpret_cast<t_jbox *>(box));
    // The delay stays 0 when the object has no gethintdelay method or the method writes nothing.
    uint32_t delay = 0;
    if (o && zgetfn(o, gethintdelay))
        object_method(o, gethintdelay, &delay);
    return static_cast<int>(delay);
}

void BoxComponent::updateTooltipBounds(const juce::String &text, juce::Point<int> position,
                                       juce::Rectangle<int> parentArea, juce::Rectangle<int> &bounds)
{
    juce::TooltipClient *client = getTooltipClientUnderMouse();
    if (!client)
        return;
    if (client != this) {
        static_cast<VorlTooltipClient *>(client)->updateTooltipBounds(text, position, parentArea, bounds);
        return;
    }
    const juce::Rectangle<int> view = getScreenBounds();
    // The tip is centred below the box with a gap of half its own height. For a box of 100 by 20
    // at (200, 300) and a tip of 60 by 16, x is 200 + 50 - 30 = 220 and y is 300 + 20 + 8 = 328.
    bounds.setPosition(view.getX() + view.getWidth() / 2 - bounds.getWidth() / 2,
                       view.getY() + view.getHeight() + bounds.getHeight() / 2);
    // This comes last, since a box near the lower or side edge of the area would push its tip
    // outside.
    bounds = bounds.constrainedWithin(parentArea);
}

}  // namespace vorl::views
