// jbox_assist.h: the assistance text of a box's inlet or outlet, which the editor shows while the mouse
// is over it: the object's own "assist" text after the box's name, and whether an inlet is cold; and the
// name the editor calls a box by.
#pragma once

#include "vorl/jpatcher_api.h"

extern "C" {

// Kinds of assist_getstring.
enum { ASSIST_INLET = 1, ASSIST_OUTLET = 2 };
// The longest assistance text, in bytes.
enum { kAssistLongest = 500 };

// What the editor calls the box: its class name, or for a class shared by many names (the object box)
// the name its object was typed with; "patcher - name" for a patcher; the empty symbol without a box.
symbol *jbox_getdescription(t_jbox *box);

// Writes the text of inlet or outlet index (from 0) of kind into text (at least 512 bytes; the text is
// never longer than 500, cut at a character boundary) and, for an inlet, whether it is cold into *cold.
// Both start empty; a box without an object, or without a name, leaves them so.
void assist_getstring(t_jbox *box, long kind, long index, char *text, char *cold);

}  // extern "C"
