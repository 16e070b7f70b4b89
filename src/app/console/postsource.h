// postsource.h: the objects that posted, as the console's rows refer to them. A posting thread may not
// read an object once it could be freed, nor attach to it (the audio thread posts too), so a row carries
// a shared record of its source: made on the posting thread, told by the kernel when its object is
// freed, and attached to by a weak pointer only on the main thread, when the console takes the row.
// A freed object's address that a new object takes gets a new record, so it is never mistaken for it.
#pragma once

#include <atomic>
#include <cstdint>

#include "vorl/base.h"

typedef struct weakptr weakptr;

struct Postsource {
    std::atomic<int32_t> refs{1};
    std::atomic<bool> freed{false};  // its object went before the console attached, or since
    object *const posted;            // identity only: read as an object only while attached

    // Main thread only, once the console has taken one of the source's rows.
    bool settled = false;     // attaching was tried
    weakptr *weak = nullptr;  // the console's attachment; null when it failed
    symbol *classname = nullptr;  // its class name, after it redirected itself through "postreference"
    object *device = nullptr;     // the plug-in device holding its patcher, not owned
    symbol *devicename = nullptr;
    long rows = 0;                // rows of the global console it has

    explicit Postsource(object *x) : posted(x) {}
};

namespace vorl::console {

// The object a source names itself by: what it answers to "postreference", else itself.
object *postreference_of(object *x);

// Any thread: the record of a valid object that posts, with one more reference; null when the kernel
// cannot tell the console of the object's end (an object without an extension store), so that its rows
// keep no source.
Postsource *postsource_of(object *x);
void postsource_retain(Postsource *s);
// Drops a reference; the last one, always on the main thread, lets the weak pointer go.
void postsource_release(Postsource *s);

// Any thread, from the kernel's freeing of an object that posted: its record stops standing for it.
void postsource_purge(object *x);

// Main thread: attaches to the source when that was not tried yet, and answers the object while it
// lives (the row's "valid source"), or null.
object *postsource_settle(Postsource *s);
// Main thread: the object while the console is attached to it and it lives, or null.
object *postsource_object(const Postsource *s);
// Main thread: releases the records of objects freed since the last call.
void postsource_collect();

}  // namespace vorl::console
