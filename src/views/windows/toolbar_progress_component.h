// toolbar_progress_component.h: the thin progress strip of a patcher window's bottom toolbar, which
// shows how far a long job has come (0 draws nothing, 1 fills the strip).
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/symbol.h"

namespace vorl::views {

class ToolbarProgressComponent : public juce::Component {
public:
    ToolbarProgressComponent();
    // Clamps the value to 0..1 and keeps it; repaints and answers true only when it changed.
    bool setProgress(double value);
    float getProgress() const { return progress; }
    // The theme colour the strip fills with; repaints and answers true only when the name changed.
    bool setColourName(symbol *name);
    symbol *getColourName() const { return colourName; }
    void paint(juce::Graphics &g) override;

private:
    float progress = 0.0f;
    symbol *colourName;
};

}  // namespace vorl::views
