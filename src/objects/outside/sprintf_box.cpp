// sprintf_box.cpp: the "sprintf" stand-in: a checked format, its argument list and its formatting.
#include "objects/outside/sprintf_box.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "kernel/base/method_cast.h"
#include "kernel/charset/utf8_cut.h"
#include "vorl/atomprint.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"

namespace vorl::objects {

// Splits a format into plain text and single conversions once, when the box is made, and later
// formats each argument separately with a specification known to be accepted. The box owns the
// parsed pieces: "getargs" walks them to list default arguments, and "eval" hands them to
// format_pieces, which insists on one atom per conversion. For example, "cut %-6.2f Hz" becomes
// "cut ", "%-6.2f" with conversion 'f', and " Hz", so it takes one argument. When parsing fails,
// no box is made.
bool parse_format(const std::string &format, std::vector<FormatPiece> &pieces, std::string &error)
{
    pieces.clear();
    std::string plain;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            plain += format[i];
            continue;
        }
        // A doubled percent sign joins the surrounding plain text as one character and takes no
        // argument: "50%% of %d" gives "50% of " and "%d".
        if (i + 1 < format.size() && format[i + 1] == '%') {
            plain += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < format.size() && std::strchr("-+ #0", format[j]))
            ++j;
        // Only digits are taken as width, so "%*d", which would draw its width from an extra
        // argument, is refused at the asterisk.
        while (j < format.size() && format[j] >= '0' && format[j] <= '9')
            ++j;
        if (j < format.size() && format[j] == '.') {
            ++j;
            while (j < format.size() && format[j] >= '0' && format[j] <= '9')
                ++j;
        }
        // Length letters are refused as well: "%ld" stops at 'l' and reports "%l". The length is
        // added when formatting.
        if (j >= format.size() || !std::strchr("diufegxocs", format[j])) {
            error = j >= format.size() ? std::string("%") : format.substr(i, j - i + 1);
            return false;
        }
        // Pending plain text goes in first to keep the pieces in the order of the format.
        if (!plain.empty())
            pieces.push_back({plain, 0});
        plain.clear();
        pieces.push_back({format.substr(i, j - i + 1), format[j]});
        i = j;
    }
    if (!plain.empty())
        pieces.push_back({plain, 0});
    return true;
}

bool format_pieces(const std::vector<FormatPiece> &pieces, long ac, const atom *av, std::size_t limit,
                   std::string &out)
{
    long wanted = 0;
    for (const FormatPiece &piece : pieces)
        wanted += piece.conversion ? 1 : 0;
    // Checked before out is cleared, so a refused call leaves the caller's string as it was. A
    // null av is accepted when no arguments are wanted.
    if (ac != wanted || (ac > 0 && !av))
        return false;
    out.clear();
    long next = 0;
    // Bounds each single conversion to 511 bytes; snprintf cuts off what a large width or long
    // symbol would add.
    char buffer[512];
    for (const FormatPiece &piece : pieces) {
        if (!piece.conversion) {
            out += piece.text;
            continue;
        }
        const atom *a = &av[next++];
        // The conversion's own specification, with the length the argument has here.
        std::string spec = piece.text.substr(0, piece.text.size() - 1);
        switch (piece.conversion) {
        case 'f':
        case 'e':
        case 'g': std::snprintf(buffer, sizeof buffer, (spec + piece.conversion).c_str(), atom_getfloat(a)); break;
        case 's': std::snprintf(buffer, sizeof buffer, (spec + 's').c_str(), atom_getsym(a)->name); break;
        case 'c': std::snprintf(buffer, sizeof buffer, (spec + 'c').c_str(), static_cast<int>(atom_getlong(a))); break;
        // Inserts the length before the letter, so "%5d" is formatted as "%5ld".
        default: std::snprintf(buffer, sizeof buffer, (spec + 'l' + piece.conversion).c_str(), atom_getlong(a)); break;
        }
        out += buffer;
        // Later pieces could only add bytes that the cut below removes.
        if (out.size() > limit)
            break;
    }
    // The limit counts bytes, not characters: "abé" is four bytes, so a limit of 3 leaves "ab"
    // rather than half a letter.
    out.resize(vorl::text::utf8_cut_length(out.data(), out.size(), limit));
    return true;
}

}  // namespace vorl::objects

namespace {

struct t_sprintf {
    object ob;
    std::vector<vorl::objects::FormatPiece> *pieces;
};

void *sprintf_new(symbol *, long argc, atom *argv)
{
    // One symbol is the format as typed; several arguments are joined as text.
    std::string format;
    // A format containing spaces may arrive as several atoms, and these are turned back into one
    // text; no arguments give an empty format without conversions.
    if (argc == 1 && atom_gettype(argv) == AT_SYMBOL) {
        format = atom_getsym(argv)->name;
    } else if (argc > 0) {
        char *text = nullptr;
        long size = 0;
        atom_gettext(argc, argv, &size, &text, 0);
        format = text ? text : "";
        if (text)
            sysmem_freeptr(text);
    }
    // Held by the unique_ptr until the object exists, so a refused format or failed allocation
    // frees the pieces.
    auto pieces = std::make_unique<std::vector<vorl::objects::FormatPiece>>();
    std::string refused;
    if (!vorl::objects::parse_format(format, *pieces, refused)) {
        object_error(nullptr, "sprintf: %s is not a conversion it takes (d i u f e g x o c s and %%%%)",
                     refused.c_str());
        return nullptr;
    }
    auto *x = static_cast<t_sprintf *>(object_alloc(class_findbyname(_common_symbols->s_box, gensym("sprintf"))));
    if (x)
        x->pieces = pieces.release();
    return x;
}

void sprintf_free(t_sprintf *x) { delete x->pieces; }

// One atom per conversion: a long for d i u x o c, a float for f e g, a symbol for s.
long sprintf_getargs(t_sprintf *x, long *ac, atom **av)
{
    if (!ac || !av)
        return -1;
    // Counted first to size the array, which the box does not keep: it passes to the caller.
    // Without conversions the count is 0 and the array null.
    long count = 0;
    for (const auto &piece : *x->pieces)
        count += piece.conversion ? 1 : 0;
    *ac = count;
    *av = count ? static_cast<atom *>(sysmem_newptr(count * static_cast<long>(sizeof(atom)))) : nullptr;
    long i = 0;
    for (const auto &piece : *x->pieces) {
        if (!piece.conversion)
            continue;
        // The atom types must match what format_pieces reads for the same letters.
        if (std::strchr("feg", piece.conversion))
            atom_setfloat(&(*av)[i++], 0);
        else if (piece.conversion == 's')
            atom_setsym(&(*av)[i++], gensym(""));
        else
            atom_setlong(&(*av)[i++], 0);
    }
    return 0;
}

// Writes the text of the arguments into out (size bytes, at most 255 characters and a zero): 0, or -1
// when the arguments are not one per conversion.
long sprintf_eval(t_sprintf *x, long ac, atom *av, char *out, long size)
{
    if (!out || size <= 0)
        return -1;
    std::string text;
    // Leaves room for the final zero: a size of 64 allows 63 bytes, 1000 allows 255, and 1 allows
    // none.
    const std::size_t limit = static_cast<std::size_t>(std::min<long>(size, 256) - 1);
    if (!vorl::objects::format_pieces(*x->pieces, ac, av, limit, text)) {
        object_error(&x->ob, "sprintf: %ld arguments for a format that takes another number", ac);
        return -1;
    }
    // The extra byte is the terminating zero, which fits because the text is at most size - 1
    // bytes long.
    std::memcpy(out, text.c_str(), text.size() + 1);
    return 0;
}

}  // namespace

void sprintf_box_initclass()
{
    // The initializer of a static local runs once, so repeated calls register nothing further.
    static const bool made = [] {
        using vorl::as_method;
        vorlclass *c = class_new("sprintf", as_method(sprintf_new), as_method(sprintf_free), sizeof(t_sprintf),
                                 nullptr, AT_VARARGS, 0);
        class_addmethod(c, as_method(sprintf_getargs), "getargs", AT_DIRECT, 0);
        class_addmethod(c, as_method(sprintf_eval), "eval", AT_DIRECT, 0);
        class_register(_common_symbols->s_box, c);
        return true;
    }();
    (void)made;
}
