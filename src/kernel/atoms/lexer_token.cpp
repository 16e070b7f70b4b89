// lexer_token.cpp: the lexers' shared start of a read and the typing of tokens.
#include "kernel/atoms/lexer_token.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "kernel/atoms/atom_number.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

enum class NumberKind { none, decimal_long, hex_long, decimal_float, hex_float };

// An optional minus, then digits and at most one point; "0x" at the very start (no minus) allows the
// hexadecimal digits. There is no exponent and no plus sign. A float needs a digit: "." and "-." are
// symbols.
NumberKind number_kind(std::string_view t)
{
    std::size_t i = 0;
    bool hex = false;
    if (t[0] == '-') {
        i = 1;
    } else if (t.size() >= 2 && t[0] == '0' && t[1] == 'x') {
        hex = true;
        i = 2;
    }
    if (i == t.size())
        return NumberKind::none;
    int points = 0;
    bool digits = hex;  // the 0 of the prefix
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '.')
            ++points;
        else if (hex ? is_hex_digit(c) : is_digit(c))
            digits = true;
        else
            return NumberKind::none;
    }
    if (points > 1 || !digits)
        return NumberKind::none;
    if (points == 0)
        return hex ? NumberKind::hex_long : NumberKind::decimal_long;
    return hex ? NumberKind::hex_float : NumberKind::decimal_float;
}

void set_atom(atom *a, short type, int64_t value)
{
    a->type = type;
    a->value.longval = value;
}

void set_atom(atom *a, short type, symbol *s)
{
    a->type = type;
    a->value.sym = s;
}

}  // namespace

TokenBuffer::TokenBuffer(char *data, bool growing)
    : caller_(data), block_(growing ? static_cast<char *>(sysmem_newptr(kAtomTextSize)) : nullptr),
      data_(block_ ? block_ : data)
{
}

TokenBuffer::~TokenBuffer() { sysmem_freeptr(block_); }

bool TokenBuffer::grow()
{
    if (!block_)
        return false;
    auto *grown = static_cast<char *>(sysmem_resizeptr(block_, 2 * capacity_));
    if (!grown)
        return false;
    block_ = data_ = grown;
    capacity_ *= 2;
    return true;
}

std::string_view TokenBuffer::finish()
{
    data_[size_] = '\0';
    if (block_) {
        const std::size_t kept = std::min(size_, kAtomTextMax);
        std::memcpy(caller_, block_, kept);
        caller_[kept] = '\0';
    }
    return {data_, size_};
}

VORL_FAST_TLS constinit thread_local std::array<RecentSymbol, 256> t_recent_symbols{};

symbol *token_symbol(std::string_view token, const TokenKey &key)
{
    // Names that begin with a hyphen are left to gensym, whose patcher context may change what they mean.
    if (token.empty() || token.size() > kShortToken || token[0] == '-')
        return gensym(token.data());
    if (symbol *known = remembered_symbol(key))
        return known;
    symbol *s = gensym(token.data());
    if (s)
        recent_symbol_slot(key) = {key, s};
    return s;
}

void set_text_atom(atom *a, std::string_view text, bool as_string)
{
    // A string that cannot be made (the allocator has said so) leaves the text as a symbol.
    if (_string *x = as_string ? string_new(text.data()) : nullptr)
        atom_setobj(a, x);
    else
        set_atom(a, AT_SYMBOL, recent_symbol(text));
}

bool type_token(std::string_view token, bool began_with_dollar, bool as_string, atom *a)
{
    if (token.empty())
        return false;
    // token is zero-terminated, so its text can be interned directly.
    if (began_with_dollar && token.size() >= 2 && is_digit(token[1])) {
        if (token.size() == 2) {
            set_atom(a, AT_DOLLAR, int64_t{token[1] - '0'});
            return true;
        }
        if (token[2] < '1' || token[2] > '9') {
            set_atom(a, AT_DOLLAR_SYMBOL, gensym(token.data() + 1));
            return true;
        }
    }
    switch (number_kind(token)) {
    case NumberKind::decimal_long: set_atom(a, AT_LONG, int64_t{read_decimal_long(token)}); break;
    case NumberKind::hex_long: set_atom(a, AT_LONG, int64_t{read_hex_long(token.substr(2))}); break;
    case NumberKind::decimal_float: atom_setfloat(a, read_decimal_float(token)); break;
    case NumberKind::hex_float: atom_setfloat(a, read_hex_float(token.substr(2))); break;
    case NumberKind::none: set_text_atom(a, token, as_string); break;
    }
    return true;
}

}  // namespace vorl
