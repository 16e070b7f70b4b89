// boxcomponent_auxiliaries.cpp: what a box view may show besides the box: a progress bar that follows a
// value its caller updates, a component put inside the box by its object, placed within the box's
// outline as the canvas zooms, and the overlay of the box's parameter connection.
#include <cmath>

#include "views/box/boxcomponent.h"
#include "views/box/box_movement_watcher.h"
#include "views/box/param_connection_component.h"
#include "views/canvas/patcher_canvas.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

// The bar is made and coloured first and gets its place last, through resized(), which ends in
// moved(), where the bar's bounds are set.
void BoxComponent::startProgress(double *progress)
{
    static symbol *const bgcolor = gensym("bgcolor");
    if (progressBar || !progress)
        return;
    progressBar = std::make_unique<juce::ProgressBar>(*progress);
    // The bar itself lets clicks through, so the box under it still gets the mouse.
    progressBar->setInterceptsMouseClicks(false, true);
    progressBar->setPercentageDisplay(false);
    t_jrgba background{1, 1, 1, 1};
    long count = 4;
    double values[4]{};
    // Unless exactly four values come back, the background stays opaque white; the alpha read here
    // is not used for the fill.
    if (object_attr_getdouble_array(box, bgcolor, count, values) == count)
        background = {values[0], values[1], values[2], values[3]};
    const juce::Colour fill = juce::Colour::fromFloatRGBA(static_cast<float>(background.red),
                                                          static_cast<float>(background.green),
                                                          static_cast<float>(background.blue), 1.0f);
    progressBar->setColour(juce::ProgressBar::backgroundColourId, juce::Colours::transparentWhite);
    progressBar->setColour(juce::ProgressBar::foregroundColourId, fill.contrasting(1.0f).withAlpha(0.5f));
    addAndMakeVisible(*progressBar);
    resized();
}

void BoxComponent::stopProgress() { progressBar.reset(); }

void BoxComponent::setContainedComponent(juce::Component *c, bool transformed)
{
    // The pointer is a safe one: it turns null if the component is deleted elsewhere, which
    // moved() and the destructor rely on.
    containedComponent = c;
    containedComponentTransformed = transformed;
    if (!c)
        return;
    // The component's own click settings are read before the unlocked case below turns them off;
    // read afterwards, they would both be false.
    c->getInterceptsMouseClicks(containedInterceptsClicks, containedInterceptsChildClicks);
    addAndMakeVisible(c);
    if (!owner.getLocked())
        c->setInterceptsMouseClicks(false, false);
    resized();
    if (movementWatcher)
        movementWatcher->componentMovedOrResized(true, true);
}

void BoxComponent::visualizeParamConnect(bool show)
{
    static symbol *const paramconnector = gensym("paramconnector"), *const boxconnectinfo = gensym("boxconnectinfo");
    if (!show) {
        paramConnectionComponent.reset();
        return;
    }
    object *connector = object_attr_getobj(owner.getPatcher(), paramconnector);
    // Both start null, so a connector that leaves either unset counts as no connection and no
    // overlay is made.
    object *target = nullptr;
    symbol *name = nullptr;
    if (!connector || !zgetfn(connector, boxconnectinfo))
        return;
    object_method(connector, boxconnectinfo, box, &target, &name);
    if (!target || !name)
        return;
    paramConnectionComponent = std::make_unique<ParamConnectionComponent>(owner, this, target, name);
    owner.getToolsLayer()->addAndMakeVisible(*paramConnectionComponent);
    paramConnectionComponent->updateComponentBounds();
}

void BoxComponent::moved()
{
    const double zoom = getZoomController()->getZoomFactor();
    if (juce::Component *c = containedComponent.getComponent()) {
        if (containedComponentTransformed) {
            c->setTransform(getZoomController()->getTransform());
            // Dividing by the zoom gives canvas units, since the transform scales the component
            // back up: a view 228 pixels wide at zoom 2 gives w = 114, and the component is 100
            // units wide, starting at 7. The literals 7 and 14 are kMargin and its double, and
            // must change with it.
            const int w = static_cast<int>(std::lround(getWidth() / zoom)), h = static_cast<int>(std::lround(getHeight() / zoom));
            c->setBounds(7, 7, w - 14, h - 14);
        } else {
            // Clears a transform left from a transformed placement, which would otherwise scale
            // these pixel bounds again.
            c->setTransform({});
            // Rounds outwards: at zoom 1.5 the margin is 10.5 pixels, so the left edge lands on
            // 10, while the progress bar's rounded margin is 11.
            c->setBounds(getLocalBounds().toFloat().reduced(static_cast<float>(kMargin * zoom)).getSmallestIntegerContainer());
        }
    }
    if (progressBar)
        progressBar->setBounds(getLocalBounds().reduced(static_cast<int>(std::lround(zoom * kMargin))));
}

}  // namespace vorl::views
