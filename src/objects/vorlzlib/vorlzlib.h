// vorlzlib.h: the zip object "vorlzlib", a built-in class, which the files layer makes by class name to
// unpack archives stored in collectives and the projects make to archive and unpack projects: it reads
// and writes archives through the toolkit, which those layers do not link.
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

// "vorlzip": packs the folder at the absolute path (under its own name; symbolic links left out) into
// the archive at the absolute path, written beside it and renamed into place. 0, or -1 (posted).
long vorlzlib_vorlzip(object *x, symbol *folder, symbol *archive);
long vorlzlib_zip(object *x, symbol *folder, symbol *archive, long level);
// "unvorlzip": unpacks the archive into a fresh folder inside the absolute destination (made when
// missing), checked as "unzip" checks and refused, with nothing left, beyond 100,000 members or members
// inflating to more than 100 times the archive; then renames the result into the destination: the
// archive's one top folder, or a folder of the archive's name for loose members, "-1", "-2", ... added
// when the name is taken. The name of the project file found at its top goes to projectname
// (VORL_PATH_CHARS bytes; empty for none) and the folder's identifier to projectfolder. 0, or -1.
long vorlzlib_unvorlzip(object *x, symbol *archive, symbol *destination, char *projectname, short *projectfolder);
