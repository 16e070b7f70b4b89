// jurl.h: the HTTP request object (class "jurl" in "nobox"), driven by message from code, never from a
// patcher. "dictionary" (request dictionary, address of a text pointer or null) requests what the
// dictionary describes: with a "receiver" on a worker thread, the response reaching the receiver on
// the main thread as its "receiver_method" (or "response") with the "jurl", the body's text, a hash
// table of the response headers and the status; without one, at once, the body coming back through
// the text pointer (a block the caller frees with sysmem_freeptr). One asynchronous request at a time.
#pragma once

#include "vorl/object.h"

namespace vorl::remote {
class ConnectionWorker;
}

struct _jurl {
    object ob;
    vorl::remote::ConnectionWorker *worker;  // the current or last asynchronous request, or null
};

// Registers "jurl" and "ipcwrapper" in "nobox", once.
void jurl_initclass();
