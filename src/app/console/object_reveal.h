// object_reveal.h: showing the object behind a console line: finding or opening the view of its
// patcher, highlighting, selecting and inspecting it there, the obtrusive errors shown in a patcher's
// message bar, and a row's reveal and select. All on the main thread.
#pragma once

#include <cstdarg>

#include "app/console/postqueue.h"
#include "vorl/base.h"
#include "vorl/objectlist.h"
#include "vorl/post.h"

// The patcher holding an object: its "#P", else (for a box) that of the object in the box; null for an
// invalid object or none.
object *object_patcher(object *x);

// The patcher view that shows the object's patcher, or null; with bringtofront a view is found or
// opened and brought forward.
object *object_reveal(object *x, long bringtofront);
// Reveals the first object's patcher and highlights the objects (at most 256) in its view.
void object_show(long count, object **objects, symbol *label);
// Reveals the patcher of an object list's first object and highlights the list's objects there, as the
// inspector's "reveal" shows its selection.
void objectlist_show(objectlist *x);
// Reveals the object's patcher and selects its box, unlocking the view.
void object_select(void *ignored, object *x);
// Highlights the objects (at most 256) when the first object's patcher has a view; opens nothing.
void object_show_ifvisible(long count, object **objects, void *value);
// Reveals the first object and shows the boxes of those that have one in the inspector.
void object_inspect(long count, object **objects);

// An error shown in the message bar of the object's patcher (and posted); a plain error of the object
// when it has no patcher.
void object_error_obtrusive(object *x, const char *format, ...) VORL_POST_FORMAT(2, 3);
void object_error_obtrusive_va(object *x, const char *format, va_list args) VORL_POST_FORMAT(2, 0);

// Shows the object's output in the console of its window's sidebar, when a view offers one.
void vorlwindow_showoutput(object *x);

// A row's reveal (its source shown and tinged with the row's text) and select.
void postrow_reveal(const Postrow *row);
void postrow_select(const Postrow *row);
