// message_text_target.cpp: the fuzz target of message text read into message buffers.
#include "fuzz/fuzz_support.h"

namespace vorl::fuzz {

std::string message_text(Bytes input)
{
    kernel_up();
    std::string text = as_text(input);
    // Appended once more, with separators as plain symbols, to a buffer that already holds it.
    binbuf *appended = buffer_of(text);
    char *chars = text.data();
    binbuf_addtext(appended, &chars, static_cast<long>(text.size()));
    released_text(appended);

    return settles(released_text(buffer_of(text)),
                   [](const std::string &t) { return std::optional(released_text(buffer_of(t))); },
                   "message text read back");
}

}  // namespace vorl::fuzz
