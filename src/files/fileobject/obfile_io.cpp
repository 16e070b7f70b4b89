// obfile_io.cpp: the file object's reading and writing messages. Each answers through the returned
// atom: a write the count it transferred, a read the values it got (nothing when it got none).
// Numbers are stored in the object's byte order: "big" big-endian, "little" and "native"
// little-endian.
#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "files/fileobject/obfile.h"
#include "kernel/base/method_cast.h"
#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/post.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::obfile::syms;
using Bytes = std::vector<unsigned char>;

// The messages turn atoms into bytes and bytes into atoms, and the file is reached through put and
// get, except in readline, which also moves the position, and readtext, which hands the open file
// to the text reader. Writers gather their arguments into one buffer and pass it to put; the line
// writer adds its break with a second call. Readers size a request from the first argument, call
// get and build atoms from what came back, so a short read gives fewer values and no error.
// Position and open state live in the object's file handle, so successive messages continue where
// the last one stopped.
constexpr long default_line_length = 512;

// An argument as a whole number: longs as they are, floats truncated, symbols parsed.
int64_t whole_number(obfile *x, const atom &a)
{
    if (a.type == AT_LONG)
        return a.value.longval;
    if (a.type == AT_FLOAT)
        return static_cast<int64_t>(a.value.floatval);
    // An atom of another type, or one without a symbol, falls through to this 0 with no warning.
    long long parsed = 0;
    // Only the start of the text has to be a number: "12abc" gives 12, while "abc" and an empty
    // symbol warn and give 0.
    if (a.type == AT_SYMBOL && a.value.sym && std::sscanf(a.value.sym->name, "%lld", &parsed) != 1) {
        object_warn(&x->ob, "%s: bad number", a.value.sym->name);
        return 0;
    }
    return parsed;
}

// An argument as a floating number; a symbol is parsed as a single-precision value.
double floating_number(obfile *x, const atom &a)
{
    if (a.type == AT_LONG)
        return static_cast<double>(a.value.longval);
    if (a.type == AT_FLOAT)
        return a.value.floatval;
    // Parsing goes through a float even when the caller stores a double, so the symbol "0.1"
    // arrives as about 0.10000000149.
    float parsed = 0.0f;
    if (a.type == AT_SYMBOL && a.value.sym && std::sscanf(a.value.sym->name, "%f", &parsed) != 1) {
        object_warn(&x->ob, "%s: bad number", a.value.sym->name);
        return 0.0;
    }
    return parsed;
}

// Writes the bytes at the position: the count written (0 when closed).
int64_t put(obfile *x, const void *bytes, size_t size)
{
    if (!x->file || !size)
        return 0;
    // The count goes in as the size wanted and is read back after the call as the size
    // transferred.
    uint64_t count = size;
    sysfile_write(x->file, &count, bytes);
    return static_cast<int64_t>(count);
}

// Reads up to size bytes from the position.
Bytes get(obfile *x, int64_t size)
{
    // The sign is tested before the cast to size_t, where a negative size would become a huge one.
    if (!x->file || size <= 0)
        return {};
    Bytes bytes(static_cast<size_t>(size));
    uint64_t count = bytes.size();
    sysfile_read(x->file, &count, bytes.data());
    // Near the end of the file fewer bytes may arrive; shrinking the buffer lets callers take its
    // size as the count read.
    bytes.resize(static_cast<size_t>(count));
    return bytes;
}

// The count asked for by a read message's first argument.
int64_t count_asked(obfile *x, long ac, atom *av) { return ac > 0 && av ? whole_number(x, av[0]) : 0; }

void answer_long(atom *rv, int64_t value)
{
    if (rv)
        atom_setlong(rv, static_cast<long>(value));
}

void answer_atoms(atom *rv, const std::vector<atom> &atoms)
{
    // With no values the caller's atom is left as it was, rather than set to an empty array.
    if (rv && !atoms.empty())
        atom_setobj(rv, atomarray_new(static_cast<long>(atoms.size()), atoms.data()));
}

// Symbols are compared by pointer, against the one made at registration. Whatever is not "big"
// counts as little-endian.
bool big_endian(const obfile *x) { return x->byteorder == syms().big; }

// The value's bytes in the object's byte order (the host is little-endian).
template <class T>
void append_ordered(Bytes &out, T value, bool big)
{
    // Copying through a byte array avoids alignment trouble. The 16-bit value 258 (0x0102) goes
    // out as 02 01, or as 01 02 when big is set.
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if (big)
        std::reverse(bytes, bytes + sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

// The reverse of append_ordered. The caller must supply sizeof(T) bytes; they need no alignment,
// since they are copied before being read as a T.
template <class T>
T read_ordered(const unsigned char *bytes, bool big)
{
    unsigned char ordered[sizeof(T)];
    std::memcpy(ordered, bytes, sizeof(T));
    if (big)
        std::reverse(ordered, ordered + sizeof(T));
    T value;
    std::memcpy(&value, ordered, sizeof(T));
    return value;
}

// "writeint16" and its kin: each argument as a value of type T; the answer counts whole values.
template <class T>
vorl_err write_values(obfile *x, symbol *, long ac, atom *av, atom *rv)
{
    // All values are converted first and written in one call, so a bad symbol in the middle still
    // takes its place in the file as 0.
    Bytes out;
    for (long i = 0; i < ac && av; ++i) {
        // The branch is chosen at compile time. Whole numbers are narrowed by the cast, not
        // clamped: 70000 written as int16 keeps its low 16 bits and becomes 4464.
        if constexpr (std::is_floating_point_v<T>)
            append_ordered(out, static_cast<T>(floating_number(x, av[i])), big_endian(x));
        else
            append_ordered(out, static_cast<T>(whole_number(x, av[i])), big_endian(x));
    }
    // put answers bytes, and the division drops a partly written value: 5 bytes of int16 count as
    // 2.
    answer_long(rv, put(x, out.data(), out.size()) / static_cast<int64_t>(sizeof(T)));
    return VORL_ERR_NONE;
}

// "readint16" and its kin: up to count values; an incomplete last value is dropped.
template <class T>
vorl_err read_values(obfile *x, symbol *, long ac, atom *av, atom *rv)
{
    const int64_t count = count_asked(x, ac, av);
    // The limit is tested by division before the multiplication, so the byte size cannot overflow.
    // A count beyond it reads nothing, like a zero or negative one.
    const Bytes bytes = count > 0 && count <= INT64_MAX / static_cast<int64_t>(sizeof(T))
                            ? get(x, count * static_cast<int64_t>(sizeof(T)))
                            : Bytes{};
    // Integer division leaves out an incomplete tail: 7 bytes read as int32 give one value.
    std::vector<atom> values(bytes.size() / sizeof(T));
    for (size_t i = 0; i < values.size(); ++i) {
        const T value = read_ordered<T>(bytes.data() + i * sizeof(T), big_endian(x));
        // Integers keep the sign of T on widening: the int16 bytes FF FF answer -1, not 65535.
        if constexpr (std::is_floating_point_v<T>)
            atom_setfloat(&values[i], value);
        else
            atom_setlong(&values[i], static_cast<long>(value));
    }
    answer_atoms(rv, values);
    return VORL_ERR_NONE;
}

vorl_err writebytes(obfile *x, symbol *, long ac, atom *av, atom *rv)
{
    Bytes out;
    // The mask keeps the low eight bits, so 300 is written as 44 and -1 as 255.
    for (long i = 0; i < ac && av; ++i)
        out.push_back(static_cast<unsigned char>(whole_number(x, av[i]) & 0xFF));
    answer_long(rv, put(x, out.data(), out.size()));
    return VORL_ERR_NONE;
}

// Reads up to count bytes and answers an atom for each.
vorl_err read_each_byte(obfile *x, long ac, atom *av, atom *rv, void (*set)(atom *, unsigned char))
{
    const Bytes bytes = get(x, count_asked(x, ac, av));
    std::vector<atom> values(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        set(&values[i], bytes[i]);
    answer_atoms(rv, values);
    return VORL_ERR_NONE;
}

vorl_err readbytes(obfile *x, symbol *, long ac, atom *av, atom *rv)
{
    return read_each_byte(x, ac, av, rv, [](atom *a, unsigned char byte) { atom_setlong(a, byte); });
}

vorl_err writechars(obfile *x, symbol *, long ac, atom *av, atom *rv)
{
    Bytes out;
    // Only the first byte of a symbol's name is written. An empty symbol gives its terminator, 0,
    // and so does a number: the long 65 writes 0, not "A".
    for (long i = 0; i < ac && av; ++i)
        out.push_back(av[i].type == AT_SYMBOL && av[i].value.sym ? static_cast<unsigned char>(av[i].value.sym->name[0])
                                                                  : 0);
    answer_long(rv, put(x, out.data(), out.size()));
    return VORL_ERR_NONE;
}

vorl_err readchars(obfile *x, symbol *, long ac, atom *av, atom *rv)
{
    // The table holds the empty symbol for byte 0, which writechars turns back into a 0 byte.
    return read_each_byte(x, ac, av, rv, [](atom *a, unsigned char byte) { atom_setsym(a, syms().bytes[byte]); });
}

const char *text_argument(long ac, atom *av)
{
    // A missing or numeric argument becomes empty text, not an error. The pointer belongs to the
    // symbol, so callers must not free it.
    return ac > 0 && av && av[0].type == AT_SYMBOL && av[0].value.sym ? av[0].value.sym->name : "";
}

vorl_err writestring(obfile *x, symbol *, long ac, atom *av, atom *rv)
{
    const char *text = text_argument(ac, av);
    // strlen leaves out the terminator, so no zero byte marks the end of the string in the file.
    answer_long(rv, put(x, text, std::strlen(text)));
    return VORL_ERR_NONE;
}

// The bytes up to the first zero byte, as a symbol.
symbol *symbol_of(const Bytes &bytes)
{
    // The bytes read carry no terminator; the string supplies the one gensym needs.
    const std::string text(bytes.begin(), bytes.end());
    return gensym(text.c_str());
}

vorl_err readstring(obfile *x, symbol *, long ac, atom *av, atom *rv)
{
    const Bytes bytes = get(x, count_asked(x, ac, av));
    if (!bytes.empty() && rv)
        atom_setsym(rv, symbol_of(bytes));
    return VORL_ERR_NONE;
}

const char *line_break(const obfile *x)
{
    if (x->linebreak == syms().dos)
        return "\r\n";
    // "native", "unix" and any unknown setting end lines with a line feed.
    return x->linebreak == syms().mac ? "\r" : "\n";
}

vorl_err writeline(obfile *x, symbol *, long ac, atom *av, atom *rv)
{
    if (!x->file) {
        answer_long(rv, 0);
        return VORL_ERR_NONE;
    }
    const char *text = text_argument(ac, av);
    const int64_t written = put(x, text, std::strlen(text));
    const char *end = line_break(x);
    put(x, end, std::strlen(end));
    // The answer leaves out the break: "abc" with "dos" puts 5 bytes in the file and answers 3.
    answer_long(rv, written);
    return VORL_ERR_NONE;
}

vorl_err readline(obfile *x, symbol *, long ac, atom *av, atom *rv)
{
    // The answer is cleared first, so the early returns below leave an empty atom instead of an
    // old value.
    if (rv)
        *rv = atom{};
    // Only a missing argument brings the default of 512; an explicit 0 or negative number reads
    // nothing.
    const int64_t maximum = ac > 0 && av ? whole_number(x, av[0]) : default_line_length;
    if (maximum <= 0)
        return VORL_ERR_NONE;
    Bytes bytes = get(x, maximum);
    if (bytes.empty())
        return VORL_ERR_NONE;
    // Either break character ends the line, whatever the linebreak attribute says. If neither
    // turns up, the whole chunk is answered and the next call continues the same line.
    size_t end = 0;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    if (end < bytes.size()) {
        // A CR LF pair is passed as one break. For "ab\r\ncd", end is 2, after is 4 and the offset
        // is 4 - 6 = -2: the two bytes read beyond the break.
        const size_t after = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? end + 2 : end + 1;
        sysfile_setpos(x->file, 3, static_cast<int64_t>(after) - static_cast<int64_t>(bytes.size()));
        bytes.resize(end);
    }
    // An empty line answers the empty symbol, which tells it apart from the cleared atom left when
    // nothing could be read.
    if (rv)
        atom_setsym(rv, symbol_of(bytes));
    return VORL_ERR_NONE;
}

vorl_err readtext(obfile *x, symbol *, long ac, atom *av, atom *rv)
{
    // Unlike the other readers, this one reports a closed file as an error.
    if (!x->file)
        return VORL_ERR_GENERIC;
    // The terminator flag is added to the caller's flags too, because the text is passed on as a C
    // string below.
    const long flags = ac > 0 && av ? static_cast<long>(whole_number(x, av[0])) | TEXT_NULL_TERMINATE
                                    : TEXT_LB_NATIVE | TEXT_NULL_TERMINATE;
    char **text = sysmem_newhandle(0);
    if (!text)
        return VORL_ERR_OUT_OF_MEM;
    const vorl_err result = sysfile_readtextfile(x->file, text, 0, flags);
    if (result == VORL_ERR_NONE && rv)
        atom_setobj(rv, string_new(*text ? *text : ""));
    // The handle is freed after a failed read as well as after a good one.
    sysmem_freehandle(text);
    return result;
}

}  // namespace

namespace vorl::obfile {

void add_io_messages(vorlclass *c)
{
    struct Message {
        const char *name;
        method fn;
    };
    // Each width is an instance of the same two templates, so another numeric type needs only its
    // pair of rows here.
    const Message messages[] = {
        {"writebytes", as_method(writebytes)},
        {"readbytes", as_method(readbytes)},
        {"writechars", as_method(writechars)},
        {"readchars", as_method(readchars)},
        {"writestring", as_method(writestring)},
        {"readstring", as_method(readstring)},
        {"writeint16", as_method(write_values<int16_t>)},
        {"readint16", as_method(read_values<int16_t>)},
        {"writeint32", as_method(write_values<int32_t>)},
        {"readint32", as_method(read_values<int32_t>)},
        {"writefloat32", as_method(write_values<float>)},
        {"readfloat32", as_method(read_values<float>)},
        {"writefloat64", as_method(write_values<double>)},
        {"readfloat64", as_method(read_values<double>)},
        {"writeline", as_method(writeline)},
        {"readline", as_method(readline)},
        {"readtext", as_method(readtext)},
    };
    // One argument type serves the whole table, so every handler must take the object, selector,
    // argument count, arguments and result atom in that order.
    for (const Message &m : messages)
        class_addmethod(c, m.fn, m.name, AT_VARARGS_RESULT, 0);
}

}  // namespace vorl::obfile
