// buffer_message.h: a message buffer as the text of its message, for tests that compare what a box text
// or a rewritten message became with what they expect.
#pragma once

#include <string>

#include "vorl/binbuf.h"

namespace vorl::test {

// The message text of a buffer, its closing semicolon left out.
std::string buffer_message(binbuf *b);

}  // namespace vorl::test
