// message_text_target.cpp: the fuzz target of message text read into message buffers.
#include "fuzz/fuzz_support.h"
#include "vorl/object.h"

namespace vorl::fuzz {

namespace {

std::string read_as_messages(std::string text)
{
    binbuf *x = binbuf_new();
    char *chars = text.data();
    binbuf_text(x, &chars, static_cast<long>(text.size()));
    std::string read = message_text_of(x);
    freeobject(reinterpret_cast<object *>(x));
    return read;
}

}  // namespace

std::string message_text(Bytes input)
{
    kernel_up();
    return settles(read_as_messages(as_text(input)),
                   [](const std::string &text) { return std::optional(read_as_messages(text)); },
                   "message text read back");
}

}  // namespace vorl::fuzz
