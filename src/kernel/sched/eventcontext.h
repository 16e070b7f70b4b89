// eventcontext.h (kernel): the pool of context records and the internal half of closing.
#pragma once

#include "vorl/eventcontext.h"

inline constexpr int EVENTCONTEXT_POOLSIZE = 256;
extern eventcontext g_eventcontextpool[EVENTCONTEXT_POOLSIZE];

// Clears the pool; the core initialisation does it before the first context is opened.
void eventcontext_startup();

// Closes a context: the thread's current context becomes its previous one (null: the stack is
// emptied); a pool record goes back to the pool, an allocated one is freed.
void eventcontext_end_imp(eventcontext *context);
