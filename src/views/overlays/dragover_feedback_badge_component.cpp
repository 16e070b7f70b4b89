// dragover_feedback_badge_component.cpp: the drag-over badge's place and picture.
#include "views/overlays/dragover_feedback_badge_component.h"

#include <algorithm>

#include "graphics/svg/jsvg.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Lays a square badge over a box and draws in it an SVG that another object names. The place is
// read from the box's rectangle in the view at each request, while the picture is looked up once
// and reused by later paints. Mouse clicks pass through to what lies below.
DragoverFeedbackBadgeComponent::DragoverFeedbackBadgeComponent(ZoomController *controller, object *b, object *view,
                                                               object *s, float badgeSize)
    : ZoomableComponent(controller), box(b), patcherView(view), supplier(s), size(badgeSize)
{
    setInterceptsMouseClicks(false, false);
    shadow.setShadowProperties(juce::DropShadow(juce::Colours::black.withAlpha(0.6f), 1, {0, 0}));
    setComponentEffect(&shadow);
}

t_rect DragoverFeedbackBadgeComponent::getTargetBoundsCanvasRelative() const
{
    t_rect r{};
    jbox_get_rect_for_view(reinterpret_cast<t_jbox *>(box), patcherView, &r);
    // A box at x 100 and 60 wide with a badge of 16 gives x 144, so both right edges meet at 160.
    return {r.x + r.width - size, r.y, size, size};
}

void DragoverFeedbackBadgeComponent::paint(juce::Graphics &g, const juce::AffineTransform &transform)
{
    static symbol *const drawdragoverfeedback = gensym("drawdragoverfeedback");
    if (!asked) {
        // Set before the call, so a supplier that names no picture is not asked again at every
        // paint.
        asked = true;
        symbol *name = nullptr;
        object_method(supplier, drawdragoverfeedback, &name);
        if (name && name->name[0])
            jsvg_load_cached(name, &drawable);
    }
    if (!drawable || !drawable->drawable)
        return;
    // The badge's size is in canvas units: it grows and shrinks with the zoom like its box.
    g.addTransform(transform);
    g.setColour(juce::Colours::white);
    g.drawEllipse(0, 0, size, size, 3.0f);
    // Half a unit is left free on each side; a size below 1 gives an empty square, not a negative
    // one.
    const float side = std::max(0.0f, size - 1);
    drawable->drawable->drawWithin(g, {0.5f, 0.5f, side, side}, juce::RectanglePlacement::stretchToFit, 1.0f);
}

}  // namespace vorl::views
