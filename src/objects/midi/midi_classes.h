// midi_classes.h: the MIDI port classes (inputs turning MIDI messages from the ports into numbers,
// outputs turning numbers into MIDI messages to a port), their registration and class getters, and
// the routines that pass the scheduler's MIDI input to them.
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
