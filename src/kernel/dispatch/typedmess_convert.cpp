// typedmess_convert.cpp: testing the atoms of a typed message against a method's argument types and
// converting them into the form the method takes. Runs on every typed send: no allocation, and
// symbols are compared by pointer only.
#include <atomic>

#include "kernel/atoms/atom_number.h"
#include "kernel/containers/hashtab_internal.h"
#include "kernel/post/post.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

enum : long { accepted = 0, bad_arguments = -1, extra_arguments = -2, missing_arguments = -3 };

// The number a symbol stands for where a number is declared: a "#" argument of a patcher text reads
// as 0; any other symbol is refused.
bool symbol_as_number(const atom &a) { return a.value.sym && a.value.sym->name[0] == '#'; }

// The object bound to a symbol, for an object parameter; null after reporting a name bound to
// nothing or to something that is no object.
object *bound_object(symbol *s)
{
    void *thing = s ? std::atomic_ref<void *>(s->thing).load(std::memory_order_acquire) : nullptr;
    const char *name = s ? s->name : "";
    if (!thing) {
        object_error(nullptr, "%s: no such object", name);
        return nullptr;
    }
    if (!vorl::hashtab::is_object(thing)) {
        bug("%s: garbage object", name);
        return nullptr;
    }
    return static_cast<object *>(thing);
}

void set_long(atom &out, long value)
{
    out.type = AT_LONG;
    out.value.longval = value;
}

void set_float(atom &out, double value)
{
    out.type = AT_FLOAT;
    out.value.floatval = value;
}

// Converts one given atom for the declared code into out: accepted or bad_arguments.
long convert(int code, const atom &in, atom &out)
{
    switch (code) {
    case AT_LONG:
    case AT_LONG_OPT:
        if (in.type == AT_LONG)
            out = in;
        else if (in.type == AT_FLOAT)
            set_long(out, vorl::truncate_to_long(in.value.floatval));
        else if (in.type == AT_SYMBOL && symbol_as_number(in))
            set_long(out, 0);
        else
            return bad_arguments;
        return accepted;
    case AT_FLOAT:
    case AT_FLOAT_OPT:
        if (in.type == AT_FLOAT)
            out = in;
        else if (in.type == AT_LONG)
            set_float(out, static_cast<double>(in.value.longval));
        else if (in.type == AT_SYMBOL && symbol_as_number(in))
            set_float(out, 0.0);
        else
            return bad_arguments;
        return accepted;
    case AT_SYMBOL:
    case AT_SYMBOL_OPT:
        if (in.type != AT_SYMBOL)
            return bad_arguments;
        out = in;
        return accepted;
    case AT_OBJECT:
        if (in.type == AT_OBJECT) {
            out = in;
            return accepted;
        }
        if (in.type == AT_SYMBOL) {
            object *bound = bound_object(in.value.sym);
            if (!bound)
                return bad_arguments;
            out.type = AT_OBJECT;
            out.value.obj = bound;
            return accepted;
        }
        return bad_arguments;
    default:
        bug("unknown message argument type");
        return bad_arguments;
    }
}

// The declared code at index i; the list ends after the entry's eight bytes at the latest.
int code_at(const messlist &m, long i)
{
    return i < static_cast<long>(sizeof m.type) ? static_cast<unsigned char>(m.type[i]) : int{AT_NONE};
}

// Fills the optional parameters left after the given atoms: accepted with the declared count, or
// missing_arguments when a required one is left.
long fill_defaults(const messlist &m, long from, long *outc, atom *outv)
{
    for (long i = from;; ++i) {
        switch (code_at(m, i)) {
        case AT_NONE:
            *outc = i;
            return accepted;
        case AT_LONG_OPT:
            set_long(outv[i], 0);
            break;
        case AT_FLOAT_OPT:
            set_float(outv[i], 0.0);
            break;
        case AT_SYMBOL_OPT:
            outv[i].type = AT_SYMBOL;
            outv[i].value.sym = ps_;
            break;
        default:
            return missing_arguments;
        }
    }
}

}  // namespace

long typedmess_checkandconverttypes(messlist *m, long ac, const atom *av, long *outc, atom *outv)
{
    if (!av || ac < 0)
        ac = 0;
    for (long i = 0; i < ac; ++i) {
        const int code = code_at(*m, i);
        if (code == AT_NONE) {
            *outc = i;
            outv[i] = atom{};
            return extra_arguments;
        }
        if (convert(code, av[i], outv[i]) != accepted)
            return bad_arguments;
    }
    return fill_defaults(*m, ac, outc, outv);
}
