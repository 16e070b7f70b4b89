// midi_message.h: what the byte-stream boxes ("midiformat", "midiparse") share about one channel
// message: how many data bytes its status takes, and the "midievent" message that carries it whole.
#pragma once

#include "vorl/outlet.h"

namespace vorl::objects::midi {

// The data bytes a channel status takes: 1 for program change and channel pressure, 2 for the other
// channel messages, 0 for system statuses (0xF0 and above) and for bytes that are no status.
int data_byte_count(long status);

// Sends "midievent" with the status and its data bytes (count of them, 1 or 2) out of an outlet.
void send_midievent(outlet *out, long status, int count, long data1, long data2);

}  // namespace vorl::objects::midi
