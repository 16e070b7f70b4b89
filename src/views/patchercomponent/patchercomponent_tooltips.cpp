// patchercomponent_tooltips.cpp: the tooltips of a locked patcher view. The tooltip window asks the
// patcher component, and the component answers for the box under the mouse that has a hint, whichever
// of its children the mouse is over.
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

bool hasHint(object *box)
{
    symbol *hint = object_attr_getsym(box, _common_symbols->s_hint);
    return hint && hint != _common_symbols->s_empty;
}

}  // namespace

BoxComponent *PatcherComponent::getHintBoxAt(juce::Point<int> screenPosition) const
{
    static symbol *const presentation = gensym("presentation");
    if (!getLocked())
        return nullptr;
    const bool inPresentation = getPresentation();
    // Only the box's presentation counts, not whether its view is visible.
    for (juce::Component *layer : {foregroundBoxLayer.get(), backgroundBoxLayer.get()}) {
        for (int i = layer->getNumChildComponents(); --i >= 0;) {
            auto *view = dynamic_cast<BoxComponent *>(layer->getChildComponent(i));
            if (!view || !view->getLocalBounds().contains(view->getLocalPoint(nullptr, screenPosition)))
                continue;
            object *box = view->getObject();
            if (hasHint(box) && (!inPresentation || object_attr_getchar(box, presentation)))
                return view;
        }
    }
    return nullptr;
}

VorlTooltipClient *PatcherComponent::getTooltipClientForHintObjectUnderMouse() const
{
    const juce::Point<float> mouse = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
    return dynamic_cast<VorlTooltipClient *>(getHintBoxAt(mouse.roundToInt()));
}

juce::String PatcherComponent::getTooltip()
{
    VorlTooltipClient *client = getTooltipClientForHintObjectUnderMouse();
    return client ? client->getTooltip() : juce::String();
}

int PatcherComponent::getDelayBeforeTipAppears()
{
    VorlTooltipClient *client = getTooltipClientForHintObjectUnderMouse();
    return client ? client->getDelayBeforeTipAppears() : 0;
}

void PatcherComponent::updateTooltipBounds(const juce::String &text, juce::Point<int> position,
                                           juce::Rectangle<int> parentArea, juce::Rectangle<int> &bounds)
{
    if (VorlTooltipClient *client = getTooltipClientForHintObjectUnderMouse())
        client->updateTooltipBounds(text, position, parentArea, bounds);
}

}  // namespace vorl::views
