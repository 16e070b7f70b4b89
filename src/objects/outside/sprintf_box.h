// sprintf_box.h: the box class "sprintf", which comes from a plug-in bundle outside this application,
// as a stand-in under its real name for what the parameter system asks of it: made with a format text,
// it lists the arguments the format takes ("getargs") and writes the formatted text ("eval").
// The format is not handed to the C library whole: only the conversions d i u f e g x o c s (with
// flags, width and precision) and %% are taken, so that a text typed by a user can neither read
// arguments it was not given nor write through one.
#pragma once

#include <string>
#include <vector>

#include "vorl/atom.h"

// Registers the class in "box", once.
void sprintf_box_initclass();

namespace vorl::objects {

// One piece of a format: plain text, or one conversion with its own specification (such as "%-6.2f").
struct FormatPiece {
    std::string text;
    char conversion;  // 0 for plain text
};

// The pieces of a format; false (and the reason in error) for a conversion outside those taken.
bool parse_format(const std::string &format, std::vector<FormatPiece> &pieces, std::string &error);
// The formatted text of at most limit bytes (cut on a character boundary); false when the arguments are
// not one per conversion.
bool format_pieces(const std::vector<FormatPiece> &pieces, long ac, const atom *av, std::size_t limit,
                   std::string &out);

}  // namespace vorl::objects
