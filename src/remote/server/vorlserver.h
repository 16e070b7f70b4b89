// vorlserver.h: the remote object server of this process (class "vorlserver"): it listens on the
// socket named after the process id, reads one request per connection on the connection's thread and
// executes it on the main thread, through the pending list and its service qelem, or from a main-thread
// read that waits for a response of its own (vorlremote_readmessage).
#pragma once

namespace vorl::remote {

// Registers the server's classes, makes the server and asks it (on the main thread) to listen; once.
void vorlserver_start();
// Whether this process serves.
bool vorlserver_running();

}  // namespace vorl::remote
