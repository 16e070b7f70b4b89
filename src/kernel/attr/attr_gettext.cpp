// attr_gettext.cpp: an attribute's value as display text, for the inspector and the patcher's hints:
// numbers, symbols and atoms only, optionally limited in atoms and in characters, a cut text marked
// with " ...". An owner may write the text itself through the method named by the attribute's own
// "string" attribute.
#include <cstring>
#include <string>

#include "kernel/attr/attr_internal.h"
#include "vorl/atomprint.h"
#include "vorl/charset.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr const char *cut_mark = " ...";

using vorl::attr::value_type;

bool shows_as_text(value_type t)
{
    switch (t) {
    case value_type::char8:
    case value_type::int32:
    case value_type::int64:
    case value_type::float32:
    case value_type::float64:
    case value_type::symbol_ptr:
    case value_type::whole_atom:
        return true;
    default:
        return false;
    }
}

// The owner's method that writes the text, named by the attribute's own "string" attribute when that
// holds a symbol.
symbol *text_method(_attr *x)
{
    static symbol *const string_sym = gensym("string");
    if (!object_attr_get(x, string_sym))
        return nullptr;
    atom a{};
    long ac = 1;
    atom *av = &a;
    if (object_attr_getvalueof(x, string_sym, &ac, &av) != 0 || ac < 1 || a.type != AT_SYMBOL)
        return nullptr;
    return a.value.sym;
}

// The owner's own text, or the atoms' (all of them for symbols and atoms, else at most max_atoms):
// empty when there is none. *cut tells whether atoms were left out.
std::string text_of(_attr *x, void *owner, long ac, atom *av, long max_atoms, long flags, bool *cut)
{
    *cut = false;
    std::string text;
    char *made = nullptr;
    if (symbol *writer = text_method(x)) {
        vorl::call_method(owner, writer, x, &made);
    } else {
        const value_type t = vorl::attr::type_of(x->type);
        long n = ac;
        if (t != value_type::symbol_ptr && t != value_type::whole_atom && max_atoms > 0 && max_atoms < ac) {
            n = max_atoms;
            *cut = true;
        }
        long size = 0;
        atom_gettext(n, av, &size, &made, flags);
    }
    if (made)
        text = made;
    sysmem_freeptr(made);
    return text;
}

}  // namespace

long attr_gettext(_attr *x, void *owner, long *textsize, char **text, long max_atoms, long max_chars, long flags)
{
    if (!x || !owner || !textsize || !text)
        return VORL_ERR_GENERIC;
    long ac = 0;
    atom *av = nullptr;
    vorl::call_method(x, _common_symbols->s_get, owner, &ac, &av);
    if (!ac || !av || !shows_as_text(vorl::attr::type_of(x->type))) {
        sysmem_freeptr(av);
        return 0;
    }
    bool cut = false;
    std::string shown = text_of(x, owner, ac, av, max_atoms, flags, &cut);
    sysmem_freeptr(av);
    if (shown.empty())
        return 0;
    if (max_chars > 0 && charset_utf8_count(shown.c_str(), nullptr) > max_chars) {
        long bytes = 0;
        if (charset_utf8_offset(shown.data(), max_chars, &bytes)) {
            shown.resize(static_cast<std::size_t>(bytes));
            cut = true;
        }
    }
    if (!*text || !*textsize) {
        *textsize = static_cast<long>(shown.size() + 1 + (cut ? std::strlen(cut_mark) : 0));
        *text = static_cast<char *>(sysmem_newptr(*textsize));
        if (!*text) {
            *textsize = 0;
            return VORL_ERR_OUT_OF_MEM;
        }
    }
    strncpy_zero(*text, shown.c_str(), *textsize);
    if (cut)
        strncat_zero(*text, cut_mark, *textsize);
    return 0;
}
