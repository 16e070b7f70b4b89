/* usergesture.h: user gestures, the span of one continuous user action on a box (a mouse press to
   its release, the first key pressed to the last released), tracked per thread. Code that reacts to
   the changes of a gesture subscribes for its end and is called once when it is over.
   Implemented by the patcher layer. */
#ifndef VORL_USERGESTURE_H
#define VORL_USERGESTURE_H

#include "vorl/base.h"

VORL_BEGIN_C

/* The kinds of gesture, bits of a set. */
enum {
    USERGESTURE_MOUSE = 2,
    USERGESTURE_KEYBOARD = 4,
    USERGESTURE_ALL = 7
};

/* A callback called with its data when the gesture it subscribed to ends. */
typedef void (*usergesture_callback)(void *data);

/* Opens the kinds on the calling thread, unless one of them is open already (kinds are a set, not a
   count). Answers the thread's gesture record, which callers need not keep. */
void *usergesture_begin(uint64_t kinds);
/* Closes the kinds: the record while others stay open; null when the gesture is over, after every
   subscriber was called once in the order of subscription. */
void *usergesture_end(uint64_t kinds);
/* Non-zero when any of the kinds is open on the calling thread. */
long usergesture_isopen(uint64_t kinds);
/* 1 when the pair was added; 0 outside a gesture or when the same pair is subscribed already. */
long usergesture_add_zarn_undo_subscriber(usergesture_callback callback, void *data);

VORL_END_C

#endif
