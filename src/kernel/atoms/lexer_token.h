// lexer_token.h: what the two lexers share: white space, the token buffer, the one-character
// separator atoms and the typing of a finished token (dollar arguments, numbers, symbols).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "kernel/atoms/atomtext.h"
#include "kernel/base/tls_model.h"
#include "vorl/symbol.h"

namespace vorl {

inline bool is_lex_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The token being read. It is gathered in the caller's buffer, where characters past 32767 are dropped:
// a lexer that must split a token there asks full() first. A growing token (the long-token flag) is
// gathered in a block of its own that starts at 32768 bytes and doubles whenever it fills, so it has no
// limit; finish() then copies its first 32767 characters into the caller's buffer. A block that cannot
// be had or grow (the allocator reports it) leaves the token to the caller's buffer or full there.
class TokenBuffer {
public:
    explicit TokenBuffer(char *data, bool growing = false);
    ~TokenBuffer();
    TokenBuffer(const TokenBuffer &) = delete;
    TokenBuffer &operator=(const TokenBuffer &) = delete;

    bool full() { return size_ + 1 >= capacity_ && !grow(); }
    std::size_t size() const { return size_; }
    char *data() { return data_; }
    void push(char c)
    {
        if (!full())
            data_[size_++] = c;
    }
    // Zero-terminates the token and answers the whole of it (the caller's buffer holds its start).
    std::string_view finish();

private:
    // Doubles the growing block; false for the caller's buffer or when the block cannot grow.
    bool grow();

    char *caller_;
    char *block_ = nullptr;  // the growing block, or null
    char *data_;             // where the token is gathered: the growing block or the caller's buffer
    std::size_t capacity_ = kAtomTextSize;
    std::size_t size_ = 0;
};

// These three run for every token: inline, so that a token costs no calls before its own reading.

// Where the next token starts: the first character at or after pos that is not white space, or length.
inline long skip_lex_space(const char *text, long pos, long length)
{
    while (pos < length && is_lex_space(text[pos]))
        ++pos;
    return pos;
}

// The start both lexers share: checks the arguments, empties the token and skips white space. Answers
// where the token starts, or -1 when there is nothing to read (*pos then at the end of the text).
inline long begin_token(char *token, char **text, long *pos, long length, const atom *a)
{
    if (!token || !text || !*text || !pos || !a)
        return -1;
    token[0] = '\0';
    const long p = skip_lex_space(*text, *pos, length);
    if (p < length)
        return p;
    *pos = p;
    return -1;
}

// When c is a semicolon or comma that separates, fills the atom and the token with it and answers true.
inline bool read_separator(char c, bool commas_separate, bool semicolons_separate, char *token, atom *a)
{
    if (c == ';' && semicolons_separate)
        a->type = AT_SEMICOLON;
    else if (c == ',' && commas_separate)
        a->type = AT_COMMA;
    else
        return false;
    a->value.longval = 0;
    token[0] = c;
    token[1] = '\0';
    return true;
}

// The longest token whose symbol is remembered by its key: its size and bytes, read as at most two words.
inline constexpr std::size_t kShortToken = 15;
struct TokenKey {
    uint64_t first;
    uint64_t last;
    uint64_t size;
};

// The key of a token of at most kShortToken bytes: two loads that overlap in the middle cover every
// byte of it, and never read past it. Inline, with the lookup below, since a lexer asks it of most words.
inline TokenKey token_key(const char *text, std::size_t size)
{
    const auto load = [text]<typename Word>(Word, std::size_t at) {
        Word word;
        std::memcpy(&word, text + at, sizeof word);
        return static_cast<uint64_t>(word);
    };
    if (size >= 8)
        return {load(uint64_t{}, 0), load(uint64_t{}, size - 8), size};
    if (size >= 4)
        return {load(uint32_t{}, 0), load(uint32_t{}, size - 4), size};
    if (size == 0)
        return {0, 0, 0};
    const auto byte = [text](std::size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(text[i])); };
    return {byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16, 0, size};
}

// Message text repeats its words, and symbols are never freed, so a symbol remembered by its text
// stays the one gensym gives. Each thread remembers the symbols of the texts it read last, in the slot
// of a hash of their keys.
struct RecentSymbol {
    TokenKey key;
    symbol *sym;
};
extern constinit thread_local std::array<RecentSymbol, 256> t_recent_symbols VORL_FAST_TLS;

inline RecentSymbol &recent_symbol_slot(const TokenKey &key)
{
    const uint64_t mixed = (key.first ^ (key.last + key.size) * 0x9E3779B97F4A7C15ULL) * 0xBF58476D1CE4E5B9ULL;
    return t_recent_symbols[mixed >> 56];
}

// The symbol this thread remembers for the key of a token that does not begin with a hyphen, or null:
// a lexer that finds it needs no copy of the token to intern.
inline symbol *remembered_symbol(const TokenKey &key)
{
    const RecentSymbol &slot = recent_symbol_slot(key);
    const bool same = slot.key.first == key.first && slot.key.last == key.last && slot.key.size == key.size;
    return same ? slot.sym : nullptr;
}

// The symbol of a zero-terminated token of at most kShortToken bytes, as gensym gives it, remembered.
symbol *token_symbol(std::string_view token, const TokenKey &key);
// The symbol of a zero-terminated text as gensym gives it: remembered as the lexers remember tokens
// when it is that short, since texts read from documents repeat as much as tokens do.
inline symbol *recent_symbol(std::string_view text)
{
    return text.size() <= kShortToken ? token_symbol(text, token_key(text.data(), text.size())) : gensym(text.data());
}

// Puts the text of a finished token (zero-terminated, not empty) in the atom: a "string" object holding
// it when as_string (the long-token flag), else its symbol.
void set_text_atom(atom *a, std::string_view text, bool as_string);

// Types a finished token that is not quoted: false when it is empty; a dollar argument when the
// token began with an unescaped dollar sign; a long or float when it reads as one; else its text as
// set_text_atom puts it.
bool type_token(std::string_view token, bool began_with_dollar, bool as_string, atom *a);

}  // namespace vorl
