/* jwind.h: the application's document windows, each behind a window object of the class "jwind"
   ("nobox"), and the names of documents that have none yet. The window list follows the toolkit's
   top-level windows, back first; a window that is not a document window counts but has no window
   object. Main thread only.
   Implemented by the views layer. */
#ifndef VORL_JWIND_H
#define VORL_JWIND_H

#include "vorl/base.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

VORL_BEGIN_C

/* The number of top-level windows of every kind, and the window object of the one at an index (null
   for a window without one or an index out of range). */
long jwind_getcount(void);
object *jwind_getat(long index);
/* The window object of the active top-level window, or null. */
object *jwind_getactive(void);
/* The window objects of the front-most and back-most windows in the system's order, or null. */
object *jwind_gettopwindow(void);
object *jwind_getbottomwindow(void);
/* The window object of the window behind (in front of) the given one, or null at the end. */
object *jwind_getnext(object *window);
object *jwind_getprev(object *window);
/* 0 while any window shows full screen, else 1. */
long jwind_canfullscreen(void);
/* Clears the global object's "activewindow" and "activenonfloatingwindow" where they hold window. */
void jwind_checkactive(object *window);
/* Closes every window, those with a close button first: 0, or -1 at the first that refuses. */
long jwind_closeall(void);
/* Calls fn(owner, arg, window object) for every window object with an owner, the last top-level
   window first, until fn answers non-zero; answers that answer (0 when none did). */
long jwind_iterate(long (*fn)(object *owner, void *arg, object *window), void *arg);
/* The window object whose native window is handle, or null. */
object *jwind_withnativehandle(void *handle);
/* 1 while a modal component is open. */
long jwind_anymodalwindowsactive(void);
/* Sends "refreshscrollbarmode", and "processactive" with the flag, to every window object's owner. */
void jwind_refreshscrollbarmode(void);
void jwind_notifyprocessactive(long active);
/* Brings every window back onto the main display, cascading from 100, 100. */
void jwind_moveallwindowstomaindisplay(void);

/* "Untitled" followed by the next number of the one count of untitled documents (from 1). */
symbol *jwind_nextuntitled(void);
/* A restored document named with number n: later names start above it. */
void jwind_setuntitlednum_inuse(long n);
/* "Untitled". */
const char *jwind_getuntitledprefix(void);

VORL_END_C

#endif
