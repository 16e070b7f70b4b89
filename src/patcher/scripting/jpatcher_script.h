// jpatcher_script.h: the patcher message "script", through which a running patch changes the patcher
// that receives it: boxes made, named, connected, moved, shown, reordered, replaced, duplicated and
// deleted, and messages sent to them, all addressed by their scripting names in this patcher only.
#pragma once

#include "patcher/model/jpatcher.h"

// "script" [hidden] sub-command arguments...: the new box for "newobject", else null. Sub-commands
// whose arguments do not match their pattern, and names of no box, do nothing. Off the main thread
// "delete" and "replace" are queued whole to the main thread.
void *jpatcher_script(_jpatcher *p, symbol *s, long argc, atom *argv);

// 1 when there are at least n atoms and the first n have the type tags that follow n (AT_LONG,
// AT_FLOAT, AT_SYMBOL, AT_OBJECT; an integer is no float nor a float an integer), else 0.
long jpatcher_script_validate_args(long argc, atom *argv, long n, ...);

// "replace" of scripting: the box with the scripting name (first atom) is replaced by what the creation
// message (second atom) with its arguments makes, keeping the name, position and cords; a message the
// patcher does not answer is the replacement's box text ("replace foo + 1"). 0.
long jpatcher_script_replace(_jpatcher *p, long argc, atom *argv);

// Sends the atoms to the object as one message: a symbol first is the message; a single number is
// "int" or "float", several beginning with a number are a "list"; anything else sends nothing.
void jpatcher_sendmessage(object *x, long argc, atom *argv);

// Adds "script" to the patcher class.
void jpatcher_script_addmethods(vorlclass *c);
