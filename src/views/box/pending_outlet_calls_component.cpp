// pending_outlet_calls_component.cpp: the badge's place, its look (a rounded badge with a white disc
// and cross, then the count) and the press and release on its cross.
#include "views/box/pending_outlet_calls_component.h"

#include "kernel/base/method_call.h"
#include "kernel/inout/debugqueue.h"
#include "patcher/boxes/jbox_io.h"
#include "patcher/cords/jbox_ioplacement.h"
#include "views/box/boxcomponent.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Places, paints and handles the mouse for a badge tied to one outlet of a box view. The badge
// listens to that view: a move or resize places it again, and the view's deletion clears the
// pointer, which the other methods test before use. Painting and hit testing share crossOffset and
// the zoom factor, so the drawn cross and its active square stay together. A release on the cross
// empties the outlet's queue and ends with the box view deleting the badge. The box must not be
// null on construction.
PendingOutletCallsComponent::PendingOutletCallsComponent(BoxComponent *b, long n)
    : ZoomableComponent(b->getZoomController()), box(b), font(systemfontname(), 13.0f, juce::Font::bold), outlet(n),
      badgeHeight(static_cast<int>(font.getHeight() * 1.5f))
{
    box->addComponentListener(this);
    setInterceptsMouseClicks(true, true);
}

PendingOutletCallsComponent::~PendingOutletCallsComponent()
{
    if (box)
        box->removeComponentListener(this);
}

t_rect PendingOutletCallsComponent::getTargetBoundsCanvasRelative() const
{
    if (!box)
        return {};
    const t_rect view = box->getTargetBoundsCanvasRelative();
    // The outlet's rectangle is relative to the box, while the box view's corner lies kMargin
    // outside it, hence the margin added on both axes.
    t_rect io{};
    jbox_ioplacement(box->getBox(), 0, outlet, &io, nullptr, 1);
    // The width is fixed for three digits, whatever the count: 24 units on the left for the disc
    // and its gap, 12 on the right.
    return {view.x + io.x + io.width + BoxComponent::kMargin, view.y + io.y + io.height + BoxComponent::kMargin,
            font.getStringWidthFloat("999") + 24.0 + 12.0, static_cast<double>(badgeHeight)};
}

void PendingOutletCallsComponent::paint(juce::Graphics &g, const juce::AffineTransform &transform)
{
    static symbol *const patchline_badge_monitor = gensym("patchline_badge_monitor");
    const float z = static_cast<float>(getZoomController()->getZoomFactor());
    juce::Colour colour = juce::Colours::darkgreen;
    jcolor_getjucecolor(patchline_badge_monitor, colour);
    g.setColour(colour);
    // The local bounds are already in pixels, so the radius is scaled by hand; half the height
    // gives fully round ends.
    g.fillRoundedRectangle(getLocalBounds().toFloat(), z * static_cast<float>(badgeHeight) / 2.0f);
    // The 13-unit font gives a badge height of 19 (19.5 cut to an int), so the disc runs from 3.5
    // to 15.5 and its centre, 9.5, is half the height.
    const float c = static_cast<float>(crossOffset());
    juce::Path disc, cross;
    disc.addEllipse(c, c, 12.0f, 12.0f);
    g.setColour(juce::Colours::white);
    g.fillPath(disc, transform);
    cross.startNewSubPath(c + 4, c + 4);
    cross.lineTo(c + 8, c + 8);
    cross.startNewSubPath(c + 8, c + 4);
    cross.lineTo(c + 4, c + 8);
    g.setColour(colour);
    g.strokePath(cross, juce::PathStrokeType(1.0f), transform);
    // Read at each paint, so a changed count shows after a repaint.
    const auto count = box ? jbox_getpendingoutletcallcount(box->getBox(), outlet) : 0;
    g.setColour(juce::Colours::white);
    g.setFont(font.withHeight(font.getHeight() * z));
    g.drawFittedText(juce::String(count), juce::Rectangle<int>(getWidth(), getHeight()).withTrimmedLeft(juce::roundToInt(24 * z)),
                     juce::Justification::centredLeft, 1);
}

void PendingOutletCallsComponent::mouseExit(const juce::MouseEvent &) { repaint(); }

void PendingOutletCallsComponent::mouseDown(const juce::MouseEvent &)
{
    pressed = true;
    repaint();
}

void PendingOutletCallsComponent::mouseDrag(const juce::MouseEvent &e)
{
    // The pressed state follows the pointer in and out of the whole badge, not just the cross, and
    // repaints only on a change.
    const bool over = getLocalBounds().contains(e.getPosition());
    if (over != pressed) {
        pressed = over;
        repaint();
    }
}

void PendingOutletCallsComponent::mouseUp(const juce::MouseEvent &e)
{
    static symbol *const chuck = gensym("chuck");
    pressed = false;
    const double z = getZoomController()->getZoomFactor();
    // Only the release point counts, not where the press began. At zoom 2 the square runs from 7
    // up to but not including 31 pixels.
    const double from = crossOffset() * z, to = from + kCrossSize * z;
    const bool onCross = e.position.x >= from && e.position.x < to && e.position.y >= from && e.position.y < to;
    if (!onCross || !box) {
        repaint();
        return;
    }
    object *jbox = box->getObject();
    object *o = jbox_get_object(reinterpret_cast<t_jbox *>(jbox));
    // Kept in a local because the badge's own members cannot be read once it has been deleted.
    BoxComponent *owner = box;
    // The queue drops the calls without a word to the box, which would go on counting them (and show the
    // badge again at its next news): the box is told that none wait, which may delete this badge already.
    if (object *queue = debugqueue_getinstance(); queue && o)
        if (void *out = outlet_nth(o, outlet)) {
            object_method(queue, chuck, out);
            vorl::call_method(jbox, _common_symbols->s_pending, out, int64_t{0});
        }
    // Runs even when no queue, object or outlet was found; nothing of this badge may be touched
    // after it.
    owner->deletePendingOutletCalls();
}

void PendingOutletCallsComponent::componentMovedOrResized(juce::Component &, bool, bool) { updateComponentBounds(); }

void PendingOutletCallsComponent::componentBeingDeleted(juce::Component &c)
{
    if (&c == box)
        box = nullptr;
}

}  // namespace vorl::views
