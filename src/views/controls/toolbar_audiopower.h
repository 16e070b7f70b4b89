// toolbar_audiopower.h: the audio switch, "toolbaraudiopower": an icon lit in the audio colour while audio
// runs for the patcher (in the local audio colour when the patcher's audio is isolated); a click turns the
// patcher's audio on or off through its mixer owner, which the control listens to.
#pragma once

#include <memory>

#include "views/controls/toolbar_control.h"
#include "views/controls/toolbar_control_component.h"

struct t_toolbaraudiopower {
    t_toolbarcontrol head;
    object *owner;  // the patcher's mixer owner, found on first need and listened to; not owned
};

// Registers the control class in the "nobox" namespace, once.
void toolbaraudiopower_initclass();

namespace vorl::views {

// The mixer owner, looked for (and listened to) first when none is known yet; null without audio.
object *toolbaraudiopower_getowner(t_toolbaraudiopower *x);

class ToolbarAudioPowerComponent : public ToolbarControlComponent {
public:
    ToolbarAudioPowerComponent(PatcherToolbarItemComponent *item, t_toolbaraudiopower *owner, t_jcontrol *control);
    ~ToolbarAudioPowerComponent() override;

    // The patcher's audio runs isolated.
    bool isLocal() const;

    void mouseMove(const juce::MouseEvent &) override {}
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &) override {}
    void mouseUp(const juce::MouseEvent &) override {}
    void paint(juce::Graphics &g) override;

private:
    t_toolbaraudiopower *control;
    juce::Colour audioColour, localAudioColour;
    std::unique_ptr<juce::Drawable> icon;
};

}  // namespace vorl::views
