// symbol_text.h: a symbol's text as it is written in messages, so that the lexer reads it back as
// the same symbol.
#pragma once

#include <string_view>

#include "kernel/atoms/atomtext.h"

namespace vorl {

// The name escaped and, when it holds a blank or reads as a number, quoted. The text is in scratch, or
// the name itself when it needs neither.
std::string_view symbol_message_text(const char *name, long print_flags, AtomText scratch);
// A dollar sign and the escaped name, never quoted; in scratch.
std::string_view dollar_symbol_message_text(const char *name, long print_flags, AtomText scratch);

}  // namespace vorl
