// param_connection_component.cpp: the connector's route from the source box to the labelled frame of the
// target, and its look.
#include "views/box/param_connection_component.h"

#include <algorithm>

#include "views/box/boxcomponent.h"
#include "views/canvas/patcher_canvas.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {

namespace {

// Draws a connector as an outline path and a filled label, both rebuilt together from two canvas
// rectangles. getTargetBoundsCanvasRelative looks up the current rectangles, runs createPath and
// derives the component's bounds from the result, so asking for the bounds also refreshes the
// mutable outline, label, origin and shift. paint and canvasToPath only read what the last build
// left. Moves of the source box arrive through the component listener and lead to a new placement.
juce::Rectangle<double> rectOf(const t_rect &r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

ParamConnectionComponent::ParamConnectionComponent(PatcherCanvas &o, BoxComponent *b, object *t, symbol *n)
    : ZoomableComponent(o.getZoomController()), owner(o), box(b), target(t), name(n),
      font(systemfontname(), 13.0f, juce::Font::bold)
{
    if (box)
        box->addComponentListener(this);
    // With both flags off the overlay takes no clicks, so the mouse still reaches the boxes it is
    // drawn over.
    setInterceptsMouseClicks(false, false);
}

ParamConnectionComponent::~ParamConnectionComponent()
{
    if (box)
        box->removeComponentListener(this);
}

t_rect ParamConnectionComponent::getTargetBoundsCanvasRelative() const
{
    if (!target)
        return {};
    const t_rect source = box ? box->getTargetBoundsCanvasRelative() : t_rect{};
    BoxComponent *targetView = owner.boxComponentFromBox(target);
    const t_rect targetRect = targetView ? targetView->getTargetBoundsCanvasRelative() : t_rect{};
    createPath(source, targetRect);
    const juce::Rectangle<float> bounds = outline.getBounds();
    // The stroke is 3 units wide and centred on the path, so half of it, 1.5, lies outside the
    // path's bounds on each side. An outline 100 units wide gives a component 103 wide.
    return {origin.x - 1.5, origin.y - 1.5, bounds.getWidth() + 3.0, bounds.getHeight() + 3.0};
}

void ParamConnectionComponent::createPath(t_rect sourceRect, t_rect targetRect) const
{
    juce::Rectangle<double> source = rectOf(sourceRect), targetBox = rectOf(targetRect);
    const double labelWidth = font.getStringWidthFloat(juce::String::fromUTF8(name ? name->name : "")) + 12.0;
    const double labelHeight = font.getHeight() * 1.5;
    // The label sits on the target's top edge, centred. The union below widens the frame when the
    // name is wider than the box: a target from x 130 to 170 with an 80-unit label gives a frame
    // from 110 to 190.
    const juce::Rectangle<double> labelRect(targetBox.getCentreX() - labelWidth / 2, targetBox.getY() - labelHeight,
                                            labelWidth, labelHeight);
    juce::Rectangle<double> u = targetBox.getUnion(labelRect);
    juce::Point<double> t = u.getTopLeft();
    // Everything is built relative to the top left corner of what is drawn. Without a source box
    // that is the frame's corner alone, since the empty source rectangle would otherwise pull it
    // towards 0, 0.
    if (box)
        t = {std::min(t.x, source.getX()), std::min(t.y, source.getY())};
    source.translate(-t.x, -t.y);
    u.translate(-t.x, -t.y);
    juce::Path path;
    if (box) {
        path.addRectangle(source.toFloat());
        const auto line = [&path](std::initializer_list<juce::Point<double>> points) {
            auto p = points.begin();
            path.startNewSubPath(p->toFloat());
            for (++p; p != points.end(); ++p)
                path.lineTo(p->toFloat());
        };
        const double scx = source.getCentreX(), scy = source.getCentreY(), ucx = u.getCentreX(), ucy = u.getCentreY();
        // The first side with a clear gap wins, so a frame both below and to the right is reached
        // from below. The middle run lies halfway across the gap: a source ending at y 20 and a
        // frame starting at 60 put it at 40. Touching edges count as no gap.
        if (u.getY() > source.getBottom()) {
            const double mid = (source.getBottom() + u.getY()) / 2;
            line({{scx, source.getBottom()}, {scx, mid}, {ucx, mid}, {ucx, u.getY()}});
        } else if (u.getX() > source.getRight()) {
            const double mid = (source.getRight() + u.getX()) / 2;
            line({{source.getRight(), scy}, {mid, scy}, {mid, ucy}, {u.getX(), ucy}});
        } else if (source.getX() > u.getRight()) {
            const double mid = (source.getX() + u.getRight()) / 2;
            line({{source.getX(), scy}, {mid, scy}, {mid, ucy}, {u.getRight(), ucy}});
        } else if (source.getY() > u.getBottom()) {
            const double mid = (u.getBottom() + source.getY()) / 2;
            line({{scx, source.getY()}, {scx, mid}, {ucx, mid}, {ucx, u.getBottom()}});
        } else {
            // No side is clear, so the connector leaves and enters through the top edges. The
            // higher top is 0 here, which puts the run at -25, outside the rectangles; origin and
            // move below account for that.
            const double top = std::min(source.getY(), u.getY()) - kRise;
            line({{scx, source.getY()}, {scx, top}, {ucx, top}, {ucx, u.getY()}});
        }
    }
    path.addRectangle(u.toFloat());
    outline = path.createPathWithRoundedCorners(7.0f);
    label.clear();
    // Inset by half the stroke so the fill stays inside the frame. The label spans the frame's
    // full width, with only its top corners rounded because its lower edge meets the target box.
    label.addRoundedRectangle(static_cast<float>(u.getX() + 1.5), static_cast<float>(u.getY() + 1.5),
                              static_cast<float>(u.getWidth() - 3), static_cast<float>(labelHeight - 3), 5.25f, 5.25f,
                              true, true, false, false);
    const juce::Rectangle<float> bounds = outline.getBounds();
    // With the run at -25 the origin moves up 25 units from t, while the paths are shifted so
    // their bounds start at 1.5, 1.5.
    origin = {t.x + std::min(0.0f, bounds.getX()), t.y + std::min(0.0f, bounds.getY())};
    const auto move = juce::AffineTransform::translation(1.5f - bounds.getX(), 1.5f - bounds.getY());
    outline.applyTransform(move);
    label.applyTransform(move);
    shift = {static_cast<float>(-t.x) + 1.5f - bounds.getX(), static_cast<float>(-t.y) + 1.5f - bounds.getY()};
}

juce::Point<float> ParamConnectionComponent::canvasToPath(double x, double y) const
{
    return {static_cast<float>(x) + shift.x, static_cast<float>(y) + shift.y};
}

void ParamConnectionComponent::paint(juce::Graphics &g, const juce::AffineTransform &transform)
{
    static symbol *const patcher_circle_fill = gensym("patcher_circle_fill");
    const float z = static_cast<float>(getZoomController()->getZoomFactor());
    juce::Colour colour = juce::Colours::orange;
    jcolor_getjucecolor(patcher_circle_fill, colour);
    colour = colour.withAlpha(box ? 0.8f : 0.68f);
    g.setColour(colour);
    // JUCE applies the transform to the path before stroking it, so the width has to be scaled by
    // the zoom here.
    g.strokePath(outline, juce::PathStrokeType(3.0f * z), transform);
    g.fillPath(label, transform);
    g.setColour(juce::Colours::white);
    g.setFont(font.withHeight(font.getHeight() * z));
    g.drawFittedText(juce::String::fromUTF8(name ? name->name : ""),
                     label.getBounds().transformedBy(juce::AffineTransform::scale(z)).toNearestInt(),
                     juce::Justification::centred, 1);
}

void ParamConnectionComponent::componentMovedOrResized(juce::Component &, bool, bool) { updateComponentBounds(); }

// Clearing the pointer keeps the destructor from calling a box view that has gone; later builds
// then draw the target's frame alone.
void ParamConnectionComponent::componentBeingDeleted(juce::Component &c)
{
    if (&c == box)
        box = nullptr;
}

}  // namespace vorl::views
