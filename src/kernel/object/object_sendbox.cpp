// object_sendbox.cpp: the "sendbox" method every box class gets at registration: the first atom names
// a message that is passed, with the atoms after it, to the box the object sits in.
#include "kernel/object/object_internal.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

using box_varargs_fn = void *(*)(object *, symbol *, long, atom *, atom *);

vorl_err object_sendbox(void *x, symbol *, long ac, atom *av)
{
    object *box = vorl::object_box(static_cast<object *>(x));
    if (!box || !ac || !av || atom_gettype(av) != AT_SYMBOL)
        return VORL_ERR_GENERIC;
    symbol *selector = atom_getsym(av);
    if (!selector || selector == ps_)
        return VORL_ERR_GENERIC;
    if (!box->method_ptr) {
        object_warn(static_cast<object *>(x), "method %s called on invalid object", selector->name);
        return VORL_ERR_GENERIC;
    }
    messlist *entry = typedmess_lookup(box, selector, 0);
    if (!entry)
        return VORL_ERR_GENERIC;
    switch (entry->type[0]) {
    case AT_VARARGS:
    case 65:
    case 66:
    case 67:
    case 68:
        reinterpret_cast<box_varargs_fn>(entry->fn)(box, selector, ac - 1, av + 1, nullptr);
        return VORL_ERR_NONE;
    case AT_DIRECT:
    case AT_VARARGS_RESULT:
        return VORL_ERR_GENERIC;
    default:
        typedmess_fun(box, entry, selector, ac - 1, av + 1);
        return VORL_ERR_NONE;
    }
}
