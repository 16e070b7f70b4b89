// remoteobject.h: the proxy class "remoteobject" in "nobox" (a server's socket name and the remote
// id of an object it serves) behind the exported client calls.
#pragma once

#include <cstdint>

#include "vorl/object.h"

struct _remoteobject {
    object ob;
    symbol *url;       // the server's socket name
    int64_t remoteid;  // 0: none
};

void remoteobject_initclass();
