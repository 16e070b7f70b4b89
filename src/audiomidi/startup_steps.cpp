// startup_steps.cpp: the audio and MIDI layer's steps, under the names the start-up runs them by.
#include "audiomidi/startup_steps.h"

#include "kernel/startup/startup_table.h"
#include "vorl/midifile.h"
#include "vorl/sysmidi.h"

void vorl::audiomidi::contribute_startup_steps()
{
    using vorl::startup::contribute;
    contribute("sysmidi_initclass", sysmidi_initclass);
    contribute("sysmidi_initdrivers", sysmidi_initdrivers);
    contribute("jmidifile_initclass", jmidifile_initclass);
}
