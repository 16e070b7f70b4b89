// follow.h: the score follower "follow": a sequencer whose played pitches are matched against its
// score, tolerating wrong, extra and skipped notes, and which reports the numbers of the score notes
// passed.
#pragma once

// Registers "follow" in "box", once.
void follow_initclass();
