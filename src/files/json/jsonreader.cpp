// jsonreader.cpp: the class "jsonreader" and its parse: a plain text is read on the quick road
// (jsonreader_plain.cpp); any other goes one pass over the bytes, each classified and looked up in
// the transition table, with tokens gathered in one reusable buffer and containers on a stack. Both
// share the token and the making of its atoms. Every dictionary made is left in read-only (unlocked)
// mode.
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "files/json/jsonreader_internal.h"
#include "files/json/jsonreader_tables.h"
#include "files/json/json_text.h"
#include "kernel/atoms/atom_number.h"
#include "kernel/base/method_cast.h"
#include "kernel/containers/string_build.h"
#include "kernel/system/pools.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using namespace vorl::json;

namespace vorl::json {

void put_utf8(_jsonreader *x, unsigned code)
{
    char *out = x->token + x->token_length;
    if (code < 0x80) {
        out[0] = static_cast<char>(code);
        x->token_length += 1;
    } else if (code < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        x->token_length += 2;
    } else {
        out[0] = static_cast<char>(0xE0 | (code >> 12));
        out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code & 0x3F));
        x->token_length += 3;
    }
}

char escaped_char(unsigned char c)
{
    switch (c) {
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return static_cast<char>(c);  // a quote, a backslash or a slash
    }
}

// The token as text; a zero byte from a \u0000 escape ends it.
const char *token_text(_jsonreader *x)
{
    x->token[x->token_length] = '\0';
    return x->token;
}

// The atom a string value becomes: separators and dollar forms when written plainly, else a string.
atom string_value(_jsonreader *x)
{
    const char *t = token_text(x);
    atom a{};
    // Only a \u escape puts a zero byte into the token, which then ends the text.
    const std::size_t n = x->escaped ? std::strlen(t) : static_cast<std::size_t>(x->token_length);
    if (!x->escaped) {
        if (n == 1 && (t[0] == ';' || t[0] == ',')) {
            a.type = t[0] == ';' ? AT_SEMICOLON : AT_COMMA;
            return a;
        }
        if (n >= 2 && t[0] == '$' && t[1] >= '1' && t[1] <= '9') {
            if (n == 2) {
                a.type = AT_DOLLAR;
                a.value.longval = t[1] - '0';
                return a;
            }
            if (!(t[2] >= '1' && t[2] <= '9')) {
                a.type = AT_DOLLAR_SYMBOL;
                a.value.sym = gensym(t + 1);
                return a;
            }
        }
    }
    atom_setobj(&a, vorl::strings::new_of_length(t, n));
    return a;
}

// Appends the bytes to the token, growing it as needed (8 bytes stay free).
bool collect_run(_jsonreader *x, const unsigned char *from, int64_t count)
{
    int64_t capacity = x->token_capacity;
    while (capacity - x->token_length < count + 8)
        capacity *= 2;
    if (capacity != x->token_capacity) {
        auto *grown = static_cast<char *>(sysmem_resizeptr(x->token, static_cast<size_t>(capacity)));
        x->token = grown;
        if (!grown)
            return false;
        x->token_capacity = capacity;
    }
    std::memcpy(x->token + x->token_length, from, static_cast<size_t>(count));
    x->token_length += count;
    return true;
}

namespace {

// A float out of a double's range reads as "%lf" reads it, an infinity or a zero of its sign (in the C
// locale, whatever the process's). The text ends at its zero or at any byte that cannot continue it.
double out_of_range_double(const char *t)
{
    static const locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(t, nullptr, c_locale);
}

}  // namespace


// Short decimals go the quick way; the others, and texts with an exponent, the long way.
double float_of(const char *begin, const char *end)
{
    const char *p = begin;
    const bool negative = p < end && *p == '-';
    p += negative;
    // At most 18 digits, so that they fit 64 bits; leading zeros of the fraction count too.
    const char *const last = p + 18 < end ? p + 18 : end;
    uint64_t digits = 0;
    for (; p < last && *p >= '0' && *p <= '9'; ++p)
        digits = digits * 10 + static_cast<uint64_t>(*p - '0');
    int64_t fraction_digits = 0;
    if (p < last && *p == '.') {
        const char *const fraction = ++p;
        const char *const fraction_last = last + 1 < end ? last + 1 : end;
        for (; p < fraction_last && *p >= '0' && *p <= '9'; ++p)
            digits = digits * 10 + static_cast<uint64_t>(*p - '0');
        fraction_digits = p - fraction;
    }
    double value = 0;
    if (p == end && exact_decimal(digits, fraction_digits, negative, value))
        return value;
    if (std::from_chars(begin, end, value).ec == std::errc::result_out_of_range)
        value = out_of_range_double(begin);
    return value;
}

}  // namespace vorl::json

namespace {

constexpr int64_t token_start_size = 8192;

bool in_number(int32_t state) { return state >= MINUS && state <= EXP_DIGITS; }

// Grows the token buffer so that at least 8 more bytes fit.
bool make_room(_jsonreader *x)
{
    if (x->token_capacity - x->token_length >= 8)
        return true;
    auto *grown = static_cast<char *>(sysmem_resizeptr(x->token, static_cast<size_t>(x->token_capacity) * 2));
    x->token = grown;
    if (!grown)
        return false;
    x->token_capacity *= 2;
    return true;
}

// Gathers the byte at the position into the token, as the state it came from says.
bool collect(_jsonreader *x, int32_t from, unsigned char c)
{
    if (!make_room(x))
        return false;
    if (from != ST_STRING && from != ST_ESCAPE && from != U4 && !in_number(from)) {
        x->token_length = 0;
        x->escaped = 0;
    }
    if (from == ST_ESCAPE) {
        x->token[x->token_length++] = escaped_char(c);
    } else if (from == U4) {
        unsigned code = 0;
        std::from_chars(reinterpret_cast<const char *>(x->text + x->position - 3),
                        reinterpret_cast<const char *>(x->text + x->position + 1), code, 16);
        put_utf8(x, code);
        x->escaped = 1;
    } else if (!(c == '"' && from != ST_STRING)) {
        x->token[x->token_length++] = static_cast<char>(c);
    }
    return true;
}

void append(_jsonreader *x, const atom &a) { x->stack->top().atoms.push_back(a); }

void append_number(_jsonreader *x, int32_t state)
{
    const char *t = token_text(x);
    const char *end = t + x->token_length;
    atom a{};
    if (state == ZERO || state == INTEGER) {
        atom_setlong(&a, vorl::read_decimal_long({t, end}));  // saturating, as "%lld" reads
    } else {
        atom_setfloat(&a, float_of(t, end));
    }
    append(x, a);
}

// Counts a container that opens: false, with the state telling why, past the deepest nesting taken.
bool open_container(_jsonreader *x)
{
    if (x->nesting >= deepest_nesting) {
        x->state = NESTED_TOO_DEEP;
        return false;
    }
    ++x->nesting;
    return true;
}

// Counts a container that closed.
bool closed_container(_jsonreader *x, bool ok)
{
    if (ok)
        --x->nesting;
    return ok;
}

// Runs an action; false when it fails, and then the state stays as it was (or tells of a nesting
// too deep).
bool act(_jsonreader *x, int32_t action)
{
    int32_t after = VALUE_DONE;
    bool ok = false;
    switch (action) {
    case A_OPEN_OBJECT:
        after = OK_OBJECT;
        ok = open_container(x) && push(x, K_DICTIONARY) == 0 && push(x, K_KEY) == 0;
        break;
    case A_OPEN_ARRAY:
        after = OK_ARRAY;
        ok = open_container(x) && push(x, K_ARRAY) == 0;
        break;
    case A_CLOSE_EMPTY_OBJECT: ok = closed_container(x, pop(x, K_KEY) == 0 && pop(x, K_DICTIONARY) == 0); break;
    case A_CLOSE_OBJECT: ok = closed_container(x, pop(x, K_DICTVALUE) == 0 && pop(x, K_DICTIONARY) == 0); break;
    case A_CLOSE_ARRAY: ok = closed_container(x, pop(x, K_ARRAY) == 0); break;
    case A_CLOSE_QUOTE: {
        const int32_t top = x->stack->top_kind();
        if (top == K_KEY) {
            atom key;
            atom_setsym(&key, gensym(token_text(x)));
            append(x, key);
            after = COLON_EXPECTED;
            ok = true;
        } else if (top == K_DICTVALUE || top == K_ARRAY) {
            append(x, string_value(x));
            ok = true;
        }
        break;
    }
    case A_COMMA: {
        const int32_t top = x->stack->top_kind();
        if (top == K_ARRAY) {
            after = VALUE_EXPECTED;
            ok = true;
        } else if (top == K_DICTVALUE) {
            after = KEY_EXPECTED;
            ok = pop(x, K_DICTVALUE) == 0 && push(x, K_KEY) == 0;
        }
        break;
    }
    case A_COLON:
        after = VALUE_EXPECTED;
        ok = pop(x, K_KEY) == 0 && push(x, K_DICTVALUE) == 0;
        break;
    default: break;
    }
    if (ok)
        x->state = after;
    return ok;
}

void count_line(_jsonreader *x, unsigned char c)
{
    if (c != '\n' && c != '\r')
        return;
    if (c == '\r' || x->position == 0 || x->text[x->position - 1] != '\r')
        ++x->line;
    x->line_start = x->position;
    x->character = 1;
}

// States that white space leaves as they are.
bool keeps_blanks(int32_t state)
{
    return state == GO || state == OK_OBJECT || state == OK_ARRAY || state == VALUE_DONE || state == COLON_EXPECTED ||
           state == VALUE_EXPECTED || state == KEY_EXPECTED;
}

// A byte a string takes as it is: not the quote or the backslash, no control byte (dropped, or an
// error for a tab or line break), and not 0xA0 (white space unless it continues a character).
bool plain_in_string(unsigned char c) { return c >= 0x20 && c != '"' && c != '\\' && c != 0xA0; }

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// Takes at once the run of bytes at the position that leaves the state as it is: blanks between
// tokens, the plain bytes of a string, the digits of a number. Each moves the character counter as
// the loop would; the loop goes on with the byte after the run. False when the token cannot grow.
bool take_run(_jsonreader *x)
{
    const unsigned char *text = x->text;
    const int64_t size = x->size;
    int64_t i = x->position;
    const int32_t state = x->state;
    if (state == ST_STRING || state == INTEGER || state == FRACTION || state == EXP_DIGITS) {
        if (state == ST_STRING)
            while (i < size && plain_in_string(text[i]))
                ++i;
        else
            while (i < size && is_digit(text[i]))
                ++i;
        if (i > x->position && !collect_run(x, text + x->position, i - x->position))
            return false;
        x->character += i - x->position;
        x->position = i;
        return true;
    }
    if (!keeps_blanks(state))
        return true;
    for (; i < size; ++i) {
        const unsigned char c = text[i];
        if (c == ' ' || c == '\t') {
            ++x->character;
        } else if (c == '\n' || c == '\r') {
            ++x->character;
            x->position = i;
            count_line(x, c);
        } else {
            break;
        }
    }
    x->position = i;
    return true;
}

// The loop over the bytes: 0 when it reached the end, -1 on an error.
long run(_jsonreader *x)
{
    for (; x->position < x->size; ++x->position) {
        if (!take_run(x))
            return -1;
        if (x->position >= x->size)
            break;
        ++x->character;
        const unsigned char c = x->text[x->position];
        if (c == 0)
            break;
        const int32_t cls = byte_class(x->text, x->position);
        if (cls == C_IGNORED)
            continue;
        count_line(x, c);
        const int32_t state = x->state;
        const int32_t next = state_transition_table[state][cls];
        if (in_number(state) && !in_number(next)) {
            append_number(x, state);
            x->state = next;
        } else if (next == VALUE_DONE && (state == T3 || state == F4 || state == N3)) {
            atom a{};
            if (state != N3)
                atom_setlong(&a, state == T3 ? 1 : 0);
            append(x, a);
        }
        if (next < 0) {
            if (next == A_ERROR || !act(x, next))
                return -1;
            continue;
        }
        if ((next == ST_STRING || in_number(next)) && !collect(x, state, c))
            return -1;
        x->state = next;
    }
    return 0;
}

// The result of a run that met no error, and the value it leaves in the result atom.
long finish(_jsonreader *x, atom *result)
{
    if (x->state != VALUE_DONE)
        return 0;
    if (x->stack->top_kind() != K_DONE)
        return -1;
    StackEntry &done = x->stack->top();
    if (done.atoms.size() != 1) {
        object_post(nullptr, "jsonreader_parse: done but e->s_argc != 1");
        return 0;
    }
    *result = done.atoms[0];
    done.atoms.clear();
    return 0;
}

// The fields a parse starts from, at the start of the text.
void start_over(_jsonreader *x)
{
    x->status = 0;
    x->position = 0;
    x->state = GO;
    x->key = nullptr;
    x->line = 1;
    x->line_start = 0;
    x->character = 1;
    x->escaped = 0;
    x->deep = 0;
    x->nesting = 0;
    x->next_size = 0;
    x->token_length = 0;
}

vorlclass *make_reader_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("jsonreader", as_method(jsonreader_new), as_method(jsonreader_free),
                             sizeof(_jsonreader), nullptr, AT_DIRECT, 0);
    if (!c)
        return nullptr;
    class_addmethod(c, as_method(jsonreader_parse), "parse", AT_DIRECT, 0);
    class_addmethod(c, as_method(jsonreader_parse_len), "parse_len", AT_DIRECT, 0);
    class_addmethod(c, as_method(jsonreader_errorstring), "errorstring", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

vorlclass *reader_class()
{
    static vorlclass *const c = make_reader_class();
    return c;
}

}  // namespace

void jsonreader_initclass()
{
    reader_class();
    vorl::json::add_container_methods();
}

t_jsonreader *jsonreader_new()
{
    auto *x = static_cast<_jsonreader *>(object_alloc(reader_class()));
    if (!x)
        return nullptr;
    x->line = 1;
    x->character = 1;
    return x;
}

void jsonreader_free(t_jsonreader *x)
{
    delete x->stack;
    x->stack = nullptr;
    delete x->sizes;
    x->sizes = nullptr;
}

vorl_err jsonreader_parse(t_jsonreader *x, const char *text, atom *result)
{
    if (!x || !text || !result)
        return -1;
    return jsonreader_parse_len(x, text, static_cast<long>(std::strlen(text)), result);
}

vorl_err jsonreader_parse_len(t_jsonreader *x, const char *text, long length, atom *result)
{
    if (!x || !text || !result)
        return -1;
    // The document is read to be taken apart or dropped whole: its blocks lie apart from the others,
    // so that they go back to the system together.
    const auto short_lived = vorl::system::pool::ScopedSet::short_lived();
    x->text = reinterpret_cast<const unsigned char *>(text);
    x->size = length > 0 && text[length - 1] == '\0' ? length - 1 : std::max<long>(length, 0);
    *result = atom{};
    start_over(x);
    x->final_kind = 0;
    x->token = static_cast<char *>(sysmem_newptr(token_start_size));
    x->token_capacity = x->token ? token_start_size : 0;
    x->stack = new Stack;
    long err = -1;
    scan_sizes(x);
    if (x->token && push(x, K_DONE) == 0) {
        if (read_plain(x, *result)) {
            err = 0;
        } else {
            start_over(x);
            err = run(x);
            if (err == 0)
                err = finish(x, result);
        }
    }
    x->status = err;
    x->final_kind = x->stack->top_kind();
    // Whatever the stack still holds was not handed out: a failed parse, or an unfinished text that
    // yields no value, leaves nothing behind.
    x->stack->free_objects();
    delete x->stack;
    x->stack = nullptr;
    delete x->sizes;
    x->sizes = nullptr;
    sysmem_freeptr(x->token);
    x->token = nullptr;
    return err;
}
