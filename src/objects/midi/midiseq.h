// midiseq.h: the core of the MIDI sequencer that the score follower ("follow") is built on: the
// sequencer's record, which the follower's record begins with, its recording of raw bytes with their
// times, its playback through a clock, and the messages both answer. The events are held by a MIDI
// file object of the class "jmidifile" (namespace "nobox"), made and called by name, so that this
// layer needs nothing of the audio and MIDI services that provide it.
#pragma once

#include <cstdint>

#include "vorl/class.h"
#include "vorl/clock.h"
#include "vorl/midifile.h"
#include "vorl/object.h"
#include "vorl/outlet.h"

// The sequencer's state. A record that uses the functions below begins with it.
struct t_midiseq {
    object ob;
    void *obex;
    outlet *metaout;
    outlet *midiout;
    outlet *doneout;
    int64_t tickcount;
    int64_t lasttick;
    double tickmode;
    vorlclock *clock;
    double recordstart;
    symbol *filename;
    char playing;
    char recording;
    char insysex;
    char dialogmode;
    object *midifile;
    int64_t index;
    double factor;
    double position;
    double appendoffset;
    double scale;
    double tempo;
    double sequencetempo;
    char overridetempo;
    double speed;
};

// Sets up a new record: the playback clock, the MIDI file object (null when that class is missing)
// and the tempo and speed at their start values. midiout carries the played bytes; the other outlets
// may be null.
void midiseq_setup(t_midiseq *x, outlet *midiout, outlet *doneout, outlet *metaout);
// Stops the clock and frees the clock and the MIDI file object.
void midiseq_free(t_midiseq *x);

// Finds a score file by name on the search path among the types "Midi" and "TEXT" and reads it by its
// type into the record's events: 0 when read, 1 when it is not found, is of another type or cannot be
// read (reported).
long midiseq_locate(t_midiseq *x, symbol *name);

// One byte to the recording (ignored unless recording).
void midiseq_int(t_midiseq *x, long byte);
// Ends playing and recording, closing a recorded system-exclusive message that is still open.
void midiseq_stop(t_midiseq *x);
// One pulse of an external clock, 24 to the quarter note at 120 beats per minute.
void midiseq_tick(t_midiseq *x);

// The number of events, and event index: true when it exists.
int64_t midiseq_numevents(t_midiseq *x);
bool midiseq_getevent(t_midiseq *x, int64_t index, _midifile_event *event);
// Calls a method of the MIDI file object that takes a double: true when it answered 0.
bool midiseq_call_double(t_midiseq *x, const char *message, double value);

// The object's scheduler time in milliseconds.
double midiseq_now(t_midiseq *x);

// The tempo rules. The playback factor follows scale and speed; the override gives scale the playback
// tempo over the sequence tempo (times 1024, at least 1); the reset puts both tempos at 120 and scale at
// 1024. Each touches the "tempo" attribute when the tempo changed.
void midiseq_update_factor(t_midiseq *x);
void midiseq_override_scale(t_midiseq *x);
void midiseq_tempo_reset(t_midiseq *x);
void midiseq_set_tempo(t_midiseq *x, double tempo);

// A meta event of the sequence as the message "meta" out of the meta outlet, with its type's name and
// values; a tempo event also sets the sequence tempo and, unless overridden, the playback tempo.
void midiseq_sendmeta(t_midiseq *x, const _midifile_event &event);

// Reads and writes the events, deferred to the main thread: with a name, or through the file dialogs.
void midiseq_read(t_midiseq *x, symbol *s, long argc, atom *argv);
void midiseq_write(t_midiseq *x, symbol *s, long argc, atom *argv);
// Shows the bytes of a MIDI file chosen in the open dialog in a text window.
void midiseq_dump(t_midiseq *x);

// Adds the messages the sequencer and the score follower share ("start", "bang", "stop", "record",
// "append", "delay", "print", "read", "write", "dump") to a class whose records begin with a t_midiseq,
// and gives it its obex.
void midiseq_addmethods(vorlclass *c);
