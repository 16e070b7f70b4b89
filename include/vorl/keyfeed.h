/* keyfeed.h: the key feed, through which the patcher view's keyboard handling reports every key press
   and release to the global event notifier ("##eventnotifier##", told "key" or "keyup" with a pointer
   to the four values character, platform key code, modifier flags and platform-independent key code)
   and to every "key" and "keyup" object; and the list of shortcut entries the global object keeps.
   Main thread only.
   Implemented by the objects layer. */
#ifndef VORL_KEYFEED_H
#define VORL_KEYFEED_H

#include "vorl/atom.h"

VORL_BEGIN_C

/* The modifier flag of a repeated press, sent while the key is held. */
enum { KEYFEED_REPEAT = 512 };

/* Reports a key press: 1 when handled; 0 when no "key" object was ever made and notify_only is 0. A
   repeated press is told to the notifier but outputs nothing. */
long vorl_unicodekeydown_flags(long character, long keycode, long modifiers, long keycode2, long notify_only);
long vorl_unicodekeydown(long character, long keycode, long modifiers, long keycode2);
/* Reports a key release in the same way to the notifier and the "keyup" objects. */
long vorl_unicodekeyup_flags(long character, long keycode, long modifiers, long keycode2);
long vorl_unicodekeyup(long character, long keycode, long modifiers, long keycode2);

/* Appends an entry to the shortcut list: a copy of the key atom and the message atoms as one symbol,
   separated by blanks. */
void shortcut_addentry(atom *key, long argc, atom *argv);

VORL_END_C

#endif
