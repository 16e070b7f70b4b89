// quorvel.h: the OSCQuery server (class "quorvel" in "nobox", made with its port): HTTP GET on the port,
// answered with the JSON of what every registered source (the table bound to "###OSCQuery_sources###")
// puts under the request's path through its "oscquery" message. It binds the address the UDP receivers
// bind (127.0.0.1 unless the user widens it), takes GET requests of at most 8 KiB, and builds each answer
// on the main thread; "port" reads 0 when the port could not be had. "oscqueryenable" 1 starts serving,
// 0 stops.
#pragma once

#include "vorl/object.h"

void quorvel_initclass();
