// vorlzlib.h: the zip object "vorlzlib", a built-in class, which the files layer makes by class name to
// unpack archives stored in collectives: it reads archives through the toolkit, which the files layer
// does not link.
#pragma once

#include "vorl/object.h"

// Registers the class in the "nobox" namespace (once).
void vorlzlib_initclass();

// "unzip": unpacks the zip file at the absolute path archive into the absolute folder destination
// (made when missing). Every member is checked before anything is written: a member whose name is
// absolute, holds a "." or ".." component or a '\', a symbolic link, or one whose target would lie
// outside the destination refuses the whole archive. Members are unpacked into a hidden folder inside
// the destination, each checked for its full length, and moved into place only when all are whole, so
// a malformed archive leaves nothing behind. 0 on success, -1 otherwise (with an error posted).
long vorlzlib_unzip(object *x, symbol *archive, symbol *destination);
