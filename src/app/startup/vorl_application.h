// vorl_application.h: the toolkit's application class, which the toolkit's own main creates and which
// runs the start-up phases from the toolkit's life cycle: the early start-up when the toolkit asks
// whether several instances may run, the start-up, the object "vorlapplication" and the command line
// in initialise, the shut-down in shutdown. Without a display it makes no desktop and runs headless.
#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/core/background_watch.h"
#include "app/core/instance_socket.h"
#include "app/core/quit_signals.h"
#include "views/windows/vorl_displays_listener.h"

namespace vorl::app {

class VorlApplication : public juce::JUCEApplication, public juce::FocusChangeListener {
public:
    ~VorlApplication() override;
    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override { return "6.0"; }
    // Runs the early start-up, then answers true: several instances may run.
    bool moreThanOneInstanceAllowed() override;
    void initialise(const juce::String &commandLine) override;
    void shutdown() override;
    // Another launch's command line, split at white space with quoted strings kept together.
    void anotherInstanceStarted(const juce::String &commandLine) override;
    // A quit signal: the global object's "quitnow" once this event has ended (kept while starting).
    void systemRequestedQuit() override;
    // The flags the program name and "--sms" choose.
    virtual int getVorlTargetFlags();
    void globalFocusChanged(juce::Component *focused) override;

    void earlyInitialise();

    // The toolkit's file of a name in the folder of a path identifier (an empty name: the folder itself);
    // the empty file when they do not resolve to an existing file or folder.
    static juce::File getJuceFileFromVorlPath(short path, const char *name);
    // Registers every font file of the folder of a path identifier, and of its sub-folders, with the
    // toolkit's font system.
    static void iterateFontsFolder(short path);

private:
    bool server_instance_ = false;
    bool started_ = false;
    // The command line went to the editor already running: this launch ends at once.
    bool handed_over_ = false;
    std::unique_ptr<InstanceListener> instance_listener_;
    BackgroundWatch background_;
    std::unique_ptr<QuitSignalReader> quit_signals_;
    // Logs the displays and watches them for changes while the application runs with a display.
    std::unique_ptr<vorl::views::VorlDisplaysChangeListener> display_listener_;
};

}  // namespace vorl::app

// The command line's arguments joined by single blanks, kept for the remote server; set by initialise
// before the start-up runs.
extern char *g_vorlapp_commandline;

// The toolkit's application factory.
juce::JUCEApplicationBase *juce_CreateApplication();
