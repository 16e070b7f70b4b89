// ipcwrapper.h: a client of an inter-process connection to a port on this machine (class "ipcwrapper"
// in "nobox", made with its owner and the port), driven by message from code: "connect",
// "sendmessage" (text: sent with its zero byte as one message, after connecting again when the
// connection was lost; dropped when that fails) and "disconnect". Each message received reaches the
// owner on the main thread as "handlemessage" with the wrapper, the bytes and their number.
#pragma once

#include "vorl/object.h"

namespace vorl::remote {
class WrapperInterprocessConnection;
}

struct _ipcwrapper {
    object ob;
    vorl::remote::WrapperInterprocessConnection *connection;
};

void ipcwrapper_initclass();
