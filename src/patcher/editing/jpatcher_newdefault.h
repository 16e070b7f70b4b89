// jpatcher_newdefault.h: File > New Patcher's patcher: the default template's patcher when one is set,
// otherwise an empty untitled patcher, unlocked, shown and given its load bang.
#pragma once

#include "patcher/model/jpatcher.h"

// The new patcher, or null when none could be made.
_jpatcher *jpatcher_newdefault();

// The size of a new empty patcher: 600 by 400 until start-up files set it.
struct JpatcherDefaultSize {
    long width = 600;
    long height = 400;
};
JpatcherDefaultSize &jpatcher_defaultsize();
