// message_typed.cpp: typed calls that tell whether the method was called and may fill a result atom:
// whole-message methods get the atoms as they came (and the result atom), the rest go through the
// typed-message path.
#include "kernel/object/message_internal.h"
#include "kernel/post/post.h"
#include "vorl/commonsyms.h"

namespace {

using WholeMessage = void *(*)(void *, symbol *, long, atom *, atom *);

// The codes that other layers pass the whole message under, like AT_VARARGS.
bool takes_whole_message(unsigned char code) { return code == AT_VARARGS || (code >= 65 && code <= 68); }

// Calls the entry as its first type code says; 0 when it was called.
vorl_err call_typed(void *x, messlist *m, symbol *s, long ac, atom *av, atom *rv)
{
    if (!m->fn)
        return VORL_ERR_GENERIC;
    const auto code = static_cast<unsigned char>(m->type[0]);
    if (takes_whole_message(code)) {
        reinterpret_cast<WholeMessage>(m->fn)(x, s, ac, av, rv);
        return VORL_ERR_NONE;
    }
    if (code == AT_DIRECT)
        return VORL_ERR_GENERIC;
    if (code == AT_VARARGS_RESULT)
        return rv ? reinterpret_cast<vorl_err>(reinterpret_cast<WholeMessage>(m->fn)(x, s, ac, av, rv))
                  : vorl_err{VORL_ERR_GENERIC};
    typedmess_fun(x, m, s, ac, av);
    return VORL_ERR_NONE;
}

void clear(atom *rv)
{
    if (rv)
        *rv = atom{};
}

}  // namespace

vorl_err object_method_typed(void *x, symbol *s, long ac, atom *av, atom *rv)
{
    if (!s) {
        if (ac > 0 && av && av[0].type == AT_SYMBOL && av[0].value.sym) {
            s = av[0].value.sym;
            ++av;
            --ac;
        } else {
            s = _common_symbols->s_list;
        }
    }
    auto *ob = static_cast<object *>(x);
    if (!ob || !ob->method_ptr) {
        object_warn(nullptr, "method %s called on invalid object", s->name);
        return VORL_ERR_GENERIC;
    }
    messlist *m = typedmess_lookup(ob, s, 0);
    clear(rv);
    return m ? call_typed(ob, m, s, ac, av, rv) : vorl_err{VORL_ERR_GENERIC};
}

vorl_err object_method_typedfun(void *x, messlist *m, symbol *s, long ac, atom *av, atom *rv)
{
    clear(rv);
    return m ? call_typed(x, m, s, ac, av, rv) : vorl_err{VORL_ERR_GENERIC};
}
