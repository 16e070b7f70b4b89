// jpatcher_describe.h: the short texts that name a patcher in menus, lists and window titles.
#pragma once

#include "patcher/model/jpatcher.h"

// A one-line description, cut to fit the buffer of that size (nothing written for size < 1): the
// empty text for a patcher in no box; "<box class> <file name>" for a box that shows the patcher
// itself; "abstraction <file name>" for an object box with a file; else "subpatcher " and the box
// text after its first space ("subpatcher mixer" for "p mixer").
void jpatcher_getdescription(_jpatcher *p, char *text, long size);
// The size of the buffer jpatcher_namestring fills.
inline constexpr long JPATCHER_NAMESTRING_SIZE = 512;
// The name shown for the patcher, cut to JPATCHER_NAMESTRING_SIZE bytes with its terminator: the
// file name without a patcher file suffix, else the title, else "patcher".
void jpatcher_namestring(_jpatcher *p, char *text);
// The title when it is not empty (*explicit_title 1), else the name, else the empty symbol (0).
symbol *jpatcher_get_windowtitle(_jpatcher *p, long *explicit_title);
