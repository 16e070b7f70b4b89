// midi_message.cpp: channel message sizes and the "midievent" message.
#include "objects/midi/midi_message.h"

#include "vorl/atom.h"
#include "vorl/symbol.h"

namespace vorl::objects::midi {

// Classifies a status by its high nibble, so 0xC3 takes 1 data byte and 0x95 takes 2, and sends a
// whole message as one list.
int data_byte_count(long status)
{
    if (status < 0x80 || status >= 0xF0)
        return 0;
    const long kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

void send_midievent(outlet *out, long status, int count, long data1, long data2)
{
    static symbol *const midievent = gensym("midievent");
    atom bytes[3];
    atom_setlong(bytes, status);
    // Both data atoms are filled in, but only count + 1 atoms are sent, so with count 1 data2 is
    // dropped.
    atom_setlong(bytes + 1, data1);
    atom_setlong(bytes + 2, data2);
    outlet_anything(out, midievent, static_cast<short>(count + 1), bytes);
}

}  // namespace vorl::objects::midi
