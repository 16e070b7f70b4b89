// string_toarray.cpp: "string.toarray" and "string.tolist", which split a text at a separator: into
// a registered array of texts sent by name, or into a message of the atoms the pieces read as. An
// empty separator splits into characters; after "clear" the whole text is one piece.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/atoms/atomtext.h"
#include "kernel/base/method_cast.h"
#include "kernel/inout/outlet_list_long.h"
#include "objects/common/value_support.h"
#include "objects/string/string_ops.h"
#include "vorl/namedvalue.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace ops = vorl::stringops;

struct ToArray {
    object ob;
    outlet *out;
    _atomarray *result;   // "string.toarray" only
    symbol *result_name;  // "string.toarray" only
    char whole;
};

vorlclass *s_toarray = nullptr;

symbol *sym_tolist() { static symbol *const s = gensym("string.tolist"); return s; }

void *toarray_new(symbol *name, long argc, atom *argv)
{
    auto *x = static_cast<ToArray *>(object_alloc(s_toarray));
    if (!x)
        return nullptr;
    x->out = outlet_new(x, nullptr);
    stringobj_setupobject(&x->ob);
    x->whole = 0;
    x->result = nullptr;
    x->result_name = nullptr;
    if (name != sym_tolist())
        x->result = ops::registered_array(&x->result_name);
    std::string separator = " ";
    if (argc == 1 && vorl::valueobj::is_word(argv[0], vorl::valueobj::sym_emptystring()))
        separator.clear();
    else if (argc > 0)
        stringobj_atoms_text(argc, argv, separator);
    ops::store_text(&x->ob, 1, separator.c_str());
    return x;
}

void toarray_free(ToArray *x)
{
    if (x->result)
        arrayobj_release(&x->result->ob);
}

// Any input at the separator inlet ends the whole-text mode of "clear".
long toarray_atomproc(ToArray *x, long count, atom *atoms, long kind)
{
    if (vorl::valueobj::arrival_inlet(&x->ob) == 1) {
        vorl::valueobj::lock_object(&x->ob);
        x->whole = 0;
        vorl::valueobj::unlock_object(&x->ob);
    }
    return stringobj_atomproc_default(&x->ob, count, atoms, kind);
}

void toarray_clear(ToArray *x)
{
    vorl::valueobj::lock_object(&x->ob);
    if (stringobj_inlet *in = stringobj_getinlet(&x->ob, 1))
        string_clear(in->text);
    x->whole = 1;
    vorl::valueobj::unlock_object(&x->ob);
}

// The pieces of the text: each character for an empty separator, else what lies between the
// occurrences of the separator, the last piece only when it is not empty.
std::vector<std::string_view> pieces(std::string_view text, std::string_view separator, bool whole)
{
    std::vector<std::string_view> out;
    const ops::Utf8 t = ops::utf8_of(text.data(), text.size());
    const ops::Utf8 sep = ops::utf8_of(separator.data(), separator.size());
    if (whole) {
        out.push_back(text);
    } else if (separator.empty()) {
        for (size_t at = 0; at < t.bytes.size(); at = ops::next_char(t, at))
            out.push_back(text.substr(at, ops::next_char(t, at) - at));
    } else {
        size_t from = 0;
        for (size_t at = ops::find_chars(t, sep); at != std::string_view::npos; at = ops::find_chars(t, sep, from)) {
            out.push_back(text.substr(from, at - from));
            from = at + sep.bytes.size();
        }
        // Without an occurrence the whole text is the one piece.
        if (out.empty() || from < text.size())
            out.push_back(text.substr(from));
    }
    return out;
}

// The one atom the piece reads as (commas and semicolons plain), else the whole piece as a symbol.
atom piece_atom(std::string_view piece)
{
    std::string text(piece);
    std::array<char, vorl::kAtomTextSize> token;
    char *cursor = text.data();
    long position = 0;
    const auto length = static_cast<long>(text.size());
    constexpr long lexer = vorl::lex_comma_plain | vorl::lex_semicolon_plain;
    atom first{};
    atom second{};
    if (readatom_flags(token.data(), &cursor, &position, length, &first, lexer) &&
        !readatom_flags(token.data(), &cursor, &position, length, &second, lexer))
        return first;
    atom whole;
    atom_setsym(&whole, gensym(text.c_str()));
    return whole;
}

void send_list(ToArray *x, const std::vector<std::string_view> &parts)
{
    std::vector<atom> atoms;
    atoms.reserve(parts.size());
    for (std::string_view part : parts)
        atoms.push_back(piece_atom(part));
    if (atoms.empty())
        return;
    const auto count = static_cast<long>(atoms.size());
    if (atoms[0].type == AT_SYMBOL)
        outlet_anything_long(x->out, atoms[0].value.sym, count - 1, atoms.data() + 1);
    else
        outlet_list_long(x->out, nullptr, count, atoms.data());
}

void send_array(ToArray *x, const std::vector<std::string_view> &parts)
{
    std::vector<atom> atoms(parts.size());
    for (size_t i = 0; i < parts.size(); ++i)
        atom_setobj(&atoms[i], &string_new(std::string(parts[i]).c_str())->ob);
    atomarray_setatoms(x->result, static_cast<long>(atoms.size()), atoms.data());
    outlet_array(x->out, x->result_name);
}

void toarray_bang(ToArray *x)
{
    std::string text;
    std::string separator;
    bool whole = false;
    stringobj_lockhandle h{};
    stringobj_lock_direct(&x->ob, &h, 2, 0);
    const bool have = h.in(0) && h.in(1);
    if (have) {
        text = ops::view(h.in(0));
        separator = ops::view(h.in(1));
        whole = x->whole;
    }
    stringobj_unlock(&x->ob, &h);
    if (!have)
        return;
    const std::vector<std::string_view> parts = pieces(text, separator, whole);
    if (x->result)
        send_array(x, parts);
    else
        send_list(x, parts);
}

void toarray_assist(ToArray *x, void *, long m, long a, char *s)
{
    ops::assist_from(m, a, {"string in", "separator string in"}, {x->result ? "array out" : "list out"}, s);
}

void toarray_helpname(ToArray *x, char *buffer)
{
    ops::write_helpname(x->result ? gensym("string.toarray") : sym_tolist(), buffer);
}

}  // namespace

void string_toarray_initclass()
{
    s_toarray = ops::op_class({"string.toarray", as_method(toarray_new), as_method(toarray_free), sizeof(ToArray), 2,
                               0, as_method(toarray_bang), as_method(toarray_assist), AT_VARARGS, 0},
                              [](vorlclass *c) {
                                  class_addmethod(c, as_method(toarray_clear), "clear", 0);
                                  class_addmethod(c, as_method(toarray_atomproc), "atomproc", AT_DIRECT, 0);
                                  class_addmethod(c, as_method(toarray_helpname), "helpname", AT_DIRECT, 0);
                              });
    class_alias(s_toarray, sym_tolist());
}
