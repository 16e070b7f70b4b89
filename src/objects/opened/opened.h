// opened.h: the open handlers: code that takes documents of a type nobody else opens (an editor of
// its own, a viewer) registers here, and the document dispatchers offer such files to them.
#pragma once

#include <cstdint>

// A handler answers non-zero when it took the file.
using opened_handler = long (*)(const char *name, short path, uint32_t type);

// Registers the handler for files of the type (0: every type), after the ones already there.
void opened_register(uint32_t type, opened_handler handler);
// Removes every registration of the handler.
void opened_unregister(opened_handler handler);
// Offers the file to the handlers of its type, then to those of every type, in order of registration,
// until one takes it: 1 when one did, else 0.
long opened_load(const char *name, short path, uint32_t type);
