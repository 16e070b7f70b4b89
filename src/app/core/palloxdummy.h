// palloxdummy.h: the placeholder bound to "pallox" and "plq" until the video extension runs: the first
// message sent to it loads the extension (the external "plq.matrix" binds its own object to "pallox")
// and is passed on to it, as are later ones.
#pragma once

#include <cstdint>

#include "vorl/object.h"

struct t_palloxdummy {
    object ob;
    int64_t started;  // the extension answered once
};

// Registers the class "palloxdummy" in "nobox".
void palloxdummy_initclass();
// The object bound to "pallox" when there is one, else a new placeholder.
void *palloxdummy_new();
