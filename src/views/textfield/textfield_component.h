// textfield_component.h: the component that shows a box's text field inside its box view: the box's
// text in the box's font and the field's colour, inside the field's margins, with its justification,
// wrapping and ellipsis. It only shows the text; a box that paints its own text
// ("willpainttext") shows none here.
#pragma once

#include "views/zoom/zoomable_component.h"
#include "vorl/object.h"

namespace vorl::views {

class TextfieldComponent final : public ZoomableComponent {
public:
    // The text field of the box, as the view shows the box.
    TextfieldComponent(ZoomController *zoom, object *box, object *patcherView);

    // The box's rectangle for the view less the field's margins.
    t_rect getTargetBoundsCanvasRelative() const override;
    void paint(juce::Graphics &g, const juce::AffineTransform &transform) override;

private:
    object *field() const;

    object *box;
    object *view;
};

}  // namespace vorl::views
