/* preset.h: how a box class stores its state into the preset slot being written, and how a stored
   message is sent back. A class answers "preset" by calling one of the three store functions; outside a
   store they do nothing.
   Implemented by the presets layer. */
#ifndef VORL_PRESET_H
#define VORL_PRESET_H

#include "vorl/dictionary.h"
#include "vorl/object.h"

VORL_BEGIN_C

/* One message from format letters ('o' object, 's' symbol, 'l' 32-bit integer, 'f' single-precision
   float); the first three items are the object, its class name and the selector ("oss..."). */
void preset_store(const char *format, ...);
/* The message "set" value, respectively "int" value, addressed to the object. */
void preset_set(object *x, long value);
void preset_int(object *x, long value);
/* Sends a stored message dictionary ("message" and "arguments") to the object, or each member of a
   group dictionary ("list") in order. */
void preset_executedictionary(object *x, _dictionary *d);

VORL_END_C

#endif
