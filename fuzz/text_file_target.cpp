// text_file_target.cpp: the fuzz target of patcher files in the older text form, whose encoding is
// judged from their bytes.
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "vorl/object.h"

namespace vorl::fuzz {

namespace {

// The reader of text files drops a byte-order mark (U+FEFF) at a file's start, so a text that begins
// with symbols of that character would lose one in each round; the round trip starts after them.
std::string without_leading_marks(std::string text)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    std::size_t start = 0;
    while (start < text.size())
        if (text.compare(start, mark.size(), mark) == 0)
            start += mark.size();
        else if (text[start] == ' ' || text[start] == '\t' || text[start] == '\n' || text[start] == '\r')
            ++start;
        else
            break;
    return text.substr(start);
}

// The message text read into a buffer, written as a text file and read back; nothing when the file
// does not read back.
std::optional<std::string> through_a_file(std::string text)
{
    binbuf *x = buffer_of(without_leading_marks(std::move(text)));
    binbuf *again = written_and_read(x, 0);
    freeobject(reinterpret_cast<object *>(x));
    if (!again)
        return std::nullopt;
    return released_text(again);
}

}  // namespace

std::string text_file(Bytes input)
{
    kernel_up();
    const ScratchFile file(".text", input);
    binbuf *x = binbuf_new();
    const bool read = !binbuf_read(x, file.path(), 0, 0) && x->count > 0;
    const std::string text = released_text(x);
    return read ? settles(text, through_a_file, "a text file written and read back") : std::string();
}

}  // namespace vorl::fuzz
