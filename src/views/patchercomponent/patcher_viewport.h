// patcher_viewport.h: the scrolling window onto a patcher component's canvas component. It shows the
// canvas without owning it, since the patcher component deletes the canvas after the views in it;
// it scrolls at once or in animated steps, leaves arrow keys alone unless the preferences let them
// scroll, and paints the strips that the canvas leaves uncovered behind its scroll bars, which fade out
// when the scroll-bar preference asks for it.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "views/patchercomponent/parameter_mapping_overlay.h"

namespace vorl::views {

class PatcherComponent;

class PatcherViewport final : public juce::Viewport, public juce::Timer {
public:
    // Milliseconds between two steps of an animated scroll.
    static constexpr int s_scrollanimateperiod = 33;

    explicit PatcherViewport(PatcherComponent *owner);
    ~PatcherViewport() override;

    // Moves toward target in steps of the animation period until the millisecond counter reaches
    // endTime; stopScroll ends an animation where it stands.
    void startScroll(juce::Point<int> target, int endTime);
    void stopScroll();
    int getScrollEndTime() const { return scrollEndTime; }
    juce::Point<int> getScrollTarget() const { return scrollTarget; }
    // Whether scrolls and bounds updates keep the view position inside the canvas.
    bool getClampsViewPosition() const { return clampsViewPosition; }
    void setClampsViewPosition(bool clamps) { clampsViewPosition = clamps; }
    // The overlay over the whole viewport while parameter mapping is on.
    ParameterMappingOverlay *getMappingOverlay() const { return mappingOverlay.get(); }

    void paint(juce::Graphics &g) override;
    bool keyPressed(const juce::KeyPress &key) override;
    void visibleAreaChanged(const juce::Rectangle<int> &area) override;
    // The mapping overlay covers the viewport, also where the canvas is smaller than it.
    void resized() override;
    // Scroll bars that fade out when the look and feel asks for it.
    juce::ScrollBar *createScrollBarComponent(bool vertical) override;
    // One step of an animated scroll; the last one lands on the target.
    void timerCallback() override;

private:
    PatcherComponent *owner;
    int scrollEndTime = 0;
    juce::Point<int> scrollTarget;
    bool clampsViewPosition = true;
    std::unique_ptr<ParameterMappingOverlay> mappingOverlay;
};

}  // namespace vorl::views
