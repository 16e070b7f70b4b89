// debugstr.h: the debugger-string call: hands a short diagnostic text to whoever watches the
// process. Here that is standard error.
#pragma once

namespace vorl::platform {

// Writes the length-prefixed text (a length byte, then that many characters) to standard error as
// one line.
void DebugStr(const unsigned char *text);

}  // namespace vorl::platform
