// popup_holder_paint.cpp: the popover's background and border: a rounded rectangle over the whole
// holder, or, with the arrow, a path around the canvas that reaches out to the arrow's tip.
#include <juce_gui_basics/juce_gui_basics.h>

#include "views/glue/ui_event_scope.h"
#include "views/popover/popup_holder_component.h"

namespace vorl::views {

namespace {

// Paints the popover as a rounded rectangle over the holder or, with the arrow on, as one closed
// outline around the canvas. The outline runs clockwise from the top left, and the side facing the
// arrow detours to its tip. Arrow painting builds a fresh path each time, then fills before
// stroking so that the border lies on top.
constexpr float kQuarter = juce::MathConstants<float>::halfPi;

}  // namespace

juce::Path JPopupHolderComponent::setupBorderPath() const
{
    juce::Path path;
    if (!patcherComponent)
        return path;
    const juce::Rectangle<float> b = patcherComponent->getBounds().toFloat();
    const float x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
    if (w <= 1 || h <= 1)
        return path;
    const float c = borderCornerSize, a = static_cast<float>(arrowSize), half = a / 2;
    // The arrow point is in screen coordinates; a null source makes getLocalPoint convert from the
    // screen.
    const juce::Point<float> tip = getLocalPoint(nullptr, arrowPoint).toFloat();
    const auto corner = [&](float cx, float cy, float from) {
        // Angles run clockwise from twelve o'clock, so 0 starts the top right corner.
        if (c > 0)
            path.addArc(cx - c, cy - c, 2 * c, 2 * c, from, from + kQuarter);
    };
    path.startNewSubPath(x + c, y);
    if (arrowSide == ArrowSide::top) {
        path.lineTo(tip.x - half, y);
        path.lineTo(tip);
        path.lineTo(tip.x + half, y);
    }
    path.lineTo(x + w - c, y);
    corner(x + w - c, y + c, 0);
    if (arrowSide == ArrowSide::right) {
        path.lineTo(x + w, tip.y - half);
        path.lineTo(tip);
        path.lineTo(x + w, tip.y + half);
    }
    path.lineTo(x + w, y + h - c);
    corner(x + w - c, y + h - c, kQuarter);
    if (arrowSide == ArrowSide::bottom) {
        // This edge runs right to left, so the base point with the greater x comes first.
        path.lineTo(tip.x + half, y + h);
        path.lineTo(tip);
        path.lineTo(tip.x - half, y + h);
    }
    path.lineTo(x + c, y + h);
    corner(x + c, y + h - c, 2 * kQuarter);
    if (arrowSide == ArrowSide::left) {
        path.lineTo(x, tip.y + half);
        path.lineTo(tip);
        path.lineTo(x, tip.y - half);
    }
    path.lineTo(x, y + c);
    corner(x + c, y + c, 3 * kQuarter);
    path.closeSubPath();
    return path;
}

void JPopupHolderComponent::paint(juce::Graphics &g)
{
    UiEventScope scope(UiEventKind::paint);
    const juce::Colour background = getBackgroundColor();
    const float t = borderThickness, c = borderCornerSize;
    const bool border = t > 0 && !borderColour.isTransparent();
    if (drawArrow) {
        // Empty when the canvas is gone or at most 1 wide or high; then nothing is drawn.
        const juce::Path path = setupBorderPath();
        if (!background.isTransparent()) {
            g.setColour(background);
            g.fillPath(path);
        }
        if (border) {
            g.setColour(borderColour);
            g.strokePath(path, juce::PathStrokeType(t));
        }
        return;
    }
    if (!background.isTransparent()) {
        g.setColour(background);
        g.fillRoundedRectangle(getLocalBounds().toFloat(), c);
    }
    if (border) {
        g.setColour(borderColour);
        // Half the stroke lies outside its line, hence the inset: with t 2 and width 100 the line
        // spans 1 to 99 and the border covers 0 to 100.
        g.drawRoundedRectangle(t / 2, t / 2, static_cast<float>(getWidth()) - t, static_cast<float>(getHeight()) - t, c,
                               t);
    }
}

}  // namespace vorl::views
