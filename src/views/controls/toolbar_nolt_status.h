// toolbar_nolt_status.h: the export status of the toolbar ("toolbarnoltstatus"): in the window of an
// export patcher (a "noltpatcher" owns the view), an icon for the state of the exported code's compiling
// (turning a quarter every 500 ms while it compiles, a warning or an error once it ended) with the
// patcher's status text beside it. A click asks the patcher for its status ("noltstatus").
#pragma once

#include <memory>

#include "views/controls/toolbar_control_component.h"

namespace vorl::views {

class ToolbarNoltStatusComponent : public ToolbarControlComponent {
public:
    static constexpr int kCompiling = 1, kWarnings = 2, kFailed = 3;

    ToolbarNoltStatusComponent(PatcherToolbarItemComponent *item, object *owner, t_jcontrol *control);

    // The rotation of the working icon, in radians.
    double getAngle() const { return angle; }
    void setAngle(double radians);
    // The icon shown for a status (null for a status that shows none), and the square it is drawn in.
    const juce::Drawable *iconFor(long status) const;
    juce::Rectangle<float> iconBox(long status) const;

    // The item's hover and caption do not follow this control; a release does nothing.
    void mouseMove(const juce::MouseEvent &) override {}
    void mouseDrag(const juce::MouseEvent &) override {}
    void mouseUp(const juce::MouseEvent &) override {}
    void mouseDown(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;

private:
    std::unique_ptr<juce::Drawable> working, warning, failed;
    double angle = 0;
};

}  // namespace vorl::views

// Registers the control class in the "nobox" namespace.
void toolbarnoltstatus_initclass();
