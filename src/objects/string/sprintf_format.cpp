// sprintf_format.cpp: cutting and typing the format of "string.sprintf" and formatting its pieces.
// A conversion is typed only from the flags "-+ #0", a width, a precision and one optional "l" before
// its conversion character; its normalised form reads a 64-bit integer for d i o u x X, an int for c, a
// double for e E f F g G and a text for s, so the argument passed is always the one read. Widths and
// precisions are cut to kMaxField.
#include "objects/string/sprintf_format.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace vorl::stringops {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Where the conversion starting at the "%" at begin ends (past its conversion character), with its
// kind and normalised form; kind text when it is not of the known shape.
struct Conversion {
    PieceKind kind = PieceKind::text;
    std::size_t end = 0;
    std::string format;
};

// A width or precision as written (digits, maybe none), or the largest allowed when it is above it.
std::string bounded_field(std::string_view digits)
{
    if (digits.empty())
        return {};
    unsigned long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc() && value <= static_cast<unsigned long>(kMaxField))
        return std::string(digits);
    return std::to_string(kMaxField);
}

Conversion read_conversion(std::string_view f, std::size_t begin)
{
    std::size_t i = begin + 1;
    while (i < f.size() && f[i] != '\0' && std::strchr("-+ #0", f[i]))
        ++i;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < f.size() && is_digit(f[i]))
            ++i;
        return f.substr(from, i - from);
    };
    std::string shape(f.substr(begin, i - begin));
    shape += bounded_field(digits());
    if (i < f.size() && f[i] == '.') {
        ++i;
        shape += '.' + bounded_field(digits());
    }
    const bool long_mark = i < f.size() && f[i] == 'l';
    if (long_mark)
        ++i;
    Conversion c;
    if (i >= f.size())
        return c;
    const char type = f[i];
    c.end = i + 1;
    if (type == '\0')
        return c;
    if (std::strchr("diouxX", type)) {
        c.kind = PieceKind::integer;
        c.format = shape + 'l' + type;
    } else if (type == 'c') {
        c.kind = PieceKind::character;
        c.format = shape + type;
    } else if (std::strchr("eEfFgG", type)) {
        c.kind = PieceKind::floating;
        c.format = shape + type;
    } else if (type == 's' && !long_mark) {
        c.kind = PieceKind::string;
        c.format = shape + type;
    }
    return c;
}

// The plain text after a conversion as the formatter must see it: "%%" pairs kept, a lone "%" at
// the end of the format doubled so that it stays itself.
std::string plain_format(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '%') {
            if (i + 1 < text.size())
                out += text[++i];
            else
                out += '%';
        }
    }
    return out;
}

// The position of the next conversion start at or after from, or the end.
std::size_t next_start(std::string_view f, std::size_t from)
{
    for (std::size_t i = from; i < f.size(); ++i) {
        if (f[i] != '%' || i + 1 >= f.size())
            continue;
        if (f[i + 1] == '%') {
            ++i;
            continue;
        }
        return i;
    }
    return f.size();
}

Piece make_piece(std::string_view f, std::size_t begin, std::size_t end)
{
    Piece p{PieceKind::text, std::string(f.substr(begin, end - begin)), {}};
    if (f[begin] != '%')
        return p;
    const Conversion c = read_conversion(f.substr(0, end), begin);
    if (c.kind == PieceKind::text)
        return p;
    p.kind = c.kind;
    p.format = c.format + plain_format(f.substr(c.end, end - c.end));
    return p;
}

// The inlet text where a number would be read: leading white space and a plus sign skipped.
std::string_view number_text(const char *input)
{
    std::string_view s(input);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    return s;
}

// The number the inlet text reads as, 0 when it reads as none.
template <typename Number>
Number read_number(const char *input)
{
    const std::string_view s = number_text(input);
    Number value = 0;
    if (std::from_chars(s.data(), s.data() + s.size(), value).ec != std::errc())
        return 0;
    return value;
}

template <typename Arg>
void append_formatted(const char *format, Arg arg, std::vector<char> &buffer, std::string &out)
{
    int n = std::snprintf(buffer.data(), buffer.size(), format, arg);
    if (n <= 0)
        return;
    if (static_cast<std::size_t>(n) >= buffer.size()) {
        std::size_t size = buffer.size() ? buffer.size() : 1;
        while (size <= static_cast<std::size_t>(n))
            size *= 2;
        buffer.resize(size);
        n = std::snprintf(buffer.data(), buffer.size(), format, arg);
    }
    out.append(buffer.data(), static_cast<std::size_t>(n));
}

}  // namespace

std::vector<Piece> cut_format(std::string_view format)
{
    std::vector<Piece> pieces;
    if (format.empty() || format == "%")
        return pieces;
    // A format that begins with a conversion has no leading piece of plain text.
    std::size_t begin = 0;
    std::size_t end = next_start(format, 0);
    if (end == 0)
        end = next_start(format, 1);
    while (begin < format.size() && static_cast<long>(pieces.size()) < kMaxPieces) {
        pieces.push_back(make_piece(format, begin, end));
        begin = end;
        end = next_start(format, begin + 1);
    }
    return pieces;
}

void format_piece(const Piece &piece, const char *input, std::vector<char> &buffer, std::string &out)
{
    const char *format = piece.format.c_str();
    switch (piece.kind) {
    case PieceKind::text: return;
    case PieceKind::integer: append_formatted(format, static_cast<long>(read_number<int64_t>(input)), buffer, out); return;
    case PieceKind::character: append_formatted(format, static_cast<int>(read_number<int64_t>(input)), buffer, out); return;
    case PieceKind::floating: append_formatted(format, read_number<double>(input), buffer, out); return;
    case PieceKind::string: append_formatted(format, input, buffer, out); return;
    }
}

}  // namespace vorl::stringops
