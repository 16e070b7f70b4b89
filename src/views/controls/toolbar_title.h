// toolbar_title.h: the view's title in the toolbar ("toolbartitle"): everything up to its last blank in
// the bold system font, the last word in the light one, lit while the view has the keyboard focus. The
// control object listens to the patcher for changes of its title.
#pragma once

#include <utility>

#include "views/controls/toolbar_control_component.h"

namespace vorl::views {

class ToolbarTitleComponent : public ToolbarControlComponent {
public:
    static constexpr float kFontSize = 16.0f;

    ToolbarTitleComponent(PatcherToolbarItemComponent *item, object *owner, t_jcontrol *control);

    // The bold font of the title's first part, or the light one of its last word.
    static juce::Font titleFont(bool bold);

    // The title cut after its last blank: the bold part (the whole title without a blank) and the light.
    static std::pair<juce::String, juce::String> splitTitle(const juce::String &title);

    void mouseDown(const juce::MouseEvent &) override {}
    void paint(juce::Graphics &g) override;
};

}  // namespace vorl::views

// Registers the control class in the "nobox" namespace.
void toolbartitle_initclass();
