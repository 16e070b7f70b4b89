// inspector_button_component.cpp: the circle button's place beside its box, its look and its clicks.
#include "views/box/inspector_button_component.h"

#include "views/box/boxcomponent.h"
#include "views/box/circular_menu.h"
#include "views/glue/interface_clue.h"
#include "views/canvas/patcher_canvas.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Listening to the box and marking it go together; forgetBox() undoes both.
InspectorButtonComponent::InspectorButtonComponent(BoxComponent &b)
    : ZoomableComponent(b.getPatcherComponent().getZoomController()), box(&b)
{
    shadow.setShadowProperties(juce::DropShadow(juce::Colours::black.withAlpha(0.6f), 2, {0, 0}));
    setComponentEffect(&shadow);
    box->addComponentListener(this);
    box->setInspectorButtonShown(true);
}

InspectorButtonComponent::~InspectorButtonComponent() { forgetBox(); }

// Once componentBeingDeleted() has cleared the pointer this does nothing, so the destructor may
// run after the box view has gone.
void InspectorButtonComponent::forgetBox()
{
    if (!box)
        return;
    box->removeComponentListener(this);
    box->setInspectorButtonShown(false);
    box = nullptr;
}

t_rect InspectorButtonComponent::getTargetBoundsCanvasRelative() const
{
    if (!box)
        return {};
    // Dividing by the zoom cancels the view's scaling: at zoom 2 the side is 9 canvas units, which
    // is 18 pixels on screen.
    const double side = kSidePixels / getZoomController()->getZoomFactor();
    const t_rect r = box->getTargetBoundsCanvasRelative();
    // Adding the margin gives the box's own left edge. At zoom 1 the button starts 14.4 units left
    // of that edge and reaches 3.6 units into the box, with its middle at half the box's height.
    return {r.x + box->getMargin() - 0.8 * side, r.y + r.height / 2 - 0.5 * side, side, side};
}

void InspectorButtonComponent::paint(juce::Graphics &g, const juce::AffineTransform &)
{
    // The circle is given in pixels, as the side does not change with the zoom: 2 + 14 + 2 fills
    // the 18.
    PostCircularMenu::paintLogoCircle(g, kCircleInset, kCircleDiameter, isMouseOver(), pressed);
}

void InspectorButtonComponent::mouseEnter(const juce::MouseEvent &)
{
    static symbol *const jpatcher = gensym("jpatcher"), *const inspectorbutton = gensym("inspectorbutton");
    // The repaint is needed because paint() darkens the outline while the mouse is over the
    // button.
    repaint();
    interface_clue_writemessage(jpatcher, inspectorbutton);
}

void InspectorButtonComponent::mouseExit(const juce::MouseEvent &)
{
    repaint();
    interface_clue_clear(nullptr, 0);
}

void InspectorButtonComponent::mouseDown(const juce::MouseEvent &)
{
    pressed = true;
    repaint();
    // The menu's patcher component deletes this button once the menu is done: nothing may follow.
    if (box)
        box->getPatcherComponent().showCircleMenuFor(box);
}

void InspectorButtonComponent::mouseUp(const juce::MouseEvent &)
{
    pressed = false;
    repaint();
}

// The button's bounds derive from the box's, so they are worked out anew whenever the box moves or
// changes size.
void InspectorButtonComponent::componentMovedOrResized(juce::Component &, bool, bool) { updateComponentBounds(); }

// The box view is half gone by now: it is only forgotten.
void InspectorButtonComponent::componentBeingDeleted(juce::Component &) { box = nullptr; }

}  // namespace vorl::views
