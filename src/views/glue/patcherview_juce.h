// patcherview_juce.h: starting and stopping the toolkit's user-interface layer for the patcher views:
// the toolkit's log into the application's, the application's look and feel and the tooltip window.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

extern "C" {

// Starts the layer; made again, the look and feel and the tooltip window replace the old ones. Without
// a display the window system is left closed: no look and feel and no tooltip window are made; a
// display that is named but does not open is logged. Either way the fonts of the support folder's
// "fonts" folder are registered, for text drawn into images as much as on screen.
void patcherview_initjuce(void);
// Stops it, deleting what patcherview_initjuce made, and frees the drawing API's caches.
void patcherview_uninitjuce(void);

}  // extern "C"

namespace vorl::views {

// The toolkit's log, written to the application's default logger at level 2.
class VorlJuceLogger final : public juce::Logger {
public:
    ~VorlJuceLogger() override;
    // Makes the logger once and makes it the toolkit's current logger, on every call.
    static void createAndMakeCurrent();
    void logMessage(const juce::String &message) override;
};

// Whether a window system can be reached: a display is named and opens.
bool has_display();
// The look and feel and tooltip window made by patcherview_initjuce, null when none.
juce::LookAndFeel *patcherview_lookandfeel();
juce::TooltipWindow *patcherview_tooltipwindow();

// Registers the fonts of a folder tree (a path identifier); the application installs its own, which the
// start-up hands the support folder's "fonts" folder. Null (the default): no fonts are registered.
// Answers the registrar it replaces.
using FontsFolderRegistrar = void (*)(short path);
FontsFolderRegistrar set_fonts_folder_registrar(FontsFolderRegistrar registrar);

}  // namespace vorl::views
