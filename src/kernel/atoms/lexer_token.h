// lexer_token.h: what the two lexers share: white space, the token buffer, the one-character
// separator atoms and the typing of a finished token (dollar arguments, numbers, symbols).
#pragma once

#include <cstddef>
#include <string_view>

#include "kernel/atoms/atomtext.h"

namespace vorl {

inline bool is_lex_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The caller's token buffer. Characters past 32767 are dropped: a lexer that must split a token there
// asks full() first.
class TokenBuffer {
public:
    explicit TokenBuffer(char *data) : data_(data) {}

    bool full() const { return size_ == kAtomTextMax; }
    std::size_t size() const { return size_; }
    char *data() { return data_; }
    void push(char c)
    {
        if (size_ < kAtomTextMax)
            data_[size_++] = c;
    }
    // Zero-terminates the token and answers it.
    std::string_view finish()
    {
        data_[size_] = '\0';
        return {data_, size_};
    }

private:
    char *data_;
    std::size_t size_ = 0;
};

// Where the next token starts: the first character at or after pos that is not white space, or length.
long skip_lex_space(const char *text, long pos, long length);

// The start both lexers share: checks the arguments, empties the token and skips white space. Answers
// where the token starts, or -1 when there is nothing to read (*pos then at the end of the text).
long begin_token(char *token, char **text, long *pos, long length, const atom *a);

// When c is a semicolon or comma that separates, fills the atom and the token with it and answers true.
bool read_separator(char c, bool commas_separate, bool semicolons_separate, char *token, atom *a);

// Types a finished token that is not quoted: false when it is empty; a dollar argument when the
// token began with an unescaped dollar sign; a long or float when it reads as one; else a symbol.
bool type_token(std::string_view token, bool began_with_dollar, atom *a);

}  // namespace vorl
