// vorlwindow.h: the console model, class "vorlwindow": the rows posted from any thread, handed over
// through its post queue and taken on the main thread in slices, merged where a post asks for it, and
// the questions the console's viewers ask of them. One global console, made by the first post or at the
// patcher set-up, is bound to "__vorlwindow__"; viewer boxes may make private ones.
#pragma once

#include <span>

#include "app/console/postqueue.h"
#include "vorl/base.h"

struct t_vorlwindow;

// Registers the console class and makes the global console; when the global console exists, only
// registers it if that failed when it was made (a post before the object layer's start). Safe from any
// thread, since the first post of a process may come from any.
void vorlwindow_initclass();
// The global console, made when missing; null after the shut-down until the next start-up.
t_vorlwindow *vorlwindow_global();
// Frees the global console and forgets it; start-up makes the next.
void vorlwindow_shutdown();

// A new console, registered in "nobox" under a unique name, and its freeing: the rows still queued
// and those shown go with it.
t_vorlwindow *vorlwindow_new();
void vorlwindow_free(t_vorlwindow *x);

// Any thread: the line becomes a row of the console and waits in its queue for the main thread. Kind 4
// asks its object "info" for the real source and a badge and is a post of that source. When the queue
// is full the row is lost, counted, and the first loss of a burst shows one notice on its object.
void vorlwindow_poststring(t_vorlwindow *x, object *source, long kind, long flags, const char *text);

// Main thread: merges and appends dequeued rows (see vorlwindow_drain.cpp); true when anything changed.
bool vorlwindow_addrows(t_vorlwindow *x, std::span<PostrowPtr> rows);
// Main thread, the function of the console's qelem: takes one slice of the queued rows, tells the
// viewers "add" when they changed, and sets the qelem again while rows wait.
void vorlwindow_drain(t_vorlwindow *x);

// The text export: each row as "name: text" (the text alone without a name) and a line feed.
std::string vorlwindow_gettext(std::span<Postrow *const> rows);
// Removes each listed row (its first match) and tells the viewers "clear".
void vorlwindow_delete(t_vorlwindow *x, std::span<Postrow *const> rows);

// The console's rows, in order (main thread), its queue, and the rows its full queue lost.
std::span<const PostrowPtr> vorlwindow_rows(t_vorlwindow *x);
Postqueue &vorlwindow_queue(t_vorlwindow *x);
long vorlwindow_dropped(t_vorlwindow *x);

namespace vorl::console {

// Rows taken from the queue per run of the drain: at least kDequeueSize, as the preferences set it.
inline constexpr int kDequeueSize = 128;
int dequeue_size();
void set_dequeue_size(int size);

}  // namespace vorl::console
