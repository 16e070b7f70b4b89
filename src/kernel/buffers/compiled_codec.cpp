// compiled_codec.cpp: reading and writing the atom records of compiled patcher files. Values are
// little-endian; a writer always takes the shortest form, so negative values take two or four bytes.
// The read and the write in progress belong to the thread that opened them.
#include "kernel/buffers/compiled_codec.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

#include "kernel/post/post.h"
#include "vorl/symbol.h"

namespace {

using namespace vorl::compiled;

// A symbol's text keeps at most this many characters; the rest is read and dropped.
constexpr std::size_t max_text = 4095;
// The symbol table of a read starts with room for this many symbols.
constexpr std::size_t table_block = 1024;

struct Read {
    bool open = false;
    bool cut_off = false;
    const unsigned char *at = nullptr;
    const unsigned char *end = nullptr;
    std::vector<symbol *> symbols;  // by number, in the order the file defines them
};

struct Write {
    bool open = false;
    std::vector<unsigned char> bytes;
    std::unordered_map<symbol *, long> numbers;
};

thread_local Read t_read;
thread_local Write t_write;

int code(long kind, long low) { return static_cast<int>((kind << 4) | (low & 0xF)); }

// The next byte of the record being read, or -1 (the read marked as cut off) when the bytes end first.
int record_byte(Read &r)
{
    if (r.at == r.end) {
        r.cut_off = true;
        return -1;
    }
    return *r.at++;
}

long get_long(Read &r, long size)
{
    if (size != 1 && size != 2 && size != 4) {
        error("bf_getlong: data size error %ld", size);
        return 0;
    }
    uint32_t value = 0;
    for (long i = 0; i < size; ++i) {
        const int byte = record_byte(r);
        if (byte < 0)
            return 0;
        value |= static_cast<uint32_t>(byte) << (8 * i);
    }
    if (size == 2)
        return static_cast<int16_t>(value);
    if (size == 4)
        return static_cast<int32_t>(value);
    return static_cast<long>(value);
}

symbol *get_sym(Read &r)
{
    const auto left = static_cast<std::size_t>(r.end - r.at);
    const auto *zero = left ? static_cast<const unsigned char *>(std::memchr(r.at, 0, left)) : nullptr;
    if (!zero) {
        r.at = r.end;
        r.cut_off = true;
        return nullptr;
    }
    char text[max_text + 1];
    const auto length = std::min(static_cast<std::size_t>(zero - r.at), max_text);
    std::memcpy(text, r.at, length);
    text[length] = '\0';
    r.at = zero + 1;
    return gensym(text);
}

// The symbol numbered index: the next one (whose text follows) or one met before; null after reporting
// a number that names neither, or when the text is cut off.
symbol *numbered(Read &r, long index, int code_byte)
{
    if (index >= 0 && static_cast<std::size_t>(index) < r.symbols.size())
        return r.symbols[static_cast<std::size_t>(index)];
    if (index < 0 || static_cast<std::size_t>(index) != r.symbols.size()) {
        error("bad file byte %d", code_byte);
        return nullptr;
    }
    symbol *s = get_sym(r);
    if (s)
        r.symbols.push_back(s);
    return s;
}

// Reads the record that the code byte c begins into a: false at an invalid or cut off record.
bool get_record(Read &r, int c, atom &a)
{
    const int low = c & 0xF;
    switch (c >> 4) {
    case kind_long: atom_setlong(&a, get_long(r, low)); return true;
    case kind_float: {
        if (low != 4)
            error("unknown floating-point size");
        const auto bits = static_cast<uint32_t>(get_long(r, 4));
        float f;
        std::memcpy(&f, &bits, sizeof f);
        atom_setfloat(&a, f);
        return true;
    }
    case kind_small_long: atom_setlong(&a, low); return true;
    case kind_symbol:
    case kind_small_symbol:
    case kind_small_dollar_symbol:
    case kind_dollar_symbol: {
        const int kind = c >> 4;
        const bool sized = kind == kind_symbol || kind == kind_dollar_symbol;
        const long index = sized ? get_long(r, low) : low;
        symbol *s = r.cut_off ? nullptr : numbered(r, index, c);
        if (!s)
            return false;
        atom_setsym(&a, s);
        if (kind == kind_small_dollar_symbol || kind == kind_dollar_symbol)
            a.type = AT_DOLLAR_SYMBOL;
        return true;
    }
    case kind_semicolon: a.type = AT_SEMICOLON; return true;
    case kind_comma: a.type = AT_COMMA; return true;
    case kind_dollar:
        a.type = AT_DOLLAR;
        a.value.longval = low;
        return true;
    default: error("bad file byte %d", c); return false;
    }
}

void put_bytes(Write &w, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        w.bytes.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

void put_int32(Write &w, long kind, long small_kind, int32_t value)
{
    if (value >= 0 && value <= 15) {
        w.bytes.push_back(static_cast<unsigned char>(code(small_kind, value)));
    } else if (value >= 16 && value <= 255) {
        w.bytes.push_back(static_cast<unsigned char>(code(kind, 1)));
        put_bytes(w, static_cast<uint32_t>(value), 1);
    } else if (value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max()) {
        w.bytes.push_back(static_cast<unsigned char>(code(kind, 2)));
        put_bytes(w, static_cast<uint32_t>(value), 2);
    } else {
        w.bytes.push_back(static_cast<unsigned char>(code(kind, 4)));
        put_bytes(w, static_cast<uint32_t>(value), 4);
    }
}

void put_symbol(Write &w, symbol *s, long kind, long small_kind)
{
    if (!s)
        s = gensym("");
    const auto [it, added] = w.numbers.try_emplace(s, static_cast<long>(w.numbers.size()));
    put_int32(w, kind, small_kind, static_cast<int32_t>(it->second));
    if (added)
        w.bytes.insert(w.bytes.end(), s->name, s->name + std::strlen(s->name) + 1);
}

void put_atom(Write &w, const atom &a)
{
    switch (a.type) {
    case AT_LONG: {
        const int64_t value = a.value.longval;
        if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
            warn("bf_putatom: atom contains value too big for binbuf!");
        put_int32(w, kind_long, kind_small_long, static_cast<int32_t>(value));
        return;
    }
    case AT_FLOAT: {
        const float f = static_cast<float>(a.value.floatval);
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        w.bytes.push_back(static_cast<unsigned char>(code(kind_float, 4)));
        put_bytes(w, bits, 4);
        return;
    }
    case AT_SYMBOL: put_symbol(w, a.value.sym, kind_symbol, kind_small_symbol); return;
    case AT_DOLLAR_SYMBOL: put_symbol(w, a.value.sym, kind_dollar_symbol, kind_small_dollar_symbol); return;
    case AT_SEMICOLON: w.bytes.push_back(static_cast<unsigned char>(code(kind_semicolon, 0))); return;
    case AT_COMMA: w.bytes.push_back(static_cast<unsigned char>(code(kind_comma, 0))); return;
    case AT_DOLLAR: w.bytes.push_back(static_cast<unsigned char>(code(kind_dollar, a.value.longval))); return;
    default: bug("bf_putatom"); return;
    }
}

}  // namespace

namespace vorl::compiled {

void open_read(std::span<const unsigned char> records)
{
    t_read.open = true;
    t_read.cut_off = false;
    t_read.at = records.data();
    t_read.end = records.data() + records.size();
    t_read.symbols.clear();
    t_read.symbols.reserve(table_block);
}

std::size_t unread() { return static_cast<std::size_t>(t_read.end - t_read.at); }

bool close_read()
{
    const bool cut_off = t_read.cut_off;
    t_read = Read{};
    return cut_off;
}

void open_write()
{
    t_write = Write{};
    t_write.open = true;
}

std::span<const unsigned char> written() { return t_write.bytes; }

void close_write() { t_write = Write{}; }

}  // namespace vorl::compiled

long bf_getatom(atom *a)
{
    *a = atom{};
    if (!t_read.open) {
        bug("no text yet");
        return -1;
    }
    if (t_read.at == t_read.end)
        return -1;
    const int c = *t_read.at++;
    if (get_record(t_read, c, *a) && !t_read.cut_off)
        return 0;
    *a = atom{};
    return -1;
}

long bf_getlong(long size) { return get_long(t_read, size); }

symbol *bf_getsym() { return get_sym(t_read); }

void bf_putatom(const atom *a)
{
    if (!t_write.open) {
        bug("no text yet");
        return;
    }
    put_atom(t_write, *a);
}

void bf_putint32(long kind, long small_kind, int32_t value)
{
    if (t_write.open)
        put_int32(t_write, kind, small_kind, value);
}
