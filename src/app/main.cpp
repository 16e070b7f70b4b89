// main.cpp: the vorl executable. Started as "vorl" it is the editor (flags 0x1, 0x41 as the background
// server instance with "--sms"); started through the link "vorl-runtime" it is the runtime (6, or 70).
// The toolkit's own main runs the application class, which opens the documents the command line names
// and runs the message loop until the application quits ("quit" to "vorl", SIGTERM, SIGINT or SIGHUP);
// either way the shut-down runs in order.
#include "app/core/quit_signals.h"
#include "app/startup/leak_suppressions.h"
#include "app/startup/vorl_application.h"

int main(int argc, char **argv)
{
    vorl::app::block_quit_signals();  // before any thread starts, so that every thread inherits it
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main(argc, const_cast<const char **>(argv));
}
