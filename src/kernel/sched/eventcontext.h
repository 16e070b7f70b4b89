// eventcontext.h (kernel): the pool of context records and the internal half of closing.
#pragma once

#include "vorl/atom.h"
#include "vorl/eventcontext.h"

inline constexpr int EVENTCONTEXT_POOLSIZE = 256;
extern eventcontext g_eventcontextpool[EVENTCONTEXT_POOLSIZE];

// Clears the pool; the core initialisation does it before the first context is opened.
void eventcontext_startup();

// Closes a context: the thread's current context becomes its previous one (null: the stack is
// emptied); a pool record goes back to the pool, an allocated one is freed.
void eventcontext_end_imp(eventcontext *context);

// The box class "eventreporter", which outputs what started the work it is sent in; registered in
// "box" by the core initialisation (later calls do nothing).
struct eventreporter;
void eventreporter_init();
eventreporter *eventreporter_new(symbol *s, long argc, atom *argv);
// Outputs "event" with the current context's kind name, variant name, value, object class name, top
// patcher's file name and project name ("<none>" where there is nothing to name).
void eventreporter_anything(eventreporter *x, symbol *s, long argc, atom *argv);
// Posts the calling thread's contexts from the innermost outward.
void eventreporter_printeventstack(eventreporter *x);
// The names the reporter gives a kind and a variant.
symbol *eventcontext_kindname(int64_t kind);
symbol *eventcontext_variantname(int64_t variant);

// The process's one event notifier, bound as the thing of "##eventnotifier##", to which key handling
// and MIDI mapping send notifications. 1 when it exists and is bound (made now when missing), 0 when
// its class cannot be made or an instance exists without the binding.
long global_eventnotifier_init();
object *global_eventnotifier_new();
void global_eventnotifier_free(object *x);
