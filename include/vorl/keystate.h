/* keystate.h: which modifier keys, other keys and the left mouse button are held down now, read from
   the state of all input sources rather than from the event being handled. Keys are named by the
   virtual key codes of the system's original keyboard (Command 55, Shift 56, Caps Lock 57, Option 58,
   Control 59, period 47); on Linux Ctrl is the command key and Alt the option key.
   Implemented by the desktop layer. */
#ifndef VORL_KEYSTATE_H
#define VORL_KEYSTATE_H

#include "vorl/base.h"

VORL_BEGIN_C

/* The bits of CurrentOptionKeysDown. */
enum {
    KEYSTATE_COMMAND = 0x100,
    KEYSTATE_SHIFT = 0x200,
    KEYSTATE_CAPS_LOCK = 0x400,
    KEYSTATE_OPTION = 0x800,
    KEYSTATE_CONTROL = 0x1000
};

/* 1 when the key is down, else 0. */
long OptionKeyDown(void);
long ShiftKeyDown(void);
long CmdKeyDown(void);
long CtrlKeyDown(void);
long IsKeyDown(long code);
/* Always 0. */
long AnyKeyDown(void);
/* The bits above of the modifier keys down now. */
long CurrentOptionKeysDown(void);

VORL_END_C

#endif
