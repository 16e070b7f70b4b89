// bare_toolkit_app.cpp: the least toolkit application, the start-up benchmark's peer under a display:
// the toolkit's own main starts it, it asks to quit in its initialise and leaves at its first pass
// over the message loop. With "--desktop" it first makes the toolkit's desktop and reads its displays,
// which opens the window system: the floor of any start that shows a window.
#include <juce_gui_basics/juce_gui_basics.h>

namespace {

class BareApplication final : public juce::JUCEApplication {
public:
    const juce::String getApplicationName() override { return "bare"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    void initialise(const juce::String &) override
    {
        if (getCommandLineParameterArray().contains("--desktop"))
            (void)juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        quit();
    }
    void shutdown() override {}
};

}  // namespace

START_JUCE_APPLICATION(BareApplication)
