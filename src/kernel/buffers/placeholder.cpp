// placeholder.cpp: replacing "#N" and "$N" placeholders by arguments indexed from 0, and the "#1" ...
// placeholders in an object's atoms by the arguments of the patcher that holds the object.
#include <array>
#include <cstdio>

#include "kernel/atoms/atomtext.h"
#include "kernel/base/owned_atoms.h"
#include "kernel/buffers/atombuf_internal.h"
#include "kernel/containers/string_object_internal.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

// Replacing "#N" and "$N" placeholders by arguments indexed from 0. A placeholder
// that is the whole text becomes the argument itself; one followed by more text becomes the symbol of
// the argument's text and the rest (a new "string" object when the placeholder was in one).
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// What a missing argument d becomes as a whole atom.
atom missing_atom(long d, long keepmissing)
{
    atom a{};
    if (keepmissing) {
        std::array<char, 32> text;
        std::snprintf(text.data(), text.size(), "#%ld", d);
        atom_setsym(&a, gensym(text.data()));
    } else {
        atom_setlong(&a, 0);
    }
    return a;
}

using PlaceholderText = std::array<char, vorl::kAtomTextSize>;

// Argument d's text (or that of the missing argument) followed by rest, held to the longest atom text.
void joined(PlaceholderText &text, long d, const char *rest, long argc, const atom *argv, long keepmissing)
{
    if (d < argc)
        snprintf_zero(text.data(), text.size(), "%s%s", atom_string(argv + d), rest);
    else if (keepmissing)
        snprintf_zero(text.data(), text.size(), "#%ld%s", d, rest);
    else
        snprintf_zero(text.data(), text.size(), "0%s", rest);
}

symbol *joined_symbol(long d, const char *rest, long argc, const atom *argv, long keepmissing)
{
    PlaceholderText text;
    joined(text, d, rest, argc, argv, keepmissing);
    return gensym(text.data());
}

// Replaces a placeholder whose text (without the prefix) begins with the digit; 1. A placeholder with
// more text after the digit becomes a symbol, or a new "string" object when as_string is set.
long replace_text(atom *a, const char *digit_and_rest, long argc, const atom *argv, long keepmissing,
                  bool as_string)
{
    const long d = digit_and_rest[0] - '0';
    if (!digit_and_rest[1]) {
        *a = d < argc ? argv[d] : missing_atom(d, keepmissing);
    } else if (as_string) {
        PlaceholderText text;
        joined(text, d, digit_and_rest + 1, argc, argv, keepmissing);
        atom_setobj(a, string_new(text.data()));
    } else {
        atom_setsym(a, joined_symbol(d, digit_and_rest + 1, argc, argv, keepmissing));
    }
    return 1;
}

bool is_placeholder(const char *text, char prefix) { return text[0] == prefix && is_digit(text[1]); }

// A "string" object carrying a placeholder, read under its lock; unless keepobject, the replaced
// object is freed.
long replace_string(atom *a, long argc, const atom *argv, char prefix, long keepmissing, long keepobject)
{
    auto *x = reinterpret_cast<_string *>(a->value.obj);
    // Most strings hold no placeholder: only one that does is copied, and only as far as its text goes.
    PlaceholderText text;
    {
        const vorl::strings::ReadGuard lock(x);
        if (!x->text || !is_placeholder(x->text, prefix))
            return 0;
        snprintf_zero(text.data(), text.size(), "%s", x->text);
    }
    replace_text(a, text.data() + 1, argc, argv, keepmissing, true);
    if (!keepobject)
        freeobject(&x->ob);
    return 1;
}

}  // namespace

long atom_replacearg(atom *a, long argc, const atom *argv, char prefix, long keepmissing, long keepobject)
{
    if (!a)
        return 0;
    if (!argv)
        argc = 0;
    switch (a->type) {
    case AT_SYMBOL: {
        const char *text = a->value.sym ? a->value.sym->name : "";
        if (!is_placeholder(text, prefix))
            return 0;
        return replace_text(a, text + 1, argc, argv, keepmissing, false);
    }
    case AT_OBJECT:
        return atomisstring(a) ? replace_string(a, argc, argv, prefix, keepmissing, keepobject) : 0;
    case AT_DOLLAR:
        if (prefix != '$')
            return 0;
        *a = a->value.longval >= 0 && a->value.longval < argc ? argv[a->value.longval]
                                                               : missing_atom(a->value.longval, keepmissing);
        return 1;
    case AT_DOLLAR_SYMBOL: {
        const char *text = a->value.sym ? a->value.sym->name : "";
        if (prefix != '$' || !is_digit(text[0]))
            return 0;
        atom_setsym(a, joined_symbol(text[0] - '0', text + 1, argc, argv, keepmissing));
        return 1;
    }
    default: return 0;
    }
}

long atombuf_replaceargs(atombuf *x, long argc, const atom *argv, char prefix, long keepmissing)
{
    if (!x)
        return 0;
    long changed = 0;
    for (long i = 0; i < x->count; ++i)
        changed |= atom_replacearg(x->atoms + i, argc, argv, prefix, keepmissing, 0);
    return changed;
}

long atombuf_replacepoundargs(atombuf *x, long argc, const atom *argv)
{
    return atombuf_replaceargs(x, argc, argv, '#', 0);
}

// The "#1" ... placeholders in an object's atoms replaced by the arguments of
// the patcher that holds the object.
long object_replaceargs(void *x, long ac, atom *av, long keepmissing, long keepobject)
{
    const auto *cs = _common_symbols;
    object *patcher = nullptr;
    if (object_obex_lookup(x, cs->s_pound_P, &patcher) != 0 || !patcher)
        return VORL_ERR_GENERIC;
    vorl::owned_atoms arguments;
    object_attr_getvalueof(patcher, cs->s_arguments, &arguments.ac, &arguments.av);
    for (long i = 0; av && i < ac; ++i)
        atom_replacearg(&av[i], arguments.ac, arguments.av, '#', keepmissing, keepobject);
    return 0;
}
