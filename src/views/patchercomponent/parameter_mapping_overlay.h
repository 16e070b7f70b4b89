// parameter_mapping_overlay.h: the component a patcher viewport lays over its canvas while parameter
// mapping is on. It veils the patcher, leaves the boxes that can be mapped clear and tinted in the
// colour of the source type being mapped, badges those already mapped from it, frames the box with the
// learning focus and dashes frames around boxes that could become parameters. A click on a box gives it
// the learning focus (with Command, first making it a parameter), the context click opens the box's
// mapping menu, a click on empty space clears the focus. It fades in when mapping starts and goes at
// once when it ends; inside the plug-in device object it paints nothing.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "vorl/jgraphics.h"
#include "vorl/symbol.h"

namespace vorl::views {

class BoxComponent;
class PatcherComponent;

class ParameterMappingOverlay final : public juce::Component {
public:
    explicit ParameterMappingOverlay(PatcherComponent *owner);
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
    // False inside the plug-in device object: nothing is painted then.
    bool isMappingEnabled() const;

    // What a paint draws, in overlay coordinates.
    struct Layout {
        juce::RectangleList<int> clear;       // mappable boxes, left clear of the veil and tinted
        std::vector<juce::Rectangle<int>> candidates;  // boxes that could become parameters
        std::vector<juce::Rectangle<int>> holders;     // boxes showing another view
        std::vector<juce::Rectangle<int>> badges;      // boxes mapped from the source type
        juce::Rectangle<int> focus;           // the learning focus box, or empty
    };
    Layout collect() const;

    // The box under a point of the overlay, looking into boxes that hold other views and through the
    // overlays of the patchers shown there; null when none. view receives the patcher view it lies in.
    BoxComponent *findBoxAt(juce::Point<float> overlayPoint, object **view);

    void paint(juce::Graphics &g) override;
    void mouseDown(const juce::MouseEvent &e) override;
    // A press at a point of the overlay (and of the screen) with the modifiers held.
    void press(juce::Point<float> at, juce::Point<int> screen, juce::ModifierKeys held);

private:
    void fadeIn();
    void hideAtOnce();

    PatcherComponent *owner;
    juce::Colour colour{juce::Colours::red};
    symbol *sourceType;
};

}  // namespace vorl::views
