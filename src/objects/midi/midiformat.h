// midiformat.h: the "midiformat" box, which builds channel messages from numbers at its seven inlets
// (note, key pressure, control change, program change, channel pressure, pitch bend, channel) and
// sends each as a "midievent" message and then as a stream of bytes.
#pragma once

// Registers "midiformat" in "box", once.
void midiformat_initclass();
