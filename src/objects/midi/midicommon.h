// midicommon.h: the port machinery shared by the MIDI port classes: the common record every MIDI
// object starts with, its set-up from the box arguments, port choice by name, letter or channel
// offset, the "name" and "matchport" attributes and the messages every class answers.
#pragma once

#include <cstdint>

#include "objects/messaging/through.h"
#include "vorl/class.h"
#include "vorl/midipacket.h"
#include "vorl/object.h"

namespace vorl::objects::midi {

constexpr long channels_per_port = 16;

struct t_midicommon {
    object ob;
    void *obex;
    object *plug;              // the host's port interface: none until a plug-in host supplies ports
    midiportinfo *port;
    t_through *point;          // inputs: the distribution point the object is registered with
    scheduler *sched;          // inputs: the scheduler it is registered for
    int64_t input;             // 1 for inputs, 0 for outputs
    int64_t port_id;           // the port's id plus 1, or 0 when no port was named
    int16_t channel;           // the channel setting
    int16_t letter;            // the letter index of the object's port, or 0
    int16_t saved_letter;      // the letter index given as the port argument, or 0
    char enabled;
    char matchport;
    char raw;                  // 1 for "midiin" and "midiout"
    signed char all_ports;     // 1: every port; 0: none; -1: an output picking its port by channel
};

// The set-up every constructor runs first: port id, channel integer, port letter and found flag as
// the argument parser gives them. Inputs register with their family's distribution point.
void midicommon_setup(t_midicommon *x, int64_t port_id, long channel, short letter, short found, bool input);
// Unregisters an input from its distribution point.
void midicommon_free(t_midicommon *x);
// The distribution point's name of an input class: "##stdin_<class>##" or "##midiin_<class>##".
symbol *midicommon_getsymbol(const char *class_name);
// Sets the port by name or letter, or to "none" or "all"; other names change nothing.
void midicommon_port(t_midicommon *x, symbol *name);
// Whether a message from the port passes the object's port choice; with the object's own port, the
// port's channel offset is taken from the channel.
bool midicommon_accepts(const t_midicommon *x, const midiportinfo *from, long *channel);
// The port of the global channel (from 1): the one whose offset is channel - 1 rounded down to 16.
midiportinfo *midicommon_port_of_channel(long channel);
// Whether the object picks its output port from its channel: no port named, no plug interface, match
// port off and the all-ports state -1.
bool midicommon_picks_by_channel(const t_midicommon *x);

// The methods and attributes every MIDI class has; inputs add their port notifications, outputs theirs.
void midicommon_addmethods(vorlclass *c, bool input);
// The "zerobased" attribute of "pgmin" and "pgmout", at the offset of a char in their record.
void midicommon_addzerobased(vorlclass *c, long offset);

}  // namespace vorl::objects::midi
