// evaluate.cpp: the steps of a buffer's evaluation: finding a receiver by name, replacing the atoms
// of a message, and sending it. Every fault is posted as an error without an object.
#include "kernel/buffers/evaluate.h"

#include <array>

#include "kernel/atoms/atomtext.h"
#include "kernel/base/object_valid.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace vorl::buffers {

const EvalDialect atombuf_dialect{true, "\"$\" symbol variable out of range", true, true};
const EvalDialect binbuf_dialect{false, "\"$\" variable out of range", false, false};

namespace {

// A dollar symbol's text is a digit and the rest; it stands for the text of that argument (0 allowed)
// followed by the rest, held to 1023 characters. Null when the argument is missing.
symbol *expanded(const symbol *s, std::span<const atom> args)
{
    const char *text = s ? s->name : "";
    const long d = text[0] - '0';
    if (d < 0 || d > 9 || static_cast<std::size_t>(d) >= args.size())
        return nullptr;
    std::array<char, 1024> joined;
    snprintf_zero(joined.data(), joined.size(), "%s%s", atom_string(&args[d]), text + 1);
    return gensym(joined.data());
}

// Argument N of a "$N", or null when N does not name one (argument 0 is never named).
const atom *numbered(const atom &a, std::span<const atom> args)
{
    const long n = a.value.longval;
    return n >= 1 && static_cast<std::size_t>(n) < args.size() ? &args[n] : nullptr;
}

object *bound_object(symbol *s)
{
    object *x = vorl::symbol_boundobject(s);
    if (!x)
        error("%s: no such object", s->name);
    return x;
}

// Reads no further than the text's zero: the empty symbol's text is one byte.
bool is_typed_zero(const char *text, char &letter)
{
    if (text[0] != '#')
        return false;
    letter = text[1];
    return (letter == 'i' || letter == 'f') && text[2] >= '1' && text[2] <= '9' && !text[3];
}

}  // namespace

object *receiver_named(const atom &a, std::span<const atom> args)
{
    switch (a.type) {
    case AT_SYMBOL: return bound_object(a.value.sym);
    case AT_DOLLAR: {
        const atom *arg = numbered(a, args);
        if (!arg) {
            error("%s: argument out of range", atom_string(&a));
            return nullptr;
        }
        if (arg->type != AT_SYMBOL) {
            error("%s: not a symbol", atom_string(&a));
            return nullptr;
        }
        return bound_object(arg->value.sym);
    }
    case AT_DOLLAR_SYMBOL:
        if (symbol *s = expanded(a.value.sym, args))
            return bound_object(s);
        error("%s: argument out of range", atom_string(&a));
        return nullptr;
    default: error("%s: not a symbol", atom_string(&a)); return nullptr;
    }
}

bool message_atom(const atom &a, std::span<const atom> args, const EvalDialect &dialect, atom &out)
{
    switch (a.type) {
    case AT_LONG:
    case AT_FLOAT: out = a; return true;
    case AT_SYMBOL: {
        char letter;
        if (dialect.typed_zero_placeholders && a.value.sym && is_typed_zero(a.value.sym->name, letter)) {
            if (letter == 'i')
                atom_setlong(&out, 0);
            else
                atom_setfloat(&out, 0);
            return true;
        }
        out = a;
        return true;
    }
    case AT_DOLLAR:
        if (const atom *arg = numbered(a, args)) {
            out = *arg;
            return true;
        }
        if (dialect.numbered_dollar_report)
            error("\"$\" variable out of range (%ld)", static_cast<long>(a.value.longval));
        else
            error("\"$\" variable out of range");
        atom_setsym(&out, gensym(atom_string(&a)));
        return true;
    case AT_DOLLAR_SYMBOL:
        if (symbol *s = expanded(a.value.sym, args)) {
            atom_setsym(&out, s);
            return true;
        }
        error("%s", dialect.dollar_symbol_report);
        atom_setsym(&out, a.value.sym);
        return true;
    default:
        if (dialect.bad_argument_by_type)
            error("bad argument (%d)", a.type);
        else
            error("%s: bad argument", attostr(a.type, &a.value));
        return false;
    }
}

void report_overflow() { error("Message stack overflow"); }

bool send_message(object *receiver, std::span<atom> message, void **result)
{
    if (message.empty())
        return false;
    symbol *selector;
    std::span<atom> arguments = message;
    switch (message[0].type) {
    case AT_LONG: selector = message.size() == 1 ? ps_int : ps_list; break;
    case AT_FLOAT: selector = message.size() == 1 ? ps_float : ps_list; break;
    case AT_SYMBOL:
        selector = message[0].value.sym;
        arguments = message.subspan(1);
        break;
    default: error("badly formed message"); return false;
    }
    messlist *m = typedmess_lookup(receiver, selector, 0);
    if (!m)
        return false;
    *result = typedmess_fun(receiver, m, selector, static_cast<long>(arguments.size()), arguments.data());
    return true;
}

}  // namespace vorl::buffers
