// binbuf_text.cpp: message buffers from message text and back. Text that is not valid UTF-8 comes from
// older files and is read as Mac Roman.
#include <array>
#include <climits>
#include <cstring>

#include "kernel/atoms/atomtext.h"
#include "kernel/buffers/binbuf_internal.h"
#include "kernel/buffers/text_handle.h"
#include "kernel/charset/charset.h"
#include "vorl/charset.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Atoms are read into batches of this many before each append.
constexpr std::size_t batch_size = 4096;

// The text to read: the caller's, or a converted copy that it frees.
class UTF8Text {
public:
    UTF8Text(char *text, long n) : text_(text), length_(n)
    {
        if (charset_isvalidutf8(text, n, nullptr))
            return;
        long converted_length = 0;
        converted_ = vorl::system::macroman_to_utf8(text, n, &converted_length);
        if (!converted_)
            return;
        text_ = converted_;
        length_ = vorl::system::utf8_valid_prefix(converted_, single_quotes_to_double(converted_length));
    }
    UTF8Text(const UTF8Text &) = delete;
    UTF8Text &operator=(const UTF8Text &) = delete;
    ~UTF8Text() { sysmem_freeptr(converted_); }

    char **text() { return &text_; }
    long length() const { return length_; }

private:
    // Replaces the curly single quotes U+2018 and U+2019 by a double quote, in place; the new length.
    long single_quotes_to_double(long n)
    {
        long out = 0;
        for (long i = 0; i < n; ++i) {
            if (i + 2 < n && converted_[i] == '\xE2' && converted_[i + 1] == '\x80' &&
                (converted_[i + 2] == '\x98' || converted_[i + 2] == '\x99')) {
                converted_[out++] = '"';
                i += 2;
            } else {
                converted_[out++] = converted_[i];
            }
        }
        return out;
    }

    char *text_;
    long length_;
    char *converted_ = nullptr;
};

long text_length(const char *text, long n) { return n >= 0 ? n : static_cast<long>(strnlen(text, INT_MAX)); }

// Appends the atoms of the text in batches; with plain_separators commas and semicolons are appended as
// the symbols "," and ";". 0, or 1 after a failed append (the buffer is then emptied).
long read_text(binbuf *x, char **text, long n, bool plain_separators)
{
    if (!x || !text || !*text)
        return 0;
    UTF8Text source(*text, text_length(*text, n));
    std::array<char, vorl::kAtomTextSize> token;
    std::array<atom, batch_size> batch;
    long pos = 0;
    bool more = true;
    while (more) {
        std::size_t count = 0;
        while (count < batch_size && (more = readatom(token.data(), source.text(), &pos, source.length(), &batch[count]))) {
            atom &a = batch[count++];
            if (plain_separators && (a.type == AT_COMMA || a.type == AT_SEMICOLON))
                atom_setsym(&a, gensym(a.type == AT_COMMA ? "," : ";"));
        }
        if (count && binbuf_insq(x, static_cast<short>(count), batch.data(), 1, 1)) {
            binbuf_clear(x);
            return 1;
        }
    }
    return 0;
}

}  // namespace

long binbuf_text(binbuf *x, char **text, long n)
{
    if (!x)
        return 1;
    binbuf_clear(x);
    vorl::buffers::set_binbuf_error(false);
    return read_text(x, text, n, false);
}

long binbuf_addtext(binbuf *x, char **text, long n) { return x ? read_text(x, text, n, true) : 1; }

long binbuf_totext(binbuf *x, char ***h, long *size)
{
    if (!x || !h || !size)
        return 1;
    if (!x->count) {
        *size = 0;
        return 0;
    }
    const long was_locked = sysmem_lockhandle(x->storage, 1);
    vorl::buffers::BinbufReader reader{x};
    const long result = vorl::buffers::atoms_to_handle([&](atom &a) { return reader.next(a); }, h, size, 0, 0);
    sysmem_lockhandle(x->storage, was_locked);
    return result;
}
