// parameter_mapping_overlay.h: the component a patcher viewport lays over its canvas while parameter
// mapping is on. It keeps the colour and the source type being mapped, fades in when mapping starts
// and goes at once when it ends. It paints nothing and lets every click through to the canvas, whose
// mapping clicks stand until the overlay finds boxes under the mouse itself.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/jgraphics.h"
#include "vorl/symbol.h"

namespace vorl::views {

class ParameterMappingOverlay final : public juce::Component {
public:
    ParameterMappingOverlay();
    // A fade still running stops, so the shared animator does not stay busy (and hold the canvases'
    // bounds updates) for a component that is gone.
    ~ParameterMappingOverlay() override;

    // Mapping of the source type switched on or off; a given colour (its alpha aside) replaces the
    // overlay's colour.
    void enableMapping(bool on, symbol *sourceType, const t_jrgba *colour);
    // Fades in when asked to show while hidden, hides at once when asked to hide while shown.
    void updateVisibility(bool visible);

    juce::Colour getColour() const { return colour; }
    // The source type being mapped; the empty symbol while mapping is off.
    symbol *getSourceType() const { return sourceType; }

private:
    void fadeIn();
    void hideAtOnce();

    juce::Colour colour{juce::Colours::red};
    symbol *sourceType;
};

}  // namespace vorl::views
