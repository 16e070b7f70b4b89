// patcher_windows.h: the patchers the application finds through its windows: the top-level patcher a
// window already shows for a file, and the patcher of the frontmost window (else the console's).
#pragma once

#include "patcher/model/jpatcher.h"

// The first top-level window's patcher that sits in no box and was loaded from the file name (and, with
// a non-zero path id, from that folder); null when no window shows it.
_jpatcher *jpatcher_windowalreadyopen(const char *filename, short path);
// The patcher of the active window when its first view is visible; otherwise the stand-alone console is
// shown and its patcher answered (null when there is none, as under the development target).
_jpatcher *jpatcher_frontmost_or_vorlwindow();
