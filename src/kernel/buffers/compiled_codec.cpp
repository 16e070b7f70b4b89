// compiled_codec.cpp: reading and writing the atom records of compiled patcher files. Values are
// little-endian; a writer always takes the shortest form, so negative values take two or four bytes.
#include "kernel/buffers/compiled_codec.h"

#include <array>
#include <cstring>
#include <limits>

#include "kernel/object/post_internal.h"
#include "vorl/symbol.h"

namespace vorl::compiled {

namespace {

// A symbol's text keeps at most this many characters; the rest is read and dropped.
constexpr std::size_t max_text = 4095;

int code(int kind, int low) { return (kind << 4) | (low & 0xF); }

// The symbol numbered index: the next one (whose text follows) or one met before; null after reporting
// a number that names neither.
symbol *numbered(int (*getc)(void *), void *in, ReadTable &table, long index, int code_byte)
{
    if (index >= 0 && static_cast<std::size_t>(index) < table.count())
        return table.at(static_cast<std::size_t>(index));
    if (index < 0 || static_cast<std::size_t>(index) != table.count()) {
        error("bad file byte %d", code_byte);
        return nullptr;
    }
    symbol *s = read_text(getc, in);
    if (s)
        table.add(s);
    return s;
}

void put_bytes(void (*putc)(void *, int), void *out, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        putc(out, static_cast<int>((value >> (8 * i)) & 0xFF));
}

void put_text(void (*putc)(void *, int), void *out, const char *text)
{
    for (const char *p = text; *p; ++p)
        putc(out, static_cast<unsigned char>(*p));
    putc(out, 0);
}

void write_symbol(void (*putc)(void *, int), void *out, WriteTable &table, symbol *s, int kind, int small_kind)
{
    if (!s)
        s = gensym("");
    const auto [index, added] = table.number(s);
    write_int32(putc, out, kind, small_kind, static_cast<int32_t>(index));
    if (added)
        put_text(putc, out, s->name);
}

}  // namespace

long read_sized(int (*getc)(void *), void *in, int size)
{
    if (size != 1 && size != 2 && size != 4) {
        error("bf_getlong: data size error %d", size);
        return 0;
    }
    uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        const int byte = getc(in);
        value |= static_cast<uint32_t>(byte < 0 ? 0 : byte) << (8 * i);
    }
    if (size == 2)
        return static_cast<int16_t>(value);
    if (size == 4)
        return static_cast<int32_t>(value);
    return static_cast<long>(value);
}

symbol *read_text(int (*getc)(void *), void *in)
{
    std::array<char, max_text + 1> text;
    std::size_t n = 0;
    for (int byte; (byte = getc(in)) > 0;)
        if (n < max_text)
            text[n++] = static_cast<char>(byte);
    text[n] = '\0';
    return gensym(text.data());
}

long read_atom(int (*getc)(void *), void *in, ReadTable &table, atom &a)
{
    a = atom{};
    const int c = getc(in);
    if (c < 0)
        return -1;
    const int low = c & 0xF;
    switch (c >> 4) {
    case kind_long: atom_setlong(&a, read_sized(getc, in, low)); return 0;
    case kind_float: {
        if (low != 4)
            error("unknown floating-point size");
        const auto bits = static_cast<uint32_t>(read_sized(getc, in, 4));
        float f;
        std::memcpy(&f, &bits, sizeof f);
        atom_setfloat(&a, f);
        return 0;
    }
    case kind_small_long: atom_setlong(&a, low); return 0;
    case kind_symbol:
    case kind_small_symbol:
    case kind_small_dollar_symbol:
    case kind_dollar_symbol: {
        const int kind = c >> 4;
        const bool sized = kind == kind_symbol || kind == kind_dollar_symbol;
        symbol *s = numbered(getc, in, table, sized ? read_sized(getc, in, low) : low, c);
        if (!s)
            return -1;
        atom_setsym(&a, s);
        if (kind == kind_small_dollar_symbol || kind == kind_dollar_symbol)
            a.type = AT_DOLLAR_SYMBOL;
        return 0;
    }
    case kind_semicolon: a.type = AT_SEMICOLON; return 0;
    case kind_comma: a.type = AT_COMMA; return 0;
    case kind_dollar:
        a.type = AT_DOLLAR;
        a.value.longval = low;
        return 0;
    default: error("bad file byte %d", c); return -1;
    }
}

void write_int32(void (*putc)(void *, int), void *out, int kind, int small_kind, int32_t value)
{
    if (value >= 0 && value <= 15) {
        putc(out, code(small_kind, value));
    } else if (value >= 16 && value <= 255) {
        putc(out, code(kind, 1));
        putc(out, value);
    } else if (value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max()) {
        putc(out, code(kind, 2));
        put_bytes(putc, out, static_cast<uint32_t>(value), 2);
    } else {
        putc(out, code(kind, 4));
        put_bytes(putc, out, static_cast<uint32_t>(value), 4);
    }
}

void write_atom(void (*putc)(void *, int), void *out, WriteTable &table, const atom &a)
{
    switch (a.type) {
    case AT_LONG: {
        const int64_t value = a.value.longval;
        if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
            warn("bf_putatom: atom contains value too big for binbuf!");
        write_int32(putc, out, kind_long, kind_small_long, static_cast<int32_t>(value));
        return;
    }
    case AT_FLOAT: {
        const float f = static_cast<float>(a.value.floatval);
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        putc(out, code(kind_float, 4));
        put_bytes(putc, out, bits, 4);
        return;
    }
    case AT_SYMBOL: write_symbol(putc, out, table, a.value.sym, kind_symbol, kind_small_symbol); return;
    case AT_DOLLAR_SYMBOL:
        write_symbol(putc, out, table, a.value.sym, kind_dollar_symbol, kind_small_dollar_symbol);
        return;
    case AT_SEMICOLON: putc(out, code(kind_semicolon, 0)); return;
    case AT_COMMA: putc(out, code(kind_comma, 0)); return;
    case AT_DOLLAR: putc(out, code(kind_dollar, static_cast<int>(a.value.longval))); return;
    default: bug("bf_putatom"); return;
    }
}

}  // namespace vorl::compiled
