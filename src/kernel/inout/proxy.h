// proxy.h: the proxy record and the per-thread record of the proxy a message is passing through, which
// the send loops consult around every send of an owner with proxies.
#pragma once

#include <cstdint>

#include "vorl/proxy.h"

struct proxy {
    object ob;
    int64_t *stuffloc;  // the owner's variable that holds the inlet number while a message passes
    object *owner;
    int64_t inlet_number;
    method int_fn;  // the owner's methods, looked up when the proxy was made
    method bang_fn;
    method float_fn;
    method list_fn;
    symbol *anything_map;  // the owner's method other messages go to; null: by name
    inlet *in;             // the inlet whose target the proxy is
};

namespace vorl::inout {

// The proxy passing the message being handled on this thread, and its inlet number.
extern thread_local constinit proxy *t_active_proxy;
extern thread_local constinit int64_t t_active_id;

inline bool proxy_active() { return t_active_proxy != nullptr; }

}  // namespace vorl::inout

// Makes and registers the class "proxy"; later calls do nothing.
void proxy_initclass();
// A proxy without an inlet.
proxy *proxy_construct(void *owner, int64_t n, int64_t *stuffloc);
// Around a send of an owner with proxies: a message that comes back into the owner's leftmost inlet
// during the send reads inlet 0, and the owner reads its proxy's number again afterwards.
int64_t proxy_enteroutlet_formaster(object *owner);
void proxy_exitoutlet_formaster(object *owner, int64_t saved);
