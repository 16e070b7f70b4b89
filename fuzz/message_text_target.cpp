// message_text_target.cpp: the fuzz target of message text read into message buffers.
#include "fuzz/fuzz_support.h"

namespace vorl::fuzz {

std::string message_text(Bytes input)
{
    kernel_up();
    return settles(released_text(buffer_of(as_text(input))),
                   [](const std::string &text) { return std::optional(released_text(buffer_of(text))); },
                   "message text read back");
}

}  // namespace vorl::fuzz
