// jpatchline_connect.h: completing a cord that is being drawn and letting it settle, and removing one
// with an animation: the patcher's animator steps the cord's animation record, which the drawing path
// turns into a travelling end and a fading wiggle.
#pragma once

#include "patcher/model/jpatchline_record.h"

// "completeconnection" (box, index): completes the cord with the preference "wiggletime" as animation
// time when a user-interface event is being handled, else none.
long jpatchline_completeconnection_message(_jpatchline *x, object *box, long index);
// Attaches the loose end to the box's iolet of that index and connects (the model's completion; its
// answer is the answer); a connected cord then settles for time milliseconds, its end first travelling
// from where it was dropped when that lay more than 10 units away. Time 0 cancels an earlier animation.
long jpatchline_completeconnection_animated(_jpatchline *x, object *box, long index, double time);
// "animate" from the patcher's animator: the animation record's progress; once done the record goes
// and, for a removal, the cord too.
void jpatchline_animate(_jpatchline *x, void *data, long done, double progress);
// "cancelanimations": the cord's animation ends at once.
void jpatchline_cancelanimations(_jpatchline *x);
// Removes the cord with an animation of the duration: its loose end travels to the other end, then the
// cord is freed. Nothing happens without an animator for the patcher.
void jpatchline_free_animated(_jpatchline *x, double duration);
