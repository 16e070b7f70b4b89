// string_sprintf.cpp: "string.sprintf", which formats the texts of its inlets into the format given
// as its arguments, one inlet per conversion. With up to 33 inlets it locks through ports sized to
// it, and it keeps its formatting buffer, so that a run allocates nothing once the texts have grown.
#include <algorithm>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "objects/string/sprintf_format.h"
#include "objects/string/string_ops.h"
#include "vorl/outlet.h"

namespace {

using vorl::as_method;
namespace ops = vorl::stringops;

// The formatting buffer starts at this size and doubles as a piece needs.
constexpr size_t initial_buffer = 1024;

// Fixed at construction, but for the buffers of a run.
struct Format {
    std::vector<ops::Piece> pieces;
    stringobj_ports ports;
    std::vector<char> buffer = std::vector<char>(initial_buffer);
    std::string result;
};

struct Sprintf {
    object ob;
    Format *format;
};

vorlclass *s_sprintf = nullptr;

void *sprintf_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<Sprintf *>(object_alloc(s_sprintf));
    if (!x)
        return nullptr;
    x->format = new Format;
    std::string text;
    if (stringobj_atoms_text(argc, argv, text))
        x->format->pieces = ops::cut_format(text);
    const auto &pieces = x->format->pieces;
    long inlets = static_cast<long>(pieces.size());
    if (!pieces.empty() && pieces[0].kind == ops::PieceKind::text)
        --inlets;
    inlets = std::max(inlets, 1L);
    stringobj_setupobject_direct(&x->ob, inlets, 1);
    x->format->ports = stringobj_ports_of(&x->ob, inlets, 1);
    return x;
}

void sprintf_free(Sprintf *x) { delete x->format; }

// A leading piece of plain text is put out as written and takes no inlet; every other piece takes
// the next inlet, and adds nothing when that inlet has no text or the piece holds no conversion.
void build(Format &f)
{
    f.result.clear();
    size_t inlet = 0;
    for (size_t i = 0; i < f.pieces.size(); ++i) {
        const ops::Piece &piece = f.pieces[i];
        if (i == 0 && piece.kind == ops::PieceKind::text) {
            f.result += piece.text;
            continue;
        }
        _string *in = inlet < f.ports.in.size() ? f.ports.in[inlet] : nullptr;
        ++inlet;
        if (in)
            ops::format_piece(piece, ops::view(in).data(), f.buffer, f.result);
    }
}

void sprintf_bang(Sprintf *x)
{
    Format &f = *x->format;
    stringobj_lock_ports(&x->ob, f.ports);
    _string *out = f.ports.out[0];
    _string *first = f.ports.in[0];
    if (out && first) {
        if (f.pieces.empty()) {
            string_replace_nolock(out, ops::view(first).data());
        } else {
            build(f);
            string_clear_nolock(out);
            ops::append(out, f.result);
        }
    }
    stringobj_unlock_ports(&x->ob, f.ports);
    stringobj_send_outlet(&x->ob, 0);
}

void sprintf_assist(Sprintf *, void *, long m, long a, char *s)
{
    if (m != 1) {
        ops::assist_from(m, a, {}, {"string out"}, s);
        return;
    }
    const std::string text = "string in (argument " + std::to_string(a + 1) + " in format string)";
    ops::assist_from(m, 0, {text.c_str()}, {}, s);
}

}  // namespace

void string_sprintf_initclass()
{
    s_sprintf = ops::op_class({"string.sprintf", as_method(sprintf_new), as_method(sprintf_free), sizeof(Sprintf), 0, 0,
                               as_method(sprintf_bang), as_method(sprintf_assist), AT_VARARGS, 0});
}
