// midiparse.h: the "midiparse" box, which reads a MIDI byte stream one byte at a time and splits each
// complete channel message into the numbers of its kind (note, key pressure, control change, program
// change, channel pressure, pitch bend), its channel and the whole message as "midievent".
#pragma once

// Registers "midiparse" in "box", once.
void midiparse_initclass();
