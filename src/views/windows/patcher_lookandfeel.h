// patcher_lookandfeel.h: the look and feel of every patcher view's viewport: the application's look
// with the scroll bars the preference "setscrollbarmode" asks for. One is shared by all viewports, made
// by the first that needs it and deleted when the toolkit shuts down.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/windows/vorl_lookandfeel.h"

namespace vorl::views {

class PatcherLookAndFeel final : public VorlLookAndFeel, public juce::DeletedAtShutdown {
public:
    static PatcherLookAndFeel &getShared();
    ~PatcherLookAndFeel() override;

    // 700 ms for scroll bars that fade out, 0 for scroll bars that stay: "Dynamically" (0) fades, "Always"
    // (1) stays, "System Default" (2) takes the system's setting.
    int getScrollbarFadeOutTime() override;
    // Narrower scroll bars when they fade out: 11 pixels, else 15.
    int getDefaultScrollbarWidth() override;

private:
    PatcherLookAndFeel() = default;
};

}  // namespace vorl::views
