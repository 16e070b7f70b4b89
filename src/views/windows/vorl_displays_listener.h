// vorl_displays_listener.h: the attached displays in the log, at start-up and whenever they change, and
// in the support information ("displays") when that is there. The toolkit on this platform reads its
// displays once and tells nobody of changes, so the listener looks again every few seconds and reports
// only a real change; the toolkit's windows hear of it as they would of a new screen size.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

class VorlDisplaysChangeListener final : public juce::ChangeListener {
public:
    // Logs the displays at once and starts watching them.
    VorlDisplaysChangeListener();
    ~VorlDisplaysChangeListener() override;

    // "Displays changed", then the displays.
    void changeListenerCallback(juce::ChangeBroadcaster *source) override;
    // One line for the count and one per display, at info level; the list in the support information.
    static void updateDisplayInfo();

private:
    // Stands in for a change notice of the toolkit's displays: looks again on a timer.
    class DisplaysWatcher final : public juce::ChangeBroadcaster, private juce::Timer {
    public:
        DisplaysWatcher() { startTimer(3000); }
        ~DisplaysWatcher() override { stopTimer(); }

    private:
        void timerCallback() override;
    };

    DisplaysWatcher watcher;
};

}  // namespace vorl::views
