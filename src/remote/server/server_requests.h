// server_requests.h: what the server executes: one context (class "vorlservercontext") per request,
// whose six messages are the requests, each writing its response on the context's connection; the
// table of served objects (entries of class "serverobject" by id); and the current context, through
// which a method run for a request reads the request's content.
#pragma once

#include <cstdint>

#include "vorl/atom.h"
#include "vorl/object.h"

struct _vorlservercontext;

namespace vorl::remote {

void servercontext_initclasses();

// A context that owns the connection, the atoms and the content (connection thread).
_vorlservercontext *servercontext_new(object *connection, symbol *selector, long count, atom *atoms, int64_t flags,
                                      long contentlength, char *content);
int64_t servercontext_flags(_vorlservercontext *context);
// Executes the request and marks the context done (main thread).
void servercontext_execute(_vorlservercontext *context);
// Marks the context done without executing it (the server ends).
void servercontext_abandon(_vorlservercontext *context);
// Waits until the context was executed (connection thread).
void servercontext_wait(_vorlservercontext *context);
// Frees the context and its connection on the main thread.
void servercontext_release(_vorlservercontext *context);

}  // namespace vorl::remote
