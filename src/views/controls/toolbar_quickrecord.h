// toolbar_quickrecord.h: quick record, one recorder of the application's audio output for the whole
// application: a hidden patcher ("adoutput~" into "sfrecord~", its elapsed time into a "flonum") held by
// the singleton controller "toolbarquickrecord_controller", started and stopped by any number of record
// buttons ("toolbarquickrecord") and by the global object's "startglobalrecord" and "stopglobalrecord".
// Each recording is a WAV file in "Recordings" of the user's application folder, named by the date and
// time it began.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <string>

#include "views/controls/toolbar_control.h"
#include "views/controls/toolbar_control_component.h"
#include "vorl/jpatcher_api.h"
#include "vorl/string_object.h"
#include "vorl/systime.h"

struct _jpatcher;

struct t_toolbarquickrecord_controller {
    object ob;
    _jpatcher *patcher;  // the hidden recording patcher; owned
    object *recorder;    // the "sfrecord~" of the patcher
    object *output;      // its "dac~"
    t_jbox *timebox;     // its "flonum", which the controller listens to
    double elapsed;      // ms recorded so far, as the time box last told; 0 when not recording
    char recording;      // 1 while recording
    _string *lastfile;   // the name of the file of the last recording begun; null before the first
};

// Registers the controller and button classes, declares the preferences and installs the quit task
// that stops a running recording; once.
void toolbarquickrecord_initclass();

// The global object's messages: start a new recording (closing a running one first), or stop a running
// one. Both make the controller when there is none. 0.
int64_t vorl_startglobalrecord();
int64_t vorl_stopglobalrecord();

namespace vorl::views {

// The controller, made and registered on first use.
t_toolbarquickrecord_controller *toolbarquickrecord_controller_get();
// The file name of a recording begun at that date and time: "Rec-2026.03.05-14h07m09s.wav".
std::string toolbarquickrecord_filename(const _datetime &when);
// The caption of the buttons: empty while not recording, "Recording mm:ss" of the elapsed time while
// audio runs, else "Waiting to Record".
std::string toolbarquickrecord_caption(const t_toolbarquickrecord_controller *x);
// Whether the audio engine exists and runs.
bool toolbarquickrecord_audioon();
// The quit task: stops a running recording.
void *toolbarquickrecord_quittask(void *);

class ToolbarQuickRecordComponent : public ToolbarControlComponent, private juce::Timer {
public:
    static constexpr int kBlinkMs = 240;

    ToolbarQuickRecordComponent(PatcherToolbarItemComponent *item, object *owner, t_jcontrol *control);
    ~ToolbarQuickRecordComponent() override;

    void mouseMove(const juce::MouseEvent &) override {}
    void mouseDrag(const juce::MouseEvent &) override {}
    void mouseUp(const juce::MouseEvent &) override {}
    void mouseDown(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;

    int getPhase() const { return phase; }
    bool isBlinking() const { return isTimerRunning(); }

    // The dot's radius for the state and phase: 7.5, pulsing with the phase while recording with audio.
    static float dotRadius(bool recording, bool audioOn, int phase);
    // Whether the hole in the dot shows: always when idle, in phases 0 to 3 while waiting for audio.
    static bool holeShows(bool recording, bool audioOn, int phase);

private:
    void timerCallback() override;

    int32_t phase = 0;
};

}  // namespace vorl::views
