// midi.h: the MIDI classes. The port classes (inputs turning MIDI messages from the ports into numbers,
// outputs turning numbers into MIDI messages to a port), their registration and class getters, and the
// routines that pass the scheduler's MIDI input to them; the boxes working on MIDI bytes: "midiparse"
// splits a byte stream, read one byte at a time, into the numbers of each complete channel message
// (note, key pressure, control change, program change, channel pressure, pitch bend), its channel and
// the whole message as "midievent"; "midiformat" builds channel messages from numbers at its seven
// inlets and sends each as "midievent" and then as bytes; "stripnote" passes note-on pitches with their
// velocity and drops note-offs; and the score follower "follow", a sequencer whose played pitches are
// matched against its score, tolerating wrong, extra and skipped notes, which reports the numbers of
// the score notes passed.
#pragma once

#include "vorl/class.h"
#include "vorl/midipacket.h"

// Inputs of channel messages.
void notein_initclass();
void polyin_initclass();
void ctlin_initclass();
void pgmin_initclass();
void touchin_initclass();
void bendin_initclass();
vorlclass *notein_getclass();
vorlclass *polyin_getclass();
vorlclass *ctlin_getclass();
vorlclass *pgmin_getclass();
vorlclass *touchin_getclass();
vorlclass *bendin_getclass();

// Inputs of raw bytes; "midiin" installs the scheduler's raw-input hook.
void midiin_initclass();
void xmidiin_initclass();
void rtin_initclass();
void sysexin_initclass();
vorlclass *midiin_getclass();
vorlclass *xmidiin_getclass();
vorlclass *rtin_getclass();
vorlclass *sysexin_getclass();

// Outputs.
void noteout_initclass();
void polyout_initclass();
void ctlout_initclass();
void pgmout_initclass();
void touchout_initclass();
void bendout_initclass();
void midiout_initclass();
vorlclass *noteout_getclass();
vorlclass *polyout_getclass();
vorlclass *ctlout_getclass();
vorlclass *pgmout_getclass();
vorlclass *touchout_getclass();
vorlclass *bendout_getclass();
vorlclass *midiout_getclass();

// The scheduler's hooks: raw bytes (kind 1 real-time, 2 channel message or system-exclusive piece,
// 3 system-exclusive piece) and channel messages, each passed on to the distribution point of its family.
void midiin_sendinput(long kind, scheduler *s, midistatus *status, midiportinfo *port, unsigned char *bytes,
                      long count);
void stdin_sendinput(scheduler *s, midistatus *status, midiportinfo *port, unsigned char *bytes);
// The scheduler's mapping hook: in the editor, runtime-application and development targets, note off,
// note on, control change and pitch bend from a port whose mapping is on go to the parameters' mapping.
void stdin_handlemapping(midistatus *status, midiportinfo *port, unsigned char *bytes);

// The boxes on MIDI bytes and the score follower: each registers its class in "box", once.
void midiparse_initclass();
void midiformat_initclass();
void stripnote_initclass();
void follow_initclass();
// The sequencer box "seq".
void midiseq_initclass();
