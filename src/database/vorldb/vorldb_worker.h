// vorldb_worker.h: the queue of folders the file database indexes in the background and its worker thread.
#pragma once

#include "database/vorldb/vorldb_index.h"

namespace vorl::database {

// Queues a copy of the request (and, when it asks, one for every folder below it) and sets the worker's
// qelem; nothing when the database is not writable. The current project, when there is one, becomes
// the request's project. Answers 0.
long vorldb_addfolder_ext(const folder_request &request);
// Queues a package whose placeholder objects the next worker run makes present again.
void vorldb_addpackage(symbol *name);
// Indexes the queued folders, each in a transaction of its own: 1 when there were any.
long vorldb_addfolder_thread();
// Sets the worker going (once the database is ready) for work queued elsewhere; whether it is asked to stop.
void vorldb_worker_wake();
bool vorldb_worker_stopping();
// Shut-down: stops and joins the worker and empties the queue.
void vorldb_worker_stop();

}  // namespace vorl::database

// Queues the folder alone. The operation the path code reaches through its table.
long vorldb_addfolder(short path);
