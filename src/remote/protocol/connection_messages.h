// connection_messages.h: the messages every connection class of the remote layer answers, so that
// the server and the client calls can drive any of them by name alone.
#pragma once

#include "vorl/class.h"
#include "vorl/object.h"

namespace vorl::remote {

struct connection_methods {
    method connect;
    method disconnect;
    method startlistening;  // takes the whole message as atoms
    method stoplistening;
    method isconnected;
    method write;
    method read;
    method readline;
    method waitforclientdisconnect;
};

void add_connection_messages(vorlclass *c, const connection_methods &methods);

// Adds each method of the table under its name, not callable from a patcher.
struct named_method {
    method fn;
    const char *name;
};
template <size_t Count>
void add_direct_methods(vorlclass *c, const named_method (&methods)[Count])
{
    for (const named_method &m : methods)
        class_addmethod(c, m.fn, m.name, AT_DIRECT, 0);
}

}  // namespace vorl::remote
