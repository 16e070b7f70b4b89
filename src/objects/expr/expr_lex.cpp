// expr_lex.cpp: the lexer of expressions. Its read position lives in a reader of each build, never in
// shared state, so that expressions may be built on several threads at once.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <new>
#include <string>

#include "objects/expr/expr_build.h"
#include "vorl/post.h"

namespace vorl::expr {

namespace {

// Tokens are gathered in steps of this many.
constexpr size_t kTokenStep = 200;
// Number literals are converted from a copy of at most this many characters (the last for its end).
constexpr size_t kNumberLimit = 1024;

struct Reader {
    t_expr *x;
    const char *pos;
};

ex_ex op_token(int64_t code)
{
    ex_ex t{};
    t.op = code;
    t.ex_type = ET_OP;
    return t;
}

bool is_word_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '#' || c == '_'; }
bool is_word_char(char c) { return is_word_start(c) || std::isdigit(static_cast<unsigned char>(c)); }
bool is_hex_letter(char c) { return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int hex_value(char c)
{
    if (std::isdigit(static_cast<unsigned char>(c)))
        return c - '0';
    return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

// The number at the read position (a digit or a point): false after reporting.
bool atoif(Reader &r, ex_ex &token)
{
    const char *start = r.pos;
    const auto syntax_error = [&] {
        object_error(&r.x->ob, "expr: syntax error %s", start);
        return false;
    };
    if (start[0] == '0' && (start[1] == 'x' || start[1] == 'X')) {
        uint64_t value = 0;
        const char *p = start + 2;
        for (; std::isxdigit(static_cast<unsigned char>(*p)); ++p)
            value = value * 16 + static_cast<uint64_t>(hex_value(*p));
        if (*p == '.')
            return syntax_error();
        r.pos = p;
        token.v_int = static_cast<int64_t>(value);
        token.ex_type = ET_INT;
        return true;
    }
    uint64_t value = 0;
    bool point = false;
    const char *p = start;
    for (;; ++p) {
        if (std::isdigit(static_cast<unsigned char>(*p))) {
            value = value * 10 + static_cast<uint64_t>(*p - '0');
        } else if (*p == '.') {
            if (point)
                return syntax_error();
            point = true;
        } else if (is_hex_letter(*p)) {
            return syntax_error();
        } else {
            break;
        }
    }
    const auto length = static_cast<size_t>(p - start);
    if (length >= kNumberLimit)
        return syntax_error();
    r.pos = p;
    if (!point) {
        token.v_int = static_cast<int64_t>(value);
        token.ex_type = ET_INT;
        return true;
    }
    double f = 0;
    if (length > 1)  // a lone point is 0
        std::from_chars(start, p, f);
    token.v_flt = f;
    token.ex_type = ET_FLT;
    return true;
}

// An inlet reference after its "$": false after reporting.
bool inlet_reference(Reader &r, ex_ex &token)
{
    const char *dollar = r.pos - 1;
    int64_t kind = 0;
    switch (*r.pos) {
    case 'i': case 'I': kind = ET_II; break;
    case 'f': case 'F': kind = ET_FI; break;
    case 's': case 'S': kind = ET_SI; break;
    case '~': kind = ET_VI; break;
    default:
        object_error(&r.x->ob, "syntax error %s", dollar);
        return false;
    }
    const char *number = r.pos + 1;
    const char *p = number;
    int64_t n = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
        n = std::min<int64_t>(n * 10 + (*p - '0'), kSlots + 1);
    if (p == number || *p == '.') {
        object_error(&r.x->ob, "syntax error %s", dollar);
        return false;
    }
    if (n < 1 || n > kSlots) {
        object_error(&r.x->ob, "inlet out of range: %s", number);
        return false;
    }
    ex_ex &slot = r.x->slots[n - 1];
    if (slot.ex_type && slot.ex_type != kind) {
        object_error(&r.x->ob, "inlets can only have one type: %s", number);
        return false;
    }
    slot.ex_type = kind;
    r.pos = p;
    token.v_int = n - 1;
    token.ex_type = kind;
    return true;
}

bool getoken(Reader &r, ex_ex &token);

// A quoted symbol after its opening quote: false after reporting.
bool quoted_symbol(Reader &r, ex_ex &token)
{
    const char *quote = r.pos - 1;
    while (*r.pos == ' ' || *r.pos == '\t')
        ++r.pos;
    if (*r.pos == '"') {
        object_error(&r.x->ob, "empty symbol: %s", quote);
        return false;
    }
    ex_ex inner{};
    if (!getoken(r, inner))
        return false;
    if (inner.ex_type == ET_STR) {
        token.v_sym = inner.v_sym;
        token.ex_type = ET_SYM;
    } else if (inner.ex_type == ET_SI) {
        token.v_int = inner.v_int;
        token.ex_type = ET_VSYM;
    } else {
        object_error(&r.x->ob, "bad symbol name: %s", quote);
        return false;
    }
    while (*r.pos == ' ' || *r.pos == '\t')
        ++r.pos;
    if (*r.pos != '"') {
        object_error(&r.x->ob, "missing '\"'");
        return false;
    }
    ++r.pos;
    return true;
}

// One token from the read position: false after reporting.
bool getoken(Reader &r, ex_ex &token)
{
    while (*r.pos == ' ' || *r.pos == '\t')
        ++r.pos;
    const char c = *r.pos;
    if (!c) {
        token = ex_ex{};
        return true;
    }
    const char next = r.pos[1];
    const auto one = [&](int64_t code) {
        ++r.pos;
        token = op_token(code);
        return true;
    };
    const auto two = [&](int64_t code) {
        r.pos += 2;
        token = op_token(code);
        return true;
    };
    switch (c) {
    case '+': return one(OP_ADD);
    case '-': return one(OP_SUB);
    case '*': return one(OP_MUL);
    case '/': return one(OP_DIV);
    case '%': return one(OP_MOD);
    case '^': return one(OP_XOR);
    case '~': return one(OP_NEG);
    case ',': return one(OP_COMMA);
    case '(': return one(OP_LP);
    case ')': return one(OP_RP);
    case '[': return one(OP_LB);
    case ']': return one(OP_RB);
    case '!': return next == '=' ? two(OP_NE) : one(OP_NOT);
    case '&': return next == '&' ? two(OP_LAND) : one(OP_AND);
    case '|': return next == '|' ? two(OP_LOR) : one(OP_OR);
    case '<': return next == '=' ? two(OP_LE) : next == '<' ? two(OP_SL) : one(OP_LT);
    case '>': return next == '=' ? two(OP_GE) : next == '>' ? two(OP_SR) : one(OP_GT);
    case '=':
        if (next == '=')
            return two(OP_EQ);
        object_error(&r.x->ob, " =");
        return false;
    case ';':
        object_error(&r.x->ob, "expr: ';' not implemented\n");
        return false;
    case '$':
        ++r.pos;
        return inlet_reference(r, token);
    case '"':
        ++r.pos;
        return quoted_symbol(r, token);
    default: break;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.')
        return atoif(r, token);
    if (is_word_start(c)) {
        const char *start = r.pos;
        while (is_word_char(*r.pos))
            ++r.pos;
        token.v_sym = gensym(std::string(start, r.pos).c_str());
        token.ex_type = ET_STR;
        return true;
    }
    object_error(&r.x->ob, "syntax error %s", r.pos);
    return false;
}

}  // namespace

bool ex_lex(t_expr *x, const char *text, std::vector<ex_ex> &tokens)
{
    Reader reader{x, text};
    tokens.clear();
    try {
        for (;;) {
            if (tokens.size() == tokens.capacity())
                tokens.reserve(tokens.capacity() + kTokenStep);
            ex_ex token{};
            if (!getoken(reader, token))
                return false;
            tokens.push_back(token);
            if (token.ex_type == ET_END)
                return true;
        }
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "out of memory");
        return false;
    }
}

}  // namespace vorl::expr
