// alignment_guide_component.cpp: the guide's place and its fill in the theme's guide colour.
#include "views/overlays/alignment_guide_component.h"

#include <algorithm>
#include <cmath>

#include "views/windows/jcolor_juce.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Keeps two canvas points in the order given and works the rectangle out from them on demand;
// paint then simply fills whatever area the component has been given.
AlignmentGuideComponent::AlignmentGuideComponent(ZoomController *controller, double ax, double ay, double bx,
                                                 double by)
    : ZoomableComponent(controller), x1(ax), y1(ay), x2(bx), y2(by)
{
    setInterceptsMouseClicks(false, false);
}

t_rect AlignmentGuideComponent::getTargetBoundsCanvasRelative() const
{
    // A vertical guide from (50, 90) to (50, 10) gives {50, 10, 1, 80}: without the floor its
    // width would be 0 and there would be nothing to fill.
    return {std::min(x1, x2), std::min(y1, y2), std::max(std::abs(x2 - x1), 1.0), std::max(std::abs(y2 - y1), 1.0)};
}

void AlignmentGuideComponent::paint(juce::Graphics &g, const juce::AffineTransform &)
{
    static symbol *const alignmentguide = gensym("alignmentguide");
    juce::Colour colour = juce::Colours::red;
    jcolor_getjucecolor(alignmentguide, colour);
    g.fillAll(colour);
}

}  // namespace vorl::views
