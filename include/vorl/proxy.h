/* proxy.h: proxies let an object take every message on every inlet and learn which inlet it came in
   on. Each extra inlet targets a proxy, which records its number while it passes the message to the
   owner's ordinary methods.
   Implemented by the kernel layer. */
#ifndef VORL_PROXY_H
#define VORL_PROXY_H

#include "vorl/inlet.h"

VORL_BEGIN_C

/* A proxy for inlet number n of owner, with a new untyped inlet at the head of the owner's chain, at
   its end, or right after another proxy's inlet (at the head when that is null). While a message
   passes, *stuffloc (when given) holds n. */
void *proxy_new(void *owner, int64_t n, int64_t *stuffloc);
void *proxy_append(void *owner, int64_t n, int64_t *stuffloc);
void *proxy_insert(void *owner, int64_t n, int64_t *stuffloc, void *previous);
/* A proxy for an existing inlet (or none), which then targets the proxy. */
void *proxy_new_forinlet(void *owner, int64_t n, int64_t *stuffloc, inlet *in);
/* Gives the former inlet back to the owner, takes the new one; answers the former. */
inlet *proxy_setinletptr(void *proxy, inlet *in);
inlet *proxy_getinletptr(void *proxy);
/* Deletes the proxy's inlet, then the proxy. */
void proxy_delete(void *proxy);
/* The number of the proxy through which the message being handled on this thread reached owner; 0
   when none of its proxies is passing one. */
int64_t proxy_getinlet(object *owner);

VORL_END_C

#endif
