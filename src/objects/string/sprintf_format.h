// sprintf_format.h: the format of "string.sprintf" cut into pieces, each holding at most one
// conversion followed by plain text, typed by what the conversion reads, and the formatting of one
// piece with the text of its inlet. Only conversions of a known shape are formatted, each with an
// argument of the type it reads; anything else is plain text that never reaches the formatter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorl::stringops {

// A format is cut into at most this many pieces; the rest is ignored.
inline constexpr long kMaxPieces = 33;

// Widths and precisions above this are cut to it, so that a format such as "%999999999d" cannot ask
// for gigabytes of output.
inline constexpr long kMaxField = 4096;

enum class PieceKind { text, integer, character, floating, string };

struct Piece {
    PieceKind kind;
    std::string text;    // as written
    std::string format;  // what is handed to the formatter: the conversion normalised, "%%" kept
};

// The pieces of the format: a leading piece of plain text (when the format does not begin with a
// conversion), then one per conversion start ("%" followed by anything but "%" and the end).
std::vector<Piece> cut_format(std::string_view format);

// Appends the piece formatted with the inlet text to out, growing buffer as needed; a piece of kind
// text adds nothing.
void format_piece(const Piece &piece, const char *input, std::vector<char> &buffer, std::string &out);

}  // namespace vorl::stringops
