// jpatchline_messages.h: the patcher messages that make, find, address and free patch cords, and the
// calls that save the cords of a box while it is rebuilt and make them again afterwards.
#pragma once

#include "patcher/model/jpatcher.h"

// "connect": source, outlet, destination, inlet and an optional integer. Boxes are object atoms or
// integer indexes into the box list (0 the newest); outlet and inlet are integers. Without the fifth
// argument the cord is hidden while new boxes are hidden; n >= 0 colours it with palette entry n (0
// none), n < 0 hides it. Malformed arguments post "patcher: connect: invalid arguments". 0, or -1 when
// no cord was made (a missing box, or a cord with the same ends exists).
long jpatcher_connect(_jpatcher *p, symbol *s, long argc, atom *argv);
// "disconnect" (source box, outlet, destination box, inlet): frees the first cord with those ends. 0,
// or -1 when there is none or while the debugger's trace loop runs.
long jpatcher_disconnect(_jpatcher *p, symbol *s, long argc, atom *argv);
// "sendpatchline" (the ends as for "disconnect", then a message and its arguments): the cord receives
// the message. 0, or -1 when there is no such cord.
long jpatcher_sendpatchline(_jpatcher *p, symbol *s, long argc, atom *argv);
// "linefromobjects": the first cord from the source to the destination (each a box or the object it
// holds) leaving that outlet, or null; the inlet number is not compared.
object *jpatcher_linefromobjects(_jpatcher *p, object *source, object *destination, long outlet, long inlet);

// The cords joining the box to the patcher as new {"patchline": ...} dictionaries in a new array (count
// 0 and null when none). 0; -1 for missing out pointers.
long jpatcher_baglines(_jpatcher *p, t_jbox *box, long *count, atom **lines);
// Makes a cord from each such dictionary atom ("newpatchline"). 0; -1 for missing arguments.
long jpatcher_restorelines(_jpatcher *p, long argc, atom *argv);
// Frees every cord attached to the inlet or outlet object of the box; with the flag it then frees that
// object, lays out the box's inlets and outlets again, renumbers the cords still at the box, tells the
// box's listeners "inletoutlet". 0.
long jpatcher_freelinesconnectedto(_jpatcher *p, t_jbox *box, long flag, object *io);

// Adds the messages above to the patcher class.
void jpatchline_messages_addmethods(vorlclass *c);
