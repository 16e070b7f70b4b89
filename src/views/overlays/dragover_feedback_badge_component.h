// dragover_feedback_badge_component.h: the badge at the top right corner of a box that another box
// being dragged over it would act on (or that would act on it): a picture the other object names,
// ringed in white.
#pragma once

#include "views/zoom/zoomable_component.h"
#include "vorl/jsvg.h"
#include "vorl/object.h"

namespace vorl::views {

class DragoverFeedbackBadgeComponent final : public ZoomableComponent {
public:
    // The badge of the box (shown by the view) with the object that supplies its picture.
    DragoverFeedbackBadgeComponent(ZoomController *controller, object *box, object *patcherView, object *supplier,
                                   float size);
    void paint(juce::Graphics &g, const juce::AffineTransform &transform) override;
    // A square of the size at the box's top right corner.
    t_rect getTargetBoundsCanvasRelative() const override;
    object *getSupplier() const { return supplier; }

private:
    object *box, *patcherView, *supplier;
    float size;
    juce::DropShadowEffect shadow;
    // Asked of the supplier at the first paint ("drawdragoverfeedback" names an SVG); null when none.
    t_jsvg *drawable = nullptr;
    bool asked = false;
};

}  // namespace vorl::views
