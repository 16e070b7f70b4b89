// connection_messages.cpp: the connection classes' common messages, added in one place.
#include "remote/protocol/connection_messages.h"

namespace vorl::remote {

// startlistening is added apart from the table because it is registered with AT_VARARGS, not
// AT_DIRECT. A caller that fills connection_methods by position must follow the order of its
// fields, where startlistening stands third, and not the order used here.
void add_connection_messages(vorlclass *c, const connection_methods &m)
{
    const named_method direct[] = {{m.connect, "connect"},
                                   {m.disconnect, "disconnect"},
                                   {m.stoplistening, "stoplistening"},
                                   {m.isconnected, "isconnected"},
                                   {m.write, "write"},
                                   {m.read, "read"},
                                   {m.readline, "readline"},
                                   {m.waitforclientdisconnect, "waitforclientdisconnect"}};
    add_direct_methods(c, direct);
    class_addmethod(c, m.startlistening, "startlistening", AT_VARARGS, 0);
}

}  // namespace vorl::remote
