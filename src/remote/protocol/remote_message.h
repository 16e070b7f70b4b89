// remote_message.h: the remote layer's switch of its diagnostic log, which the global object's
// "debugipc" message turns on and off (the framing and the log themselves are exported in vorl/remote.h).
#pragma once

namespace vorl::remote {

void set_remote_log(bool on);
bool remote_log_on();
// Whether the layer runs in the hosted edition: its log lines begin with "DLL" then, else "VORL".
void set_remote_log_hosted(bool hosted);

}  // namespace vorl::remote
