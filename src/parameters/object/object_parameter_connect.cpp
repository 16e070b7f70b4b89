// object_parameter_connect.cpp: the "param_connect" attribute of user-interface boxes: the box's
// connection to a parameter as its patcher's parameter connector keeps it, read, set and described.
#include "kernel/base/method_cast.h"
#include "parameters/object/object_parameter.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"

namespace {

object *connector_of(object *x)
{
    static symbol *const paramconnector = gensym("paramconnector");
    object *patcher = nullptr;
    if (!x || object_obex_lookup(x, _common_symbols->s_pound_P, &patcher) != 0 || !patcher)
        return nullptr;
    return object_attr_getobj(patcher, paramconnector);
}

// The box a connection belongs to (the object itself when it sits in none).
object *connected_box(object *x)
{
    object *box = vorl::parameters::box_of(x);
    return box ? box : x;
}

}  // namespace

// Without a connector the connection reads as the empty symbol and setting it does nothing.
long object_parameter_connect_get(object *x, void *, long *ac, atom **av)
{
    static symbol *const connectionforbox = gensym("connectionforbox");
    if (!ac || !av)
        return -1;
    char allocated = 0;
    if (atom_alloc(ac, av, &allocated) != 0)
        return -4;
    atom_setsym(*av, _common_symbols->s_empty);
    *ac = 1;
    if (object *connector = connector_of(x))
        object_method(connector, connectionforbox, connected_box(x), ac, av);
    return 0;
}

long object_parameter_connect_set(object *x, void *, long ac, atom *av)
{
    static symbol *const setconnectionforbox = gensym("setconnectionforbox");
    if (object *connector = connector_of(x))
        object_method(connector, setconnectionforbox, connected_box(x), reinterpret_cast<void *>(ac), av);
    return 0;
}

symbol *object_parameter_connect_string(object *x)
{
    static symbol *const connectionstringforbox = gensym("connectionstringforbox");
    const char *text = nullptr;
    if (object *connector = connector_of(x))
        object_method(connector, connectionstringforbox, connected_box(x), &text);
    return gensym(text ? text : "");
}
