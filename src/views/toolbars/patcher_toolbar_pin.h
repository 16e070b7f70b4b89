// patcher_toolbar_pin.h: the small triangle in the middle of a toolbar with which a user pins or unpins
// it (with Option, all four of the frame's toolbars); shown in the dynamic toolbar mode while the mouse is
// over the toolbar, with a caption saying what a click does.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/toolbars/toolbar_caption.h"

namespace vorl::views {

class PatcherToolbarComponent;

class PatcherToolbarPinComponent : public juce::Component, public ToolbarCaptionContainer {
public:
    static constexpr int kLength = 14, kDepth = 7;

    explicit PatcherToolbarPinComponent(PatcherToolbarComponent &toolbar);
    // Between the icons nearest the toolbar's middle, on the edge away from the patcher.
    void positionPin();
    // The coordinate along the toolbar of the gap between items nearest its middle.
    int findMidpointSpaceBetweenIcons() const;

    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void mouseDown(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;

private:
    PatcherToolbarComponent &toolbar;
};

}  // namespace vorl::views
