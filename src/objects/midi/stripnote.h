// stripnote.h: the "stripnote" box, which passes note-on pitches with their velocity and drops
// note-offs (pitches whose stored velocity is 0).
#pragma once

// Registers "stripnote" in "box", once.
void stripnote_initclass();
